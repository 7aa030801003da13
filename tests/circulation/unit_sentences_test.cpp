// The model's refusals in the set the caller works in: figures converted with the set's
// decimals and symbol, bounds as core::bound_text names them, "a positive number (m)" for
// "a positive number of feet". The oilfield sentences are those of the other tests here.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "circulation/pressure_profile.h"
#include "circulation/tripping.h"
#include "core/units.h"
#include "tests/support/expect_throw_message.h"

namespace {

using circulation::CirculatingSystem;
using circulation::TripSettings;
using core::UnitSet;

// One refused system: `change` spoils a fresh example system in place, `units` is the set handed
// to the evaluation, and `sentence` is the whole message expected back. `what` is only a label,
// streamed when an expectation fails so that the table row can be found.
struct Refusal {
    const char* what;
    UnitSet units;
    std::function<void(CirculatingSystem&)> change;
    std::string sentence;
};

// The example well (bit at 10,000 ft MD, casing to 7,000 ft) with a mud weight of 10 ppg and a
// flow of 500 gpm, changed by each case. Figures by hand: 10,000 ft × 0.3048 = 3,048.0 m;
// 7,000 ft = 2,133.6 m; 5,000 ft = 1,524.0 m; −4,000 ft = −1,219.2 m; 3,000 ft = 914.4 m;
// 6.5 in × 25.4 = 165.1 mm; 0.1 in = 2.54 mm, 60 in = 1,524 mm; 0.01 ft = 0.003048 m,
// 60,000 ft = 18,288 m.
const std::vector<Refusal>& system_refusals() {
    // Built once, on the first call, so the returned reference stays valid for the whole run. Each
    // row breaks one rule and leaves the rest of the example as it was; a row that broke two would
    // make its sentence depend on the order of the model's checks.
    static const std::vector<Refusal> cases{
        {"the hole short of the bit", UnitSet::metric, [](auto& s) { s.hole[1].bottom_md_ft = 9000.0; },
         "Hole section 2 (Open hole): bottom MD must reach the bit at 3,048.0 m MD."},
        {"the hole short of the bit in SI", UnitSet::si, [](auto& s) { s.hole[1].bottom_md_ft = 9000.0; },
         "Hole section 2 (Open hole): bottom MD must reach the bit at 3,048.0 m MD."},
        {"a hole section above the one before", UnitSet::metric, [](auto& s) { s.hole[1].bottom_md_ft = 6000.0; },
         "Hole section 2 (Open hole): bottom MD must be deeper than hole section 1's, 2,133.6 m."},
        {"the TVD below the MD", UnitSet::metric, [](auto& s) { s.tvd_ft = 10001.0; },
         "TVD of the bit must not exceed its MD, 3,048.0 m."},
        {"a TVD of 0", UnitSet::metric, [](auto& s) { s.tvd_ft = 0.0; },
         "TVD of the bit must be a positive number (m)."},
        {"a hole narrower than the collars", UnitSet::metric, [](auto& s) { s.hole[1].id_in = 6.0; },
         "Hole section 2 (Open hole): ID must be above the OD of string section 3 (Drill collars) inside it, "
         "165.1 mm."},
        {"a surface length of 0", UnitSet::metric, [](auto& s) { s.surface.length_ft = 0.0; },
         "Surface equipment length must be a positive number (m)."},
        {"a surface length beyond the deepest well", UnitSet::metric, [](auto& s) { s.surface.length_ft = 60000.5; },
         "Surface equipment length must be from 0.003048 to 18,288 m."},
        {"a pipe ID of 0", UnitSet::si, [](auto& s) { s.string[0].id_in = 0.0; },
         "String section 1 (Drill pipe): ID must be a positive number (mm)."},
        {"a hole ID beyond the widest", UnitSet::si, [](auto& s) { s.hole[0].id_in = 61.0; },
         "Hole section 1 (Casing): ID must be from 2.54 to 1,524 mm."},
        {"a maximum ECD of 0", UnitSet::metric, [](auto& s) { s.max_ecd_ppg = 0.0; },
         "Maximum ECD must be a positive number (SG)."},
        {"a station above the one before", UnitSet::metric,
         [](auto& s) {
             // Station 3 at 4,000 ft lies above station 2 at 5,000 ft. The sentence gives the
             // depth to be passed, station 2's, and not the one entered.
             s.survey = {{0.0, 0.0, 0.0}, {5000.0, 0.0, 0.0}, {4000.0, 30.0, 90.0}};
         },
         "Survey station 3: MD must be deeper than station 2's, 1,524.0 m."},
        {"a station above the surface", UnitSet::metric,
         [](auto& s) {
             // An MD of 0 is a valid first station, as the surveys of the neighbouring cases show,
             // hence "0 or more" here and not "a positive number".
             s.survey = {{-1.0, 0.0, 0.0}};
         },
         "Survey station 1: MD must be a number (m), 0 or more."},
        {"a bit above the surface", UnitSet::metric,
         [](auto& s) {
             // The stations are in order, so the fault shows only once the path is computed.
             // Turning from 0° to 180° between 2,000 and 4,000 ft is a half circle that ends at
             // the TVD it began, 2,000 ft; the remaining 6,000 ft to the bit run straight up, and
             // 2,000 − 6,000 = −4,000 ft.
             s.survey = {{0.0, 0.0, 0.0}, {2000.0, 0.0, 0.0}, {4000.0, 180.0, 0.0}};
         },
         "The survey puts the bit at -1,219.2 m TVD; the bit must lie below the surface."},
        {"a pore point above the one before", UnitSet::metric,
         [](auto& s) {
             // Points must go down in TVD; the rising EMWs, 8.6 to 9.4 ppg, are not what is
             // refused.
             s.pressure_window.pore = {{3000.0, 8.6}, {2000.0, 9.4}};
         },
         "Pore pressure point 2: TVD must be deeper than point 1's, 914.4 m."},
        {"a fracture point above the surface", UnitSet::si,
         [](auto& s) {
             s.pressure_window.fracture = {{-5.0, 11.0}};
         },
         "Fracture gradient point 1: TVD must be a number (m), 0 or more."},
        {"a pore EMW of 0", UnitSet::si,
         [](auto& s) {
             // A TVD of 0 is accepted for a point, so it is the EMW of 0 that is refused.
             s.pressure_window.pore = {{0.0, 0.0}};
         },
         "Pore pressure point 1: EMW must be a positive number (kg/m³)."},
    };
    return cases;
}

// Runs every row through five entry points, each of which must refuse the system with the same
// sentence. A new entry point that takes a system and a unit set belongs in this loop.
TEST(UnitSentences, TheSystemsFaultsInTheSetByEveryEvaluation) {
    const std::vector<double> flows{400.0, 500.0};
    for (const Refusal& refusal : system_refusals()) {
        // A new system for each row, because `change` alters it in place and a shared one would
        // carry the faults of earlier rows along.
        CirculatingSystem system = circulation::example_system();
        refusal.change(system);
        const UnitSet units = refusal.units;
        // 10 ppg and 500 gpm are within the model's ranges, as are both entries of `flows`, so the
        // refusal can only come from the system.
        EXPECT_THROW_MESSAGE(circulation::evaluate(system, 10.0, 500.0, units), core::ValidationError, refusal.sentence)
            << refusal.what;
        EXPECT_THROW_MESSAGE(circulation::evaluate_flows(system, 10.0, flows, units), core::ValidationError,
                             refusal.sentence)
            << refusal.what;
        EXPECT_THROW_MESSAGE(circulation::evaluate_all(system, 10.0, flows, units), core::ValidationError,
                             refusal.sentence)
            << refusal.what;
        EXPECT_THROW_MESSAGE(circulation::pressure_profiles(system, 10.0, flows, units), core::ValidationError,
                             refusal.sentence)
            << refusal.what;
        // A trip takes settings in place of flows; the defaults are left untouched so that the
        // system's fault is the one reported.
        EXPECT_THROW_MESSAGE(circulation::trip(system, 10.0, TripSettings{}, units), core::ValidationError,
                             refusal.sentence)
            << refusal.what;
    }
}

// The path and the window are checked without a mud weight or a flow, so callers that need only
// these get the same sentences.
TEST(UnitSentences, ThePathsFaultsInTheSetFromThePathAlone) {
    CirculatingSystem system = circulation::example_system();
    system.survey = {{0.0, 0.0, 0.0}, {2000.0, 0.0, 0.0}, {4000.0, 180.0, 0.0}};
    EXPECT_THROW_MESSAGE(circulation::well_path(system, UnitSet::si), core::ValidationError,
                         "The survey puts the bit at -1,219.2 m TVD; the bit must lie below the surface.");
    EXPECT_THROW_MESSAGE(circulation::bit_tvd_ft(system, UnitSet::metric), core::ValidationError,
                         "The survey puts the bit at -1,219.2 m TVD; the bit must lie below the surface.");
    // Two stations at the same MD: depths must strictly increase, so an equal one is refused like
    // a shallower one. The constructor itself throws, with no system involved.
    const std::vector<circulation::SurveyStation> survey{{3000.0, 0.0, 0.0}, {3000.0, 0.0, 0.0}};
    EXPECT_THROW_MESSAGE(circulation::WellPath(survey, UnitSet::metric), core::ValidationError,
                         "Survey station 2: MD must be deeper than station 1's, 914.4 m.");
    circulation::PressureWindow window;
    // The first point at 0 ft is allowed; the second repeats it. The depth to pass is then written
    // "0.0 m", with the metre's one decimal kept.
    window.fracture = {{0.0, 11.0}, {0.0, 12.0}};
    EXPECT_THROW_MESSAGE(circulation::check_pressure_window(window, UnitSet::metric), core::ValidationError,
                         "Fracture gradient point 2: TVD must be deeper than point 1's, 0.0 m.");
}

// The mud weight's 0.1 to 30 ppg is 0.0119826427 to 3.59479281 SG, named inwards at three
// decimals, 0.012 to 3.594 SG, and 11.98 to 3,594.79 kg/m³ named 12 to 3,594; the flow's 0.1 to
// 10,000 gpm is 0.3785 to 37,854.1 L/min, named 1 to 37,854.
TEST(UnitSentences, TheMudWeightAndTheFlowInTheSet) {
    const CirculatingSystem system = circulation::example_system();
    // Rounding to the nearest would name 3.595 SG, which lies above the limit of 3.59479 and would
    // itself be refused if entered.
    EXPECT_THROW_MESSAGE(circulation::evaluate(system, 31.0, 500.0, UnitSet::metric), core::ValidationError,
                         "Mud weight must be from 0.012 to 3.594 SG for the circulating-system model.");
    EXPECT_THROW_MESSAGE(circulation::evaluate(system, 31.0, 500.0, UnitSet::si), core::ValidationError,
                         "Mud weight must be from 12 to 3,594 kg/m³ for the circulating-system model.");
    // Zero gets the sentence about a positive number, without the range that 31 ppg gets.
    EXPECT_THROW_MESSAGE(circulation::evaluate(system, 0.0, 500.0, UnitSet::metric), core::ValidationError,
                         "Mud weight must be a positive number (SG).");
    // Flow in L/min is named without decimals, so the lower bound of 0.3785 goes up to 1 and the
    // upper one of 37,854.1 down to 37,854.
    EXPECT_THROW_MESSAGE(circulation::evaluate(system, 10.0, 10001.0, UnitSet::metric), core::ValidationError,
                         "Flow must be from 1 to 37,854 L/min for the circulating-system model.");
    EXPECT_THROW_MESSAGE(circulation::pressure_profile(system, 10.0, 0.0, UnitSet::si), core::ValidationError,
                         "Flow must be a number (m³/min) above 0.");
}

// 1 to 1,000 ft/min is 0.3048 to 304.8 m/min; 0 to 5 ppg is 0 to 0.599132 SG, named 0.599;
// a step of 10 ft is 3.0 m at the metre's one decimal, and a 60,000 ft string 18,288.0 m.
TEST(UnitSentences, TheTripsSettingsAndScheduleInTheSet) {
    const CirculatingSystem system = circulation::example_system();
    // 0.5 ft/min is 0.1524 m/min, under the lower bound. It goes through `trip` to show that the
    // evaluation checks its settings too.
    TripSettings slow;
    slow.speed_ftmin = 0.5;
    EXPECT_THROW_MESSAGE(circulation::trip(system, 10.0, slow, UnitSet::metric), core::ValidationError,
                         "Trip speed must be from 0.3048 to 304.8 m/min.");
    TripSettings wide;
    // 6 ppg is about 0.719 SG, over the 0.599 named.
    wide.safety_margin_ppg = 6.0;
    EXPECT_THROW_MESSAGE(circulation::check_trip_settings(wide, UnitSet::metric), core::ValidationError,
                         "Safety margin must be from 0 to 0.599 SG.");
    TripSettings clinging;
    // The constant has no unit, so its bounds read the same in every set.
    clinging.clinging_constant = 2.0;
    EXPECT_THROW_MESSAGE(circulation::check_trip_settings(clinging, UnitSet::si), core::ValidationError,
                         "Clinging constant must be from 0 to 1.");

    // A copy, since `system` is const. The drill pipe's 59,100 ft and the 900 ft of string below
    // it make 60,000 ft.
    CirculatingSystem deep = system;
    deep.string[0].length_ft = 59100.0;
    // The open hole has to reach the new bit depth, or the system would be refused for a hole
    // short of the bit before the schedule mattered.
    deep.hole[1].bottom_md_ft = 60000.0;
    TripSettings fine;
    // 60,000 ft in steps of 10 ft is about 6,000 bit depths, over the 5,000 allowed; the unchanged
    // 10,000 ft string would give only about 1,000.
    fine.schedule_step_ft = 10.0;
    EXPECT_THROW_MESSAGE(circulation::trip_schedule(deep, 10.0, fine, UnitSet::metric), core::ValidationError,
                         "A schedule step of 3.0 m gives more than 5,000 bit depths on this 18,288.0 m string: "
                         "enter a larger step.");
}

}  // namespace
