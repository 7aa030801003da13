// Colours of the PDF engine: RGB components from 0 to 1.
#pragma once

#include <string_view>

namespace reports::pdf {

struct Rgb {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;

    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb BLACK{0.0, 0.0, 0.0};
inline constexpr Rgb WHITE{1.0, 1.0, 1.0};

// "#rrggbb" (either case). Throws std::invalid_argument for any other text.
[[nodiscard]] Rgb from_hex(std::string_view text);

}  // namespace reports::pdf
