#include "reports/chart/color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace reports::chart {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color from_bytes(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// The eleven anchors of the ColorBrewer RdYlGn scheme, red end first.
constexpr std::array<std::array<int, 3>, 11> RDYLGN_ANCHORS{{
    {165, 0, 38},
    {215, 48, 39},
    {244, 109, 67},
    {253, 174, 97},
    {254, 224, 139},
    {255, 255, 191},
    {217, 239, 139},
    {166, 217, 106},
    {102, 189, 99},
    {26, 152, 80},
    {0, 104, 55},
}};

}  // namespace

Color parse_color(std::string_view text) {
    if (text == "white") return {1.0, 1.0, 1.0};
    if (text == "black") return {0.0, 0.0, 0.0};
    if (text == "green") return from_bytes(0, 128, 0);
    if (text.size() == 7 && text[0] == '#') {
        std::array<int, 6> digits{};
        bool valid = true;
        for (std::size_t i = 0; i < 6; ++i) {
            digits[i] = hex_digit(text[i + 1]);
            valid = valid && digits[i] >= 0;
        }
        if (valid) {
            return from_bytes(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5]);
        }
    }
    throw std::invalid_argument("Unknown chart colour: " + std::string(text) + ".");
}

Color rdylgn(double t) {
    const double position = std::clamp(std::isnan(t) ? 0.5 : t, 0.0, 1.0) * (RDYLGN_ANCHORS.size() - 1);
    const auto low = std::min(static_cast<std::size_t>(position), RDYLGN_ANCHORS.size() - 2);
    const double f = position - static_cast<double>(low);
    const auto& a = RDYLGN_ANCHORS[low];
    const auto& b = RDYLGN_ANCHORS[low + 1];
    auto mix = [f](int x, int y) { return ((1.0 - f) * x + f * y) / 255.0; };
    return {mix(a[0], b[0]), mix(a[1], b[1]), mix(a[2], b[2])};
}

}  // namespace reports::chart
