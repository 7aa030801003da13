#include "reports/chart/ticks.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"

namespace reports::chart {

namespace {

// From here on general number text writes exponent form ("1e+06"), and fixed text grows without bound.
constexpr double GENERAL_TEXT_FROM = 1e6;

// A typographic minus sign for a negative text, and never "-0".
std::string with_minus_sign(std::string text) {
    if (text.front() != '-') return text;
    if (text.find_first_not_of("-0.") == std::string::npos) return text.substr(1);
    return "\xE2\x88\x92" + text.substr(1);
}

// The decimals that print every multiple of step exactly (2.5 needs 1, 0.25 needs 2).
int decimals_for(double step) {
    for (int d = 0; d < 12; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * scaled) return d;
    }
    return 12;
}

Scale ticks_within(double lo, double hi, int max_ticks) {
    max_ticks = std::max(max_ticks, 2);
    Scale scale{lo, hi, {}, 0};
    const double span = hi - lo;
    if (!(span > 0.0) || !std::isfinite(span)) return scale;
    double magnitude = std::pow(10.0, std::floor(std::log10(span / max_ticks)));
    for (int attempt = 0; attempt < 8; ++attempt, magnitude *= 10.0) {
        for (const double mantissa : {1.0, 2.0, 2.5, 5.0}) {
            const double step = mantissa * magnitude;
            const double first = std::ceil(lo / step - 1e-9);
            const double last = std::floor(hi / step + 1e-9);
            if (last - first + 1.0 <= max_ticks) {
                for (double k = first; k <= last; k += 1.0) scale.ticks.push_back(k == 0.0 ? 0.0 : k * step);
                scale.decimals = decimals_for(step);
                return scale;
            }
        }
    }
    return scale;
}

}  // namespace

Scale nice_scale(double data_lo, double data_hi, int max_ticks, double margin) {
    if (data_hi < data_lo) std::swap(data_lo, data_hi);
    if (!(data_hi - data_lo > 1e-12 * std::max(std::abs(data_lo), std::abs(data_hi)))) {
        const double half = std::max(std::abs(data_lo) * 0.05, 0.5);
        data_lo -= half;
        data_hi += half;
    }
    const double pad = (data_hi - data_lo) * margin;
    return ticks_within(data_lo - pad, data_hi + pad, max_ticks);
}

Scale nice_ticks(double lo, double hi, int max_ticks) { return ticks_within(lo, hi, max_ticks); }

std::string tick_text(double value, int decimals) { return with_minus_sign(core::fixed_text(value, decimals)); }

std::vector<std::string> tick_labels(const Scale& scale) {
    std::vector<std::string> labels;
    labels.reserve(scale.ticks.size());
    double largest = 0.0;
    for (const double tick : scale.ticks) largest = std::max(largest, std::abs(tick));
    if (largest >= GENERAL_TEXT_FROM) {
        for (const double tick : scale.ticks) labels.push_back(with_minus_sign(core::general_text(tick)));
        // Six significant digits can merge neighbouring ticks of a narrow span; fixed text keeps them apart.
        if (std::adjacent_find(labels.begin(), labels.end()) == labels.end()) return labels;
        labels.clear();
    }
    for (const double tick : scale.ticks) labels.push_back(tick_text(tick, scale.decimals));
    return labels;
}

}  // namespace reports::chart
