// The house palette, which the reports draw with and the windows paint with, and the colours
// of the report renderers (chart and PDF): RGB components from 0 to 1.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace reports {

// ---- The house palette, "#rrggbb" ---------------------------------------------------------

inline constexpr std::string_view NAVY = "#09283e";
inline constexpr std::string_view CYAN = "#0fb3be";
inline constexpr std::string_view GRAY = "#607482";
inline constexpr std::string_view RED = "#d94b4b";
inline constexpr std::string_view PALE = "#f3fbfc";
// The windows' own: the client area behind the controls, body text and secondary text.
inline constexpr std::string_view WINDOW_BACKGROUND = "#f2f6f9";
inline constexpr std::string_view WINDOW_TEXT = "#162734";
inline constexpr std::string_view MUTED_TEXT = "#5b6c79";

// ---- Reading a colour ---------------------------------------------------------------------

// A colour's red, green and blue bytes, each 0 to 255.
struct ColorBytes {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const ColorBytes&) const = default;
};

namespace detail {
constexpr int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace detail

// The bytes of "#rrggbb" (either case) or of one of the names "white", "black" and "green"
// (#008000); nullopt for anything else. It works at compile time, so that the windows take
// their colours from the palette (win_app/shell.h).
[[nodiscard]] constexpr std::optional<ColorBytes> color_bytes(std::string_view text) {
    if (text == "white") return ColorBytes{255, 255, 255};
    if (text == "black") return ColorBytes{0, 0, 0};
    if (text == "green") return ColorBytes{0, 128, 0};
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    int bytes[3]{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = detail::hex_digit(text[1 + 2 * i]);
        const int low = detail::hex_digit(text[2 + 2 * i]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = high * 16 + low;
    }
    return ColorBytes{bytes[0], bytes[1], bytes[2]};
}

// ---- The renderers' colours ---------------------------------------------------------------

struct Color {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    bool operator==(const Color&) const = default;
};

inline constexpr Color BLACK{0.0, 0.0, 0.0};
inline constexpr Color WHITE{1.0, 1.0, 1.0};

// The colour of a text that color_bytes reads; anything else is refused with
// std::invalid_argument.
[[nodiscard]] Color parse_color(std::string_view text);

}  // namespace reports
