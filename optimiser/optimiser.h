// Chief header of the nozzle optimiser: among buyable nozzle sets of one size or of two
// adjacent sizes, and over the flows the pumps can give, the cases with the most bit
// hydraulic horsepower or jet impact force that stay within the pressure budget and the
// hydraulic window's other limits. The other losses follow the flow, scaled from the entered
// ones or computed by the circulating-system model; the motor differential does not. Pure
// functions, no state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "circulation/circulation.h"
#include "circulation/pressure_profile.h"
#include "core/core.h"

namespace optimiser {

inline constexpr double DEFAULT_LOSS_EXPONENT = 1.86;
inline constexpr int DEFAULT_SMALLEST_32 = 8;
inline constexpr int DEFAULT_LARGEST_32 = 20;
inline constexpr std::size_t RANKED_CASE_LIMIT = 10;

// The boxes, by the labels that the failure sentences name.
inline constexpr std::string_view NOZZLE_COUNT_LABEL = "Nozzle count";
inline constexpr std::string_view SMALLEST_SIZE_LABEL = "Smallest size (32nds)";
inline constexpr std::string_view LARGEST_SIZE_LABEL = "Largest size (32nds)";
inline constexpr std::string_view FLOWS_LABEL = "Flows (gpm)";
inline constexpr std::string_view MINIMUM_MARGIN_LABEL = "Minimum margin (psi)";
inline constexpr std::string_view LOSS_EXPONENT_LABEL = "Loss exponent";
inline constexpr std::string_view MAX_ECD_LABEL = "Maximum ECD (ppg)";
inline constexpr std::string_view MIN_ANNULAR_VELOCITY_LABEL = "Minimum annular velocity (ft/min)";
inline constexpr std::string_view MAX_PUMP_POWER_LABEL = "Maximum pump power (hp)";
inline constexpr std::string_view FRACTURE_MARGIN_LABEL = "Fracture margin (ppg)";

// The refusal of a baseline without a maximum SPP (and without a pump power limit).
inline constexpr std::string_view NO_PRESSURE_LIMIT_MESSAGE =
    "Enter a maximum SPP for the nozzle optimiser: without a pressure limit every case is feasible, and the "
    "smallest nozzles at the highest flow would always come first.";

// Jet impact force in lbf: 0.01823 x Cd x Q x sqrt(MW x bit dP), Q in gpm, MW in ppg, dP in psi.
[[nodiscard]] double impact_force_lbf(double discharge_coefficient, double flow_gpm, double mud_weight_ppg,
                                      double bit_dp_psi);
// Impact force per square inch of hole.
[[nodiscard]] double impact_per_in2(double impact_force_lbf, double bit_diameter_in);

// The baseline at another flow: the surface, drillstring/BHA and annular losses each scaled
// by (flow / baseline flow) ^ exponent; the motor differential, which follows the motor's
// torque rather than the flow, as entered. Requires a positive baseline flow.
[[nodiscard]] core::EngineeringInputs at_flow(const core::EngineeringInputs& base, double flow_gpm,
                                              double loss_exponent);

// The maximum flow at the entered SPP when the losses follow the flow: the flow, to 0.1 gpm, at
// which the SPP with the losses at that flow (and the inputs' nozzles, mud weight and motor
// differential) meets the inputs' maximum SPP. None without a limit, when the SPP is over it at
// the lowest flow the flow boxes take, or when it stays under it up to the highest.
// With the model's losses at each flow and the inputs' mud weight; fails with the model's sentence.
[[nodiscard]] std::optional<double> model_max_flow_gpm(const core::EngineeringInputs& inputs,
                                                       const circulation::CirculatingSystem& system);
// With the inputs' losses, taken at the inputs' flow, scaled by (Q/Q0)^m (at_flow).
[[nodiscard]] std::optional<double> scaled_max_flow_gpm(const core::EngineeringInputs& inputs, double loss_exponent);

// smaller_count nozzles of smaller_32 and larger_count of smaller_32 + 1 (32nds of an inch).
struct NozzleSet {
    int smaller_32 = 0;
    int smaller_count = 0;
    int larger_count = 0;

    [[nodiscard]] int nozzle_count() const { return smaller_count + larger_count; }
    // The sizes, smaller first, as the engine takes them.
    [[nodiscard]] std::vector<double> sizes() const;
    // "3 x 12/32" or "2 x 12/32 + 1 x 13/32".
    [[nodiscard]] std::string label() const;
    // The main form's nozzle list: "12,12,13".
    [[nodiscard]] std::string size_list() const;

    bool operator==(const NozzleSet&) const = default;
};

// Every uniform set of nozzle_count nozzles from smallest_32 to largest_32, and every set of
// two adjacent sizes between them: (largest - smallest) x count + 1 sets, in ascending flow
// area (for each size: the uniform set, then one nozzle more of the next size at a time).
// The arguments are taken as valid (see optimise).
[[nodiscard]] std::vector<NozzleSet> candidate_sets(int nozzle_count, int smallest_32, int largest_32);

enum class Objective { hhp, impact };

// "hhp" or "impact".
[[nodiscard]] std::string_view objective_name(Objective objective);
// Reads "hhp" or "impact"; anything else fails with a sentence.
[[nodiscard]] Objective read_objective(std::string_view text);

struct Settings {
    int nozzle_count = 3;
    int smallest_32 = DEFAULT_SMALLEST_32;
    int largest_32 = DEFAULT_LARGEST_32;
    std::vector<double> flows_gpm;  // empty: the baseline flow alone
    double minimum_margin_psi = 0.0;
    double loss_exponent = DEFAULT_LOSS_EXPONENT;  // the scaled losses' m
    Objective objective = Objective::hhp;
    // The losses at each flow come from this model when it is given (the motor differential
    // stays as entered); without it they are the entered ones scaled by (Q/Q0)^m.
    std::optional<circulation::CirculatingSystem> circulating_system;
    // The hydraulic window's other limits, each applied only when entered. The ECD and
    // annular-velocity limits need the model: scaled losses give neither figure, so
    // check_settings refuses them without one.
    std::optional<double> max_ecd_ppg;
    std::optional<double> min_annular_velocity_ftmin;
    std::optional<double> max_pump_power_hp;  // SPP x Q / 1714, the system hydraulic horsepower
    // The pressure window's limit: where the circulating system has a fracture gradient, a
    // case's ECD stays at most the fracture gradient less this margin at every judged point of
    // the pressure profile (circulation::pressure_profile). A margin above 0 needs such a system.
    double fracture_margin_ppg = 0.0;
};

// Whether the settings' losses come from a circulating system with a fracture gradient, whose
// pressure profile each flow is judged by.
[[nodiscard]] bool judges_fracture_gradient(const Settings& settings);

// The boxes' texts as typed.
// What a limit box, or the command line's limit option, holds for no limit (a blank box is
// none too).
inline constexpr std::string_view NO_LIMIT_TEXT = "none";

struct SettingsText {
    std::string nozzle_count;
    std::string smallest_32;
    std::string largest_32;
    std::string flows_gpm;  // the study lab's range grammar, bounds 1 to 5000 gpm; blank for the baseline flow
    std::string minimum_margin_psi;
    std::string loss_exponent;
    std::string max_ecd_ppg;  // the three limits: blank for none
    std::string min_annular_velocity_ftmin;
    std::string max_pump_power_hp;
    std::string fracture_margin_ppg;
};

// Reads and checks the boxes, in their order; the first that does not read, or holds a value
// out of bounds, fails with one sentence naming it. The losses come from circulating_system
// when one is given.
[[nodiscard]] Settings read_settings(const SettingsText& texts, Objective objective,
                                     std::optional<circulation::CirculatingSystem> circulating_system = std::nullopt);
// The checks of read_settings on values given as numbers, with the same sentences.
void check_settings(const Settings& settings);
// The loss exponent box alone, read and checked as read_settings does (the study lab's scaled
// losses take the same box): a number from 1 to 2.5, or its sentence.
[[nodiscard]] double read_loss_exponent(const std::string& text);
void check_loss_exponent(double loss_exponent);

// The losses at one flow as its cases take them: the model's sums (with the ECD at the bit and
// the smallest annular velocity), or the entered losses scaled to the flow.
struct FlowLosses {
    double flow_gpm = 0.0;
    double surface_loss_psi = 0.0;
    double drillstring_loss_psi = 0.0;
    double annular_loss_psi = 0.0;
    std::optional<double> ecd_ppg;  // the model's only
    std::optional<double> min_annular_velocity_ftmin;
    // Where the pressure profile's fracture margin (fracture gradient − ECD) is smallest, with
    // the margin; only where the settings judge the fracture gradient and it covers a judged point.
    std::optional<circulation::TightestPoint> tightest_fracture_margin;

    bool operator==(const FlowLosses&) const = default;
};

// The model's sums at one flow as the cases at that flow take them.
[[nodiscard]] FlowLosses model_losses(const circulation::Totals& totals);

// The limits a case can fail, in the order the sentences name them.
enum class Limit { spp_margin, max_ecd, min_annular_velocity, max_pump_power, fracture_margin };
inline constexpr std::size_t LIMIT_COUNT = 5;

// The limits entered in the settings that one case fails, as one bit per Limit. Judged once
// per case, it is what the ranking, the counts, the sentence when no case is feasible and the
// current set's line all read.
class FailedLimits {
public:
    void add(Limit limit) { bits_ = static_cast<std::uint8_t>(bits_ | bit(limit)); }
    [[nodiscard]] bool has(Limit limit) const { return (bits_ & bit(limit)) != 0; }
    [[nodiscard]] bool none() const { return bits_ == 0; }
    // The limits as bits, the first Limit lowest: a set that can index a table.
    [[nodiscard]] unsigned bits() const { return bits_; }

    [[nodiscard]] FailedLimits operator|(FailedLimits other) const {
        FailedLimits both;
        both.bits_ = static_cast<std::uint8_t>(bits_ | other.bits_);
        return both;
    }
    bool operator==(const FailedLimits&) const = default;

private:
    static constexpr unsigned bit(Limit limit) { return 1u << static_cast<unsigned>(limit); }
    std::uint8_t bits_ = 0;
};

// The limits that the losses at a flow fail whatever the nozzles: the maximum ECD and the
// minimum annular velocity, each when entered, and the fracture margin at every judged point
// where the settings judge the fracture gradient.
[[nodiscard]] FailedLimits flow_failed_limits(const Settings& settings, const FlowLosses& losses);
// The limits that a case of these figures fails by its own pressures: the SPP margin (when
// inputs has a maximum SPP; the rule of core::within_limit) and the maximum pump power, when
// entered.
[[nodiscard]] FailedLimits case_failed_limits(const core::EngineeringInputs& inputs, const Settings& settings,
                                              const core::NozzleResult& figures);
// Both: every limit entered that a case of these figures at a flow of these losses fails.
[[nodiscard]] FailedLimits failed_limits(const core::EngineeringInputs& inputs, const Settings& settings,
                                         const core::NozzleResult& figures, const FlowLosses& losses);

// The figures of one nozzle set at one flow. Its pump power is result.system_hhp.
struct CaseFigures {
    core::NozzleResult result;  // a case's configuration text is empty: its set's label names it
    double impact_force_lbf = 0.0;
    double impact_per_in2 = 0.0;
    FailedLimits failed;

    // A margin of at least the minimum margin (when a maximum SPP is entered) and within
    // every other limit entered.
    [[nodiscard]] bool feasible() const { return failed.none(); }
};

struct Case {
    int case_number = 0;         // from 1: sets in candidate order, flows within each set
    std::size_t set_index = 0;   // into OptimiserResult::sets
    std::size_t flow_index = 0;  // into OptimiserResult::flow_losses and settings.flows_gpm
    double flow_gpm = 0.0;
    CaseFigures figures;
};

struct OptimiserResult {
    Settings settings;  // as run, the flows resolved
    std::vector<NozzleSet> sets;
    std::vector<FlowLosses> flow_losses;  // one per flow of settings.flows_gpm, in its order
    std::vector<Case> cases;              // case order
    std::vector<std::size_t> ranked;      // indexes into cases: the ten best feasible, best first
    std::size_t feasible_count = 0;
    CaseFigures current;             // the baseline's own nozzles at the baseline flow
    FlowLosses current_losses;       // the losses of that case: the entered ones, or the model's
    double classic_share_pct = 0.0;  // m/(m+1) for HHP, m/(m+2) for impact force, in %
    double best_share_pct = 0.0;     // the best case's bit dP over (SPP - motor differential), in %

    [[nodiscard]] const Case& best() const { return cases[ranked.front()]; }
    [[nodiscard]] const NozzleSet& set_of(const Case& c) const { return sets[c.set_index]; }
    [[nodiscard]] const FlowLosses& losses_of(const Case& c) const { return flow_losses[c.flow_index]; }
    [[nodiscard]] bool losses_from_model() const { return settings.circulating_system.has_value(); }
};

// Checks the baseline (the engine's own sentences, then NO_PRESSURE_LIMIT_MESSAGE when it has
// neither a maximum SPP nor a pump power limit) and the settings (one sentence naming the box),
// takes the losses at every flow (the model's, computed once for all flows with the baseline's
// mud weight, failing with the model's sentence; or the scaled ones), computes every
// (set, flow) case with the hydraulics engine (core::calculate_figures: the sets' labels stand
// for its configuration text) and ranks the feasible ones: the objective highest first, then
// the lower SPP, the lower flow, the smaller flow area. Fails with a sentence naming the limits
// that stopped every case when none is feasible.
[[nodiscard]] OptimiserResult optimise(const core::EngineeringInputs& base, const Settings& settings);

// Every feasible case in rank order (indexes into result.cases), for the files that list them
// all; its first ten are result.ranked.
[[nodiscard]] std::vector<std::size_t> ranked_feasible(const OptimiserResult& result);

// The objective's value of a case's figures.
[[nodiscard]] double objective_value(const CaseFigures& figures, Objective objective);
// The ranking order: the higher objective first; on a tie the lower SPP, then the lower flow,
// then the smaller flow area, then the lower case number.
[[nodiscard]] bool ranks_before(const Case& a, const Case& b, Objective objective);

}  // namespace optimiser
