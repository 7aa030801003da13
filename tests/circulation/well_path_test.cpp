// The well's path: the published minimum-curvature check, vertical and constant-inclination
// wells, azimuths across north, depths between stations against a fine subdivision of the arc,
// the inclination of a stretch, the vertical section, and the window's interpolation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "circulation/circulation.h"
#include "core/numbers.h"

namespace {

using circulation::PathPoint;
using circulation::SurveyStation;
using circulation::WellPath;
using circulation::WindowPoint;
using core::fixed_text;

constexpr double RAD = std::numbers::pi / 180.0;

TEST(MinimumCurvature, ThePublishedCheckToItsPrintedDigits) {
    const SurveyStation one{3500.0, 15.0, 20.0};
    const SurveyStation two{3600.0, 25.0, 45.0};
    const circulation::CurvatureStep step = circulation::minimum_curvature_step(one, two);
    EXPECT_EQ(fixed_text(step.dogleg_rad, 5), "0.22605");
    EXPECT_EQ(fixed_text(step.dogleg_rad / RAD, 2), "12.95");
    EXPECT_EQ(fixed_text(step.ratio_factor, 6), "1.004280");
    EXPECT_EQ(fixed_text(step.tvd_ft, 2), "94.01");
    EXPECT_EQ(fixed_text(step.north_ft, 2), "27.22");
    EXPECT_EQ(fixed_text(step.east_ft, 2), "19.45");

    // The same stretch within a survey, below the arc from the implied surface station.
    const std::vector<SurveyStation> survey{one, two};
    const WellPath path(survey);
    ASSERT_EQ(path.stations().size(), 2u);
    const PathPoint& a = path.stations()[0].point;
    const PathPoint& b = path.stations()[1].point;
    EXPECT_EQ(fixed_text(b.tvd_ft - a.tvd_ft, 2), "94.01");
    EXPECT_EQ(fixed_text(b.north_ft - a.north_ft, 2), "27.22");
    EXPECT_EQ(fixed_text(b.east_ft - a.east_ft, 2), "19.45");
    EXPECT_EQ(fixed_text(path.stations()[1].dls_deg_100ft, 2), "12.95");
    // The first station's dog-leg is the 15° built from the surface over 3,500 ft.
    EXPECT_DOUBLE_EQ(path.stations()[0].dls_deg_100ft, 15.0 * 100 / 3500);
    EXPECT_EQ(b.md_ft, 3600.0);
    EXPECT_EQ(b.inclination_deg, 25.0);
    EXPECT_EQ(b.azimuth_deg, 45.0);
}

TEST(MinimumCurvature, AVerticalSurveyGivesTheMdAsTvdExactly) {
    std::vector<SurveyStation> survey;
    for (double md = 0.0; md <= 12000.0; md += 93.5) survey.push_back({md, 0.0, 0.0});
    survey.push_back({12345.0, 0.0, 270.0});  // a vertical station's azimuth means nothing
    const WellPath path(survey);
    for (const circulation::SurveyedStation& station : path.stations()) {
        EXPECT_EQ(station.point.tvd_ft, station.point.md_ft);
        EXPECT_EQ(station.point.north_ft, 0.0);
        EXPECT_EQ(station.point.east_ft, 0.0);
        EXPECT_EQ(station.dls_deg_100ft, 0.0);
    }
    for (const double md : {0.0, 46.75, 1000.0, 5000.5, 12345.0, 15000.25}) {
        const PathPoint point = path.at(md);
        EXPECT_EQ(point.tvd_ft, md);
        EXPECT_EQ(point.inclination_deg, 0.0);
        EXPECT_EQ(point.north_ft, 0.0);
        EXPECT_EQ(point.east_ft, 0.0);
    }
}

TEST(MinimumCurvature, WellsWithoutASurvey) {
    const WellPath vertical;
    EXPECT_FALSE(vertical.surveyed());
    EXPECT_TRUE(vertical.stations().empty());
    EXPECT_EQ(vertical.at(7123.4), (PathPoint{7123.4, 0.0, 0.0, 7123.4, 0.0, 0.0}));
    EXPECT_EQ(vertical.inclination_deg(0.0, 10000.0), 0.0);

    // Constant inclination: TVD(m) = m · TVD(bit) / MD(bit), the bit at its entered TVD.
    const WellPath constant = WellPath::constant_inclination(10000.0, 9137.9);
    EXPECT_EQ(constant.tvd_at(10000.0), 9137.9);
    EXPECT_EQ(constant.tvd_at(2500.0), 2500.0 * 9137.9 / 10000.0);
    EXPECT_EQ(constant.tvd_at(10500.0), 10500.0 * 9137.9 / 10000.0);
    EXPECT_NEAR(constant.inclination_deg(0.0, 10000.0), std::acos(0.91379) / RAD, 1e-12);

    circulation::CirculatingSystem system = circulation::example_system();
    EXPECT_EQ(circulation::bit_tvd_ft(system), 10000.0);
    system.tvd_ft = 9137.9;
    EXPECT_EQ(circulation::bit_tvd_ft(system), 9137.9);
    EXPECT_EQ(circulation::well_path(system).tvd_at(10000.0), 9137.9);
}

TEST(MinimumCurvature, AzimuthsWrapAcrossNorth) {
    // 359° to 1° is a 2° turn: the same stretch as 9° to 11°, turned 10° to the west.
    const std::vector<SurveyStation> across{{1000.0, 0.0, 0.0}, {2000.0, 10.0, 359.0}, {2100.0, 10.0, 1.0}};
    const std::vector<SurveyStation> turned{{1000.0, 0.0, 0.0}, {2000.0, 10.0, 9.0}, {2100.0, 10.0, 11.0}};
    const circulation::CurvatureStep a = circulation::minimum_curvature_step(across[1], across[2]);
    const circulation::CurvatureStep b = circulation::minimum_curvature_step(turned[1], turned[2]);
    EXPECT_NEAR(a.dogleg_rad, b.dogleg_rad, 1e-12);
    EXPECT_LT(a.dogleg_rad, 0.4 * RAD);  // far from a 358° turn's
    EXPECT_NEAR(a.tvd_ft, b.tvd_ft, 1e-9);
    const double c = std::cos(-10 * RAD), s = std::sin(-10 * RAD);
    EXPECT_NEAR(a.north_ft, b.north_ft * c - b.east_ft * s, 1e-9);
    EXPECT_NEAR(a.east_ft, b.north_ft * s + b.east_ft * c, 1e-9);

    // Halfway the path heads due north; every azimuth lies in [0, 360).
    const WellPath path(across);
    const PathPoint middle = path.at(2050.0);
    EXPECT_GE(middle.azimuth_deg, 0.0);
    EXPECT_LT(middle.azimuth_deg, 360.0);
    EXPECT_NEAR(std::remainder(middle.azimuth_deg, 360.0), 0.0, 1e-9);
    EXPECT_NEAR(middle.inclination_deg, 10.0, 0.01);

    // 360 is north, as 0.
    const WellPath zero(std::vector<SurveyStation>{{500.0, 0.0, 0.0}, {1500.0, 30.0, 0.0}});
    const WellPath full(std::vector<SurveyStation>{{500.0, 0.0, 360.0}, {1500.0, 30.0, 360.0}});
    EXPECT_NEAR(full.at(1500.0).north_ft, zero.at(1500.0).north_ft, 1e-9);
    EXPECT_NEAR(full.at(1500.0).east_ft, 0.0, 1e-9);
    EXPECT_NEAR(full.at(1200.0).tvd_ft, zero.at(1200.0).tvd_ft, 1e-9);
}

// The tangent turned by an angle about the arc's axis (Rodrigues), independently of the path's
// spherical interpolation.
struct Vector {
    double n, e, d;
};
Vector direction(double inclination_deg, double azimuth_deg) {
    const double i = inclination_deg * RAD, a = azimuth_deg * RAD;
    return {std::sin(i) * std::cos(a), std::sin(i) * std::sin(a), std::cos(i)};
}
Vector turned(const Vector& u1, const Vector& u2, double angle) {
    Vector k{u1.e * u2.d - u1.d * u2.e, u1.d * u2.n - u1.n * u2.d, u1.n * u2.e - u1.e * u2.n};
    const double length = std::sqrt(k.n * k.n + k.e * k.e + k.d * k.d);
    k = {k.n / length, k.e / length, k.d / length};
    const Vector cross{k.e * u1.d - k.d * u1.e, k.d * u1.n - k.n * u1.d, k.n * u1.e - k.e * u1.n};
    return {u1.n * std::cos(angle) + cross.n * std::sin(angle), u1.e * std::cos(angle) + cross.e * std::sin(angle),
            u1.d * std::cos(angle) + cross.d * std::sin(angle)};
}

TEST(MinimumCurvature, ADepthBetweenStationsLiesOnTheArc) {
    // A build and turn from 20° N30E to 55° N80E over 300 ft, and a drop back over 400 ft.
    const std::vector<SurveyStation> survey{{1000.0, 20.0, 30.0}, {1300.0, 55.0, 80.0}, {1700.0, 5.0, 300.0}};
    const WellPath path(survey);
    for (std::size_t k = 0; k + 1 < survey.size(); ++k) {
        const SurveyStation& from = survey[k];
        const SurveyStation& to = survey[k + 1];
        const Vector u1 = direction(from.inclination_deg, from.azimuth_deg);
        const Vector u2 = direction(to.inclination_deg, to.azimuth_deg);
        const double beta = circulation::minimum_curvature_step(from, to).dogleg_rad;
        const double length = to.md_ft - from.md_ft;
        const PathPoint start = path.at(from.md_ft);
        for (const double t : {0.1, 0.37, 0.5, 0.9, 1.0}) {
            // Position: the tangent integrated along the arc by Simpson's rule over 2,000 pieces.
            constexpr int PIECES = 2000;
            const double h = t * length / PIECES;
            Vector sum{0, 0, 0};
            for (int j = 0; j <= PIECES; ++j) {
                const double weight = (j == 0 || j == PIECES) ? 1 : (j % 2 ? 4 : 2);
                const Vector u = turned(u1, u2, beta * (j * h) / length);
                sum = {sum.n + weight * u.n, sum.e + weight * u.e, sum.d + weight * u.d};
            }
            const double md = from.md_ft + t * length;
            const PathPoint point = path.at(md);
            EXPECT_NEAR(point.tvd_ft, start.tvd_ft + sum.d * h / 3, 1e-6) << md;
            EXPECT_NEAR(point.north_ft, start.north_ft + sum.n * h / 3, 1e-6) << md;
            EXPECT_NEAR(point.east_ft, start.east_ft + sum.e * h / 3, 1e-6) << md;
            const Vector u = turned(u1, u2, beta * t);
            EXPECT_NEAR(point.inclination_deg, std::acos(u.d) / RAD, 1e-9) << md;
            double azimuth = std::atan2(u.e, u.n) / RAD;
            if (azimuth < 0) azimuth += 360;
            EXPECT_NEAR(point.azimuth_deg, azimuth, 1e-9) << md;
        }
    }
    // At a station the path gives the station itself.
    EXPECT_EQ(path.at(1300.0), path.stations()[1].point);
}

TEST(MinimumCurvature, BelowTheDeepestStationStraightOn) {
    const WellPath path(std::vector<SurveyStation>{{2000.0, 0.0, 0.0}, {3000.0, 60.0, 135.0}});
    const PathPoint last = path.stations().back().point;
    const PathPoint below = path.at(3500.0);
    EXPECT_EQ(below.tvd_ft, last.tvd_ft + 500.0 * std::cos(60 * RAD));
    EXPECT_EQ(below.north_ft, last.north_ft + 500.0 * (std::sin(60 * RAD) * std::cos(135 * RAD)));
    EXPECT_EQ(below.east_ft, last.east_ft + 500.0 * (std::sin(60 * RAD) * std::sin(135 * RAD)));
    EXPECT_EQ(below.inclination_deg, 60.0);
    EXPECT_EQ(below.azimuth_deg, 135.0);
    // Above the first station, on the arc from the implied station at the surface.
    EXPECT_EQ(path.at(0.0), (PathPoint{}));
    EXPECT_EQ(path.at(1000.0).tvd_ft, 1000.0);
}

TEST(MinimumCurvature, TheInclinationOfAStretch) {
    // An S: vertical to 1,000 ft, built to 40° at 2,000 ft, held to 4,000 ft, dropped to 10° at
    // 5,000 ft.
    const WellPath path(std::vector<SurveyStation>{
        {1000.0, 0.0, 0.0}, {2000.0, 40.0, 45.0}, {4000.0, 40.0, 45.0}, {5000.0, 10.0, 45.0}});
    struct Case {
        double top, bottom, inclination;
    };
    const Case cases[] = {
        {0.0, 1000.0, 0.0},      // the vertical part
        {0.0, 1500.0, 20.0},     // ends halfway up the build
        {1500.0, 1750.0, 30.0},  // within one arc: the deeper end
        {0.0, 6000.0, 40.0},     // across every station
        {4500.0, 6000.0, 25.0},  // on the drop and below it: the upper end
        {5000.0, 6000.0, 10.0},  // below the deepest station
        {2000.0, 4000.0, 40.0},  // the tangent, from station to station
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(path.inclination_deg(c.top, c.bottom), c.inclination, 1e-9) << c.top << "–" << c.bottom;
    }
}

TEST(MinimumCurvature, TheVerticalSectionFollowsTheDeepestStation) {
    const WellPath path(std::vector<SurveyStation>{{500.0, 0.0, 0.0}, {1500.0, 30.0, 60.0}, {2500.0, 30.0, 60.0}});
    const PathPoint deepest = path.stations().back().point;
    EXPECT_NEAR(path.vertical_section_azimuth_deg(), 60.0, 1e-9);
    EXPECT_NEAR(path.vertical_section_ft(deepest), WellPath::departure_ft(deepest), 1e-9);
    EXPECT_NEAR(WellPath::departure_ft(deepest), std::hypot(deepest.north_ft, deepest.east_ft), 1e-12);
    // A well that ends over its top has a vertical section along north.
    EXPECT_EQ(WellPath(std::vector<SurveyStation>{{0.0, 0.0, 0.0}, {100.0, 0.0, 0.0}}).vertical_section_azimuth_deg(),
              0.0);
}

TEST(PressureWindow, InterpolatedInTvdWithinItsRangeOnly) {
    const std::vector<WindowPoint> points{{2000.0, 9.0}, {4000.0, 10.0}, {8000.0, 10.5}};
    struct Case {
        double tvd;
        std::optional<double> emw;
    };
    const Case cases[] = {
        {1999.9, std::nullopt}, {2000.0, 9.0},  {3000.0, 9.5},          {4000.0, 10.0},
        {7000.0, 10.375},       {8000.0, 10.5}, {8000.1, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(circulation::window_emw_ppg(points, c.tvd), c.emw) << c.tvd;
    EXPECT_EQ(circulation::window_emw_ppg({}, 3000.0), std::nullopt);
    const std::vector<WindowPoint> one{{5000.0, 11.2}};
    EXPECT_EQ(circulation::window_emw_ppg(one, 5000.0), 11.2);
    EXPECT_EQ(circulation::window_emw_ppg(one, 5000.5), std::nullopt);
}

}  // namespace
