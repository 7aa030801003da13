// The well-path window's commands: calculating the path and the pressure profile at the main
// form's flow (both panes and both chart previews), exporting the CSVs and charts, and putting
// the survey and pressure window its paste boxes show into the project document. They use the
// controls of the well-path window (well_path_window.h). Each returns its result or throws; the
// buttons show failures (command_failures.h).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/well_path_lab.h"
#include "win_app/platform.h"

namespace win_app {

struct OwnedWindow;

inline constexpr std::string_view WELL_PATH_FAILED_CAPTION = "Well path failed";
inline constexpr std::string_view WELL_PATH_EXPORTED_CAPTION = "Well path exported";
inline constexpr std::string_view WELL_PATH_PREVIEW_LOAD_FAILED =
    "The well-path charts were created but could not be loaded into the preview panels.";

// Where each paste box's text stands in well_path_box_texts: the survey, the pore pressure,
// the fracture gradient.
enum class WellPathText : int { survey = 0, pore, fracture, count };
[[nodiscard]] std::array<std::string*, static_cast<std::size_t>(WellPathText::count)> well_path_box_texts(
    app::WellPathBoxes& boxes);

// Boxes are owned by the well-path window, else by the main window, else by none.
[[nodiscard]] HWND well_path_box_owner();

// The paste boxes' texts as typed, in the window's unit set, and their replacement by a
// system's survey and pressure window shown in that set.
[[nodiscard]] app::WellPathBoxes well_path_window_boxes();
void show_well_path(OwnedWindow& window, const circulation::CirculatingSystem& system);
// The last calculation's panes and charts drawn again in the window's set (App::well_path_shown),
// when there is one. Fails as "Calculate" fails to show the charts, leaving the panes as they were.
void show_well_path_in_units(OwnedWindow& window);

// The survey and pressure window the boxes show, read and given to the project document as the
// window's own change (read_well_path_boxes: nothing when the project has no system and the
// boxes are empty). A row that does not read fails with a CommandFailure captioned "Well path
// failed", owned by the window, and nothing changes.
void store_boxes_well_path(OwnedWindow& window);

// "Calculate": reads the main form and the boxes, works the path and the pressure profile at the
// form's flow on the project's well (or the example well) with the boxes' survey and window,
// draws both charts into the preview folder (output_folder, or TEMP's well-path folder), shows
// them, fills both panes (in the window's unit set), keeps the calculation for a change of set
// (App::well_path_shown) and gives the boxes' survey and window to the project. A failure
// changes nothing.
void calculate_well_path(const std::optional<std::filesystem::path>& output_folder = std::nullopt);

// "Export CSV": reads and calculates as "Calculate" does and writes the folder
// "{safe name}-well-path-{time stamp}" in the reports folder (or destination) with survey.csv,
// pressure-profile.csv and both chart PNGs; gives the boxes' survey and window to the project.
struct ExportedWellPathFiles {
    std::filesystem::path folder;
    app::WellPathFiles files;
};
ExportedWellPathFiles export_well_path_files(const std::optional<std::filesystem::path>& destination = std::nullopt);
// The box that names the four files.
void show_well_path_files_exported(const ExportedWellPathFiles& exported);

}  // namespace win_app
