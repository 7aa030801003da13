#include "core/units.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/ranges.h"

namespace core {

namespace {

// Exact from ft = 0.3048 m, in = 25.4 mm, lb = 0.45359237 kg, US gal = 3.785411784 L and
// g = 9.80665 m/s², so lbf = 4.4482216152605 N and hp = 550 ft·lbf/s = 745.69987158227022 W.
constexpr ExactRatio SAME{1, 1, 0};
constexpr ExactRatio FEET_TO_METRES{3048, 1, -4};
constexpr ExactRatio INCHES_TO_MILLIMETRES{254, 1, -1};
constexpr ExactRatio SQUARE_INCHES_TO_SQUARE_MILLIMETRES{64516, 1, -2};
constexpr ExactRatio GALLONS_TO_LITRES{3785411784, 1, -9};
constexpr ExactRatio GALLONS_TO_CUBIC_METRES{3785411784, 1, -12};
constexpr ExactRatio PPG_TO_SG{45359237, 3785411784, 1};  // kg per L
constexpr ExactRatio PPG_TO_KG_PER_CUBIC_METRE{45359237, 3785411784, 4};
constexpr std::uint64_t LBF_NEWTONS = 44482216152605;  // × 10^-13
constexpr ExactRatio PSI_TO_BAR{LBF_NEWTONS, 64516, -10};
constexpr ExactRatio PSI_TO_KPA{LBF_NEWTONS, 64516, -8};
constexpr std::uint64_t HP_WATTS = 74569987158227022;  // × 10^-14
constexpr ExactRatio HP_TO_KW{HP_WATTS, 1, -17};
constexpr ExactRatio HP_PER_SQUARE_INCH_TO_W_PER_SQUARE_MILLIMETRE{HP_WATTS, 64516, -12};
constexpr ExactRatio LBF_TO_NEWTONS{LBF_NEWTONS, 1, -13};
constexpr ExactRatio LBF_PER_SQUARE_INCH_TO_N_PER_SQUARE_CENTIMETRE{LBF_NEWTONS, 64516, -9};
constexpr ExactRatio LBF_PER_100_SQUARE_FEET_TO_PASCALS{LBF_NEWTONS, 9290304, -7};
constexpr ExactRatio PER_100_FEET_TO_PER_30_METRES{3000, 3048, 0};

// Oilfield, metric and SI, in the order of Quantity.
constexpr std::array<std::array<Unit, 3>, QUANTITIES.size()> UNITS{{
    {{{"ft", "ft", SAME, TODAYS_DECIMALS}, {"m", "m", FEET_TO_METRES, 1}, {"m", "m", FEET_TO_METRES, 1}}},
    {{{"in", "in", SAME, TODAYS_DECIMALS},
      {"mm", "mm", INCHES_TO_MILLIMETRES, 1},
      {"mm", "mm", INCHES_TO_MILLIMETRES, 1}}},
    {{{"1/32 in", "32", SAME, TODAYS_DECIMALS},
      {"1/32 in", "32", SAME, TODAYS_DECIMALS},
      {"1/32 in", "32", SAME, TODAYS_DECIMALS}}},
    {{{"in²", "in2", SAME, TODAYS_DECIMALS},
      {"mm²", "mm2", SQUARE_INCHES_TO_SQUARE_MILLIMETRES, 1},
      {"mm²", "mm2", SQUARE_INCHES_TO_SQUARE_MILLIMETRES, 1}}},
    {{{"gpm", "gpm", SAME, TODAYS_DECIMALS},
      {"L/min", "lpm", GALLONS_TO_LITRES, 0},
      {"m³/min", "m3min", GALLONS_TO_CUBIC_METRES, 3}}},
    {{{"ppg", "ppg", SAME, TODAYS_DECIMALS},
      {"SG", "sg", PPG_TO_SG, 3},
      {"kg/m³", "kgm3", PPG_TO_KG_PER_CUBIC_METRE, 0}}},
    {{{"psi", "psi", SAME, TODAYS_DECIMALS}, {"bar", "bar", PSI_TO_BAR, 1}, {"kPa", "kpa", PSI_TO_KPA, 0}}},
    {{{"ft/s", "fts", SAME, TODAYS_DECIMALS}, {"m/s", "ms", FEET_TO_METRES, 1}, {"m/s", "ms", FEET_TO_METRES, 1}}},
    {{{"ft/min", "ftmin", SAME, TODAYS_DECIMALS},
      {"m/min", "mmin", FEET_TO_METRES, 1},
      {"m/min", "mmin", FEET_TO_METRES, 1}}},
    {{{"hp", "hp", SAME, TODAYS_DECIMALS}, {"kW", "kw", HP_TO_KW, 1}, {"kW", "kw", HP_TO_KW, 1}}},
    {{{"hp/in²", "hp_in2", SAME, TODAYS_DECIMALS},
      {"W/mm²", "w_mm2", HP_PER_SQUARE_INCH_TO_W_PER_SQUARE_MILLIMETRE, 2},
      {"W/mm²", "w_mm2", HP_PER_SQUARE_INCH_TO_W_PER_SQUARE_MILLIMETRE, 2}}},
    {{{"lbf", "lbf", SAME, TODAYS_DECIMALS}, {"N", "n", LBF_TO_NEWTONS, 0}, {"N", "n", LBF_TO_NEWTONS, 0}}},
    // The oilfield column "impact_per_in2" implies its lbf; the others write their N out.
    {{{"lbf/in²", "per_in2", SAME, TODAYS_DECIMALS},
      {"N/cm²", "n_cm2", LBF_PER_SQUARE_INCH_TO_N_PER_SQUARE_CENTIMETRE, 2},
      {"N/cm²", "n_cm2", LBF_PER_SQUARE_INCH_TO_N_PER_SQUARE_CENTIMETRE, 2}}},
    {{{"lbf/100 ft²", "lbf_100ft2", SAME, TODAYS_DECIMALS},
      {"Pa", "pa", LBF_PER_100_SQUARE_FEET_TO_PASCALS, 1},
      {"Pa", "pa", LBF_PER_100_SQUARE_FEET_TO_PASCALS, 1}}},
    {{{"cP", "cp", SAME, TODAYS_DECIMALS}, {"mPa·s", "mpas", SAME, 0}, {"mPa·s", "mpas", SAME, 0}}},
    {{{"lbf·sⁿ/100 ft²", "lbf_sn_100ft2", SAME, TODAYS_DECIMALS},
      {"Pa·sⁿ", "pa_sn", LBF_PER_100_SQUARE_FEET_TO_PASCALS, 3},
      {"Pa·sⁿ", "pa_sn", LBF_PER_100_SQUARE_FEET_TO_PASCALS, 3}}},
    {{{"°/100 ft", "deg_100ft", SAME, TODAYS_DECIMALS},
      {"°/30 m", "deg_30m", PER_100_FEET_TO_PER_30_METRES, 2},
      {"°/30 m", "deg_30m", PER_100_FEET_TO_PER_30_METRES, 2}}},
}};

constexpr std::array<std::string_view, 3> SET_LABELS{"US oilfield", "Metric (bar, L/min, SG)",
                                                     "SI (kPa, m\u00b3/min, kg/m\u00b3)"};
constexpr std::array<std::string_view, 3> SET_NAMES{"oilfield", "metric", "si"};

constexpr std::size_t index_of(UnitSet set) { return static_cast<std::size_t>(set); }

}  // namespace

std::string_view unit_set_label(UnitSet set) { return SET_LABELS[index_of(set)]; }

std::string_view unit_set_name(UnitSet set) { return SET_NAMES[index_of(set)]; }

std::optional<UnitSet> unit_set_named(std::string_view name) {
    for (const UnitSet set : UNIT_SETS) {
        if (unit_set_name(set) == name) return set;
    }
    return std::nullopt;
}

const Unit& unit_of(UnitSet set, Quantity quantity) { return UNITS[static_cast<std::size_t>(quantity)][index_of(set)]; }

double shown_value(UnitSet set, Quantity quantity, double oilfield_value) {
    return times(oilfield_value, unit_of(set, quantity).factor);
}

double oilfield_value(UnitSet set, Quantity quantity, double value) {
    return times(value, inverse(unit_of(set, quantity).factor));
}

std::optional<double> read_typed(UnitSet set, Quantity quantity, std::string_view text) {
    if (set == UnitSet::oilfield) return read_real(text);
    return read_real_times(text, inverse(unit_of(set, quantity).factor));
}

std::string box_text(UnitSet set, Quantity quantity, double oilfield_value) {
    if (set == UnitSet::oilfield) return exact_text(oilfield_value);
    if (auto text = shortest_text_times(oilfield_value, unit_of(set, quantity).factor)) return *std::move(text);
    return round_trip_text(shown_value(set, quantity, oilfield_value));
}

int figure_decimals(UnitSet set, Quantity quantity, int todays_decimals) {
    const int decimals = unit_of(set, quantity).decimals;
    return decimals == TODAYS_DECIMALS ? todays_decimals : decimals;
}

std::string figure_text(UnitSet set, Quantity quantity, double oilfield_value, int todays_decimals) {
    return fixed_text(shown_value(set, quantity, oilfield_value), figure_decimals(set, quantity, todays_decimals));
}

std::string grouped_figure_text(UnitSet set, Quantity quantity, double oilfield_value, int todays_decimals) {
    return grouped_fixed_text(shown_value(set, quantity, oilfield_value),
                              figure_decimals(set, quantity, todays_decimals));
}

std::string figure_with_symbol(UnitSet set, Quantity quantity, double oilfield_value,
                               std::string (*todays_text)(double)) {
    const Unit& unit = unit_of(set, quantity);
    const std::string figure = unit.decimals == TODAYS_DECIMALS
                                   ? todays_text(oilfield_value)
                                   : grouped_fixed_text(shown_value(set, quantity, oilfield_value), unit.decimals);
    return figure + " " + std::string(unit.symbol);
}

std::string range_text(UnitSet set, Quantity quantity, double oilfield_lowest, double oilfield_highest) {
    return bound_text(set, quantity, oilfield_lowest, BoundSide::lowest) + " to " +
           bound_text(set, quantity, oilfield_highest, BoundSide::highest) + " " +
           std::string(unit_of(set, quantity).symbol);
}

std::string text_in_set(UnitSet set, Quantity quantity, std::string_view oilfield_text) {
    std::string text(oilfield_text);
    const std::string_view from = unit_of(UnitSet::oilfield, quantity).symbol;
    const std::string_view to = unit_of(set, quantity).symbol;
    if (from == to) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
        const bool opens = (at >= 1 && text[at - 1] == '(') || (at >= 2 && text.compare(at - 2, 2, ", ") == 0);
        const std::size_t after = at + from.size();
        const bool closes = after == text.size() || text[after] == ')' || text[after] == ',' || text[after] == ' ';
        if (opens && closes) return text.replace(at, from.size(), to);
    }
    return text;
}

std::optional<std::string> typed_text_in_set(UnitSet from, UnitSet to, Quantity quantity, std::string_view text) {
    if (from == to || trimmed(text).empty()) return std::string(text);
    std::string shown;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find_first_of(":,", start);
        const std::optional<double> value = read_typed(from, quantity, text.substr(start, end - start));
        if (!value) return std::nullopt;
        shown += box_text(to, quantity, *value);
        if (end == std::string_view::npos) return shown;
        shown += text[end];
        start = end + 1;
    }
}

namespace {

// The significant digits of a decimal text: its digits less the leading zeros.
int significant_digits(std::string_view text) {
    int digits = 0;
    bool leading = true;
    for (const char c : text) {
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits;
}

constexpr int SHORT_BOUND_DIGITS = 6;

}  // namespace

std::string bound_text(UnitSet set, Quantity quantity, double oilfield_bound, BoundSide side) {
    if (set == UnitSet::oilfield || unit_of(set, quantity).factor == unit_of(UnitSet::oilfield, quantity).factor) {
        return std::trunc(oilfield_bound) == oilfield_bound ? grouped_fixed_text(oilfield_bound, 0)
                                                            : general_text(oilfield_bound);
    }
    const double shown = shown_value(set, quantity, oilfield_bound);
    const std::string exact = box_text(set, quantity, oilfield_bound);
    if (significant_digits(exact) <= SHORT_BOUND_DIGITS && exact.find_first_of("eE") == std::string::npos) {
        const std::size_t point = exact.find('.');
        return grouped_fixed_text(shown, point == std::string::npos ? 0 : static_cast<int>(exact.size() - point - 1));
    }
    const int decimals = figure_decimals(set, quantity, 0);
    const double step = std::pow(10.0, -decimals);
    double rounded = *read_real(fixed_text(shown, decimals));
    if (side == BoundSide::highest && rounded > shown) rounded -= step;
    if (side == BoundSide::lowest && rounded < shown) rounded += step;
    return grouped_fixed_text(rounded, decimals);
}

std::string name_in_set(UnitSet set, Quantity quantity, std::string_view oilfield_name) {
    const std::string_view from = unit_of(UnitSet::oilfield, quantity).name_part;
    const std::string_view to = unit_of(set, quantity).name_part;
    std::string name(oilfield_name);
    if (from == to) return name;
    if (name == from) return std::string(to);
    const std::string suffix = "_" + std::string(from);
    // "flow_gpm" keeps "flow_", "hhp" gains one.
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
        name.resize(name.size() - from.size());
    } else {
        name += '_';
    }
    return name + std::string(to);
}

std::vector<double> read_typed_range(UnitSet set, Quantity quantity, std::string_view text,
                                     std::optional<double> minimum, std::optional<double> maximum) {
    const Unit& unit = unit_of(set, quantity);
    if (unit.symbol == unit_of(UnitSet::oilfield, quantity).symbol) return core::parse_range(text, minimum, maximum);
    std::vector<double> values = core::parse_range(text);
    for (double& value : values) {
        const std::optional<double> stored = read_typed(set, quantity, core::round_trip_text(value));
        if (!stored) throw core::ValidationError(core::general_text(value) + " lies beyond the values a box can hold.");
        value = *stored;
    }
    const auto bound = [&](double oilfield_bound, BoundSide side) {
        return bound_text(set, quantity, oilfield_bound, side) + " " + std::string(unit.symbol) + ".";
    };
    if (minimum) {
        for (const double value : values) {
            if (value < *minimum)
                throw core::ValidationError("Values cannot be below " + bound(*minimum, BoundSide::lowest));
        }
    }
    if (maximum) {
        for (const double value : values) {
            if (value > *maximum)
                throw core::ValidationError("Values cannot exceed " + bound(*maximum, BoundSide::highest));
        }
    }
    return values;
}

}  // namespace core
