/*
 * Turns "#rrggbb" text into components from 0 to 1, refusing wrong lengths and digits.
 */
#include "reports/pdf/color.h"

#include <stdexcept>
#include <string>

namespace reports::pdf {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Rgb from_hex(std::string_view text) {
    double components[3] = {};
    // Checking the length first keeps the fixed indexes below within the text.
    if (text.size() != 7 || text[0] != '#') throw std::invalid_argument("not a #rrggbb colour: " + std::string(text));
    for (int i = 0; i < 3; ++i) {
        const int high = hex_digit(text[1 + 2 * i]);
        const int low = hex_digit(text[2 + 2 * i]);
        if (high < 0 || low < 0) throw std::invalid_argument("not a #rrggbb colour: " + std::string(text));
        // Each pair is a byte over 255: "#ff8000" gives 1.0, 128 / 255 = 0.502 and 0.0.
        components[i] = (high * 16 + low) / 255.0;
    }
    return {components[0], components[1], components[2]};
}

}  // namespace reports::pdf
