// The circulating-system window's commands: calculating the losses at the main form's flow
// (with the chart preview and the section table), carrying them into the main form, exporting
// the CSV and chart, and putting the system the window's boxes show into the project document.
// They use the controls of the circulating-system window (circulating_system_window.h); its
// last calculation is App::circulation_calculation (app.h). Each returns its result or throws;
// the buttons show failures (command_failures.h).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/circulating_system_lab.h"
#include "circulation/circulation.h"
#include "win_app/control_ids.h"
#include "win_app/platform.h"

namespace win_app {

struct OwnedWindow;

inline constexpr std::string_view CIRCULATING_SYSTEM_FAILED_CAPTION = "Circulating system failed";
inline constexpr std::string_view CIRCULATING_SYSTEM_EXPORTED_CAPTION = "Circulating system exported";
inline constexpr std::string_view NO_CIRCULATION_CAPTION = "No losses calculated yet";
inline constexpr std::string_view NO_CIRCULATION_TEXT = "Calculate first: press \"Calculate losses\".";
inline constexpr std::string_view STALE_CIRCULATION_CAPTION = "Losses out of date";
inline constexpr std::string_view CIRCULATION_PREVIEW_LOAD_FAILED =
    "The circulating-system chart was created but could not be loaded into the preview panel.";

// The rheology buttons, in the order of their models.
inline constexpr std::array<circulation::RheologyModel, 3> RHEOLOGY_MODELS{circulation::RheologyModel::herschel_bulkley,
                                                                           circulation::RheologyModel::power_law,
                                                                           circulation::RheologyModel::bingham_plastic};
inline constexpr std::array<int, 3> RHEOLOGY_BUTTON_IDS{HERSCHEL_BULKLEY_ID, POWER_LAW_ID, BINGHAM_PLASTIC_ID};

// Where each of the window's box texts stands in circulating_system_box_texts: the six
// readings, the surface length and ID, the TVD and maximum ECD, then the string's rows (four
// texts each) and the hole's (three each).
enum class CirculatingSystemText : int {
    fann = 0,
    surface_length = static_cast<int>(app::FANN_SPEEDS_RPM.size()),
    surface_id,
    tvd,
    max_ecd,
    string_rows,
    hole_rows = string_rows + 4 * static_cast<int>(circulation::MAX_STRING_SECTIONS),
    count = hole_rows + 3 * static_cast<int>(circulation::MAX_HOLE_SECTIONS),
};
[[nodiscard]] std::array<std::string*, static_cast<std::size_t>(CirculatingSystemText::count)>
circulating_system_box_texts(app::CirculatingSystemBoxes& boxes);

// Boxes are owned by the circulating-system window, else by the main window, else by none.
[[nodiscard]] HWND circulating_system_box_owner();

// The window's boxes and rheology buttons as texts, and their replacement by a system.
[[nodiscard]] app::CirculatingSystemBoxes circulating_system_window_boxes();
void show_circulating_system(OwnedWindow& window, const circulation::CirculatingSystem& system);

// The system the window's boxes show, read and given to the project document as the
// window's own change. A box that does not read fails with a CommandFailure captioned
// "Circulating system failed", owned by the window, and nothing changes.
void store_boxes_system(OwnedWindow& window);

// "Calculate losses": reads the main form and the boxes, runs the model over the chart's flows,
// draws the chart into the preview folder (output_folder, or TEMP's circulating-system
// folder), shows the preview, writes the section table at the form's flow into the pane, gives
// the boxes' system to the project and keeps the calculation for "Use these losses". A failure
// changes nothing.
void calculate_losses(const std::optional<std::filesystem::path>& output_folder = std::nullopt);

// The last calculation's pane and chart preview again in the window's set, after a change of
// set: no recomputation. A chart that cannot be drawn leaves the preview empty.
void show_circulation_in_units(OwnedWindow& window, const app::CirculationCalculation& calculation);

// "Use these losses": the last calculation's surface, drillstring/BHA and annular losses (one
// decimal) into the project's form, the motor differential as it is, then "Calculate &
// review". Before any calculation, or after the project has changed since it, a warning
// (CommandFailure) says so and nothing changes.
void use_these_losses();

// "Export CSV": reads the main form and the boxes as "Calculate losses" does and writes the
// folder "{safe name}-circulating-system-{time stamp}" in the reports folder (or destination)
// with the CSV of the sections at the form's flow and the chart PNG; gives the boxes' system to
// the project.
struct ExportedCirculationFiles {
    std::filesystem::path folder;
    app::CirculationFiles files;
};
ExportedCirculationFiles export_circulation_files(
    const std::optional<std::filesystem::path>& destination = std::nullopt);
// The box that names both files.
void show_circulation_files_exported(const ExportedCirculationFiles& exported);

}  // namespace win_app
