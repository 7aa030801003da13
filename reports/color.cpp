#include "reports/color.h"

#include <array>
#include <stdexcept>
#include <string>

namespace reports {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color from_bytes(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

}  // namespace

Color parse_color(std::string_view text) {
    if (text == "white") return WHITE;
    if (text == "black") return BLACK;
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
    throw std::invalid_argument("Unknown colour: " + std::string(text) + ".");
}

}  // namespace reports
