#include "core/exact_ratio.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"

namespace core {

namespace {

// A natural number in base 2^32, least significant limb first, with no zero limb on top.
class Natural {
public:
    explicit Natural(std::uint64_t value = 0) {
        for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
    }

    void multiply_add(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs_) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
        trim();
    }

    void multiply_power_of_ten(long long count) {
        for (; count >= 9; count -= 9) multiply_add(1'000'000'000U, 0);
        std::uint32_t rest = 1;
        for (; count > 0; --count) rest *= 10;
        multiply_add(rest, 0);
    }

    [[nodiscard]] Natural times(const Natural& other) const {
        Natural product;
        if (limbs_.empty() || other.limbs_.empty()) return product;
        product.limbs_.assign(limbs_.size() + other.limbs_.size(), 0);
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
                const std::uint64_t sum = product.limbs_[i + j] + std::uint64_t{limbs_[i]} * other.limbs_[j] + carry;
                product.limbs_[i + j] = static_cast<std::uint32_t>(sum);
                carry = sum >> 32;
            }
            product.limbs_[i + other.limbs_.size()] = static_cast<std::uint32_t>(carry);
        }
        product.trim();
        return product;
    }

    void shift_left(long long bits) {
        if (limbs_.empty() || bits == 0) return;
        const auto words = static_cast<std::size_t>(bits / 32);
        const int rest = static_cast<int>(bits % 32);
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - rest);
                limb = (limb << rest) | carry;
                carry = next;
            }
            if (carry != 0) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), words, 0);
    }

    [[nodiscard]] bool is_zero() const { return limbs_.empty(); }

    // -1, 0 or 1 as a is below, equal to or above b.
    friend int compare(const Natural& a, const Natural& b) {
        if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
        for (std::size_t i = a.limbs_.size(); i-- > 0;) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

private:
    void trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_;
};

// mantissa × 2^exponent.
struct Dyadic {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

constexpr double LARGEST = std::numeric_limits<double>::max();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

// A finite double at or above zero, exactly.
Dyadic dyadic(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0) return {fraction, -1074};  // subnormal
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// The next double up, with 2^1024 above the largest, where rounding up overflows.
Dyadic above(double value) {
    if (value == LARGEST) return {std::uint64_t{1} << 53, 971};
    return dyadic(std::nextafter(value, INFINITE));
}

// Halfway between two neighbouring doubles, exactly: one more bit than either.
Dyadic midpoint(const Dyadic& low, const Dyadic& high) {
    const int exponent = std::min(low.exponent, high.exponent);
    return {(low.mantissa << (low.exponent - exponent)) + (high.mantissa << (high.exponent - exponent)), exponent - 1};
}

// An exact product magnitude × 10^e10 × 2^e2 × ratio held as (a / b) × 2^e2, so that comparing it
// with a dyadic number takes a shift and one small multiplication.
class ExactProduct {
public:
    ExactProduct(Natural magnitude, long long e10, long long e2, const ExactRatio& ratio)
        : a_(magnitude.times(Natural(ratio.numerator))), b_(ratio.denominator), e2_(e2) {
        const long long tens = e10 + ratio.power_of_ten;
        if (tens >= 0) {
            a_.multiply_power_of_ten(tens);
        } else {
            b_.multiply_power_of_ten(-tens);
        }
    }

    [[nodiscard]] bool is_zero() const { return a_.is_zero(); }

    // -1, 0 or 1 as the product is below, equal to or above the dyadic number.
    [[nodiscard]] int compare_with(const Dyadic& number) const {
        Natural left = a_;
        Natural right = b_.times(Natural(number.mantissa));
        const long long shift = e2_ - number.exponent;
        if (shift >= 0) {
            left.shift_left(shift);
        } else {
            right.shift_left(-shift);
        }
        return compare(left, right);
    }

    // The nearest double (ties to even), found by walking from a close candidate at or above
    // zero until the product lies within the candidate's rounding interval.
    [[nodiscard]] double rounded(double candidate) const {
        double value = std::isfinite(candidate) ? candidate : LARGEST;
        for (;;) {
            const Dyadic here = dyadic(value);
            const bool odd = (here.mantissa & 1) != 0;
            const int upper = compare_with(midpoint(here, above(value)));
            if (upper > 0 || (upper == 0 && odd)) {
                if (value == LARGEST) return INFINITE;
                value = std::nextafter(value, INFINITE);
                continue;
            }
            if (value > 0) {
                const double below = std::nextafter(value, 0.0);
                const int lower = compare_with(midpoint(dyadic(below), here));
                if (lower < 0 || (lower == 0 && odd)) {
                    value = below;
                    continue;
                }
            }
            return value;
        }
    }

private:
    Natural a_;
    Natural b_;
    long long e2_;
};

// 10^exponent near enough for the estimates, a few units in the last place of a long double off
// at most: the powers up to 10^27 are exact, the others their products. (powl, exact to the last
// place, took most of the time of showing a value.)
long double power_of_ten(long long exponent) {
    static const std::array<long double, 28> exact = [] {
        std::array<long double, 28> powers{};
        powers[0] = 1.0L;
        for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10.0L;
        return powers;
    }();
    constexpr long long LARGEST_EXACT = 27;
    long long left = exponent < 0 ? -exponent : exponent;
    long double power = 1.0L;
    for (; left > LARGEST_EXACT; left -= LARGEST_EXACT) power *= exact[LARGEST_EXACT];
    power *= exact[static_cast<std::size_t>(left)];
    return exponent < 0 ? 1.0L / power : power;
}

// The ratio near enough to start the walk from; the walk makes it exact.
long double approximate(const ExactRatio& ratio) {
    return static_cast<long double>(ratio.numerator) / static_cast<long double>(ratio.denominator) *
           power_of_ten(ratio.power_of_ten);
}

// A text of read_real's grammar as its digits without leading or trailing zeros and the power of
// ten of the last one: digits × 10^e10. An exponent beyond any double's is held at a bound that
// still says how far beyond it is.
struct Decimal {
    bool negative = false;
    std::string digits;
    long long e10 = 0;
};

Decimal decimal_of(std::string_view text) {
    Decimal out;
    text = trimmed(text);
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') out.negative = text[i++] == '-';
    long long fraction_digits = 0;
    bool in_fraction = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            in_fraction = true;
            continue;
        }
        if (in_fraction) ++fraction_digits;
        if (!out.digits.empty() || text[i] != '0') out.digits.push_back(text[i]);
    }
    long long exponent = 0;
    if (i < text.size()) {
        ++i;
        const bool negative_exponent = text[i] == '-';
        if (text[i] == '+' || text[i] == '-') ++i;
        for (; i < text.size(); ++i) {
            if (exponent < 1'000'000'000'000LL) exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative_exponent) exponent = -exponent;
    }
    out.e10 = exponent - fraction_digits;
    while (!out.digits.empty() && out.digits.back() == '0') {
        out.digits.pop_back();
        ++out.e10;
    }
    return out;
}

// The text of digits × 10^exponent (digits without a trailing zero, the exponent that of the first
// digit): plain from 10^-4 to below 10^16, else one digit, the rest and "e±XX".
std::string layout(bool negative, std::string_view digits, long long exponent) {
    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= 16) {
        out += digits.front();
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += exponent < 0 ? "e-" : "e+";
        const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
        if (magnitude.size() < 2) out += '0';
        return out + magnitude;
    }
    if (exponent < 0)
        return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + std::string(digits);
    const auto integral = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integral) return out + std::string(digits) + std::string(integral - digits.size(), '0');
    return out + std::string(digits.substr(0, integral)) + "." + std::string(digits.substr(integral));
}

// A decimal of `count` significant digits: the whole number of them and the power of ten of the
// last one.
struct Rounded {
    std::uint64_t digits = 0;
    long long e10 = 0;
};

// A magnitude rounded to that many significant digits (1 to 17). From a long double close to the
// exact product the digits are the product's own or one step beside them.
Rounded rounded_to_digits(long double magnitude, int count) {
    std::uint64_t lowest = 1;
    for (int i = 1; i < count; ++i) lowest *= 10;
    Rounded out{0, static_cast<long long>(std::floor(std::log10(magnitude))) - (count - 1)};
    for (;;) {
        const long double scaled = magnitude * power_of_ten(-out.e10);
        out.digits = static_cast<std::uint64_t>(std::llround(scaled));
        if (out.digits >= lowest * 10) {
            ++out.e10;
        } else if (out.digits < lowest) {
            --out.e10;
        } else {
            return out;
        }
    }
}

std::string text_of(bool negative, const Rounded& decimal) {
    std::string digits = std::to_string(decimal.digits);
    long long e10 = decimal.e10;
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        ++e10;
    }
    return layout(negative, digits, e10 + static_cast<long long>(digits.size()) - 1);
}

}  // namespace

double times(double value, const ExactRatio& ratio) {
    if (!std::isfinite(value) || value == 0.0) return value;
    if (ratio.numerator == ratio.denominator && ratio.power_of_ten == 0) return value;
    const double magnitude = std::fabs(value);
    const Dyadic exact = dyadic(magnitude);
    const ExactProduct product(Natural(exact.mantissa), 0, exact.exponent, ratio);
    const double candidate = static_cast<double>(static_cast<long double>(magnitude) * approximate(ratio));
    return std::copysign(product.rounded(candidate), value);
}

double nearest_double(const ExactRatio& ratio) { return times(1.0, ratio); }

std::optional<double> read_real_times(std::string_view text, const ExactRatio& ratio) {
    if (!read_real(text)) return std::nullopt;
    const Decimal decimal = decimal_of(text);
    const double zero = decimal.negative ? -0.0 : 0.0;
    if (decimal.digits.empty()) return zero;
    // The power of ten of the first digit, and of the product's: far outside the doubles' range
    // the answer is known without the arithmetic (read_real has refused a value beyond them).
    const long long leading = decimal.e10 + static_cast<long long>(decimal.digits.size()) - 1;
    const long double ratio_value = approximate(ratio);
    const long double product_leading = static_cast<long double>(leading) + std::log10(ratio_value);
    if (product_leading < -330.0L) return zero;
    if (product_leading > 310.0L) return std::nullopt;

    Natural magnitude;
    for (const char digit : decimal.digits) magnitude.multiply_add(10, static_cast<std::uint32_t>(digit - '0'));
    const ExactProduct product(std::move(magnitude), decimal.e10, 0, ratio);
    // The first nineteen digits place the candidate, even where read_real's own double underflows.
    const std::size_t head_size = std::min<std::size_t>(decimal.digits.size(), 19);
    long double head = 0.0L;
    for (std::size_t i = 0; i < head_size; ++i) head = head * 10.0L + static_cast<long double>(decimal.digits[i] - '0');
    const long long head_e10 = decimal.e10 + static_cast<long long>(decimal.digits.size() - head_size);
    const auto candidate = static_cast<double>(head * power_of_ten(head_e10) * ratio_value);
    const double rounded = product.rounded(candidate);
    if (std::isinf(rounded)) return std::nullopt;
    return decimal.negative ? -rounded : rounded;
}

std::optional<std::string> shortest_text_times(double value, const ExactRatio& ratio) {
    if (!std::isfinite(value)) return std::nullopt;
    if (value == 0.0) return std::string(std::signbit(value) ? "-0" : "0");
    if (std::isinf(times(value, ratio))) return std::nullopt;
    const ExactRatio back = inverse(ratio);
    const bool negative = std::signbit(value);
    const auto converts_back = [&](const std::string& text) {
        const std::optional<double> read = read_real_times(text, back);
        return read && std::bit_cast<std::uint64_t>(*read) == std::bit_cast<std::uint64_t>(value);
    };
    // The texts that convert back are the decimals of an interval around the exact product, as
    // wide as one step of the stored double. If a text of some length lies in it, so does the
    // decimal of that length just below or just above the product, which is at most two steps
    // from the one nearest to the estimate. For a normal double the interval is narrower than
    // half a step of 15 digits, so up to 15 digits only the nearest can lie in it.
    const double magnitude = std::fabs(value);
    const long double factor = approximate(ratio);
    const long double estimate = static_cast<long double>(magnitude) * factor;
    const bool subnormal = magnitude < std::numeric_limits<double>::min();
    // A decimal clearly outside the interval, by long double arithmetic with a margin far beyond
    // its rounding errors, needs no exact check; near an end of the interval or inside it, the
    // exact reading decides.
    const long double margin = estimate * std::numeric_limits<long double>::epsilon() * 256;
    const long double lowest = (static_cast<long double>(magnitude) -
                                (static_cast<long double>(magnitude) - std::nextafter(magnitude, 0.0)) / 2) *
                                   factor -
                               margin;
    const long double highest = (static_cast<long double>(magnitude) +
                                 (static_cast<long double>(std::nextafter(magnitude, INFINITE)) - magnitude) / 2) *
                                    factor +
                                margin;
    for (int count = 1; count <= 17; ++count) {
        const Rounded nearest = rounded_to_digits(estimate, count);
        const int reach = count >= 16 || subnormal ? 2 : 0;
        for (int step = 0; step <= 2 * reach; ++step) {
            // 0, -1, +1, -2, +2
            const long long offset = step % 2 == 0 ? step / 2 : -(step + 1) / 2;
            if (offset < 0 && nearest.digits <= static_cast<std::uint64_t>(-offset)) continue;
            const Rounded beside{nearest.digits + static_cast<std::uint64_t>(offset), nearest.e10};
            const long double decimal = static_cast<long double>(beside.digits) * power_of_ten(beside.e10);
            if (decimal < lowest || decimal > highest) continue;
            if (std::string text = text_of(negative, beside); converts_back(text)) return text;
        }
    }
    return std::nullopt;
}

}  // namespace core
