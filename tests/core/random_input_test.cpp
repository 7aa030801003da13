// Bounded randomised checks: arbitrary texts never crash the readers or the nozzle-list
// parser, and every double survives its round-trip text. The seed is fixed so a failure
// repeats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "core/hydraulics.h"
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
    for (int i = 0; i < 200'000; ++i) {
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

}  // namespace
