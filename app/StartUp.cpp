/*
 * Works out the start-up choices from the command line and the environment, and draws the splash
 * picture. parseStartOptions reads the program's own options. platformArgument and
 * selfTestPlatforms build the platform list that the self-test puts in QT_QPA_PLATFORM and in
 * place of Qt's -platform value. splashTargetWidth feeds splashPixelRatio, which sets how large
 * the picture from splashPixmap is shown.
 */
#include "app/StartUp.h"

#include "core/BuildInfo.h"
#include "update/HandOver.h"

#include <QColor>
#include <QPainter>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

namespace kal::app {

using kal::build::g_splashResource;
using kal::build::g_versionLabel;

namespace {

// For a screen 1920 wide the target is min(760, 0.55 × 1920 = 1056) = 760; for one 1200 wide it is
// 660.
constexpr double g_splashMaxWidth = 760.0;
constexpr double g_splashScreenShare = 0.55;
constexpr double g_splashNoScreenWidth = 704.0;
constexpr char g_windowlessPlatform[] = "offscreen";

} // namespace

StartOptions parseStartOptions(int argc, const char *const *argv)
{
    StartOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--selftest") == 0) {
            options.selfTest = true;
            if (i + 1 < argc && argv[i + 1][0] != '-')
                options.reportFile = QString::fromLocal8Bit(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--no-splash") == 0) {
            options.noSplash = true;
        } else if (std::strcmp(argv[i], "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argv[i], kal::update::g_replaceOption) == 0 && i + 2 < argc) {
            options.replacedFile = QString::fromLocal8Bit(argv[i + 1]);
            options.replacedIdentity = QString::fromLocal8Bit(argv[i + 2]);
            i += 2;
        }
    }
    return options;
}

void applyPlatformRule()
{
    if (qEnvironmentVariableIsSet("APPIMAGE") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

int platformArgument(int argc, const char *const *argv)
{
    int found = -1;
    // The bound i + 1 < argc ignores a trailing -platform with no value; ++i skips the value, and
    // a later occurrence overwrites an earlier one.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            found = ++i;
    }
    return found;
}

QByteArray selfTestPlatforms(int argc, const char *const *argv)
{
    const int argument = platformArgument(argc, argv);
    const QByteArray chosen = argument >= 0 ? QByteArray(argv[argument])
                                            : qgetenv("QT_QPA_PLATFORM");
    // Qt tries a list separated by semicolons in order and takes the first that starts.
    return chosen.isEmpty() ? g_windowlessPlatform : chosen + ';' + g_windowlessPlatform;
}

double splashTargetWidth(std::optional<int> availableWidth)
{
    if (!availableWidth)
        return g_splashNoScreenWidth;
    return std::min(g_splashMaxWidth, g_splashScreenShare * *availableWidth);
}

double splashPixelRatio(int pictureWidth, double targetWidth)
{
    // Guards the division below against a zero or negative target.
    if (targetWidth <= 0)
        return 1.0;
    // A picture 1520 wide with a target of 760 gets ratio 2.0; one 600 wide gets 1.0 rather than
    // 0.79, so it is not enlarged.
    return std::max(1.0, pictureWidth / targetWidth);
}

QPixmap splashPixmap()
{
    QPixmap picture(QString::fromLatin1(g_splashResource));
    if (picture.isNull())
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = painter.font();
    // A picture 440 high gets 20-pixel text and a margin of 22; below 330 high the text stays at
    // 14 pixels.
    font.setPixelSize(picture.height() >= 330 ? picture.height() / 22 : 14);
    painter.setFont(font);
    painter.setPen(QColor(90, 99, 112));
    const int margin = picture.height() / 20;
    painter.drawText(picture.rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignRight | Qt::AlignBottom, QString::fromUtf8(g_versionLabel));
    painter.end();
    return picture;
}

} // namespace kal::app
