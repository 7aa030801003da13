// The pressure profile worked by hand on a small deviated well: the judged points, their TVDs,
// the annular friction above each, the ECD, the window's margins and the tightest points; the
// ECD at the bit from the survey; many flows at once; and the hole-cleaning rule above 35°.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "circulation/pressure_profile.h"

namespace {

using circulation::CirculatingSystem;
using circulation::ProfilePoint;
using circulation::SectionKind;

constexpr double RAD = std::numbers::pi / 180.0;

// 5 in drill pipe to 4,000 ft and 6½ in collars to the bit at 5,000 ft, in casing to 3,000 ft
// and 8½ in open hole to 5,200 ft; vertical to 1,000 ft, built to 45° east at 2,500 ft and held.
CirculatingSystem small_well() {
    CirculatingSystem system = circulation::example_system();
    system.string = {{"Drill pipe", 5.0, 4.276, 4000.0}, {"Drill collars", 6.5, 2.8125, 1000.0}};
    system.hole = {{"Casing", 8.835, 3000.0}, {"Open hole", 8.5, 5200.0}};
    system.survey = {{1000.0, 0.0, 0.0}, {2500.0, 45.0, 90.0}, {6000.0, 45.0, 90.0}};
    system.pressure_window.pore = {{1500.0, 9.0}, {4500.0, 9.8}};
    system.pressure_window.fracture = {{1000.0, 11.0}, {2700.0, 10.9}, {4500.0, 12.0}};
    return system;
}

// A list's value by hand: linear between the two points around the TVD.
double between(double tvd, double tvd1, double emw1, double tvd2, double emw2) {
    return emw1 + (tvd - tvd1) / (tvd2 - tvd1) * (emw2 - emw1);
}

TEST(PressureProfile, TheSmallWellWorkedByHand) {
    const CirculatingSystem system = small_well();
    const double mw = 10.0;
    const circulation::CirculationResult result = circulation::evaluate(system, mw, 500.0);
    std::vector<double> loss;  // casing x pipe 0–3,000, open hole x pipe 3,000–4,000, x collars –5,000
    for (const auto& section : result.sections) {
        if (section.kind == SectionKind::annulus) loss.push_back(section.loss_psi);
    }
    ASSERT_EQ(loss.size(), 3u);

    // The TVDs: vertical to 1,000 ft; the 45° build over 1,500 ft by minimum curvature; then
    // straight down the tangent.
    const double beta = 45 * RAD;
    const double build_tvd = 1000 + 1500.0 / 2 * (1 + std::cos(beta)) * (2 / beta) * std::tan(beta / 2);
    const auto tangent_tvd = [&](double md) { return build_tvd + (md - 2500) * std::cos(beta); };

    struct Expected {
        double md, tvd, friction;
    };
    // Every annular bottom, the stations inside the hole (not the one at 6,000 ft), the hole's
    // bottom; below the bit at 5,000 ft the friction stays the whole annulus's.
    const Expected expected[] = {
        {1000, 1000, loss[0] * (1000.0 / 3000.0)},
        {2500, build_tvd, loss[0] * (2500.0 / 3000.0)},
        {3000, tangent_tvd(3000), loss[0]},
        {4000, tangent_tvd(4000), loss[0] + loss[1]},
        {5000, tangent_tvd(5000), loss[0] + loss[1] + loss[2]},
        {5200, tangent_tvd(5200), loss[0] + loss[1] + loss[2]},
    };
    const circulation::PressureProfile profile = circulation::pressure_profile(system, mw, 500.0);
    EXPECT_EQ(profile.flow_gpm, 500.0);
    ASSERT_EQ(profile.points.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ProfilePoint& point = profile.points[i];
        const Expected& e = expected[i];
        EXPECT_EQ(point.md_ft, e.md);
        EXPECT_NEAR(point.tvd_ft, e.tvd, 1e-9) << e.md;
        EXPECT_NEAR(point.annular_friction_psi, e.friction, 1e-9) << e.md;
        EXPECT_EQ(point.esd_ppg, mw);
        EXPECT_NEAR(point.ecd_ppg, mw + e.friction / (0.052 * e.tvd), 1e-12) << e.md;
        // The pore line starts at 1,500 ft TVD; the fracture line at 1,000 ft.
        if (e.tvd < 1500) {
            EXPECT_FALSE(point.pore_ppg) << e.md;
            EXPECT_FALSE(point.overbalance_ppg) << e.md;
        } else {
            const double pore = between(e.tvd, 1500, 9.0, 4500, 9.8);
            EXPECT_NEAR(*point.pore_ppg, pore, 1e-12) << e.md;
            EXPECT_NEAR(*point.overbalance_ppg, mw - pore, 1e-12) << e.md;
        }
        const double fracture =
            e.tvd <= 2700 ? between(e.tvd, 1000, 11.0, 2700, 10.9) : between(e.tvd, 2700, 10.9, 4500, 12.0);
        EXPECT_NEAR(*point.fracture_ppg, fracture, 1e-12) << e.md;
        EXPECT_NEAR(*point.fracture_margin_ppg, fracture - point.ecd_ppg, 1e-12) << e.md;
    }
    // The sum below the bit is the annular loss itself, added as the totals add it.
    EXPECT_EQ(profile.points[4].annular_friction_psi, result.totals.annular_loss_psi);
    EXPECT_EQ(profile.points[4].ecd_ppg, result.totals.ecd_ppg);
    EXPECT_EQ(profile.points[4].tvd_ft, circulation::bit_tvd_ft(system));

    // The tightest fracture margin at the casing shoe, just below the weakest fracture point;
    // the smallest overbalance in the rat hole, where the pore pressure is highest.
    ASSERT_TRUE(profile.tightest_fracture_margin);
    EXPECT_EQ(profile.tightest_fracture_margin->md_ft, 3000.0);
    EXPECT_EQ(profile.tightest_fracture_margin->tvd_ft, profile.points[2].tvd_ft);
    EXPECT_EQ(profile.tightest_fracture_margin->ppg, *profile.points[2].fracture_margin_ppg);
    for (const ProfilePoint& point : profile.points) {
        EXPECT_GE(*point.fracture_margin_ppg, profile.tightest_fracture_margin->ppg);
    }
    ASSERT_TRUE(profile.smallest_overbalance);
    EXPECT_EQ(profile.smallest_overbalance->md_ft, 5200.0);
    EXPECT_EQ(profile.smallest_overbalance->ppg, *profile.points[5].overbalance_ppg);
}

TEST(PressureProfile, TheShallowerPointOnATie) {
    CirculatingSystem system = small_well();
    system.pressure_window.pore = {{0.0, 9.0}, {20000.0, 9.0}};  // the same overbalance everywhere
    const circulation::PressureProfile profile = circulation::pressure_profile(system, 10.0, 500.0);
    ASSERT_TRUE(profile.smallest_overbalance);
    EXPECT_EQ(*profile.smallest_overbalance, (circulation::TightestPoint{1000.0, 1000.0, 1.0}));
}

TEST(PressureProfile, NoWindowNoMarginsAndWellsWithoutASurvey) {
    // The example well: its annular bottoms, the bit's the hole's; TVD = MD.
    const CirculatingSystem example = circulation::example_system();
    const circulation::PressureProfile vertical = circulation::pressure_profile(example, 10.0, 500.0);
    const double mds[] = {7000, 9100, 9700, 10000};
    ASSERT_EQ(vertical.points.size(), std::size(mds));
    for (std::size_t i = 0; i < std::size(mds); ++i) {
        EXPECT_EQ(vertical.points[i].md_ft, mds[i]);
        EXPECT_EQ(vertical.points[i].tvd_ft, mds[i]);
        EXPECT_FALSE(vertical.points[i].pore_ppg);
        EXPECT_FALSE(vertical.points[i].fracture_margin_ppg);
    }
    EXPECT_FALSE(vertical.tightest_fracture_margin);
    EXPECT_FALSE(vertical.smallest_overbalance);
    EXPECT_EQ(vertical.points.back().ecd_ppg, circulation::evaluate(example, 10.0, 500.0).totals.ecd_ppg);

    // The bit's entered TVD: constant inclination, the bit exactly at its TVD.
    CirculatingSystem inclined = example;
    inclined.tvd_ft = 9137.9;
    const circulation::PressureProfile constant = circulation::pressure_profile(inclined, 10.0, 500.0);
    EXPECT_EQ(constant.points[0].tvd_ft, 7000.0 * 9137.9 / 10000.0);
    EXPECT_EQ(constant.points.back().tvd_ft, 9137.9);
    EXPECT_EQ(constant.points.back().ecd_ppg, circulation::evaluate(inclined, 10.0, 500.0).totals.ecd_ppg);
}

TEST(PressureProfile, PointsAtOrAboveTheSurfaceAreLeftOut) {
    // Down 500 ft, turned straight up to 300 ft above the surface, and down again: the stations
    // at 1,800 and 2,600 ft lie above the surface and are not judged.
    CirculatingSystem system = small_well();
    system.survey = {{500.0, 0.0, 0.0}, {1000.0, 180.0, 0.0}, {1800.0, 180.0, 0.0}, {2600.0, 0.0, 0.0}};
    const circulation::PressureProfile profile = circulation::pressure_profile(system, 10.0, 500.0);
    std::vector<double> mds;
    for (const ProfilePoint& point : profile.points) {
        mds.push_back(point.md_ft);
        EXPECT_GT(point.tvd_ft, 0.0);
    }
    EXPECT_EQ(mds, (std::vector<double>{500, 1000, 3000, 4000, 5000, 5200}));
}

TEST(PressureProfile, ManyFlowsAtOnceAsEachAlone) {
    const CirculatingSystem system = small_well();
    const std::vector<double> flows{300.0, 450.0, 600.0};
    const std::vector<circulation::PressureProfile> profiles = circulation::pressure_profiles(system, 10.0, flows);
    ASSERT_EQ(profiles.size(), flows.size());
    for (std::size_t i = 0; i < flows.size(); ++i) {
        EXPECT_EQ(profiles[i], circulation::pressure_profile(system, 10.0, flows[i])) << flows[i];
    }
    // More flow, more friction: the margin shrinks at every point.
    for (std::size_t j = 0; j < profiles[0].points.size(); ++j) {
        EXPECT_LT(*profiles[2].points[j].fracture_margin_ppg, *profiles[0].points[j].fracture_margin_ppg);
    }
    EXPECT_TRUE(circulation::pressure_profiles(system, 10.0, {}).empty());
}

TEST(HoleCleaning, NoGradeAbove35DegreesInASurveyedWell) {
    // The example well held at 30° to 7,000 ft, then built to 62°.
    CirculatingSystem system = circulation::example_system();
    system.survey = {{3000.0, 0.0, 0.0}, {4500.0, 30.0, 90.0}, {7000.0, 30.0, 90.0}, {8000.0, 62.0, 90.0}};
    const circulation::CirculationResult deviated = circulation::evaluate(system, 10.0, 500.0);
    const circulation::CirculationResult vertical = circulation::evaluate(circulation::example_system(), 10.0, 500.0);
    ASSERT_EQ(deviated.sections.size(), vertical.sections.size());
    const double inclinations[] = {30.0, 62.0, 62.0, 62.0};  // the four annular sections
    std::size_t annular = 0;
    for (std::size_t i = 0; i < deviated.sections.size(); ++i) {
        const circulation::SectionResult& section = deviated.sections[i];
        EXPECT_EQ(section.cci, vertical.sections[i].cci) << section.name;
        if (section.kind != SectionKind::annulus) {
            EXPECT_FALSE(section.inclination_deg) << section.name;
            continue;
        }
        ASSERT_TRUE(section.inclination_deg) << section.name;
        EXPECT_NEAR(*section.inclination_deg, inclinations[annular], 1e-9) << section.name;
        if (inclinations[annular] <= 35) {
            EXPECT_EQ(section.cleaning, vertical.sections[i].cleaning) << section.name;
        } else {
            EXPECT_FALSE(section.cleaning) << section.name;
        }
        ++annular;
    }
    // The ECD at the bit takes the bit's TVD from the survey.
    const double bit_tvd = circulation::bit_tvd_ft(system);
    EXPECT_LT(bit_tvd, 9000.0);
    EXPECT_EQ(deviated.totals.ecd_ppg, circulation::ecd_ppg(10.0, deviated.totals.annular_loss_psi, bit_tvd));
    // Without a survey every section is graded, as before.
    for (const circulation::SectionResult& section : vertical.sections) {
        EXPECT_FALSE(section.inclination_deg);
        EXPECT_EQ(section.cleaning.has_value(), section.cci.has_value());
    }
}

}  // namespace
