// The unit sets at the program's edges. The engines compute in US oilfield units and every
// oilfield text stays as it is; a set changes only what a person types and reads (boxes, panes,
// charts, CSVs, reports, the command line's texts and JSON), and the conversion happens here.
// A shown value is the oilfield value times its unit's factor, rounded once; a typed text is
// stored as its exact decimal divided by the factor, rounded once; a stored value goes back into
// a box as the shortest text that converts back to that same double, so a change of set never
// changes a number.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/exact_ratio.h"
#include "core/numbers.h"

namespace core {

enum class UnitSet { oilfield, metric, si };

// In the order of the "Units" drop-down list.
inline constexpr std::array<UnitSet, 3> UNIT_SETS{UnitSet::oilfield, UnitSet::metric, UnitSet::si};

// The drop-down list's text: "US oilfield", "Metric (bar, L/min, SG)", "SI (kPa, m³/min, kg/m³)".
[[nodiscard]] std::string_view unit_set_label(UnitSet set);
// The name on the command line (--units) and in the settings file: "oilfield", "metric", "si".
[[nodiscard]] std::string_view unit_set_name(UnitSet set);
// The set of such a name, exactly as written; nullopt for any other text.
[[nodiscard]] std::optional<UnitSet> unit_set_named(std::string_view name);

// What a figure measures, which decides its unit in each set. Angles, dial readings, the
// discharge coefficient, the loss exponent, Reynolds numbers, friction factors, shares, indices
// and seconds per stand have none: they are the same in every set.
enum class Quantity {
    length,            // MD, TVD, section lengths, surface equivalent length, stand length
    diameter,          // bit, pipe OD and ID, hole ID, surface ID
    nozzle_size,       // 32nds of an inch in every set
    flow_area,         // TFA
    flow_rate,         // flow, pump rate
    density,           // mud weight, ECD, ESD, EMW, pore, fracture, margins
    pressure,          // losses, bit pressure drop, SPP, margin, surge and swab
    jet_velocity,      // ft/s
    annular_velocity,  // ft/min: annular velocity, trip speed
    power,             // HHP, pump power
    power_per_area,    // HSI
    impact_force,      // jet impact force
    impact_per_area,   // impact force per area of hole
    stress,            // yield point, τy, wall shear stress
    viscosity,         // plastic and effective viscosity
    consistency,       // Herschel–Bulkley K
    dog_leg_severity,
};

// Every quantity, in the order above.
inline constexpr std::array<Quantity, 17> QUANTITIES{
    Quantity::length,           Quantity::diameter, Quantity::nozzle_size,    Quantity::flow_area,
    Quantity::flow_rate,        Quantity::density,  Quantity::pressure,       Quantity::jet_velocity,
    Quantity::annular_velocity, Quantity::power,    Quantity::power_per_area, Quantity::impact_force,
    Quantity::impact_per_area,  Quantity::stress,   Quantity::viscosity,      Quantity::consistency,
    Quantity::dog_leg_severity,
};

// The decimals of a unit whose figures keep the form each text has today: every oilfield unit,
// and the nozzle sizes in every set.
inline constexpr int TODAYS_DECIMALS = -1;

// One quantity's unit in one set.
struct Unit {
    std::string_view symbol;     // in labels and panes: "L/min", "SG", "W/mm²"
    std::string_view name_part;  // the unit in CSV columns, JSON members and study keys: "lpm"
    core::ExactRatio factor;     // shown value = oilfield value × factor, exactly
    int decimals;                // of the panes, reports and CSVs, or TODAYS_DECIMALS
};

[[nodiscard]] const Unit& unit_of(UnitSet set, Quantity quantity);

// The value a person reads for an oilfield value: times the factor, rounded once.
[[nodiscard]] double shown_value(UnitSet set, Quantity quantity, double oilfield_value);
// The oilfield value of a value in the set's unit: divided by the factor, rounded once.
[[nodiscard]] double oilfield_value(UnitSet set, Quantity quantity, double value);

// A text a person typed in the set's unit, as the oilfield value it stores: the exact decimal of
// the text (core::read_real's grammar) divided by the factor, rounded once. Nullopt when it is no
// number, or when the oilfield value would lie beyond the doubles.
[[nodiscard]] std::optional<double> read_typed(UnitSet set, Quantity quantity, std::string_view text);

// A stored oilfield value as a box shows it again (after Load, Reset or a change of set). In the
// oilfield set today's text (exact_text: "525", "2.764"); in the others the shortest text that
// read_typed reads back as the same double ("1.2" for 1.2 SG, "1892.705892" for 500 gpm). The
// rare value whose shown value lies beyond the doubles or underflows to zero has no such text and
// shows core::round_trip_text of the shown value ("inf", "0.0").
[[nodiscard]] std::string box_text(UnitSet set, Quantity quantity, double oilfield_value);

// The decimals a figure is written with: the set's, or the caller's own where the unit keeps
// today's form.
[[nodiscard]] int figure_decimals(UnitSet set, Quantity quantity, int todays_decimals);
// A figure of a pane, report or CSV: the shown value in fixed text with figure_decimals; in the
// oilfield set exactly core::fixed_text(oilfield_value, todays_decimals).
[[nodiscard]] std::string figure_text(UnitSet set, Quantity quantity, double oilfield_value, int todays_decimals);
// The same with "," between groups of three integer digits ("1,893").
[[nodiscard]] std::string grouped_figure_text(UnitSet set, Quantity quantity, double oilfield_value,
                                              int todays_decimals);

// A figure of a sentence or a title and its unit's symbol: "1,893 L/min", grouped with the set's
// decimals; where the unit keeps today's form (every oilfield unit) the figure written by
// todays_text, as the texts write it today ("500 gpm").
[[nodiscard]] std::string figure_with_symbol(UnitSet set, Quantity quantity, double oilfield_value,
                                             std::string (*todays_text)(double) = general_text);
// A range a sentence names, "0.3048 to 304.8 m/min": each bound by bound_text, and the set's
// symbol.
[[nodiscard]] std::string range_text(UnitSet set, Quantity quantity, double oilfield_lowest, double oilfield_highest);

// A label or heading in the set: the oilfield unit's symbol where it stands as the unit of the
// text, after "(" or ", " and before ")", ",", " " or the end ("Flow (gpm)", "Flows, gpm"),
// replaced by the set's ("Flow (L/min)"). Texts without it are returned as they are.
[[nodiscard]] std::string text_in_set(UnitSet set, Quantity quantity, std::string_view oilfield_text);

// A box's typed text read in one set and shown again in another: each number of it (one value,
// a start:end:step range or comma-separated values) read by read_typed in `from` and written by
// box_text in `to`, the ":" and "," between them kept. A blank text stays as it is; nullopt when
// a part is no number, so that the caller leaves the text as typed for its reader to refuse.
[[nodiscard]] std::optional<std::string> typed_text_in_set(UnitSet from, UnitSet to, Quantity quantity,
                                                           std::string_view text);

// Which end of a range a bound is.
enum class BoundSide { lowest, highest };

// A bound of a range as a sentence names it in the set ("Flow must be from 4 to 18,927 L/min."),
// grouped in thousands: in US oilfield, and where the set keeps the oilfield unit, a whole bound
// grouped ("60,000") and any other in general text ("0.01"). In another set the bound's exact
// text where it has at most six significant digits ("0.3048", "1,524"); else rounded inwards to
// the set's decimals ("18,927" for 5,000 gpm, "0.012" for 0.1 ppg), so that typing the named
// bound is never refused.
[[nodiscard]] std::string bound_text(UnitSet set, Quantity quantity, double oilfield_bound, BoundSide side);

// A CSV column, JSON member or study key in the set: the oilfield name's unit part ("_gpm",
// "_psi", "_in2", "_per_in2") replaced by the set's ("flow_gpm" → "flow_lpm", "spp_psi" →
// "spp_kpa"), or, where the name only implies its unit, the set's written out after it ("hhp" →
// "hhp_kw", "hsi" → "hsi_w_mm2"). Oilfield names are returned as they are, and so is every name
// of a quantity whose unit part the set keeps (nozzle sizes: "nozzle_sizes_32").
[[nodiscard]] std::string name_in_set(UnitSet set, Quantity quantity, std::string_view oilfield_name);

// A range box's text typed in the set (start:end:step or comma-separated values, as
// core::parse_range reads them) as its oilfield values. The steps are counted in the set, where
// they were typed, so 1500:2300:100 L/min gives nine flows, each stored as that value typed
// alone would be (read_typed). The bounds are oilfield values; a value outside them is refused
// with the bound in the set (bound_text): "Values cannot exceed 18,927 L/min." In oilfield, and for a
// quantity whose unit the set keeps, exactly core::parse_range.
[[nodiscard]] std::vector<double> read_typed_range(UnitSet set, Quantity quantity, std::string_view text,
                                                   std::optional<double> minimum = std::nullopt,
                                                   std::optional<double> maximum = std::nullopt);

}  // namespace core
