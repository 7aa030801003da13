// The nozzle optimiser's commands: running the optimiser on the main form's baseline (with its
// chart preview and result text), putting the best set into the main form, and exporting the
// CSV and chart. They use the boxes, the result pane and the preview control of the optimiser
// window (optimiser_window.h); the last result is App::stored_optimisation (app.h). Each
// returns its result or throws; the buttons show failures (command_failures.h).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <optional>
#include <string_view>

#include "app/optimiser_lab.h"
#include "optimiser/optimiser.h"
#include "win_app/platform.h"

namespace win_app {

struct OwnedWindow;

inline constexpr std::string_view OPTIMISER_FAILED_CAPTION = "Nozzle optimisation failed";
inline constexpr std::string_view OPTIMISER_EXPORTED_CAPTION = "Nozzle optimiser exported";
inline constexpr std::string_view NO_OPTIMISATION_CAPTION = "No optimiser result yet";
inline constexpr std::string_view STALE_OPTIMISATION_CAPTION = "Optimiser result out of date";
inline constexpr std::string_view NO_OPTIMISATION_TEXT =
    "Run the optimiser first: press \"Maximise bit HHP\" or \"Maximise impact force\".";
inline constexpr std::string_view OPTIMISER_PREVIEW_LOAD_FAILED =
    "The optimiser chart was created but could not be loaded into the preview panel.";

// Boxes are owned by the optimiser window, else by the main window, else by none.
[[nodiscard]] HWND optimiser_box_owner();

// The optimiser window's boxes as typed, in the set the window shows (OwnedWindow::units), and
// the record's texts in the boxes' order.
[[nodiscard]] app::OptimiserBoxes optimiser_boxes();
[[nodiscard]] std::array<std::string*, app::OPTIMISER_BOXES.size()> optimiser_box_texts(app::OptimiserBoxes& boxes);
// Where the window takes the losses at each flow: the checked radio button, "from the
// circulating system" (the project's) or "scaled by (Q/Q0)^m".
[[nodiscard]] app::OptimiserLosses optimiser_losses();

// The choice of losses as the project's circulating system allows it: without a system both
// radio buttons are greyed and the scaled losses checked; with one they are enabled, and "from
// the circulating system" is checked unless keep_choice holds and the choice was enabled
// already (the user's own choice stays).
void show_loss_choice(OwnedWindow& window, bool keep_choice);

// The pane and preview show the stored optimisation while it is the project's present one
// (what "Use best set" and "Export CSV" would apply), else the ready text and no chart; both in
// the set the window shows, the chart drawn again into its preview folder when it was drawn
// in another (nothing is recomputed).
void show_stored_optimisation(OwnedWindow& window);

// "Maximise bit HHP" / "Maximise impact force": reads the main form, the boxes and the choice
// of losses, runs the optimiser, stores the result, draws the chart into the preview folder (output_folder, or
// TEMP's optimiser folder), shows the preview and writes the result pane. A failure clears
// the stored result, so that no earlier answer is applied or exported after it, and the pane
// and preview with it.
void run_optimiser(optimiser::Objective objective,
                   const std::optional<std::filesystem::path>& output_folder = std::nullopt);

// "Use best set": the best set into the project's form, its nozzles ("12,12,13"), its flow
// and the losses the optimiser used at that flow (app::best_set_texts), then "Calculate &
// review". Without a stored result, or with one from an older revision of the project, a
// warning (CommandFailure) says so and nothing changes. The form it writes is the
// optimisation's own answer, so the result stays the project's present one.
void use_best_set();

// "Export CSV": the folder "{safe name}-nozzle-optimiser-{time stamp}" in the reports folder
// (or destination) with the CSV and the chart PNG, in the windows' unit set; the folder and
// its files. Refused, with nothing written, as "Use best set" is.
struct ExportedOptimiserFiles {
    std::filesystem::path folder;
    app::OptimiserFiles files;
};
ExportedOptimiserFiles export_optimiser_files(const std::optional<std::filesystem::path>& destination = std::nullopt);
// The box that names both files.
void show_optimiser_files_exported(const ExportedOptimiserFiles& exported);

}  // namespace win_app
