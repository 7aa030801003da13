#include "reports/color.h"

#include <stdexcept>
#include <string>

namespace reports {

Color parse_color(std::string_view text) {
    const std::optional<ColorBytes> bytes = color_bytes(text);
    if (!bytes) throw std::invalid_argument("Unknown colour: " + std::string(text) + ".");
    return {bytes->red / 255.0, bytes->green / 255.0, bytes->blue / 255.0};
}

}  // namespace reports
