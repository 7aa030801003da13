// "Nice number" axis scales: limits with a margin around the data and ticks at round steps
// (1, 2, 2.5 or 5 times a power of ten).
#pragma once

#include <string>
#include <vector>

namespace reports::chart {

struct Scale {
    double lo = 0.0;
    double hi = 1.0;
    std::vector<double> ticks;  // ascending, all within lo..hi
    int decimals = 0;           // decimals every tick label needs
};

// A data range widened by `margin` (a fraction of its span) at both ends; an empty span is
// widened around its value first. Ticks are the multiples of the smallest nice step that
// gives at most `max_ticks` ticks (at least 2) within the limits.
[[nodiscard]] Scale nice_scale(double data_lo, double data_hi, int max_ticks, double margin = 0.05);

// Ticks for fixed limits (colour bars): as nice_scale, without widening.
[[nodiscard]] Scale nice_ticks(double lo, double hi, int max_ticks);

// A tick label: fixed text with the scale's decimals, a typographic minus sign, never "-0".
[[nodiscard]] std::string tick_text(double value, int decimals);

// The labels of a scale's ticks: tick_text, except that a scale reaching a million or more is
// labelled in general number text ("2e+100", "1.5e+06"), as long as that tells its ticks apart.
[[nodiscard]] std::vector<std::string> tick_labels(const Scale& scale);

}  // namespace reports::chart
