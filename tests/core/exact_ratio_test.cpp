// Multiplying by an exact ratio with one rounding. The expected doubles and texts were worked out
// with Python's fractions.Fraction, whose conversion to float rounds once, as these functions must.
#include "core/exact_ratio.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "core/numbers.h"

namespace {

using core::ExactRatio;

constexpr ExactRatio GALLONS_TO_LITRES{3785411784, 1, -9};
constexpr ExactRatio GALLONS_TO_CUBIC_METRES{3785411784, 1, -12};
constexpr ExactRatio PPG_TO_KG_PER_CUBIC_METRE{45359237, 3785411784, 4};
constexpr ExactRatio PSI_TO_BAR{44482216152605, 64516, -10};
constexpr ExactRatio HALF{1, 2, 0};
constexpr ExactRatio SAME{1, 1, 0};

constexpr double LARGEST = std::numeric_limits<double>::max();
constexpr double SMALLEST = std::numeric_limits<double>::denorm_min();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

TEST(ExactRatio, TimesRoundsTheExactProductOnceTiesToEven) {
    const struct {
        double value;
        ExactRatio ratio;
        double expected;
    } cases[] = {
        {500.0, GALLONS_TO_LITRES, 1892.705892},
        {10.0, PPG_TO_KG_PER_CUBIC_METRE, 1198.2642731689664},
        {2098.6, PSI_TO_BAR, 144.6933765544312},
        {-2098.6, PSI_TO_BAR, -144.6933765544312},
        {1.0, GALLONS_TO_CUBIC_METRES, 0.003785411784},
        // Halfway between zero and the smallest double goes to zero, the even one; one and a half
        // of it goes to two.
        {SMALLEST, HALF, 0.0},
        {3 * SMALLEST, HALF, 2 * SMALLEST},
        {LARGEST, SAME, LARGEST},
        {1.7e308, HALF, 8.5e307},
        {LARGEST, {2, 1, 0}, INFINITE},
        {1e308, GALLONS_TO_LITRES, INFINITE},
        {-1e308, GALLONS_TO_LITRES, -INFINITE},
        {-0.0, GALLONS_TO_LITRES, -0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bits(core::times(c.value, c.ratio)), bits(c.expected)) << c.value << " -> " << c.expected;
    }
    EXPECT_TRUE(std::isnan(core::times(std::nan(""), GALLONS_TO_LITRES)));
    EXPECT_EQ(core::nearest_double(PPG_TO_KG_PER_CUBIC_METRE), 119.82642731689663);
    EXPECT_EQ(core::inverse(PSI_TO_BAR), (ExactRatio{64516, 44482216152605, 10}));
}

TEST(ExactRatio, ReadRealTimesRoundsTheTextsOwnDecimalNotItsDouble) {
    const ExactRatio litres_to_gallons = core::inverse(GALLONS_TO_LITRES);
    const struct {
        const char* text;
        ExactRatio ratio;
        double expected;
    } cases[] = {
        // Dividing the texts' doubles by the factor's double would give 1173.459917564414 and
        // 565.5036022892035, a step above.
        {"4442.029", litres_to_gallons, 1173.4599175644137},
        {"2140.664", litres_to_gallons, 565.5036022892034},
        {"1892.705892", litres_to_gallons, 500.0},
        {" -1892.705892\t", litres_to_gallons, -500.0},
        {"5522.4328037077375", litres_to_gallons, 1458.8724077654367},
        {"-0", litres_to_gallons, -0.0},
        {"0e999999", litres_to_gallons, 0.0},
        {"1e-400", litres_to_gallons, 0.0},
        {"1e-999999999999999", litres_to_gallons, 0.0},
        // One litre: 1 / 3.785411784 as doubles would be 0.26417205235814845.
        {"0.0000000000000000000000000000000000000000001e+43", litres_to_gallons, 0.2641720523581484},
        // Below the smallest double the text's own double is zero, the product is not.
        {"4e-324", core::inverse(GALLONS_TO_CUBIC_METRES), 1.057e-321},
        {"2.5e-324", HALF, 0.0},
    };
    for (const auto& c : cases) {
        const std::optional<double> read = core::read_real_times(c.text, c.ratio);
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(bits(*read), bits(c.expected)) << c.text;
    }
}

TEST(ExactRatio, ReadRealTimesWithTheSameRatioIsReadReal) {
    const char* texts[] = {"12",
                           "0.95",
                           "-3.25e-2",
                           "2.2250738585072011e-308",
                           "2.2250738585072014e-308",
                           "4e-324",
                           "2.4e-324",
                           "2.5e-324",
                           "1.7976931348623157e308",
                           "1.7976931348623158e308",
                           "123456789012345678901234567890",
                           "0.1000000000000000055511151231257827021181583404541015625",
                           "0.1000000000000000055511151231257827021181583404541015626"};
    for (const char* text : texts) {
        const std::optional<double> read = core::read_real_times(text, SAME);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(bits(*read), bits(*core::read_real(text))) << text;
    }
}

TEST(ExactRatio, ReadRealTimesRefusesWhatReadRealRefusesAndProductsBeyondTheDoubles) {
    const char* refused[] = {"", "abc", "1,5", "inf", "nan", "1e309", "0x10", "1e", "--1"};
    for (const char* text : refused) EXPECT_FALSE(core::read_real_times(text, SAME).has_value()) << text;
    EXPECT_FALSE(core::read_real_times("1e308", core::inverse(GALLONS_TO_CUBIC_METRES)).has_value());
    EXPECT_FALSE(core::read_real_times("-1.7976931348623157e308", {2, 1, 0}).has_value());
    EXPECT_EQ(core::read_real_times("1.7976931348623157e308", HALF), 8.9884656743115785e307);
}

TEST(ExactRatio, ReadRealTimesTakesEveryDigitOfALongText) {
    // 5,000 digits of 1/3 read as litres: the gallons of a third of a litre, as seventeen digits give.
    const std::string third = "0." + std::string(5000, '3');
    EXPECT_EQ(core::read_real_times(third, core::inverse(GALLONS_TO_LITRES)),
              core::read_real_times("0.33333333333333333", core::inverse(GALLONS_TO_LITRES)));
    // A last digit far beyond a double's precision still decides a value exactly halfway
    // between two doubles: 1 + 2^-53 goes to 1 (even), anything above it to the next double.
    const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_EQ(core::read_real_times(halfway, SAME), 1.0);
    EXPECT_EQ(core::read_real_times(halfway + "0000000000000000000000000000001", SAME), std::nextafter(1.0, 2.0));
}

TEST(ExactRatio, ShortestTextConvertsBackAndIsTheShortestThatDoes) {
    const struct {
        double value;
        ExactRatio ratio;
        const char* expected;
    } cases[] = {
        {500.0, GALLONS_TO_LITRES, "1892.705892"},
        // 1198.2642731689664, the shown double's own shortest text, converts back to a step beside 10.
        {10.0, PPG_TO_KG_PER_CUBIC_METRE, "1198.2642731689663"},
        // Of the two 17-digit texts that convert back, the one nearer 144.6933765544312247….
        {2098.6, PSI_TO_BAR, "144.69337655443122"},
        // No double d gives this value as d divided by the factor's double, yet its text exists;
        // the shown double's own text, 5522.4328037077375, is a digit longer.
        {1458.8724077654367, GALLONS_TO_LITRES, "5522.432803707737"},
        {-500.0, GALLONS_TO_CUBIC_METRES, "-1.892705892"},
        {0.0, GALLONS_TO_LITRES, "0"},
        {-0.0, GALLONS_TO_LITRES, "-0"},
        {30480.0, SAME, "30480"},
        {0.0001, SAME, "0.0001"},
        {1.5e-5, SAME, "1.5e-05"},
        {1e16, SAME, "1e+16"},
        {123456789012345678.0, SAME, "1.2345678901234568e+17"},
        {1e20, SAME, "1e+20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::shortest_text_times(c.value, c.ratio), std::optional<std::string>(c.expected)) << c.value;
    }
}

TEST(ExactRatio, ShortestTextIsMissingOnlyBeyondTheLargestDouble) {
    EXPECT_FALSE(core::shortest_text_times(INFINITE, SAME).has_value());
    EXPECT_FALSE(core::shortest_text_times(std::nan(""), SAME).has_value());
    EXPECT_FALSE(core::shortest_text_times(1e308, GALLONS_TO_LITRES).has_value());
    // Its product's double is zero, yet its text reads back exactly.
    EXPECT_EQ(core::shortest_text_times(SMALLEST, GALLONS_TO_CUBIC_METRES), std::optional<std::string>("2e-326"));
    EXPECT_EQ(core::shortest_text_times(SMALLEST, SAME), std::optional<std::string>("5e-324"));
}

// Any double, times any of the units' ratios, has a text that converts back to it.
TEST(ExactRatio, EveryValueShownAgainConvertsBackToTheSameDouble) {
    const ExactRatio ratios[] = {
        GALLONS_TO_LITRES, GALLONS_TO_CUBIC_METRES,         PPG_TO_KG_PER_CUBIC_METRE, PSI_TO_BAR,
        {3048, 1, -4},     {74569987158227022, 64516, -12}, {3000, 3048, 0},           SAME};
    std::mt19937_64 random(33);
    std::uniform_real_distribution<double> exponent(-12.0, 12.0);
    std::uniform_int_distribution<std::uint64_t> any_bits;
    for (const ExactRatio& ratio : ratios) {
        for (int i = 0; i < 3000; ++i) {
            // Ordinary magnitudes, a few decimals as people type them, and arbitrary bit patterns.
            double value = std::pow(10.0, exponent(random));
            if (i % 3 == 1) value = std::round(value * 1000.0) / 1000.0;
            if (i % 3 == 2) value = std::bit_cast<double>(any_bits(random) >> 1);
            if (!std::isfinite(value) || value == 0.0) continue;
            const std::optional<std::string> text = core::shortest_text_times(value, ratio);
            const double shown = core::times(value, ratio);
            if (std::isinf(shown)) {
                EXPECT_FALSE(text.has_value()) << value;
                continue;
            }
            ASSERT_TRUE(text.has_value()) << core::round_trip_text(value);
            const std::optional<double> back = core::read_real_times(*text, core::inverse(ratio));
            ASSERT_TRUE(back.has_value()) << *text;
            EXPECT_EQ(bits(*back), bits(value)) << core::round_trip_text(value) << " shown as " << *text;
        }
    }
}

}  // namespace
