// Values fixed when the program is built; the deployment ones come from the build settings.
#pragma once

namespace kal::app {

inline constexpr char g_programName[] = "Kalimbrosia";
inline constexpr char g_desktopName[] = "kalimbrosia";
inline constexpr char g_version[] = KAL_VERSION;
inline constexpr char g_versionLabel[] = KAL_VERSION_LABEL;
inline constexpr char g_websiteUrl[] = KAL_WEBSITE_URL;
inline constexpr char g_issuesUrl[] = KAL_ISSUES_URL;
inline constexpr char g_translateUrl[] = KAL_TRANSLATE_URL;
inline constexpr char g_repository[] = KAL_REPOSITORY;
inline constexpr char g_iconResource[] = ":/images/kalimbrosia.png";
inline constexpr char g_splashResource[] = ":/images/splash.png";

} // namespace kal::app
