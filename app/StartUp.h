// The decisions of the program's start, apart from the process itself.
#pragma once

#include <QPixmap>
#include <QString>

#include <optional>

namespace kal::app {

struct StartOptions {
    bool selfTest = false;
    bool noSplash = false;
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
// The self-test runs where no display exists (ssh, CI, a package's post-install check): with
// neither DISPLAY nor WAYLAND_DISPLAY and no platform chosen (QT_QPA_PLATFORM or Qt's
// -platform argument), it asks for the offscreen platform.
void applySelfTestPlatformRule(int argc, const char *const *argv);
// Splash width in logical pixels for a screen's available width (none: no screen).
double splashTargetWidth(std::optional<int> availableWidth);
// Device pixel ratio that shows the picture at most `targetWidth` wide, never enlarged.
double splashPixelRatio(int pictureWidth, double targetWidth);
// The splash picture with the version label; null when the picture is missing.
QPixmap splashPixmap();

} // namespace kal::app
