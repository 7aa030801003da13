// Trip speeds: the published surge check, closed against open ends on one well worked by hand,
// the fastest speeds at their boundary, the schedule's shortened strings, the three answers
// that are not speeds, and the settings refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "circulation/tripping.h"
#include "tests/support/expect_throw_message.h"

namespace {

using circulation::CirculatingSystem;
using circulation::PipeEnd;
using circulation::SafeSpeed;
using circulation::SafeSpeedKind;
using circulation::StringSection;
using circulation::TripResult;
using circulation::TripSettings;

// Lapeyrouse's surge example 1: 15,000 ft of 7⅞ in hole, 4½ in drill pipe (3.82 in ID) above
// 700 ft of 6¼ in collars, 15 ppg, θ600 140 and θ300 80, run at 270 ft/min with a closed end.
// Herschel–Bulkley without a yield stress (θ6 = 2·θ3).
CirculatingSystem surge_example() {
    CirculatingSystem system;
    system.mud.fann_600 = 140.0;
    system.mud.fann_300 = 80.0;
    system.mud.fann_6 = 10.0;
    system.mud.fann_3 = 5.0;
    system.surface = {340.0, 3.826};
    system.string = {{"Drill pipe", 4.5, 3.82, 14300.0}, {"Drill collars", 6.25, 2.8125, 700.0}};
    system.hole = {{"Open hole", 7.875, 15000.0}};
    return system;
}

TEST(TripSpeeds, ThePublishedSurgeCheck) {
    TripSettings settings;
    settings.speed_ftmin = 270.0;
    const TripResult result = circulation::trip(surge_example(), 15.0, settings);
    ASSERT_EQ(result.sections.size(), 2u);
    const circulation::TripSection& pipe = result.sections[0];
    EXPECT_EQ(pipe.name, "Open hole x Drill pipe");
    EXPECT_EQ(pipe.top_md_ft, 0.0);
    EXPECT_EQ(pipe.bottom_md_ft, 14300.0);
    // The peak is 405 ft/min; Vd + Kc·Vp = 196.36 + 182.25.
    EXPECT_NEAR(pipe.displaced_velocity_ftmin, 196.36, 0.005);
    EXPECT_NEAR(pipe.effective_velocity_ftmin, 378.61, 0.005);
    EXPECT_NEAR(pipe.equivalent_flow_gpm, 645.17, 0.005);
    EXPECT_NEAR(pipe.pressure_psi, 766.1, 0.05);
    // The book's 716 psi times API 2010's dial-to-stress factor, and 0.4 % for the friction blend.
    EXPECT_NEAR(pipe.pressure_psi / (716 * 1.066), 1.004, 0.0005);
}

// A vertical well of two annular sections: 5 in drill pipe (4.276 in ID) to 4,000 ft and 6½ in
// collars (2.8125 in ID) to the bit at 5,000 ft, all in 8½ in hole to 5,200 ft.
CirculatingSystem small_well() {
    CirculatingSystem system = circulation::example_system();
    system.string = {{"Drill pipe", 5.0, 4.276, 4000.0}, {"Drill collars", 6.5, 2.8125, 1000.0}};
    system.hole = {{"Open hole", 8.5, 5200.0}};
    return system;
}

// Each section's loss at a flow, as the circulating-system model computes it.
double annular_loss(const CirculatingSystem& system, std::size_t section, double flow_gpm) {
    const circulation::CirculationResult result = circulation::evaluate(system, 10.0, flow_gpm);
    return result.sections[1 + system.string.size() + section].loss_psi;
}

TEST(TripSpeeds, ClosedAndOpenEndsWorkedByHand) {
    const CirculatingSystem system = small_well();
    struct Pipe {
        double od, id;
    };
    const Pipe pipes[] = {{5.0, 4.276}, {6.5, 2.8125}};
    const double hole = 8.5 * 8.5;
    for (const PipeEnd end : {PipeEnd::closed, PipeEnd::open}) {
        TripSettings settings;
        settings.speed_ftmin = 120.0;
        settings.pipe_end = end;
        settings.clinging_constant = 0.4;
        settings.peak_factor = 1.6;
        const TripResult result = circulation::trip(system, 10.0, settings);
        ASSERT_EQ(result.sections.size(), 2u);
        const double vp = 1.6 * 120.0;
        std::vector<double> pressure;
        for (std::size_t k = 0; k < 2; ++k) {
            const double d1 = pipes[k].od * pipes[k].od;
            const double di = pipes[k].id * pipes[k].id;
            const double vd = end == PipeEnd::closed ? vp * d1 / (hole - d1) : vp * (d1 - di) / (hole - d1 + di);
            const double ve = vd + 0.4 * vp;
            const double qe = ve * (hole - d1) / 24.51;
            const circulation::TripSection& section = result.sections[k];
            EXPECT_DOUBLE_EQ(section.displaced_velocity_ftmin, vd);
            EXPECT_DOUBLE_EQ(section.effective_velocity_ftmin, ve);
            EXPECT_DOUBLE_EQ(section.equivalent_flow_gpm, qe);
            EXPECT_DOUBLE_EQ(section.pressure_psi, annular_loss(system, k, qe));
            pressure.push_back(section.pressure_psi);
        }
        // The open end lets the bore take part of the steel: less mud up the annulus.
        if (end == PipeEnd::open) {
            const TripResult closed = circulation::trip(system, 10.0, [&] {
                TripSettings closed_settings = settings;
                closed_settings.pipe_end = PipeEnd::closed;
                return closed_settings;
            }());
            EXPECT_LT(result.sections[0].pressure_psi, closed.sections[0].pressure_psi);
            EXPECT_LT(result.sections[1].pressure_psi, closed.sections[1].pressure_psi);
        }
        // The judged points: the two section bottoms and the hole's bottom, below the bit.
        struct Expected {
            double md, psi;
        };
        const Expected expected[] = {
            {4000, pressure[0]}, {5000, pressure[0] + pressure[1]}, {5200, pressure[0] + pressure[1]}};
        ASSERT_EQ(result.profile.size(), std::size(expected));
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            const circulation::TripPoint& point = result.profile[i];
            EXPECT_EQ(point.md_ft, expected[i].md);
            EXPECT_EQ(point.tvd_ft, expected[i].md);
            EXPECT_DOUBLE_EQ(point.pressure_psi, expected[i].psi);
            EXPECT_DOUBLE_EQ(point.running_emw_ppg, 10.0 + expected[i].psi / (0.052 * expected[i].md));
            EXPECT_DOUBLE_EQ(point.pulling_emw_ppg, 10.0 - expected[i].psi / (0.052 * expected[i].md));
            EXPECT_FALSE(point.pore_ppg);
            EXPECT_FALSE(point.running_limit_ppg);
        }
    }
}

// The share of a section above a point: a survey station in the middle of the drill pipe.
TEST(TripSpeeds, APointInsideASectionTakesItsShare) {
    CirculatingSystem system = small_well();
    system.survey = {{0.0, 0.0, 0.0}, {1000.0, 0.0, 0.0}, {3000.0, 30.0, 45.0}};
    const TripResult result = circulation::trip(system, 10.0, TripSettings{});
    ASSERT_GE(result.profile.size(), 2u);
    EXPECT_EQ(result.profile[0].md_ft, 1000.0);
    EXPECT_DOUBLE_EQ(result.profile[0].pressure_psi, result.sections[0].pressure_psi * (1000.0 / 4000.0));
    EXPECT_EQ(result.profile[1].md_ft, 3000.0);
    EXPECT_DOUBLE_EQ(result.profile[1].pressure_psi, result.sections[0].pressure_psi * (3000.0 / 4000.0));
    EXPECT_LT(result.profile[1].tvd_ft, 3000.0);
    EXPECT_DOUBLE_EQ(result.profile[1].running_emw_ppg,
                     10.0 + result.profile[1].pressure_psi / (0.052 * result.profile[1].tvd_ft));
}

// The small well inside a window that limits both trips somewhere between 1 and 1,000 ft/min.
CirculatingSystem windowed_well() {
    CirculatingSystem system = small_well();
    system.pressure_window.pore = {{0.0, 8.6}, {5200.0, 9.75}};
    system.pressure_window.fracture = {{0.0, 10.4}, {3000.0, 10.5}, {5200.0, 11.6}};
    return system;
}

TripResult at_speed(const CirculatingSystem& system, TripSettings settings, double speed) {
    settings.speed_ftmin = speed;
    return circulation::trip(system, 10.0, settings);
}

bool any_running_fails(const TripResult& result) {
    for (const auto& point : result.profile) {
        if (point.running_fails()) return true;
    }
    return false;
}
bool any_pulling_fails(const TripResult& result) {
    for (const auto& point : result.profile) {
        if (point.pulling_fails()) return true;
    }
    return false;
}

// The point furthest beyond its limit, the shallower on a tie.
circulation::LimitingPoint worst(const TripResult& result, bool running) {
    const circulation::TripPoint* worst_point = nullptr;
    double worst_excess = 0.0;
    for (const auto& point : result.profile) {
        const double excess = running
                                  ? (point.running_limit_ppg ? point.running_emw_ppg - *point.running_limit_ppg : 0)
                                  : (point.pulling_limit_ppg ? *point.pulling_limit_ppg - point.pulling_emw_ppg : 0);
        if (excess > worst_excess) {
            worst_point = &point;
            worst_excess = excess;
        }
    }
    return worst_point ? circulation::LimitingPoint{worst_point->md_ft, worst_point->tvd_ft}
                       : circulation::LimitingPoint{-1.0, -1.0};
}

TEST(TripSpeeds, TheFastestSpeedPassesAndTheNextFails) {
    for (const double margin : {0.0, 0.1}) {
        for (const PipeEnd end : {PipeEnd::closed, PipeEnd::open}) {
            TripSettings settings;
            settings.pipe_end = end;
            settings.safety_margin_ppg = margin;
            const TripResult result = circulation::trip(windowed_well(), 10.0, settings);
            const SafeSpeed& running = result.fastest_running;
            const SafeSpeed& pulling = result.fastest_pulling;
            ASSERT_EQ(running.kind, SafeSpeedKind::speed) << margin;
            ASSERT_EQ(pulling.kind, SafeSpeedKind::speed) << margin;
            EXPECT_GT(running.speed_ftmin, 1);
            EXPECT_LT(running.speed_ftmin, 1000);

            const TripResult running_passes = at_speed(windowed_well(), settings, running.speed_ftmin);
            const TripResult running_fails = at_speed(windowed_well(), settings, running.speed_ftmin + 1);
            EXPECT_FALSE(any_running_fails(running_passes)) << running.speed_ftmin;
            EXPECT_TRUE(any_running_fails(running_fails)) << running.speed_ftmin + 1;
            EXPECT_EQ(running.limiting_point, worst(running_fails, true));

            const TripResult pulling_passes = at_speed(windowed_well(), settings, pulling.speed_ftmin);
            const TripResult pulling_fails = at_speed(windowed_well(), settings, pulling.speed_ftmin + 1);
            EXPECT_FALSE(any_pulling_fails(pulling_passes)) << pulling.speed_ftmin;
            EXPECT_TRUE(any_pulling_fails(pulling_fails)) << pulling.speed_ftmin + 1;
            EXPECT_EQ(pulling.limiting_point, worst(pulling_fails, false));

            // The margin is kept from the window at every judged point.
            for (const auto& point : result.profile) {
                ASSERT_TRUE(point.fracture_ppg && point.running_limit_ppg && point.pore_ppg && point.pulling_limit_ppg);
                EXPECT_DOUBLE_EQ(*point.running_limit_ppg, *point.fracture_ppg - margin);
                EXPECT_DOUBLE_EQ(*point.pulling_limit_ppg, *point.pore_ppg + margin);
            }
        }
    }
}

TEST(TripSpeeds, TheSecondsPerStand) {
    EXPECT_DOUBLE_EQ(circulation::seconds_per_stand(93.0, 93.0), 60.0);
    EXPECT_DOUBLE_EQ(circulation::seconds_per_stand(93.0, 187.0), 93.0 / 187.0 * 60);
    EXPECT_DOUBLE_EQ(circulation::seconds_per_stand(62.0, 1000.0), 3.72);
}

// The answers that are not speeds: none when 1 ft/min already fails (the mud's yield stress
// alone takes the small well about 0.13 ppg above its mud weight), no limit when nothing is
// judged, 1,000 or more when 1,000 ft/min passes (2⅜ in tubing in 12¼ in casing); the well's
// maximum ECD stands in for a window without a fracture gradient.
TEST(TripSpeeds, NoneNoLimitAndAThousandOrMore) {
    struct Case {
        const char* what;
        bool tubing;
        std::vector<circulation::WindowPoint> pore;
        std::vector<circulation::WindowPoint> fracture;
        std::optional<double> max_ecd_ppg;
        double margin;
        SafeSpeedKind running;
        SafeSpeedKind pulling;
    };
    const Case cases[] = {
        {"no window", false, {}, {}, std::nullopt, 0.0, SafeSpeedKind::no_limit, SafeSpeedKind::no_limit},
        {"a wide window round a slim string",
         true,
         {{0, 9.0}, {6000, 9.0}},
         {{0, 11.0}, {6000, 11.0}},
         std::nullopt,
         0.0,
         SafeSpeedKind::thousand_or_more,
         SafeSpeedKind::thousand_or_more},
        {"the mud weight beyond both limits",
         false,
         {{0, 10.5}, {6000, 10.5}},
         {{0, 9.5}, {6000, 9.5}},
         std::nullopt,
         0.0,
         SafeSpeedKind::none,
         SafeSpeedKind::none},
        {"the yield stress alone beyond both limits",
         false,
         {{0, 9.95}, {6000, 9.95}},
         {{0, 10.05}, {6000, 10.05}},
         std::nullopt,
         0.0,
         SafeSpeedKind::none,
         SafeSpeedKind::none},
        {"a margin that leaves no room",
         true,
         {{0, 9.95}, {6000, 9.95}},
         {{0, 10.1}, {6000, 10.1}},
         std::nullopt,
         0.1,
         SafeSpeedKind::none,
         SafeSpeedKind::none},
        {"a window that says nothing at the judged points",
         false,
         {{6000, 9.0}, {7000, 9.0}},
         {{6000, 10.1}, {7000, 10.1}},
         std::nullopt,
         0.0,
         SafeSpeedKind::no_limit,
         SafeSpeedKind::no_limit},
        {"the maximum ECD in place of the fracture gradient",
         false,
         {},
         {},
         10.3,
         0.0,
         SafeSpeedKind::speed,
         SafeSpeedKind::no_limit},
        {"the maximum ECD beside a fracture gradient is not judged",
         false,
         {},
         {{6000, 10.1}, {7000, 10.1}},
         10.3,
         0.0,
         SafeSpeedKind::no_limit,
         SafeSpeedKind::no_limit},
        {"the maximum ECD below the mud weight", false, {}, {}, 9.9, 0.0, SafeSpeedKind::none, SafeSpeedKind::no_limit},
    };
    for (const Case& c : cases) {
        CirculatingSystem system = small_well();
        if (c.tubing) {
            system.string = {{"Tubing", 2.375, 1.995, 5000.0}};
            system.hole = {{"Casing", 12.415, 5200.0}};
        }
        system.pressure_window.pore = c.pore;
        system.pressure_window.fracture = c.fracture;
        system.max_ecd_ppg = c.max_ecd_ppg;
        TripSettings settings;
        settings.safety_margin_ppg = c.margin;
        const TripResult result = circulation::trip(system, 10.0, settings);
        EXPECT_EQ(result.fastest_running.kind, c.running) << c.what;
        EXPECT_EQ(result.fastest_pulling.kind, c.pulling) << c.what;
        // A limiting point for a speed, and for none the point that fails at 1 ft/min.
        for (const SafeSpeed* speed : {&result.fastest_running, &result.fastest_pulling}) {
            const bool limited = speed->kind == SafeSpeedKind::speed || speed->kind == SafeSpeedKind::none;
            EXPECT_EQ(speed->limiting_point.has_value(), limited) << c.what;
        }
        const bool stand_in = c.fracture.empty() && c.max_ecd_ppg;
        EXPECT_EQ(result.max_ecd_stand_in_ppg, stand_in ? c.max_ecd_ppg : std::nullopt) << c.what;
        if (stand_in) {
            for (const auto& point : result.profile) EXPECT_EQ(point.running_limit_ppg, c.max_ecd_ppg) << c.what;
        }
    }
}

TEST(TripSpeeds, StringsShortenedFromTheTop) {
    const std::vector<StringSection> string{
        {"Drill pipe", 5.0, 4.276, 4000.0}, {"Heavy-weight", 5.0, 3.0, 600.0}, {"Collars", 6.5, 2.8125, 400.0}};
    struct Case {
        double bit;
        std::vector<double> lengths;  // of the sections left, top down
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {5000.0, {4000.0, 600.0, 400.0}, {"Drill pipe", "Heavy-weight", "Collars"}},
        {4999.5, {3999.5, 600.0, 400.0}, {"Drill pipe", "Heavy-weight", "Collars"}},
        {1500.0, {500.0, 600.0, 400.0}, {"Drill pipe", "Heavy-weight", "Collars"}},
        {1000.0, {600.0, 400.0}, {"Heavy-weight", "Collars"}},
        {700.0, {300.0, 400.0}, {"Heavy-weight", "Collars"}},
        {400.0, {400.0}, {"Collars"}},
        {150.0, {150.0}, {"Collars"}},
    };
    for (const Case& c : cases) {
        const std::vector<StringSection> shortened = circulation::shortened_string(string, c.bit);
        ASSERT_EQ(shortened.size(), c.lengths.size()) << c.bit;
        for (std::size_t i = 0; i < shortened.size(); ++i) {
            EXPECT_EQ(shortened[i].length_ft, c.lengths[i]) << c.bit;
            EXPECT_EQ(shortened[i].name, c.names[i]) << c.bit;
            const StringSection& original = string[string.size() - shortened.size() + i];
            EXPECT_EQ(shortened[i].od_in, original.od_in);
            EXPECT_EQ(shortened[i].id_in, original.id_in);
        }
    }
}

TEST(TripSpeeds, TheScheduleDepths) {
    EXPECT_EQ(circulation::schedule_depths(5000.0, 1500.0), (std::vector<double>{5000.0, 3500.0, 2000.0, 500.0}));
    EXPECT_EQ(circulation::schedule_depths(5000.0, 1000.0),
              (std::vector<double>{5000.0, 4000.0, 3000.0, 2000.0, 1000.0}));
    EXPECT_EQ(circulation::schedule_depths(5000.0, 10000.0), (std::vector<double>{5000.0}));
}

// Each row of the schedule is the whole trip of the string shortened to its bit, in the same
// hole on the same path: a surveyed well, and one that gives only its bit's TVD.
TEST(TripSpeeds, TheScheduleIsTheTripOfEachShortenedString) {
    CirculatingSystem surveyed = windowed_well();
    surveyed.survey = {{0.0, 0.0, 0.0}, {1500.0, 0.0, 0.0}, {3000.0, 25.0, 120.0}, {5200.0, 25.0, 120.0}};
    CirculatingSystem inclined = windowed_well();
    inclined.tvd_ft = 4600.0;
    for (const CirculatingSystem& system : {surveyed, inclined}) {
        TripSettings settings;
        settings.schedule_step_ft = 1500.0;
        const std::vector<circulation::ScheduleRow> rows = circulation::trip_schedule(system, 10.0, settings);
        ASSERT_EQ(rows.size(), 4u);
        const circulation::WellPath path = circulation::well_path(system);
        for (const circulation::ScheduleRow& row : rows) {
            // The same well with the shortened string; its path is the whole well's (a survey
            // keeps it, and a bit's TVD on the shortened string is the whole well's at that MD).
            CirculatingSystem shorter = system;
            shorter.string = circulation::shortened_string(system.string, row.bit_md_ft);
            if (shorter.tvd_ft) shorter.tvd_ft = path.tvd_at(row.bit_md_ft);
            const TripResult whole = circulation::trip(shorter, 10.0, settings);
            EXPECT_EQ(row.bit_tvd_ft, path.tvd_at(row.bit_md_ft)) << row.bit_md_ft;
            EXPECT_EQ(row.fastest_running, whole.fastest_running) << row.bit_md_ft;
            EXPECT_EQ(row.fastest_pulling, whole.fastest_pulling) << row.bit_md_ft;
        }
        EXPECT_EQ(rows[0].bit_md_ft, 5000.0);
        EXPECT_EQ(rows[3].bit_md_ft, 500.0);
        const TripResult full = circulation::trip(system, 10.0, settings);
        EXPECT_EQ(rows[0].fastest_running, full.fastest_running);
        EXPECT_EQ(rows[0].bit_tvd_ft, full.bit_tvd_ft);
    }
}

TEST(TripSpeeds, SettingsOutsideTheirRangesAreRefused) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double TripSettings::*setting;
        double value;
        const char* sentence;
    };
    const char* const speed = "Trip speed must be from 1 to 1,000 ft/min.";
    const char* const clinging = "Clinging constant must be from 0 to 1.";
    const char* const peak = "Peak factor must be from 1 to 3.";
    const char* const stand = "Stand length must be from 1 to 200 ft.";
    const char* const margin = "Safety margin must be from 0 to 5 ppg.";
    const char* const step = "Schedule step must be from 10 to 10,000 ft.";
    const Case refused[] = {
        {&TripSettings::speed_ftmin, 0.0, speed},           {&TripSettings::speed_ftmin, -5.0, speed},
        {&TripSettings::speed_ftmin, 1000.5, speed},        {&TripSettings::speed_ftmin, nan, speed},
        {&TripSettings::speed_ftmin, inf, speed},           {&TripSettings::clinging_constant, -0.01, clinging},
        {&TripSettings::clinging_constant, 1.01, clinging}, {&TripSettings::clinging_constant, nan, clinging},
        {&TripSettings::peak_factor, 0.99, peak},           {&TripSettings::peak_factor, 3.5, peak},
        {&TripSettings::stand_length_ft, 0.5, stand},       {&TripSettings::stand_length_ft, 201.0, stand},
        {&TripSettings::safety_margin_ppg, -0.1, margin},   {&TripSettings::safety_margin_ppg, 5.5, margin},
        {&TripSettings::schedule_step_ft, 9.0, step},       {&TripSettings::schedule_step_ft, 10001.0, step},
        {&TripSettings::schedule_step_ft, -inf, step},
    };
    for (const Case& c : refused) {
        TripSettings settings;
        settings.*c.setting = c.value;
        EXPECT_THROW_MESSAGE(circulation::check_trip_settings(settings), core::ValidationError, c.sentence) << c.value;
        EXPECT_THROW_MESSAGE(circulation::trip(small_well(), 10.0, settings), core::ValidationError, c.sentence);
        EXPECT_THROW_MESSAGE(circulation::trip_schedule(small_well(), 10.0, settings), core::ValidationError,
                             c.sentence);
    }
    const Case kept[] = {
        {&TripSettings::speed_ftmin, 1.0, ""},          {&TripSettings::speed_ftmin, 1000.0, ""},
        {&TripSettings::clinging_constant, 0.0, ""},    {&TripSettings::clinging_constant, 1.0, ""},
        {&TripSettings::peak_factor, 1.0, ""},          {&TripSettings::peak_factor, 3.0, ""},
        {&TripSettings::stand_length_ft, 1.0, ""},      {&TripSettings::stand_length_ft, 200.0, ""},
        {&TripSettings::safety_margin_ppg, 5.0, ""},    {&TripSettings::schedule_step_ft, 10.0, ""},
        {&TripSettings::schedule_step_ft, 10000.0, ""},
    };
    for (const Case& c : kept) {
        TripSettings settings;
        settings.*c.setting = c.value;
        EXPECT_NO_THROW(circulation::check_trip_settings(settings)) << c.value;
    }
}

// The well is checked before the settings, with the model's own sentences.
TEST(TripSpeeds, TheWellIsCheckedFirst) {
    CirculatingSystem system = small_well();
    system.hole[0].bottom_md_ft = 4500.0;
    TripSettings settings;
    settings.speed_ftmin = 0.0;
    EXPECT_THROW_MESSAGE(circulation::trip(system, 10.0, settings), core::ValidationError,
                         "Hole section 1 (Open hole): bottom MD must reach the bit at 5000 ft MD.");
    EXPECT_THROW_MESSAGE(circulation::trip(small_well(), 0.0, settings), core::ValidationError,
                         "Mud weight must be a positive number of ppg.");
}

TEST(TripSpeeds, AScheduleOfTooManyDepthsIsRefused) {
    TripSettings settings;
    settings.schedule_step_ft = 10.0;
    for (const double length : {49000.0, 49001.0}) {
        CirculatingSystem system = small_well();
        system.string[0].length_ft = length;
        system.hole[0].bottom_md_ft = length + 1000.0;
        if (length == 49000.0) {
            EXPECT_EQ(circulation::trip_schedule(system, 10.0, settings).size(), 5000u);
        } else {
            EXPECT_THROW_MESSAGE(circulation::trip_schedule(system, 10.0, settings), core::ValidationError,
                                 "A schedule step of 10 ft gives more than 5,000 bit depths on this 50001 ft "
                                 "string: enter a larger step.");
        }
    }
}

}  // namespace
