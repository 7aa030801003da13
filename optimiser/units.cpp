// The optimiser's edge in US oilfield units: what read_settings, the sentences and the files
// take when no other unit set is given.
#include <array>

#include "optimiser/optimiser.h"

namespace optimiser {

namespace {

// In the order of Units::Measure.
constexpr std::array<std::string_view, 11> OILFIELD_SYMBOLS{"ft",     "in²", "gpm",    "ppg", "psi",    "ft/s",
                                                            "ft/min", "hp",  "hp/in²", "lbf", "lbf/in²"};

}  // namespace

std::string_view Units::symbol(Measure measure) const { return OILFIELD_SYMBOLS[static_cast<std::size_t>(measure)]; }

std::optional<double> Units::read(Measure, std::string_view text) const { return core::read_real(text); }

std::vector<double> Units::read_range(Measure, std::string_view text, double minimum, double maximum) const {
    return core::parse_range(text, minimum, maximum);
}

void Units::check_range(Measure, const std::vector<double>& values, double minimum, double maximum) const {
    core::check_range_values(values, minimum, maximum);
}

std::string Units::general(Measure, double oilfield_value) const { return core::general_text(oilfield_value); }

std::string Units::figure(Measure, double oilfield_value, int todays_decimals) const {
    return core::fixed_text(oilfield_value, todays_decimals);
}

std::string Units::grouped_figure(Measure, double oilfield_value, int todays_decimals) const {
    return core::grouped_fixed_text(oilfield_value, todays_decimals);
}

const Units& oilfield_units() {
    static const Units oilfield;
    return oilfield;
}

}  // namespace optimiser
