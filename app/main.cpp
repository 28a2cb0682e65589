#include "core/BuildInfo.h"
#include "app/Headless.h"
#include "app/MainWindow.h"
#include "app/QuitSignals.h"
#include "app/SelfTest.h"
#include "app/StartUp.h"
#include "app/Translation.h"

#include "audio/Engine.h"
#include "audio/LibraryLogs.h"
#include "core/Languages.h"
#include "device/MidiPorts.h"
#include "device/MiniLabDevice.h"
#include "device/OledText.h"
#include "update/HandOver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QSplashScreen>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr qint64 g_splashMinimumMs = 1500;
// A new version that has run this long with its window open has shown that it works.
constexpr int g_settledMs = 5000;

// Checks the installation without a window, the keyboard or the sound card.
int selfTest(int argc, char **argv)
{
    using namespace kal::app;
    using namespace kal::build;
    qInstallMessageHandler(selfTestMessage);
    SelfTestReport report;
    report.add(QStringLiteral("Kalimbrosia %1 (%2)")
                   .arg(QString::fromUtf8(g_versionLabel), QString::fromUtf8(g_version)));
    const QString reportFile = parseStartOptions(argc, argv).reportFile;
    QByteArray platforms = selfTestPlatforms(argc, argv);
    qputenv("QT_QPA_PLATFORM", platforms);
    // Qt's -platform argument overrides the environment: it names the same list.
    if (const int chosen = platformArgument(argc, argv); chosen >= 0)
        argv[chosen] = platforms.data();
    {
        QApplication application(argc, argv);
        report.add(QStringLiteral("Qt %1, platform %2")
                       .arg(QString::fromLatin1(qVersion()), QGuiApplication::platformName()));
        report.add(QStringLiteral("Architecture: %1 bits").arg(QSysInfo::WordSize));
        checkMidi(report, kal::device::MiniLabDevice::compiledBackends());
        checkPortRecognition(report, kal::device::identifyPort(g_probePort));
        checkTransliteration(report, kal::device::toOledAscii(g_probeText));
        checkTranslations(report, kal::core::languages());
        checkTls(report, tlsSupport());
        checkAudio(report, kal::audio::Engine::compiledAudioSystems());
        checkSoundBank(report, kal::audio::Engine::findBank(),
                       kal::audio::Engine::bankCandidates());
        checkImages(report, splashPixmap(), QIcon(QString::fromLatin1(g_iconResource)));
    }
    finish(report);
    if (!reportFile.isEmpty())
        writeReport(report, reportFile);
    return report.status();
}

} // namespace

int main(int argc, char **argv)
{
    // Before anything can load a library that would talk on the console.
    kal::audio::quietLibraries();
    const kal::app::StartOptions options = kal::app::parseStartOptions(argc, argv);
    if (options.selfTest)
        return selfTest(argc, argv);
    if (options.headless)
        return kal::app::runHeadless(argc, argv);

    kal::app::applyPlatformRule();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(kal::build::g_programName));
    QApplication::setOrganizationName(QString::fromLatin1(kal::build::g_programName));
    QApplication::setApplicationVersion(QString::fromLatin1(kal::build::g_version));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(kal::build::g_iconResource)));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kal::build::g_desktopName));
    // Leaving the event loop destroys the window, which gives the keyboard's display back.
    kal::app::quitOnSignals(&application, [] { QCoreApplication::quit(); });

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
            splash = std::make_unique<QSplashScreen>(picture, Qt::WindowStaysOnTopHint
                                                                  | Qt::FramelessWindowHint);
            splash->show();
            splashClock.start();
            QApplication::processEvents();
        }
    }

    MainWindow window;
    // Started by the old version: its file goes once this one has settled, so a new
    // version that fails at its start leaves the old one to fall back to.
    if (!options.replacedFile.isEmpty())
        QTimer::singleShot(g_settledMs, &window, [options] {
            kal::update::takeOver(options.replacedFile, options.replacedIdentity);
        });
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
