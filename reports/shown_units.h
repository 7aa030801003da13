// The units a report's files and charts write their figures in. The reports are below the unit
// sets (app/units.h): the app layer hands them each kind of figure's unit in the set asked for
// (app::shown_units), and by default they keep the US oilfield units, whose texts and names are
// exactly those written before there were sets.
#pragma once

#include <string>
#include <string_view>

#include "core/exact_ratio.h"
#include "core/numbers.h"

namespace reports {

// The decimals of a unit whose figures keep the form each text has today.
inline constexpr int TODAYS_FIGURE_DECIMALS = -1;

// One kind of figure's unit.
struct ShownUnit {
    std::string_view symbol;              // as labels and titles write it: "ft", "m"
    std::string_view name_part;           // in CSV columns and JSON members: "ft", "m"
    std::string_view oilfield_name_part;  // what it replaces in the oilfield names
    core::ExactRatio factor{};            // shown value = oilfield value × factor, exactly
    int decimals = TODAYS_FIGURE_DECIMALS;

    // The value the reader reads: times the factor, rounded once; the oilfield value as it is.
    [[nodiscard]] double shown(double oilfield_value) const;
    // The figure in fixed text with the unit's decimals, or exactly core::fixed_text(value,
    // todays_decimals) where it keeps today's form; the grouped form puts "," between thousands.
    [[nodiscard]] std::string text(double oilfield_value, int todays_decimals) const;
    [[nodiscard]] std::string grouped_text(double oilfield_value, int todays_decimals) const;
    // A figure of a title or a sentence and the unit's symbol: "500 gpm", written by todays_text
    // where the unit keeps today's form; else "1,893 L/min", grouped with the unit's decimals.
    [[nodiscard]] std::string with_symbol(double oilfield_value,
                                          std::string (*todays_text)(double) = core::general_text) const;
    // A name whose last part is the oilfield unit's ("md_ft") with this unit's ("md_m").
    [[nodiscard]] std::string name(std::string_view oilfield_name) const;

    bool operator==(const ShownUnit&) const = default;
};

// The units of the well path's and the trip's files and charts.
struct ShownUnits {
    ShownUnit length{"ft", "ft", "ft"};
    ShownUnit density{"ppg", "ppg", "ppg"};
    ShownUnit pressure{"psi", "psi", "psi"};
    ShownUnit flow_rate{"gpm", "gpm", "gpm"};
    ShownUnit speed{"ft/min", "ftmin", "ftmin"};
    ShownUnit dog_leg_severity{"\u00B0/100 ft", "deg_100ft", "deg_100ft"};

    bool operator==(const ShownUnits&) const = default;
};

}  // namespace reports
