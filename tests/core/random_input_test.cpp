// Bounded randomised checks: arbitrary texts never crash the readers or the nozzle-list
// parser, and every double survives its round-trip text. The seed is fixed so a failure
// repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/hydraulics.h"
#include "core/json.h"
#include "core/numbers.h"

namespace {

// Characters that steer the texts towards the interesting corners of the grammar.
constexpr std::string_view ALPHABET = "0123456789012345678901234567890123456789 ,,,;;..eE+-\t\n_xin";

std::string random_text(std::mt19937_64& random) {
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> choice(0, 9);
    std::uniform_int_distribution<std::size_t> pick(0, ALPHABET.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    for (int n = length(random); n > 0; --n) {
        text.push_back(choice(random) == 0 ? static_cast<char>(byte(random)) : ALPHABET[pick(random)]);
    }
    return text;
}

TEST(RandomInput, ParseNozzleSizesReturnsValidSizesOrAKnownMessage) {
    const std::set<std::string> messages{
        "Enter at least one nozzle size in 32nds of an inch.",
        "Nozzle sizes must be comma-separated numbers, for example 12,12,12.",
        "Enter between 1 and 12 nozzle sizes.",
        "Each nozzle size must be between 4/32 and 64/32 inch.",
    };
    std::mt19937_64 random(20261215);
    int accepted = 0;
    for (int i = 0; i < 100'000; ++i) {
        const std::string text = random_text(random);
        try {
            const std::vector<double> sizes = core::parse_nozzle_sizes(text);
            ASSERT_GE(sizes.size(), 1u) << text;
            ASSERT_LE(sizes.size(), 12u) << text;
            for (const double size : sizes) {
                ASSERT_TRUE(size >= 4 && size <= 64) << text;
            }
            ++accepted;
        } catch (const core::ValidationError& error) {
            ASSERT_EQ(messages.count(error.what()), 1u) << '"' << text << "\": " << error.what();
        }
    }
    EXPECT_GT(accepted, 0);  // the generator reaches the accepting paths too
}

// A text of the number grammar read by the C library in the "C" locale, as a reference.
std::optional<double> reference_real(const std::string& text) {
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
    return value;
}

TEST(RandomInput, ReadRealAgreesWithTheReferenceOrRejects) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 200'000; ++i) {
        const std::string text = random_text(random);
        const std::optional<double> value = core::read_real(text);
        if (!value) continue;
        ASSERT_TRUE(std::isfinite(*value)) << text;
        const std::optional<double> reference = reference_real(text);
        ASSERT_TRUE(reference.has_value()) << text;
        ASSERT_EQ(*value, *reference) << text;
    }
}

TEST(RandomInput, ReadWholeAgreesWithTheReferenceOrRejects) {
    std::mt19937_64 random(11);
    for (int i = 0; i < 200'000; ++i) {
        const std::string text = random_text(random);
        const std::optional<long long> value = core::read_whole(text);
        if (!value) continue;
        ASSERT_EQ(*value, std::stoll(text)) << text;
    }
}

TEST(RandomInput, RoundTripTextReadsBackAsTheSameDouble) {
    std::mt19937_64 random(3);
    for (int i = 0; i < 200'000; ++i) {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        const std::string text = core::round_trip_text(value);
        const std::optional<double> back = core::read_real(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << text;
    }
}

// UTF-8 of one code point.
void append_utf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool is_printable_ascii(const std::string& text) {
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

TEST(RandomInput, JsonTextReadsBackAsTheSameValues) {
    std::mt19937_64 random(5);
    std::uniform_int_distribution<std::uint32_t> plane(0, 3);
    std::uniform_int_distribution<int> length(0, 12);
    for (int i = 0; i < 20'000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) {
            // Mostly ASCII and control characters, then the BMP, then beyond it.
            const std::uint32_t limit = plane(random) == 0 ? 0x80 : plane(random) == 1 ? 0x10000 : 0x110000;
            std::uint32_t code = std::uniform_int_distribution<std::uint32_t>(0, limit - 1)(random);
            if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // not encodable in UTF-8
            append_utf8(text, code);
        }
        std::uint64_t bits = random();
        double real = 0;
        std::memcpy(&real, &bits, sizeof real);
        if (!std::isfinite(real)) real = 0.5;
        const core::json::Value value =
            core::json::Object{{text, core::json::Array{text, real, static_cast<long long>(bits)}}};
        const std::string written = core::json::write(value);
        std::string layout_free = written;
        std::erase(layout_free, '\n');  // line breaks belong to the layout, all else is escaped
        ASSERT_TRUE(is_printable_ascii(layout_free)) << written;
        const nlohmann::json parsed = nlohmann::json::parse(written);
        ASSERT_EQ(parsed.size(), 1u);
        const nlohmann::json& array = parsed.at(text);
        ASSERT_EQ(array.at(0).get<std::string>(), text);
        ASSERT_EQ(array.at(1).get<double>(), real) << written;
        ASSERT_EQ(array.at(2).get<long long>(), static_cast<long long>(bits));
    }
}

TEST(RandomInput, JsonQuoteOfArbitraryBytesIsPrintableAscii) {
    std::mt19937_64 random(9);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 16);
    for (int i = 0; i < 50'000; ++i) {
        std::string bytes;
        for (int n = length(random); n > 0; --n) bytes.push_back(static_cast<char>(byte(random)));
        const std::string quoted = core::json::quote(bytes);
        ASSERT_TRUE(is_printable_ascii(quoted)) << quoted;
        ASSERT_TRUE(nlohmann::json::accept(quoted)) << quoted;
    }
}

// The C library's printf, exact in glibc, serves as the oracle for the fixed and general
// texts; the program itself never formats numbers with it.
std::string printf_text(const char* format, int precision, double value) {
    char buffer[512];
    const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

TEST(RandomInput, FixedAndGeneralTextsAgreeWithTheOracle) {
    std::mt19937_64 random(13);
    std::uniform_int_distribution<int> decimals(0, 6);
    std::uniform_int_distribution<int> scale(-8, 12);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    for (int i = 0; i < 100'000; ++i) {
        // Short decimal values hit exact ties; scaled random values cover the rest.
        double value = mantissa(random) * std::pow(10.0, scale(random));
        if (i % 2 == 0) value = std::round(value * 1000) / 1000;
        const int n = decimals(random);
        ASSERT_EQ(core::fixed_text(value, n), printf_text("%.*f", n, value)) << value;
        ASSERT_EQ(core::general_text(value), printf_text("%.*g", 6, value)) << value;
    }
}

}  // namespace
