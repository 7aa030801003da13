// Multiplying by an exact ratio with one rounding, the arithmetic of the unit sets: the result is
// the double nearest to the exact product (ties to even), whether the value is a double or a
// decimal text. Rounding a text's exact decimal once, rather than its double and then the product,
// is what lets every stored value be shown again as a text that converts back to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// numerator / denominator × 10^power_of_ten; numerator and denominator are above zero.
struct ExactRatio {
    std::uint64_t numerator = 1;
    std::uint64_t denominator = 1;
    int power_of_ten = 0;

    bool operator==(const ExactRatio&) const = default;
};

[[nodiscard]] constexpr ExactRatio inverse(const ExactRatio& ratio) {
    return {ratio.denominator, ratio.numerator, -ratio.power_of_ten};
}

// The double nearest to value × ratio; ±infinity when the product is beyond the largest double.
// Zero keeps its sign; infinities and not-a-number come back as they went in.
[[nodiscard]] double times(double value, const ExactRatio& ratio);

// The ratio as the double nearest to it.
[[nodiscard]] double nearest_double(const ExactRatio& ratio);

// The exact decimal of a text that read_real accepts, times the ratio, rounded once; nullopt for a
// text that read_real refuses or a product beyond the largest double.
[[nodiscard]] std::optional<double> read_real_times(std::string_view text, const ExactRatio& ratio);

// The shortest text of value × ratio that converts back: whose exact decimal, times the inverse
// ratio, rounds to value itself. Plain decimals from 1e-4 to below 1e16 ("1.2", "30480",
// "0.0004"), the "1.5e-05" and "3e+16" forms outside; "-0" for negative zero. A text of at most
// 17 digits always converts back, even where the product's own double underflows to zero
// ("2e-326"), except where the product lies beyond the largest double: there is none (nullopt),
// as for infinities and not-a-number.
[[nodiscard]] std::optional<std::string> shortest_text_times(double value, const ExactRatio& ratio);

}  // namespace core
