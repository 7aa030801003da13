// The program's version text and the names that carry it.
#pragma once

#include <string_view>

namespace win_app {

inline constexpr std::string_view VERSION = "2.1.0";
// The `app` member of every project file and the main window's title.
inline constexpr std::string_view APP_TITLE = "Brevanto - Orifexa v2.1.0";
static_assert(APP_TITLE.ends_with(VERSION), "the title carries the version text");
// The study window's title.
inline constexpr std::string_view STUDY_WINDOW_TITLE = "Brevanto - Multi-Parameter Sensitivity Lab v2.1.0";
static_assert(STUDY_WINDOW_TITLE.ends_with(VERSION), "the title carries the version text");
// The tutorial that accompanies the program, named on the text report.
inline constexpr std::string_view ARTICLE_URL = "https://orifexa.example/docs/bit-hydraulics-tutorial";

}  // namespace win_app
