// The program's fixed names and resources, beside the values of the build settings.
#pragma once

#include "BuildConfig.h"

namespace kal::build {

// Window managers find the desktop entry, and so the icon, by this name.
inline constexpr const char *g_desktopName = g_appId;
inline constexpr char g_programName[] = "Kalimbrosia";
inline constexpr char g_iconResource[] = ":/images/kalimbrosia.png";
inline constexpr char g_splashResource[] = ":/images/splash.png";

} // namespace kal::build
