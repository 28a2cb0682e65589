// The decisions of the program's start, apart from the process itself.
#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

#include <optional>

namespace kal::app {

struct StartOptions {
    bool selfTest = false;
    bool noSplash = false;
    // The instrument alone: no window, no display server.
    bool headless = false;
    // The argument right after "--selftest" when it does not begin with "-".
    QString reportFile;
    // "--replace FILE IDENTITY": this is a new version started by the old one, whose file
    // goes once this one has shown that it runs.
    QString replacedFile, replacedIdentity;
};

// The program name (argv[0]) is never compared.
StartOptions parseStartOptions(int argc, const char *const *argv);
// Inside an AppImage the X11 plugin is used unless a platform was chosen.
void applyPlatformRule();
// The index of the platform named by Qt's last -platform argument, -1 when there is none.
int platformArgument(int argc, const char *const *argv);
// The platforms the self-test asks Qt for, in order. It needs no window, so the offscreen
// platform, behind the one the person chose (Qt's -platform argument, else QT_QPA_PLATFORM)
// should that one not start: a display left over in an ssh session, a compositor or a
// plugin that is not there. A display that is merely set is no choice.
QByteArray selfTestPlatforms(int argc, const char *const *argv);
// Splash width in logical pixels for a screen's available width (none: no screen).
double splashTargetWidth(std::optional<int> availableWidth);
// Device pixel ratio that shows the picture at most `targetWidth` wide, never enlarged.
double splashPixelRatio(int pictureWidth, double targetWidth);
// The splash picture with the version label; null when the picture is missing.
QPixmap splashPixmap();

} // namespace kal::app
