#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using core::fixed_text;
using core::general_text;
using core::grouped_fixed_text;
using core::grouped_integer_text;
using core::read_real;
using core::read_whole;
using core::round_trip_text;

TEST(ReadReal, AcceptsTheDecimalGrammar) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12", 12.0},
        {"  12.5\t", 12.5},
        {"+3", 3.0},
        {"-0.95", -0.95},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E+3", 1000.0},
        {"2.5e-2", 0.025},
        {"\n\r\v\f7 ", 7.0},
        {"0", 0.0},
        {"-0", -0.0},
        {"1e-400", 0.0},
        {"0e999999", 0.0},
        {"00012", 12.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"4.9e-324", 4.9e-324},
        {"1000e305", 1e308},
        {"1e-324", 0.0},
        {"-0.0001e-400", -0.0},
        {"123456789e-331", 1.23456789e-323},
    };
    for (const auto& c : cases) {
        const std::optional<double> value = read_real(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
        EXPECT_EQ(std::signbit(*value), std::signbit(c.value)) << c.text;
    }
}

TEST(ReadReal, RejectsEverythingElse) {
    for (const char* text : {"",
                             "   ",
                             "abc",
                             "12x",
                             "1,5",
                             "1 2",
                             ".",
                             "-",
                             "+",
                             "e5",
                             "1e",
                             "1e+",
                             "++1",
                             "+-1",
                             "1..2",
                             "1.2.3",
                             "inf",
                             "-inf",
                             "nan",
                             "NaN",
                             "infinity",
                             "1_000",
                             "0x10",
                             "1e999",
                             "-1e999",
                             "1.8e308",
                             "10000e305",
                             "0.1e310",
                             "1e99999999999999999999",
                             "12.5f",
                             "\xC2\xA0"
                             "5"}) {
        EXPECT_FALSE(read_real(text).has_value()) << '"' << text << '"';
    }
}

TEST(ReadReal, KeepsEmbeddedNulOutOfTheNumber) {
    const std::string text(
        "12\0"
        "3",
        4);
    EXPECT_FALSE(read_real(text).has_value());
}

TEST(ReadWhole, AcceptsSignAndDigitsOnly) {
    EXPECT_EQ(read_whole("10"), 10);
    EXPECT_EQ(read_whole(" +16 "), 16);
    EXPECT_EQ(read_whole("-4"), -4);
    EXPECT_EQ(read_whole("9223372036854775807"), std::numeric_limits<long long>::max());
    EXPECT_EQ(read_whole("-9223372036854775808"), std::numeric_limits<long long>::min());
    for (const char* text : {"", " ", "10.0", "1e2", "ten", "--1", "+-1", "-", "+", "1 0", "9223372036854775808",
                             "-9223372036854775809", "0x10"}) {
        EXPECT_FALSE(read_whole(text).has_value()) << '"' << text << '"';
    }
}

TEST(GeneralText, SixSignificantDigitsWithoutTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.0, "12"},         {0.95, "0.95"},
        {30000.0, "30000"},   {0.00001, "1e-05"},
        {12.5, "12.5"},       {0.0001, "0.0001"},
        {123456.0, "123456"}, {1234567.0, "1.23457e+06"},
        {1e100, "1e+100"},    {-2.5, "-2.5"},
        {0.0, "0"},           {1.0 / 3.0, "0.333333"},
        {999999.5, "1e+06"},  {0.000123456789, "0.000123457"},
    };
    for (const auto& c : cases) EXPECT_EQ(general_text(c.value), c.text) << c.value;
}

TEST(FixedText, RoundsTheExactDoubleTiesToEven) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {0.5, 0, "0"},
        {-0.4, 0, "-0"},
        {-0.0, 1, "-0.0"},
        {1.005, 2, "1.00"},
        {2.675, 2, "2.67"},
        {45.643575, 1, "45.6"},
        {2099.2723, 0, "2099"},
        {1e20, 0, "100000000000000000000"},
        {0.1, 20, "0.10000000000000000555"},
    };
    for (const auto& c : cases) EXPECT_EQ(fixed_text(c.value, c.decimals), c.text) << c.value;
}

TEST(GroupedText, SeparatesThousandsOfTheIntegerPart) {
    EXPECT_EQ(grouped_fixed_text(2099.2723291365232, 0), "2,099");
    EXPECT_EQ(grouped_fixed_text(-1853.0511016974942, 0), "-1,853");
    EXPECT_EQ(grouped_fixed_text(1341.6780423385424, 1), "1,341.7");
    EXPECT_EQ(grouped_fixed_text(999.5, 0), "1,000");
    EXPECT_EQ(grouped_fixed_text(123.456, 2), "123.46");
    EXPECT_EQ(grouped_fixed_text(1234567.891, 2), "1,234,567.89");
    EXPECT_EQ(grouped_fixed_text(-0.3, 0), "-0");
    EXPECT_EQ(grouped_integer_text(0), "0");
    EXPECT_EQ(grouped_integer_text(999), "999");
    EXPECT_EQ(grouped_integer_text(1000), "1,000");
    EXPECT_EQ(grouped_integer_text(-1853), "-1,853");
    EXPECT_EQ(grouped_integer_text(std::numeric_limits<long long>::min()), "-9,223,372,036,854,775,808");
}

TEST(RoundTripText, ShortestTextThatReadsBack) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {500.0, "500.0"},
        {0.95, "0.95"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e+16"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-2599.2723291365237, "-2599.2723291365237"},
        {1.5e-5, "1.5e-05"},
        {1.2345e20, "1.2345e+20"},
        {9999999999999998.0, "9999999999999998.0"},
        {0.1, "0.1"},
        {1e-100, "1e-100"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {123.456, "123.456"},
        {0.00012, "0.00012"},
    };
    for (const auto& c : cases) EXPECT_EQ(round_trip_text(c.value), c.text) << c.text;
}

TEST(RoundTripText, NonFiniteValues) {
    EXPECT_EQ(round_trip_text(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(round_trip_text(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(round_trip_text(std::numeric_limits<double>::quiet_NaN()), "nan");
}

}  // namespace
