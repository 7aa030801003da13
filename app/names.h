// The names the program goes by: its titles, each carrying the version (core/version.h) (the
// main window's is also the `app` member of every project file), and the switch that starts
// its self-check, which the command line and the windows both know.
#pragma once

#include <string_view>

#include "core/version.h"

namespace app {

inline constexpr std::string_view APP_TITLE = "Brevanto - Orifexa v" ORIFEXA_VERSION_TEXT;
inline constexpr std::string_view STUDY_LAB_TITLE = "Brevanto - Multi-Parameter Sensitivity Lab v" ORIFEXA_VERSION_TEXT;
inline constexpr std::string_view OPTIMISER_TITLE = "Brevanto - Nozzle Optimiser v" ORIFEXA_VERSION_TEXT;
inline constexpr std::string_view CIRCULATING_SYSTEM_TITLE = "Brevanto - Circulating System v" ORIFEXA_VERSION_TEXT;
inline constexpr std::string_view WELL_PATH_TITLE = "Brevanto - Well Path v" ORIFEXA_VERSION_TEXT;
inline constexpr std::string_view TRIP_SPEEDS_TITLE = "Brevanto - Trip Speeds v" ORIFEXA_VERSION_TEXT;

// Starts the headless self-check wherever it stands on the command line.
inline constexpr std::string_view SELF_CHECK_SWITCH = "--ui-smoke-test";

}  // namespace app
