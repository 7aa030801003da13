// Every check of the survey and the pressure window refused with its one sentence, by every
// evaluation of the model.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "circulation/pressure_profile.h"
#include "tests/support/expect_throw_message.h"

namespace {

using circulation::CirculatingSystem;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// The example well deviated below 5,000 ft, with a pore and a fracture line.
CirculatingSystem deviated_well() {
    CirculatingSystem system = circulation::example_system();
    system.survey = {{0.0, 0.0, 0.0}, {5000.0, 0.0, 0.0}, {6500.0, 30.0, 90.0}, {10000.0, 30.0, 90.0}};
    system.pressure_window.pore = {{0.0, 8.6}, {9000.0, 9.4}};
    system.pressure_window.fracture = {{0.0, 11.0}, {9000.0, 12.9}};
    return system;
}

struct Refusal {
    const char* what;
    std::function<void(CirculatingSystem&)> change;
    std::string sentence;
};

const std::vector<Refusal>& refusals() {
    static const std::vector<Refusal> cases{
        {"a survey and a TVD", [](auto& s) { s.tvd_ft = 9000.0; },
         "The well has both a survey and a TVD of the bit; give one of them: the survey sets the TVD of every depth, "
         "the bit's too."},
        // The stations' MDs.
        {"an MD equal to the one above", [](auto& s) { s.survey[2].md_ft = 5000.0; },
         "Survey station 3: MD must be deeper than station 2's, 5000 ft."},
        {"an MD above the one before", [](auto& s) { s.survey[3].md_ft = 6000.5; },
         "Survey station 4: MD must be deeper than station 3's, 6500 ft."},
        {"a negative MD", [](auto& s) { s.survey[0].md_ft = -1.0; },
         "Survey station 1: MD must be a number of feet, 0 or more."},
        {"an MD not a number", [](auto& s) { s.survey[1].md_ft = NaN; },
         "Survey station 2: MD must be a number of feet, 0 or more."},
        {"an infinite MD", [](auto& s) { s.survey[3].md_ft = INF; },
         "Survey station 4: MD must be a number of feet, 0 or more."},
        // The angles.
        {"a negative inclination", [](auto& s) { s.survey[2].inclination_deg = -0.5; },
         "Survey station 3: inclination must be a number of degrees from 0 to 180."},
        {"an inclination above 180", [](auto& s) { s.survey[2].inclination_deg = 180.5; },
         "Survey station 3: inclination must be a number of degrees from 0 to 180."},
        {"an inclination not a number", [](auto& s) { s.survey[3].inclination_deg = NaN; },
         "Survey station 4: inclination must be a number of degrees from 0 to 180."},
        {"a negative azimuth", [](auto& s) { s.survey[2].azimuth_deg = -90.0; },
         "Survey station 3: azimuth must be a number of degrees from 0 to 360."},
        {"an azimuth above 360", [](auto& s) { s.survey[2].azimuth_deg = 360.01; },
         "Survey station 3: azimuth must be a number of degrees from 0 to 360."},
        {"an infinite azimuth", [](auto& s) { s.survey[1].azimuth_deg = INF; },
         "Survey station 2: azimuth must be a number of degrees from 0 to 360."},
        // Where the survey puts the bit.
        {"a bit back at the surface",
         [](auto& s) {
             s.survey = {{0.0, 0.0, 0.0}, {3000.0, 0.0, 0.0}, {7000.0, 180.0, 0.0}};
         },
         "The survey puts the bit at 0 ft TVD; the bit must lie below the surface."},
        {"a bit above the surface",
         [](auto& s) {
             s.survey = {{0.0, 0.0, 0.0}, {2000.0, 0.0, 0.0}, {4000.0, 180.0, 0.0}};
         },
         "The survey puts the bit at -4000 ft TVD; the bit must lie below the surface."},
        {"a dog-leg too sharp to calculate",
         [](auto& s) {
             s.survey[1] = {1e-310, 30.0, 90.0};
         },
         "The inputs give results too large to calculate; check each entry for a misplaced exponent."},
        // The pressure window.
        {"a pore TVD equal to the one before",
         [](auto& s) {
             s.pressure_window.pore.push_back({9000.0, 9.5});
         },
         "Pore pressure point 3: TVD must be deeper than point 2's, 9000 ft."},
        {"a fracture TVD above the one before",
         [](auto& s) {
             s.pressure_window.fracture = {{0.0, 11.0}, {5000.0, 12.0}, {4999.0, 12.1}};
         },
         "Fracture gradient point 3: TVD must be deeper than point 2's, 5000 ft."},
        {"a negative TVD", [](auto& s) { s.pressure_window.fracture[0].tvd_ft = -10.0; },
         "Fracture gradient point 1: TVD must be a number of feet, 0 or more."},
        {"a TVD not a number", [](auto& s) { s.pressure_window.pore[1].tvd_ft = NaN; },
         "Pore pressure point 2: TVD must be a number of feet, 0 or more."},
        {"an EMW of 0", [](auto& s) { s.pressure_window.pore[0].emw_ppg = 0.0; },
         "Pore pressure point 1: EMW must be a positive number of ppg."},
        {"a negative EMW", [](auto& s) { s.pressure_window.fracture[1].emw_ppg = -12.9; },
         "Fracture gradient point 2: EMW must be a positive number of ppg."},
        {"an infinite EMW", [](auto& s) { s.pressure_window.fracture[1].emw_ppg = INF; },
         "Fracture gradient point 2: EMW must be a positive number of ppg."},
    };
    return cases;
}

TEST(PathChecks, EachFaultRefusedWithOneSentenceByEveryEvaluation) {
    const std::vector<double> flows{400.0, 500.0};
    for (const Refusal& refusal : refusals()) {
        CirculatingSystem system = deviated_well();
        refusal.change(system);
        EXPECT_THROW_MESSAGE(circulation::evaluate(system, 10.0, 500.0), core::ValidationError, refusal.sentence)
            << refusal.what;
        EXPECT_THROW_MESSAGE(circulation::evaluate_flows(system, 10.0, flows), core::ValidationError, refusal.sentence)
            << refusal.what;
        EXPECT_THROW_MESSAGE(circulation::evaluate_all(system, 10.0, flows), core::ValidationError, refusal.sentence)
            << refusal.what;
        EXPECT_THROW_MESSAGE(circulation::pressure_profile(system, 10.0, 500.0), core::ValidationError,
                             refusal.sentence)
            << refusal.what;
        EXPECT_THROW_MESSAGE(circulation::pressure_profiles(system, 10.0, flows), core::ValidationError,
                             refusal.sentence)
            << refusal.what;
    }
}

TEST(PathChecks, TheWellPathAloneRefusesItsOwnFaults) {
    for (const Refusal& refusal : refusals()) {
        CirculatingSystem system = deviated_well();
        refusal.change(system);
        if (refusal.sentence.starts_with("Pore") || refusal.sentence.starts_with("Fracture")) {
            EXPECT_THROW_MESSAGE(circulation::check_pressure_window(system.pressure_window), core::ValidationError,
                                 refusal.sentence)
                << refusal.what;
        } else {
            EXPECT_THROW_MESSAGE(circulation::well_path(system), core::ValidationError, refusal.sentence)
                << refusal.what;
            EXPECT_THROW_MESSAGE(circulation::bit_tvd_ft(system), core::ValidationError, refusal.sentence)
                << refusal.what;
        }
    }
}

TEST(PathChecks, WhatTheChecksAllow) {
    // One station below the surface; the first at 0 inclined; 180° and 360° themselves; the
    // window's points at TVD 0 and below the well; a window with one list only.
    const std::vector<std::function<void(CirculatingSystem&)>> allowed{
        [](auto& s) {
            s.survey = {{4000.0, 10.0, 200.0}};
        },
        [](auto& s) {
            s.survey = {{0.0, 5.0, 360.0}, {9000.0, 5.0, 360.0}};
        },
        [](auto& s) {
            s.survey.push_back({12000.0, 180.0, 0.0});
        },
        [](auto& s) {
            s.pressure_window.pore = {{0.0, 8.5}, {30000.0, 14.0}};
        },
        [](auto& s) { s.pressure_window.pore.clear(); },
        [](auto& s) { s.pressure_window = {}; },
    };
    for (std::size_t i = 0; i < allowed.size(); ++i) {
        CirculatingSystem system = deviated_well();
        allowed[i](system);
        EXPECT_NO_THROW(static_cast<void>(circulation::pressure_profile(system, 10.0, 500.0))) << i;
        EXPECT_NO_THROW(static_cast<void>(circulation::evaluate(system, 10.0, 500.0))) << i;
    }
}

}  // namespace
