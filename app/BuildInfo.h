// The program's fixed names and resources, with the values of the build settings.
#pragma once

#include "BuildConfig.h"

namespace kal::app {

using kal::build::g_issuesUrl;
// Window managers find the desktop entry, and so the icon, by this name.
inline constexpr const char *g_desktopName = kal::build::g_appId;
using kal::build::g_repository;
using kal::build::g_translateUrl;
using kal::build::g_version;
using kal::build::g_versionLabel;
using kal::build::g_websiteUrl;

inline constexpr char g_programName[] = "Kalimbrosia";
inline constexpr char g_iconResource[] = ":/images/kalimbrosia.png";
inline constexpr char g_splashResource[] = ":/images/splash.png";

} // namespace kal::app
