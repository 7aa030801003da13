#include "core/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace core {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits from position i and returns how many there were.
std::size_t skip_digits(std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    return i - start;
}

// True when the whole text is a real in the program's grammar:
// [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits]
bool is_real_grammar(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t whole = skip_digits(text, i);
    std::size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = skip_digits(text, i);
    }
    if (whole == 0 && fraction == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (skip_digits(text, i) == 0) return false;
    }
    return i == text.size();
}

// Whether a text of the real grammar whose conversion went out of range is too large
// (overflow) rather than too small (underflow towards zero). The decimal exponent of its
// first significant digit decides; an all-zero mantissa never goes out of range.
bool is_overflow(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, e);
    if (mantissa.front() == '+' || mantissa.front() == '-') mantissa.remove_prefix(1);
    const std::size_t point = mantissa.find('.');
    const std::string_view integral = mantissa.substr(0, point);
    long long leading = 0;
    if (const std::size_t first = integral.find_first_not_of('0'); first != std::string_view::npos) {
        leading = static_cast<long long>(integral.size() - first) - 1;
    } else {
        if (point == std::string_view::npos) return false;
        const std::size_t first_fraction = mantissa.substr(point + 1).find_first_not_of('0');
        if (first_fraction == std::string_view::npos) return false;
        leading = -static_cast<long long>(first_fraction) - 1;
    }
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        const bool negative = digits.front() == '-';
        if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
        for (const char c : digits) {
            exponent = exponent * 10 + (c - '0');
            if (exponent > 1'000'000'000LL) break;  // far beyond any double either way
        }
        if (negative) exponent = -exponent;
    }
    return leading + exponent > 0;
}

// Inserts "," between groups of three digits of the integer part of a plain decimal text.
std::string grouped(std::string_view plain) {
    std::size_t start = 0;
    if (!plain.empty() && (plain[0] == '-' || plain[0] == '+')) start = 1;
    std::size_t end = start;
    while (end < plain.size() && is_digit(plain[end])) ++end;
    const std::size_t digits = end - start;
    if (digits == 0) return std::string(plain);  // "inf", "nan"
    std::string out;
    out.reserve(plain.size() + digits / 3);
    out.append(plain.substr(0, start));
    for (std::size_t k = 0; k < digits; ++k) {
        if (k != 0 && (digits - k) % 3 == 0) out.push_back(',');
        out.push_back(plain[start + k]);
    }
    out.append(plain.substr(end));
    return out;
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<double> read_real(std::string_view text) {
    text = trimmed(text);
    if (!is_real_grammar(text)) return std::nullopt;
    std::string_view digits = text;
    if (digits.front() == '+') digits.remove_prefix(1);  // from_chars takes no plus sign
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        if (is_overflow(text)) return std::nullopt;
        return text.front() == '-' ? -0.0 : 0.0;
    }
    if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<long long> read_whole(std::string_view text) {
    text = trimmed(text);
    std::size_t i = 0;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) i = 1;
    if (i == text.size()) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (!is_digit(text[k])) return std::nullopt;
    }
    std::string_view digits = text;
    if (digits.front() == '+') digits.remove_prefix(1);  // from_chars takes no plus sign
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string general_text(double value) {
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
    return std::string(buffer.data(), result.ptr);
}

std::string fixed_text(double value, int decimals) {
    // Up to 309 integer digits plus the requested decimals; grown when a caller asks for more.
    std::string buffer(static_cast<std::size_t>(330 + (decimals > 0 ? decimals : 0)), '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      decimals < 0 ? 0 : decimals);
    buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
    return buffer;
}

std::string grouped_fixed_text(double value, int decimals) { return grouped(fixed_text(value, decimals)); }

std::string grouped_integer_text(long long value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return grouped(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

std::string round_trip_text(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The shortest digits come from scientific form "d[.ddd]e±XX"; the layout is ours.
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    std::string_view mantissa = text.substr(0, e);
    std::string sign;
    if (mantissa.front() == '-') {
        sign = "-";
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (const char c : mantissa) {
        if (c != '.') digits.push_back(c);
    }
    int exponent = 0;
    std::string_view exponent_text = text.substr(e + 1);
    if (exponent_text.front() == '+') exponent_text.remove_prefix(1);
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);

    if (exponent < -4 || exponent >= 16) {
        std::string out = sign;
        out.push_back(digits[0]);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1);
        }
        out.push_back('e');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out.push_back('0');
        std::array<char, 8> exp_digits{};
        const auto exp_end = std::to_chars(exp_digits.data(), exp_digits.data() + exp_digits.size(), magnitude);
        out.append(exp_digits.data(), exp_end.ptr);
        return out;
    }
    std::string out = sign;
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto integral = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= integral) {
        out += digits;
        out.append(integral - digits.size(), '0');
        out += ".0";
    } else {
        out.append(digits, 0, integral);
        out.push_back('.');
        out.append(digits, integral);
    }
    return out;
}

std::string exact_text(double value) {
    std::string text = general_text(value);
    if (read_real(text) == value) return text;
    return round_trip_text(value);
}

}  // namespace core
