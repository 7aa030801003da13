// The well-path window without its window: its three paste boxes' texts (the survey, the pore
// pressure and the fracture gradient) shown from and read into a circulating system, the
// calculation of the path and of the pressure profile at the main form's flow, the two panes'
// texts, the charts' figures and the work of writing its files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form.h"
#include "core/units.h"
#include "circulation/circulation.h"
#include "circulation/pressure_profile.h"
#include "circulation/well_path.h"
#include "reports/well_path_report.h"

namespace app {

// The paste boxes as typed: rows of figures as app/survey_text.h reads them.
struct WellPathBoxes {
    std::string survey;
    std::string pore;
    std::string fracture;

    bool operator==(const WellPathBoxes&) const = default;
};

// The system's survey and pressure window as the boxes show them in the set (blank for none).
[[nodiscard]] WellPathBoxes well_path_boxes(const circulation::CirculatingSystem& system,
                                            core::UnitSet units = core::UnitSet::oilfield);

// The project's system with the boxes' survey and pressure window in place of its own. A project
// without a system gets the example well with them when the boxes give a survey or a window, and
// none when they give neither: empty boxes do not make the example well the project's. The
// boxes' MDs, TVDs and EMWs are typed in the set. Fails with the reader's sentence naming the
// box's row (core::ValidationError); the figures' ranges and order are the engine's to check.
[[nodiscard]] std::optional<circulation::CirculatingSystem> read_well_path_boxes(
    const WellPathBoxes& boxes, const std::optional<circulation::CirculatingSystem>& project_system,
    core::UnitSet units = core::UnitSet::oilfield);

// The well's path and its pressure profile at the form's flow and mud weight.
struct WellPathCalculation {
    circulation::CirculatingSystem system;
    FormInputs form;
    circulation::WellPath path;
    circulation::PressureProfile profile;
};

// Fails with the engine's sentence (a survey and a TVD of the bit both given, a station or a
// window point out of order or range, a well the model refuses, a form's flow or mud weight it
// refuses), its figures in the set.
[[nodiscard]] WellPathCalculation calculate_well_path(const FormInputs& form,
                                                      const circulation::CirculatingSystem& system,
                                                      core::UnitSet units = core::UnitSet::oilfield);

// The stations pane: a title, the bit's MD and TVD and the vertical section's azimuth, and a row
// per entered station (MD, inclination, azimuth, TVD, north, east, DLS); for a well without a
// survey, the sentence that says how its depths are taken. Figures in the set; lines joined with
// CR LF.
[[nodiscard]] std::string stations_pane_text(const WellPathCalculation& calculation,
                                             core::UnitSet units = core::UnitSet::oilfield);
// The profile pane: a title with the flow and mud weight, the tightest fracture margin and the
// smallest overbalance in a line each, and a row per judged point (MD, TVD, pore pressure,
// fracture gradient, ECD, fracture margin, overbalance; "–" where the window says nothing), in
// the set.
[[nodiscard]] std::string profile_pane_text(const WellPathCalculation& calculation,
                                            core::UnitSet units = core::UnitSet::oilfield);

// The casing shoes: the bottom of every hole section above the deepest, which is the open hole
// the bit drills (a liner's bottom is a shoe as a casing's is).
[[nodiscard]] std::vector<reports::CasingShoe> casing_shoes(const circulation::CirculatingSystem& system,
                                                            const circulation::WellPath& path);

// The charts' figures: the path from the surface to the hole's bottom at every station and at
// least every WELL_PATH_CHART_STEP_FT between, with the shoes and the bit; the window, the mud
// weight, the ECD at the judged points, the shoes and the tightest fracture margin.
inline constexpr double WELL_PATH_CHART_STEP_FT = 50.0;
[[nodiscard]] reports::WellPathChartData well_path_chart_data(const WellPathCalculation& calculation);
[[nodiscard]] reports::PressureWindowChartData pressure_window_chart_data(const WellPathCalculation& calculation);

// The folder under TEMP that every calculation rewrites with both charts and their previews.
inline constexpr std::string_view WELL_PATH_PREVIEW_FOLDER_NAME = "Brevanto-Well-Path-preview";

// The files "Export CSV" writes.
struct WellPathFiles {
    std::filesystem::path survey_csv;
    std::filesystem::path profile_csv;
    std::filesystem::path well_path_chart;
    std::filesystem::path pressure_window_chart;
};

// Writes the survey's CSV, the profile's CSV and both chart PNGs into folder, in the set.
WellPathFiles write_well_path_files(const std::filesystem::path& folder, const WellPathCalculation& calculation,
                                    core::UnitSet units = core::UnitSet::oilfield);

}  // namespace app
