// The nozzle optimiser's commands: reading the optimiser window's boxes, running the
// optimiser on the main form's baseline (with its chart preview and result text), putting the
// best set into the main form, and exporting the CSV and chart. The commands use the boxes,
// the result pane and the preview control of the optimiser window; its state while it exists
// is App::optimiser_window, the last result App::stored_optimisation (app.h).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/core.h"
#include "optimiser/optimiser.h"
#include "win_app/app.h"
#include "win_app/control_ids.h"
#include "win_app/platform.h"

namespace win_app {

// The optimiser window's boxes, in screen order, with the labels the engine's sentences name.
struct OptimiserField {
    int control_id;
    std::string_view label;
    std::string_view default_text;  // empty for the nozzle count: the main form's count
};

inline constexpr std::array<OptimiserField, 6> OPTIMISER_FIELDS{{
    {OPT_NOZZLE_COUNT_ID, optimiser::NOZZLE_COUNT_LABEL, ""},
    {OPT_SMALLEST_SIZE_ID, optimiser::SMALLEST_SIZE_LABEL, "8"},
    {OPT_LARGEST_SIZE_ID, optimiser::LARGEST_SIZE_LABEL, "20"},
    {OPT_FLOWS_ID, optimiser::FLOWS_LABEL, ""},
    {OPT_MINIMUM_MARGIN_ID, optimiser::MINIMUM_MARGIN_LABEL, "0"},
    {OPT_LOSS_EXPONENT_ID, optimiser::LOSS_EXPONENT_LABEL, "1.86"},
}};

inline constexpr std::string_view OPTIMISER_FAILED_CAPTION = "Nozzle optimisation failed";
inline constexpr std::string_view OPTIMISER_EXPORTED_CAPTION = "Nozzle optimiser exported";
inline constexpr std::string_view NO_OPTIMISATION_CAPTION = "No optimiser result yet";
inline constexpr std::string_view NO_OPTIMISATION_TEXT =
    "Run the optimiser first: press \"Maximise bit HHP\" or \"Maximise impact force\".";
inline constexpr std::string_view OPT_PREVIEW_LOAD_FAILED =
    "The optimiser chart was created but could not be loaded into the preview panel.";
// Folder under TEMP that every run rewrites with the chart and its preview.
inline constexpr std::string_view OPT_PREVIEW_FOLDER_NAME = "Brevanto-Nozzle-Optimiser-preview";

// "Maximise bit HHP" / "Maximise impact force": reads the main form and the boxes, runs the
// optimiser, stores the result, draws the chart into the preview folder (output_folder, or
// TEMP's optimiser folder), shows the preview and writes the result pane. A failure changes
// nothing stored and, with show_errors on, shows "Nozzle optimisation failed".
bool run_optimiser(optimiser::Objective objective, bool show_errors = true,
                   const std::optional<std::filesystem::path>& output_folder = std::nullopt);

// "Use best set": the best set into the main form's nozzle field ("12,12,13"), its flow into
// the flow field, then "Calculate & review" with its own boxes. Without a stored result it
// says so in a box and changes nothing.
bool use_best_set(bool show_messages = true);

// "Export CSV": the folder "{safe name}-nozzle-optimiser-{time stamp}" in the reports folder
// (or destination) with the CSV and the chart PNG; a box names both. nullopt on failure.
std::optional<std::filesystem::path> export_optimiser_files(
    bool show_message = true, const std::optional<std::filesystem::path>& destination = std::nullopt);

}  // namespace win_app
