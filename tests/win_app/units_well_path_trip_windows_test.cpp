// The well-path and trip-speeds windows in a unit set: opened in metric, their labels, hints
// and boxes in it; what is pasted or typed in it calculated and saved as oilfield figures; and a
// change of set with the window open drawing its panes and charts again from the stored
// calculation, without calculating anew.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/survey_text.h"
#include "app/trip_run.h"
#include "app/trip_speeds_lab.h"
#include "app/well_path_lab.h"
#include "app_fixture.h"
#include "win_app/trip_speeds_commands.h"
#include "win_app/trip_speeds_window.h"
#include "win_app/well_path_commands.h"
#include "win_app/well_path_window.h"

namespace {

using core::UnitSet;

// Fixture for tests that open a window directly through its create function and then read it back.
// Its helpers look the window up by its description on every call, so a test keeps no handle of
// its own.
class UnitsWindows : public app_test::OwnedWindowTest {
protected:
    // A test opens just one of the two windows, so each is looked up and destroyed only if
    // present, before the base fixture takes down its own part.
    void TearDown() override {
        for (const win_app::WindowDescription* description :
             {&win_app::WELL_PATH_WINDOW, &win_app::TRIP_SPEEDS_WINDOW}) {
            if (const win_app::OwnedWindow* window = win_app::find_owned_window(*description)) {
                DestroyWindow(window->window);
            }
        }
        OwnedWindowTest::TearDown();
    }
    // The window must be open: the lookup's result is dereferenced unchecked, which is why the
    // tests assert the create call first.
    static win_app::OwnedWindow& window(const win_app::WindowDescription& description) {
        return *win_app::find_owned_window(description);
    }
    static void press_in(const win_app::WindowDescription& description, int command) {
        // SendMessageW returns only after the window has handled the command, so the panes and
        // message boxes can be read on the next line.
        SendMessageW(window(description).window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    }
    // The caption of the window's label or hint whose oilfield caption this is.
    static std::string caption(const win_app::WindowDescription& description, std::string_view oilfield) {
        // The stored caption keeps the oilfield wording while the handle's text follows the unit
        // set, so one search key finds the same label in every set.
        for (const auto& [handle, control] : window(description).unit_captions) {
            if (control->caption == oilfield) return win_app::window_text(handle);
        }
        // A plain text instead of a failed lookup: the caller's comparison fails and prints it.
        return "no such caption";
    }
    static void set_units(UnitSet units) { win_app::app().document.set_units(units); }
};

// MD 0, 914.4 m (3,000 ft), 1,828.8 m (6,000 ft) and 3,048 m (10,000 ft); 1.2 SG = 10.0145 ppg.
const std::string METRIC_SURVEY = "MD (m)\tInc\tAzi\r\n0\t0\t0\r\n914.4\t0\t0\r\n1828.8\t30\t45\r\n3048\t30\t45";
// Depths of 1,000 and 9,000 ft (304.8 / 0.3048 = 1,000); 1.03 SG is about 8.6 ppg.
const std::string METRIC_PORE = "304.8\t1.03\r\n2743.2\t1.13";
const std::string METRIC_FRACTURE = "2133.6\t1.64\r\n2743.2\t1.69";

TEST_F(UnitsWindows, TheWellPathWindowInMetricReadsShowsAndSavesTheSurvey) {
    // Set before the window is created, so this checks the captions it opens with, not a later
    // change.
    set_units(UnitSet::metric);
    ASSERT_NE(win_app::create_well_path_window(false), nullptr);
    using win_app::WELL_PATH_WINDOW;
    EXPECT_EQ(caption(WELL_PATH_WINDOW, "MD (ft) \u00B7 inclination (\u00B0) \u00B7 azimuth (\u00B0)"),
              "MD (m) \u00B7 inclination (\u00B0) \u00B7 azimuth (\u00B0)");
    EXPECT_EQ(caption(WELL_PATH_WINDOW, "TVD (ft) \u00B7 EMW (ppg)"), "TVD (m) \u00B7 EMW (SG)");

    win_app::OwnedWindow& well_path = window(WELL_PATH_WINDOW);
    well_path.set_text(win_app::SURVEY_BOX_ID, METRIC_SURVEY);
    well_path.set_text(win_app::PORE_PRESSURE_BOX_ID, METRIC_PORE);
    well_path.set_text(win_app::FRACTURE_GRADIENT_BOX_ID, METRIC_FRACTURE);
    press_in(WELL_PATH_WINDOW, win_app::CALCULATE_WELL_PATH_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;

    // The project holds the oilfield figures: 3,000 ft exactly, and 1.2 SG's 10.0145 ppg.
    const circulation::CirculatingSystem& system = *win_app::app().document.project().circulating_system;
    ASSERT_EQ(system.survey.size(), 4u);
    // Compared without a tolerance: 914.4 / 0.3048 must come out as 3,000 with no rounding
    // residue.
    EXPECT_EQ(system.survey[1].md_ft, 3000.0);
    EXPECT_EQ(system.survey[3].md_ft, 10000.0);
    EXPECT_EQ(system.pressure_window.pore[0].tvd_ft, 1000.0);
    // The way back: the stored ppg figures, written in SG again, must give the pasted text
    // character for character.
    EXPECT_EQ(app::window_points_text(system.pressure_window.pore, UnitSet::metric), METRIC_PORE);
    const std::string stations = well_path.text(win_app::STATIONS_PANE_ID);
    // Vertical to 3,000 ft, then an arc to 30° over 3,000 ft gives 2,864.8 ft of TVD, and 4,000 ft
    // at 30° gives 3,464.1 ft: 9,328.9 ft in all, or 2,843.4 m.
    EXPECT_NE(stations.find("Bit at 3,048.0 m MD, 2,843.4 m TVD"), std::string::npos) << stations;
    ASSERT_TRUE(win_app::app().well_path_shown);
    EXPECT_EQ(stations, app::stations_pane_text(win_app::app().well_path_shown->calculation, UnitSet::metric));

    // A new flow on the main form is not calculated until "Calculate": the change of set draws
    // what was calculated, in SI.
    type(win_app::FLOW_ID, "650");
    set_units(UnitSet::si);
    EXPECT_EQ(caption(WELL_PATH_WINDOW, "TVD (ft) \u00B7 EMW (ppg)"), "TVD (m) \u00B7 EMW (kg/m\u00B3)");
    // Only the EMW column changes, 1.03 SG to 1030 kg/m³; both sets measure depth in metres, so
    // the survey below keeps its text as well.
    EXPECT_EQ(well_path.text(win_app::PORE_PRESSURE_BOX_ID), "304.8\t1030\r\n2743.2\t1130");
    EXPECT_EQ(well_path.text(win_app::SURVEY_BOX_ID), METRIC_SURVEY);
    const std::string profile = well_path.text(win_app::PROFILE_PANE_ID);
    // 1.893 m³/min is 500 gal/min, the flow of the calculation, so the 650 typed since has not
    // reached the pane.
    EXPECT_TRUE(profile.starts_with("PRESSURE PROFILE · 1.893 m\u00B3/min · 1,198 kg/m\u00B3 · ")) << profile;
    set_units(UnitSet::oilfield);
    EXPECT_EQ(well_path.text(win_app::SURVEY_BOX_ID),
              "MD (m)\tInc\tAzi\r\n0\t0\t0\r\n3000\t0\t0\r\n6000\t30\t45\r\n10000\t30\t45");
    EXPECT_EQ(well_path.text(win_app::STATIONS_PANE_ID),
              app::stations_pane_text(win_app::app().well_path_shown->calculation));
    EXPECT_NE(win_app::find_owned_window(WELL_PATH_WINDOW)->previews.at(win_app::WELL_PATH_PREVIEW_ID), nullptr);
}

TEST_F(UnitsWindows, AWellPathRowThatDoesNotReadIsRefusedInTheSetsWords) {
    set_units(UnitSet::metric);
    ASSERT_NE(win_app::create_well_path_window(false), nullptr);
    win_app::OwnedWindow& well_path = window(win_app::WELL_PATH_WINDOW);
    // The second row lacks its azimuth, so the survey as a whole cannot be read.
    well_path.set_text(win_app::SURVEY_BOX_ID, "0\t0\t0\r\n914.4\t0");
    set_units(UnitSet::si);
    EXPECT_EQ(well_path.text(win_app::SURVEY_BOX_ID), "0\t0\t0\r\n914.4\t0");  // kept as typed
    press_in(win_app::WELL_PATH_WINDOW, win_app::CALCULATE_WELL_PATH_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              "Row 2 of the survey has 2 figures; a survey row has 3: MD (m), inclination (°) and azimuth (°), "
              "separated by tabs, commas, semicolons or spaces.");
    // A refused survey leaves no calculation stored for a later change of set to draw.
    EXPECT_FALSE(win_app::app().well_path_shown);
}

TEST_F(UnitsWindows, TheTripSpeedsWindowInMetricTypesReadsAndRedraws) {
    set_units(UnitSet::metric);
    ASSERT_NE(win_app::create_trip_speeds_window(false), nullptr);
    using win_app::TRIP_SPEEDS_WINDOW;
    win_app::OwnedWindow& trip = window(TRIP_SPEEDS_WINDOW);
    EXPECT_EQ(caption(TRIP_SPEEDS_WINDOW, "Trip speed (ft/min)"), "Trip speed (m/min)");
    EXPECT_EQ(caption(TRIP_SPEEDS_WINDOW, "Stand length (ft)"), "Stand length (m)");
    EXPECT_EQ(caption(TRIP_SPEEDS_WINDOW, "Safety margin (ppg)"), "Safety margin (SG)");
    EXPECT_EQ(caption(TRIP_SPEEDS_WINDOW, "Schedule step (ft)"), "Schedule step (m)");
    // 90 ft/min, 93 ft and 500 ft in metres, exactly.
    EXPECT_EQ(trip.text(win_app::trip_box_id(0)), "27.432");
    EXPECT_EQ(trip.text(win_app::trip_box_id(3)), "28.3464");
    EXPECT_EQ(trip.text(win_app::trip_box_id(5)), "152.4");
    // The clinging constant has no unit, so it reads the same in every set.
    EXPECT_EQ(trip.text(win_app::trip_box_id(1)), "0.45");

    // 400 m/min is about 1,312 ft/min, above the limit of 1,000 ft/min that the sentence gives as
    // 304.8 m/min.
    trip.set_text(win_app::trip_box_id(0), "400");
    press_in(TRIP_SPEEDS_WINDOW, win_app::CALCULATE_TRIP_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Trip speed must be from 0.3048 to 304.8 m/min.");
    // Without this the refusal's box would still be listed and fail the check for no boxes below.
    win32::clear_message_boxes();

    trip.set_text(win_app::trip_box_id(0), "30");
    trip.set_text(win_app::trip_box_id(5), "762");
    press_in(TRIP_SPEEDS_WINDOW, win_app::CALCULATE_TRIP_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    // The settings are the oilfield ones: 30 m/min = 98.425 ft/min, 762 m = 2,500 ft.
    const circulation::TripSettings& settings = *win_app::app().document.project().circulating_system->trip;
    EXPECT_NEAR(settings.speed_ftmin, 98.4252, 5e-5);
    EXPECT_EQ(settings.schedule_step_ft, 2500.0);
    ASSERT_TRUE(win_app::app().trip_shown);
    // A reference to the stored calculation, not a copy, so the pane comparisons after each change
    // of set are made against whatever is stored then.
    const app::TripCalculation& shown = win_app::app().trip_shown->calculation;
    EXPECT_EQ(trip.text(win_app::TRIP_RESULT_ID), app::trip_pane_text(shown, UnitSet::metric));
    EXPECT_NE(trip.text(win_app::TRIP_RESULT_ID).find("TRIP SCHEDULE · BIT DEPTHS EVERY 762.0 M"), std::string::npos);

    // A new mud weight is not calculated until "Calculate": the change of set draws what was.
    type(win_app::MUD_WEIGHT_ID, "12");
    set_units(UnitSet::oilfield);
    EXPECT_EQ(caption(TRIP_SPEEDS_WINDOW, "Trip speed (ft/min)"), "Trip speed (ft/min)");
    EXPECT_EQ(trip.text(win_app::trip_box_id(5)), "2500");
    EXPECT_EQ(trip.text(win_app::TRIP_RESULT_ID), app::trip_pane_text(shown));
    // The fixed figure is what shows that nothing was calculated anew: with the typed 12 the pane
    // and the stored calculation could still agree with each other, but not on 10 ppg.
    EXPECT_NE(trip.text(win_app::TRIP_RESULT_ID).find(" · 10 ppg · "), std::string::npos);
    set_units(UnitSet::si);
    // 30 m/min has gone through 98.4252 ft/min and back, and the box must show the round figure
    // again.
    EXPECT_EQ(trip.text(win_app::trip_box_id(0)), "30");
    EXPECT_EQ(trip.text(win_app::TRIP_RESULT_ID), app::trip_pane_text(shown, UnitSet::si));
    EXPECT_NE(trip.previews.at(win_app::TRIP_PREVIEW_ID), nullptr);
}

}  // namespace
