// Number reading and every number text the program writes. Built on std::to_chars and
// std::from_chars only: no printf, iostream formatting or locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {

// The text without the white space (space, tab, line feed, vertical tab, form feed, carriage
// return) at both ends.
[[nodiscard]] std::string_view trimmed(std::string_view text);

// White space at both ends is removed; then a real is an optional sign, digits with an
// optional point and fraction (or a point and digits) and an optional exponent. Infinities,
// not-a-number and values that overflow a double are rejected (nullopt).
[[nodiscard]] std::optional<double> read_real(std::string_view text);
// An optional sign and digits only, after trimming; nullopt when not whole or out of range.
[[nodiscard]] std::optional<long long> read_whole(std::string_view text);

// Six significant digits, fixed from exponent -4 to 5, else "1e-05" form; trailing zeros dropped.
[[nodiscard]] std::string general_text(double value);
// Correctly rounded from the exact double, ties to even; "-0" kept for negatives rounding to 0.
[[nodiscard]] std::string fixed_text(double value, int decimals);
// fixed_text with "," between groups of three integer digits ("2,099", "-1,853").
[[nodiscard]] std::string grouped_fixed_text(double value, int decimals);
[[nodiscard]] std::string grouped_integer_text(long long value);
// Shortest text that reads back: "500.0", "0.95", "1e+16", "1e-05".
[[nodiscard]] std::string round_trip_text(double value);
// A number as a box shows it: the short general text where it reads back as the same number
// ("525", "2.764"), else round-trip text, so that reading the box gives the number again.
[[nodiscard]] std::string exact_text(double value);

}  // namespace core
