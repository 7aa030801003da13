// The nozzle optimiser without its window: its ten boxes' texts, the choice of losses, the
// optimisation as stored after a run, and the work of writing its CSV and chart.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/form.h"
#include "core/units.h"
#include "circulation/circulation.h"
#include "core/hydraulics.h"
#include "optimiser/optimiser.h"
#include "reports/reports.h"

namespace app {

// The optimiser window's boxes are the optimiser's settings as typed.
using OptimiserBoxes = optimiser::SettingsText;

// One box: its text, the label that the engine's sentences name it by, and its default text
// (empty for the nozzle count, which is the main form's, for the flows: the main form's flow
// alone, and for the three limits: none; the fracture margin is 0).
struct OptimiserBox {
    std::string OptimiserBoxes::*text;
    std::string_view label;
    std::string_view default_text;
};

// In screen order.
inline constexpr std::array<OptimiserBox, 10> OPTIMISER_BOXES{{
    {&OptimiserBoxes::nozzle_count, optimiser::NOZZLE_COUNT_LABEL, ""},
    {&OptimiserBoxes::smallest_32, optimiser::SMALLEST_SIZE_LABEL, "8"},
    {&OptimiserBoxes::largest_32, optimiser::LARGEST_SIZE_LABEL, "20"},
    {&OptimiserBoxes::flows_gpm, optimiser::FLOWS_LABEL, ""},
    {&OptimiserBoxes::minimum_margin_psi, optimiser::MINIMUM_MARGIN_LABEL, "0"},
    {&OptimiserBoxes::loss_exponent, optimiser::LOSS_EXPONENT_LABEL, "1.86"},
    {&OptimiserBoxes::max_ecd_ppg, optimiser::MAX_ECD_LABEL, ""},
    {&OptimiserBoxes::min_annular_velocity_ftmin, optimiser::MIN_ANNULAR_VELOCITY_LABEL, ""},
    {&OptimiserBoxes::max_pump_power_hp, optimiser::MAX_PUMP_POWER_LABEL, ""},
    {&OptimiserBoxes::fracture_margin_ppg, optimiser::FRACTURE_MARGIN_LABEL, "0"},
}};

// The boxes as a new optimiser window shows them, with this many nozzles in a set; the
// maximum ECD is the circulating system's own limit when there is a system that has one. The
// texts are in the set (box_text).
[[nodiscard]] OptimiserBoxes default_optimiser_boxes(
    std::size_t nozzle_count, const std::optional<circulation::CirculatingSystem>& circulating_system = std::nullopt,
    core::UnitSet units = core::UnitSet::oilfield);

// What each box measures, in screen order: the sizes, the count and the loss exponent nothing.
inline constexpr std::array<std::optional<core::Quantity>, OPTIMISER_BOXES.size()> OPTIMISER_BOX_QUANTITIES{
    std::nullopt,
    std::nullopt,
    std::nullopt,
    core::Quantity::flow_rate,
    core::Quantity::pressure,
    std::nullopt,
    core::Quantity::density,
    core::Quantity::annular_velocity,
    core::Quantity::power,
    core::Quantity::density};

// Where the optimiser takes the surface, drillstring/BHA and annular losses at each flow.
enum class OptimiserLosses {
    model,   // from the project's circulating system
    scaled,  // the main form's, scaled by (Q/Q0)^m
};

// The refusal of losses from the model for a project without a circulating system.
inline constexpr std::string_view NO_CIRCULATING_SYSTEM_MESSAGE =
    "The project has no circulating system to take the losses from: load a project that has one, or use the "
    "scaled losses.";

// Reads the boxes (optimiser::read_settings) with the losses chosen: from the model, those of
// circulating_system, refused with NO_CIRCULATING_SYSTEM_MESSAGE when there is none. The boxes
// are typed in the set, and the sentences name their units in it.
[[nodiscard]] optimiser::Settings read_optimiser_settings(
    const OptimiserBoxes& boxes, optimiser::Objective objective, OptimiserLosses losses,
    const std::optional<circulation::CirculatingSystem>& circulating_system,
    core::UnitSet units = core::UnitSet::oilfield);

// The folder under TEMP that every run rewrites with the chart and its preview.
inline constexpr std::string_view OPTIMISER_PREVIEW_FOLDER_NAME = "Brevanto-Nozzle-Optimiser-preview";

// An optimisation as its run left it, with the baseline it ran on, the revision of the project
// it was computed from and the chart preview drawn for it (empty until drawn), in the set it
// was drawn in.
struct StoredOptimisation {
    core::EngineeringInputs base;
    optimiser::OptimiserResult result;
    std::uint64_t revision = 0;
    std::filesystem::path preview;
    core::UnitSet preview_units = core::UnitSet::oilfield;
};

// What a command that applies or exports an optimisation from an older revision says.
inline constexpr std::string_view STALE_OPTIMISATION_TEXT =
    "The project has changed since this optimisation: run the optimiser again.";

// What "Use best set" writes into the main form: the best set ("11,12,12"), its flow, and the
// surface, drillstring/BHA and annular losses the optimiser used at that flow (scaled, or the
// model's), each in a text
// that reads back as the same number, so that the form's calculation gives the best case's
// own SPP and a second run from there finds the same best case. The motor differential, which
// does not follow the flow, stays as entered.
struct BestSetTexts {
    std::string nozzle_sizes;
    std::string flow;
    std::string surface_loss;
    std::string drillstring_loss;
    std::string annular_loss;
};

[[nodiscard]] BestSetTexts best_set_texts(const StoredOptimisation& stored);
// The main form with the best set written in: its nozzles, flow and three losses; every other
// field as it was.
[[nodiscard]] FormTexts with_best_set(FormTexts form, const BestSetTexts& best);

// The files "Export CSV" writes.
struct OptimiserFiles {
    std::filesystem::path csv;
    std::filesystem::path chart;
};

// Writes the CSV of every case and the chart PNG into folder, in the set.
OptimiserFiles write_optimiser_files(const std::filesystem::path& folder, const optimiser::OptimiserResult& result,
                                     core::UnitSet units = core::UnitSet::oilfield);

}  // namespace app
