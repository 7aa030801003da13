// Colours of the chart renderer: components from 0 to 1.
#pragma once

#include <string_view>

namespace reports::chart {

struct Color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    bool operator==(const Color&) const = default;
};

// "#rrggbb" (either case) or one of the names "white", "black" and "green" (#008000).
// Anything else is refused with std::invalid_argument.
[[nodiscard]] Color parse_color(std::string_view text);

// The red-yellow-green diverging map, continuous over t from 0 (red) through 0.5 (yellow)
// to 1 (green); t outside 0..1 is clamped.
[[nodiscard]] Color rdylgn(double t);

}  // namespace reports::chart
