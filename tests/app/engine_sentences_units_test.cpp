// The windows' and the command line's runs of the model pass their unit set on, so that its
// refusals name their figures in the set: 10,000 ft = 3,048.0 m, 7,000 ft = 2,133.6 m,
// −4,000 ft = −1,219.2 m, 10 ft = 3.0 m; 31 ppg lies beyond 30 ppg = 3.594 SG.
#include <gtest/gtest.h>

#include <vector>

#include "app/calculation.h"
#include "app/circulation_run.h"
#include "app/trip_speeds_lab.h"
#include "app/well_path_lab.h"
#include "app/well_path_run.h"
#include "circulation/circulation.h"
#include "tests/support/expect_throw_message.h"

namespace {

using circulation::CirculatingSystem;
using core::UnitSet;

// Returns a new copy each time, so a test may change its form without touching another's.
app::FormInputs default_form() { return app::read_form_texts(app::FormTexts{}); }

TEST(EngineSentencesInUnits, TheWellPathRunsNameTheirFiguresInTheSet) {
    CirculatingSystem system = circulation::example_system();
    // Stations are MD, inclination and azimuth. The hole goes straight down to 2,000 ft, turns
    // through a half circle that ends at the same TVD of 2,000 ft, then heads straight up: from
    // 4,000 ft to the bit at 10,000 ft MD it climbs 6,000 ft, so the bit ends at 2,000 - 6,000 =
    // -4,000 ft TVD.
    system.survey = {{0.0, 0.0, 0.0}, {2000.0, 0.0, 0.0}, {4000.0, 180.0, 0.0}};
    const char* above = "The survey puts the bit at -1,219.2 m TVD; the bit must lie below the surface.";
    EXPECT_THROW_MESSAGE(app::run_well_path(default_form(), system, UnitSet::metric), core::ValidationError, above);
    // Metric and SI both show depths in m, so one sentence serves both, and both ways into the
    // well path run must pass their set on.
    EXPECT_THROW_MESSAGE(app::calculate_well_path(default_form(), system, UnitSet::si), core::ValidationError, above);
    EXPECT_THROW_MESSAGE(app::calculate_well_path(default_form(), system), core::ValidationError,
                         "The survey puts the bit at -4000 ft TVD; the bit must lie below the surface.");
}

TEST(EngineSentencesInUnits, TheCirculationRunNamesItsFiguresInTheSet) {
    CirculatingSystem system = circulation::example_system();
    // Section 1 ends at 7,000 ft, so a second section ending at 6,000 ft would lie above it.
    system.hole[1].bottom_md_ft = 6000.0;
    const std::vector<double> flows{500.0};
    EXPECT_THROW_MESSAGE(app::run_circulation(default_form(), system, flows, UnitSet::metric), core::ValidationError,
                         "Hole section 2 (Open hole): bottom MD must be deeper than hole section 1's, 2,133.6 m.");
    app::FormInputs heavy = default_form();
    // Set on the number already read, so the run itself has to refuse it, not the reading of the
    // form. The unchanged example system below keeps the hole's refusal from coming first.
    heavy.inputs.mud_weight_ppg = 31.0;
    EXPECT_THROW_MESSAGE(app::run_circulation(heavy, circulation::example_system(), flows, UnitSet::metric),
                         core::ValidationError,
                         "Mud weight must be from 0.012 to 3.594 SG for the circulating-system model.");
}

TEST(EngineSentencesInUnits, TheTripNamesItsScheduleInTheSet) {
    CirculatingSystem deep = circulation::example_system();
    // The rest of the string adds 900 ft, which makes 60,000 ft. The hole is deepened to match, or
    // the run would be refused for not reaching the bit. At 10 ft a step that is about 6,000 bit
    // depths, over the 5,000 allowed.
    deep.string[0].length_ft = 59100.0;
    deep.hole[1].bottom_md_ft = 60000.0;
    circulation::TripSettings fine;
    fine.schedule_step_ft = 10.0;
    EXPECT_THROW_MESSAGE(app::calculate_trip(default_form(), deep, fine, UnitSet::metric), core::ValidationError,
                         "A schedule step of 3.0 m gives more than 5,000 bit depths on this 18,288.0 m string: "
                         "enter a larger step.");
    CirculatingSystem short_hole = circulation::example_system();
    // The bit is at 10,000 ft, so the hole ends 1,000 ft short of it. The trip settings are left
    // at their defaults, so the hole is the only thing to refuse.
    short_hole.hole[1].bottom_md_ft = 9000.0;
    EXPECT_THROW_MESSAGE(app::calculate_trip(default_form(), short_hole, {}, UnitSet::si), core::ValidationError,
                         "Hole section 2 (Open hole): bottom MD must reach the bit at 3,048.0 m MD.");
}

// The main form's calculation with losses from the circulating system refuses a well as the
// circulating-system window does, in the set the form shows.
TEST(EngineSentencesInUnits, TheMainFormsModelLossesNameTheirFiguresInTheSet) {
    CirculatingSystem system = circulation::example_system();
    system.hole[1].bottom_md_ft = 9000.0;
    EXPECT_THROW_MESSAGE(static_cast<void>(app::calculate(default_form(), system, UnitSet::metric)),
                         core::ValidationError,
                         "Hole section 2 (Open hole): bottom MD must reach the bit at 3,048.0 m MD.");
    // Without a set the same refusal speaks in feet, and writes 10000 with no thousands separator.
    EXPECT_THROW_MESSAGE(static_cast<void>(app::calculate(default_form(), system)), core::ValidationError,
                         "Hole section 2 (Open hole): bottom MD must reach the bit at 10000 ft MD.");
}

}  // namespace
