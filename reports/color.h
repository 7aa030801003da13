// Colours of the report renderers (chart and PDF): RGB components from 0 to 1.
#pragma once

#include <string_view>

namespace reports {

struct Color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    bool operator==(const Color&) const = default;
};

inline constexpr Color BLACK{0.0, 0.0, 0.0};
inline constexpr Color WHITE{1.0, 1.0, 1.0};

// "#rrggbb" (either case) or one of the names "white", "black" and "green" (#008000).
// Anything else is refused with std::invalid_argument.
[[nodiscard]] Color parse_color(std::string_view text);

}  // namespace reports
