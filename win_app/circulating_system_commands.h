// The circulating-system window's commands: calculating the losses at the main form's flow
// (with the chart preview and the section table), carrying them into the main form, exporting
// the CSV and chart, and keeping App::circulating_system, the project's one circulating system,
// in step with the window's boxes. They use the controls of the circulating-system window; its
// state while it exists is App::circulating_system_window, its last calculation
// App::circulation_calculation (app.h). Each returns its result or throws; the buttons show
// failures (command_failures.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "app/circulating_system_lab.h"
#include "circulation/circulation.h"
#include "win_app/platform.h"

namespace win_app {

inline constexpr std::string_view CIRCULATING_SYSTEM_FAILED_CAPTION = "Circulating system failed";
inline constexpr std::string_view CIRCULATING_SYSTEM_EXPORTED_CAPTION = "Circulating system exported";
inline constexpr std::string_view NO_CIRCULATION_CAPTION = "No losses calculated yet";
inline constexpr std::string_view NO_CIRCULATION_TEXT = "Calculate first: press \"Calculate losses\".";
inline constexpr std::string_view CIRCULATION_PREVIEW_LOAD_FAILED =
    "The circulating-system chart was created but could not be loaded into the preview panel.";

// Boxes are owned by the circulating-system window, else by the main window, else by none.
[[nodiscard]] HWND circulating_system_box_owner();

// The window's boxes and rheology buttons as texts, and their replacement by a system.
[[nodiscard]] app::CirculatingSystemBoxes circulating_system_window_boxes();
void show_circulating_system(const circulation::CirculatingSystem& system);

// "Calculate losses": reads the main form and the boxes, runs the model over the chart's flows,
// draws the chart into the preview folder (output_folder, or TEMP's circulating-system
// folder), shows the preview, writes the section table at the form's flow into the pane, keeps
// the calculation for "Use these losses" and stores the boxes' system as the project's. A
// failure changes nothing.
void calculate_losses(const std::optional<std::filesystem::path>& output_folder = std::nullopt);

// "Use these losses": the last calculation's surface, drillstring/BHA and annular losses (one
// decimal) into the main form's fields, the motor differential as it is, then "Calculate &
// review". Before any calculation a warning (CommandFailure) says so and nothing changes.
void use_these_losses();

// "Export CSV": reads the main form and the boxes as "Calculate losses" does and writes the
// folder "{safe name}-circulating-system-{time stamp}" in the reports folder (or destination)
// with the CSV of the sections at the form's flow and the chart PNG; stores the boxes' system.
struct ExportedCirculationFiles {
    std::filesystem::path folder;
    app::CirculationFiles files;
};
ExportedCirculationFiles export_circulation_files(
    const std::optional<std::filesystem::path>& destination = std::nullopt);
// The box that names both files.
void show_circulation_files_exported(const ExportedCirculationFiles& exported);

// The project's system as "Save project" writes it: the open window's boxes read afresh (a
// box that does not read fails with a CommandFailure captioned "Circulating system failed",
// owned by the window), else App::circulating_system.
[[nodiscard]] std::optional<circulation::CirculatingSystem> project_circulating_system();

// These two are the only places where App::circulating_system changes; both tell an open
// optimiser window, whose loss choice and ECD box follow the system.
//
// Replaces App::circulating_system (none: no system) and shows it, or the example well for
// none, in the open window.
void set_project_circulating_system(const std::optional<circulation::CirculatingSystem>& system);

// Stores a system the window's boxes gave as App::circulating_system; the open window already
// shows it.
void store_circulating_system(const circulation::CirculatingSystem& system);

}  // namespace win_app
