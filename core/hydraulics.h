// The hydraulics engine: input and result records, the single-case calculation,
// the nozzle-size sweep and the engineering review notes. Pure functions, no state.
#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/json.h"

namespace core {

// The sentence for inputs that pass every check yet give figures too large for a double;
// every engine refuses such a case with it.
inline constexpr std::string_view RESULTS_TOO_LARGE_MESSAGE =
    "The inputs give results too large to calculate; check each entry for a misplaced exponent.";

// One bit-hydraulics case. A default-constructed record is the built-in example.
struct EngineeringInputs {
    std::vector<double> nozzle_sizes_32{12.0, 12.0, 12.0};
    double flow_gpm = 500.0;
    double mud_weight_ppg = 10.0;
    double discharge_coefficient = 0.95;
    double bit_diameter_in = 8.5;
    double surface_loss_psi = 350.0;
    double drillstring_loss_psi = 1250.0;
    double motor_loss_psi = 650.0;
    double annular_loss_psi = 250.0;
    double max_spp_psi = 5000.0;  // 0 means no limit is entered

    // Surface + drillstring + motor + annular, added in that order.
    [[nodiscard]] double other_losses_psi() const;

    // The ten fields as an ordered JSON object keyed by field name: nozzle_sizes_32 as
    // an array of reals, every other field as a real.
    [[nodiscard]] json::Value to_json() const;

    bool operator==(const EngineeringInputs&) const = default;
};

// A record of the losses that follow the flow, at one flow: the circulating system's sums and
// the optimiser's losses at each of its flows are such records.
template <class Losses>
concept LossesAtFlow = requires(const Losses& losses) {
    { losses.flow_gpm } -> std::convertible_to<double>;
    { losses.surface_loss_psi } -> std::convertible_to<double>;
    { losses.drillstring_loss_psi } -> std::convertible_to<double>;
    { losses.annular_loss_psi } -> std::convertible_to<double>;
};

// The inputs at the losses' flow, with their surface, drillstring/BHA and annular losses in
// place of the entered ones; the motor differential, which follows the motor's torque rather
// than the flow, stays as entered.
template <LossesAtFlow Losses>
[[nodiscard]] EngineeringInputs with_losses_at_flow(EngineeringInputs inputs, const Losses& losses) {
    inputs.flow_gpm = losses.flow_gpm;
    inputs.surface_loss_psi = losses.surface_loss_psi;
    inputs.drillstring_loss_psi = losses.drillstring_loss_psi;
    inputs.annular_loss_psi = losses.annular_loss_psi;
    return inputs;
}

struct NozzleResult {
    std::string configuration;
    int nozzle_count = 0;
    double tfa_in2 = 0.0;
    double velocity_fts = 0.0;
    double nozzle_dp_psi = 0.0;
    double hhp = 0.0;
    double hsi = 0.0;
    double estimated_spp_psi = 0.0;
    double pressure_margin_psi = 0.0;
    double spp_utilization_pct = 0.0;
    double bit_pressure_fraction_pct = 0.0;
    double system_hhp = 0.0;
    std::optional<double> max_flow_at_spp_gpm;  // absent without a usable limit

    bool operator==(const NozzleResult&) const = default;
};

// The feasibility rule of every study, sweep and optimisation: no limit entered, or a
// pressure margin of at least the minimum margin.
[[nodiscard]] inline bool within_limit(const EngineeringInputs& inputs, const NozzleResult& result,
                                       double minimum_margin_psi = 0.0) {
    return inputs.max_spp_psi == 0.0 || result.pressure_margin_psi >= minimum_margin_psi;
}

[[nodiscard]] std::vector<double> parse_nozzle_sizes(std::string_view text);
[[nodiscard]] NozzleResult calculate_case(const EngineeringInputs& inputs);
// calculate_case without its configuration text, which stays empty: the same checks and the
// same figures to the last digit, for callers that compute many cases of a few nozzle sets
// and name the sets themselves.
[[nodiscard]] NozzleResult calculate_figures(const EngineeringInputs& inputs);
[[nodiscard]] NozzleResult calculate(double nozzle_count, double nozzle_size_32, double flow_gpm, double mud_weight_ppg,
                                     double discharge_coefficient, double bit_diameter_in,
                                     double other_losses_psi = 0.0, double max_spp_psi = 0.0);
[[nodiscard]] std::vector<NozzleResult> sensitivity(const EngineeringInputs& inputs, long long minimum_32,
                                                    long long maximum_32);
[[nodiscard]] std::vector<std::string> recommendations(const NozzleResult& result, const EngineeringInputs& inputs);
// The same with each pressure written by pressure_text, a psi value as its figure and unit
// ("1,234 psi" in the notes above): the windows and the command line name it in their unit set.
[[nodiscard]] std::vector<std::string> recommendations(const NozzleResult& result, const EngineeringInputs& inputs,
                                                       const std::function<std::string(double psi)>& pressure_text);

}  // namespace core
