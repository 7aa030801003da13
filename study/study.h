// Chief header of the multi-parameter study engine: the parameter catalogue, range
// parsing, the study runner, the ranking and the summary. Pure functions, no state. A study
// takes its losses as entered, or like the nozzle optimiser scaled to each case's flow or from
// the circulating-system model, so it reuses the optimiser's scaling and the model.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "circulation/circulation.h"
#include "core/core.h"
#include "core/units.h"
#include "optimiser/optimiser.h"

namespace study {

// A sweepable parameter: its key (the input field's, or the uniform nozzle size's), the label
// the reports and charts give it, the label of its box in the study lab, and the inclusive
// bounds its range is read within.
struct Parameter {
    std::string_view key;
    std::string_view label;
    std::string_view box_label;
    double minimum;
    double maximum;
};

// The catalogue of the ten sweepable parameters, in the study lab's order, which is also the
// order a study varies them in.
inline constexpr std::array<Parameter, 10> PARAMETERS{{
    {"nozzle_uniform_32", "Uniform nozzle size (32nds)", "Uniform nozzle size (32nds)", 4.0, 64.0},
    {"flow_gpm", "Circulating flow (gpm)", "Circulating flow (gpm)", core::MIN_FLOW_GPM, core::MAX_FLOW_GPM},
    {"mud_weight_ppg", "Mud weight (ppg)", "Mud weight (ppg)", 1.0, 30.0},
    {"discharge_coefficient", "Discharge coefficient", "Discharge coefficient", 0.01, 1.0},
    {"bit_diameter_in", "Bit diameter (in)", "Bit diameter (in)", 1.0, 40.0},
    {"surface_loss_psi", "Surface loss (psi)", "Surface loss (psi)", 0.0, 20000.0},
    {"drillstring_loss_psi", "Drillstring/BHA loss (psi)", "Drillstring / BHA loss (psi)", 0.0, 20000.0},
    {"motor_loss_psi", "Motor differential (psi)", "Motor differential (psi)", 0.0, 10000.0},
    {"annular_loss_psi", "Annular loss (psi)", "Annular loss (psi)", 0.0, 10000.0},
    {"max_spp_psi", "Maximum SPP (psi)", "Maximum SPP (psi)", 0.0, 30000.0},
}};

// The failure for a key outside the catalogue, wherever it turns up: "Unknown sensitivity
// parameter: {key}".
[[nodiscard]] inline core::ValidationError unknown_parameter_error(std::string_view key) {
    return core::ValidationError("Unknown sensitivity parameter: " + std::string(key));
}

// The failures of a study without an active range and of a summary without cases, which the
// dashboard refuses with too.
inline constexpr std::string_view NO_ACTIVE_RANGE_MESSAGE = "Select at least one sensitivity parameter range.";
inline constexpr std::string_view NO_CASES_MESSAGE = "Study contains no cases.";

// The label of a catalogue key; throws unknown_parameter_error for a key outside it.
[[nodiscard]] std::string_view parameter_label(std::string_view key);
// True exactly for the ten catalogue keys.
[[nodiscard]] bool is_parameter_key(std::string_view key);

// What a parameter's values measure, where a unit set changes their unit: none for the nozzle
// size (32nds in every set) and the discharge coefficient.
[[nodiscard]] constexpr std::optional<core::Quantity> parameter_quantity(std::string_view key) {
    if (key == "flow_gpm") return core::Quantity::flow_rate;
    if (key == "mud_weight_ppg") return core::Quantity::density;
    if (key == "bit_diameter_in") return core::Quantity::diameter;
    if (key.ends_with("_psi")) return core::Quantity::pressure;
    return std::nullopt;
}

// One swept parameter; an empty value list marks an inactive spec.
struct SweepSpec {
    std::string parameter;
    std::vector<double> values;

    [[nodiscard]] std::string label() const { return std::string(parameter_label(parameter)); }
    [[nodiscard]] bool active() const { return !values.empty(); }
};

// The active specs in their order: the parameters a study varies.
[[nodiscard]] std::vector<const SweepSpec*> active_specs(const std::vector<SweepSpec>& specs);

// The range reader of every range box; it lives in core so that the nozzle optimiser reads
// its flows with the same grammar, bounds and sentences.
using core::parse_range;

// Parameter key -> value, in the order of the active specs.
using ParameterValues = std::vector<std::pair<std::string, double>>;

// Where each case's surface, drillstring/BHA and annular losses come from.
enum class LossesSource {
    entered,             // the baseline's (or the case's varied) losses, the same at every flow
    scaled,              // those losses, taken at the baseline's flow, times (Q/Q0)^m at the case's flow
    circulating_system,  // the model's at the case's own flow and mud weight
};

struct StudyLosses {
    LossesSource source = LossesSource::entered;
    double loss_exponent = optimiser::DEFAULT_LOSS_EXPONENT;           // scaled: m
    std::optional<circulation::CirculatingSystem> circulating_system;  // required from the model

    [[nodiscard]] bool as_entered() const { return source == LossesSource::entered; }
};

// The refusal of a loss range with the losses from the model.
inline constexpr std::string_view MODEL_LOSSES_NOT_VARIED_MESSAGE =
    "The surface, drillstring/BHA and annular losses come from the circulating system at each case's flow and mud "
    "weight, so they cannot be varied: clear their ranges, or take the losses as entered or scaled.";
// A study from the model without a model to take them from.
inline constexpr std::string_view NO_CIRCULATING_SYSTEM_MESSAGE =
    "The project has no circulating system to take the losses from: load a project that has one, or take the "
    "losses as entered.";

// The one line that the summary, the dashboard and the reports give to losses not as entered:
// "Losses scaled by (Q/Q0)^1.86 from those at 500 gpm." or "Losses from the circulating system
// (Herschel–Bulkley (API RP 13D 2010)) at each case's flow and mud weight."; empty as entered.
// The baseline's flow is named by base_flow when given (the flow in another unit set), else in gpm.
[[nodiscard]] std::string losses_line(const StudyLosses& losses, const core::EngineeringInputs& base,
                                      std::string_view base_flow = {});

// One computed combination, numbered from 1 in odometer order.
struct StudyCase {
    int case_number = 0;
    ParameterValues parameters;
    core::NozzleResult result;
    bool feasible = false;  // no limit entered, or a margin of zero or more
    // The case's own losses when they are not as entered (the model's with its ECD at the bit).
    std::optional<optimiser::FlowLosses> losses;

    bool operator==(const StudyCase&) const = default;
};

struct StudySummary {
    int case_count = 0;
    int feasible_count = 0;
    int infeasible_count = 0;
    int best_case_number = 0;
    double best_hsi = 0.0;
    double best_margin_psi = 0.0;
    double minimum_spp_psi = 0.0;
    double maximum_spp_psi = 0.0;

    bool operator==(const StudySummary&) const = default;
};

// Every combination of the active specs (at most four, at most maximum_cases cases), first
// spec slowest; throws core::ValidationError before computing anything when refused, and
// with calculate_case's own message when a combination is invalid.
[[nodiscard]] std::vector<StudyCase> run_study(const core::EngineeringInputs& base, const std::vector<SweepSpec>& specs,
                                               long long maximum_cases = 500);
// The same with each case's losses from losses: scaled (the exponent checked as the
// optimiser's box is), or from the model, evaluated once per distinct mud weight for all of
// its distinct flows (failing with the model's sentence). A loss range with the model is
// refused with MODEL_LOSSES_NOT_VARIED_MESSAGE before anything is computed.
[[nodiscard]] std::vector<StudyCase> run_study(const core::EngineeringInputs& base, const std::vector<SweepSpec>& specs,
                                               const StudyLosses& losses, long long maximum_cases = 500);
// At most limit cases, highest HSI first, then highest margin, ties in case order; only the
// feasible cases are ranked unless there is none.
[[nodiscard]] std::vector<StudyCase> ranked_cases(const std::vector<StudyCase>& cases, std::size_t limit = 10);
// The headline values; throws core::ValidationError for an empty study.
[[nodiscard]] StudySummary study_summary(const std::vector<StudyCase>& cases);

// The value a case holds for a key, or nullopt.
[[nodiscard]] std::optional<double> parameter_value(const StudyCase& study_case, std::string_view key);

namespace detail {
// Applies one combination to the base record (private to run_study; exposed for tests).
[[nodiscard]] core::EngineeringInputs apply_values(const core::EngineeringInputs& base, const ParameterValues& values);
}  // namespace detail

}  // namespace study
