#include "app/BuildInfo.h"
#include "app/MainWindow.h"
#include "app/StartUp.h"
#include "app/Translation.h"

#include "audio/LibraryLogs.h"
#include "core/Languages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QSplashScreen>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr qint64 g_splashMinimumMs = 1500;

// The installation checks come with their own change; until then the self-test
// cannot vouch for anything and says so through its status.
int selfTest(int, char **)
{
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Before anything can load a library that would talk on the console.
    kal::audio::quietLibraries();
    const kal::app::StartOptions options = kal::app::parseStartOptions(argc, argv);
    if (options.selfTest)
        return selfTest(argc, argv);

    kal::app::applyPlatformRule();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kal::app::g_programName));
    QApplication::setOrganizationName(QString::fromLatin1(kal::app::g_programName));
    QApplication::setApplicationVersion(QString::fromLatin1(kal::app::g_version));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(kal::app::g_iconResource)));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kal::app::g_desktopName));

    Translation::apply(kal::core::resolveLanguage(Translation::setting()));

    std::unique_ptr<QSplashScreen> splash;
    QElapsedTimer splashClock;
    if (!options.noSplash) {
        QPixmap picture = kal::app::splashPixmap();
        if (!picture.isNull()) {
            std::optional<int> available;
            if (const QScreen *screen = QGuiApplication::primaryScreen())
                available = screen->availableGeometry().width();
            picture.setDevicePixelRatio(kal::app::splashPixelRatio(
                picture.width(), kal::app::splashTargetWidth(available)));
            splash = std::make_unique<QSplashScreen>(
                picture, Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
            splash->show();
            splashClock.start();
            QApplication::processEvents();
        }
    }

    MainWindow window;
    if (splash) {
        const qint64 delay = std::max<qint64>(0, g_splashMinimumMs - splashClock.elapsed());
        QSplashScreen *shown = splash.get();
        QTimer::singleShot(int(delay), &window, [&window, shown] {
            window.show();
            window.startDevice();
            shown->finish(&window);
        });
    } else {
        window.show();
        window.startDevice();
    }
    return QApplication::exec();
}
