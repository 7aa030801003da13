#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "reports/chart/color.h"
#include "reports/chart/ticks.h"

namespace {

using reports::Color;

struct ScaleCase {
    double lo, hi;
    int max_ticks;
    double expect_lo, expect_hi;
    std::vector<double> ticks;
    int decimals;
};

TEST(NiceScale, LimitsAndTicks) {
    const std::vector<ScaleCase> table{
        {0, 10, 6, -0.5, 10.5, {0, 2, 4, 6, 8, 10}, 0},
        {400, 600, 5, 390, 610, {400, 450, 500, 550, 600}, 0},
        {400, 600, 10, 390, 610, {400, 425, 450, 475, 500, 525, 550, 575, 600}, 0},
        {13, 13, 5, 12.285, 13.715, {12.5, 12.75, 13, 13.25, 13.5}, 2},  // one point is widened first
        {0, 0, 5, -0.55, 0.55, {-0.4, -0.2, 0, 0.2, 0.4}, 1},
        {-3768, 1200, 6, -4016.4, 1448.4, {-4000, -3000, -2000, -1000, 0, 1000}, 0},
    };
    for (const auto& c : table) {
        const auto scale = reports::chart::nice_scale(c.lo, c.hi, c.max_ticks);
        EXPECT_NEAR(scale.lo, c.expect_lo, 1e-9) << c.lo << ".." << c.hi;
        EXPECT_NEAR(scale.hi, c.expect_hi, 1e-9) << c.lo << ".." << c.hi;
        ASSERT_EQ(scale.ticks.size(), c.ticks.size()) << c.lo << ".." << c.hi;
        for (std::size_t i = 0; i < c.ticks.size(); ++i) EXPECT_NEAR(scale.ticks[i], c.ticks[i], 1e-9);
        EXPECT_EQ(scale.decimals, c.decimals) << c.lo << ".." << c.hi;
    }
}

TEST(NiceScale, FixedLimitsKeepTheirEnds) {
    const auto scale = reports::chart::nice_ticks(-3768.39, 3768.39, 8);
    EXPECT_EQ(scale.lo, -3768.39);
    EXPECT_EQ(scale.hi, 3768.39);
    EXPECT_EQ(scale.ticks, (std::vector<double>{-3000, -2000, -1000, 0, 1000, 2000, 3000}));
}

TEST(TickText, MinusSignAndNoNegativeZero) {
    EXPECT_EQ(reports::chart::tick_text(-1000, 0),
              "\xE2\x88\x92"
              "1000");
    EXPECT_EQ(reports::chart::tick_text(-0.0001, 2), "0.00");
    EXPECT_EQ(reports::chart::tick_text(2.5, 1), "2.5");
    EXPECT_EQ(reports::chart::tick_text(12.75, 2), "12.75");
}

TEST(Colours, PaletteTextsAndNames) {
    EXPECT_EQ(reports::parse_color("#09283e"), (Color{9 / 255.0, 40 / 255.0, 62 / 255.0}));
    EXPECT_EQ(reports::parse_color("#D94B4B"), (Color{217 / 255.0, 75 / 255.0, 75 / 255.0}));
    EXPECT_EQ(reports::parse_color("green"), (Color{0, 128 / 255.0, 0}));
    EXPECT_EQ(reports::parse_color("white"), (Color{1, 1, 1}));
    for (const char* bad : {"", "#0928", "#09283g", "navy", "09283e0"}) {
        EXPECT_THROW((void)reports::parse_color(bad), std::invalid_argument) << bad;
        EXPECT_EQ(reports::color_bytes(bad), std::nullopt) << bad;
    }
    // The bytes are read at compile time too, as the windows read the palette.
    static_assert(reports::color_bytes(reports::NAVY) == reports::ColorBytes{9, 40, 62});
    static_assert(reports::color_bytes("#F2f6F9") == reports::ColorBytes{242, 246, 249});
    static_assert(!reports::color_bytes("#09283g"));
}

TEST(Colours, RedYellowGreenMap) {
    auto bytes = [](Color c) {
        return std::vector<int>{static_cast<int>(c.r * 255 + 0.5), static_cast<int>(c.g * 255 + 0.5),
                                static_cast<int>(c.b * 255 + 0.5)};
    };
    EXPECT_EQ(bytes(reports::chart::rdylgn(0.0)), (std::vector<int>{165, 0, 38}));
    EXPECT_EQ(bytes(reports::chart::rdylgn(0.5)), (std::vector<int>{255, 255, 191}));
    EXPECT_EQ(bytes(reports::chart::rdylgn(1.0)), (std::vector<int>{0, 104, 55}));
    EXPECT_EQ(bytes(reports::chart::rdylgn(0.02)),
              (std::vector<int>{175, 10, 38}));  // a fifth of the way to the second anchor
    EXPECT_EQ(bytes(reports::chart::rdylgn(-2.0)), bytes(reports::chart::rdylgn(0.0)));
    EXPECT_EQ(bytes(reports::chart::rdylgn(7.0)), bytes(reports::chart::rdylgn(1.0)));
}

}  // namespace
