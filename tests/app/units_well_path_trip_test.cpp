// The well path and the trip in the metric and SI sets: the paste grammar reading and writing
// MDs, TVDs and EMWs in the set and a paste box's rows in another set, line for line; the
// panes, the CSVs, the JSON and the sentences with the set's figures, checked by hand against
// the factors (ft = 0.3048 m, 1 ppg = 0.119826427 SG, 100 ft = 30.48 m).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/survey_text.h"
#include "app/text_table.h"
#include "app/trip_run.h"
#include "app/trip_speeds_lab.h"
#include "app/well_path_lab.h"
#include "app/well_path_run.h"
#include "circulation/circulation.h"
#include "core/core.h"
#include "reports/trip_report.h"
#include "reports/well_path_report.h"
#include "tests/support/expect_throw_message.h"
#include "tests/support/files.h"

namespace {

using circulation::SurveyStation;
using core::UnitSet;

// 0, 3,000 ft and 6,000 ft: vertical, then building to 30° at 45°.
const std::vector<SurveyStation> SURVEY{{0, 0, 0}, {3000, 0, 0}, {6000, 30, 45}, {10000, 30, 45}};

// Cuts a text at each CRLF so that the pane tests can check a line by its index; an added or
// dropped line in a pane therefore shifts every later index used below.
std::vector<std::string> lines_of(const std::string& text) { return test_support::split(text, "\r\n"); }

TEST(SurveyTextInUnits, ReadsAndWritesMdsTvdsAndEmwsInTheSet) {
    // The heading row must be passed over, tabs, spaces and semicolons must all separate figures,
    // and the CRLF at the end must not make a third, empty station.
    const std::vector<SurveyStation> metric =
        app::read_survey_text("MD (m)\tInc\tAzi\r\n0 0 0\r\n914.4;30;45\r\n", UnitSet::metric);
    ASSERT_EQ(metric.size(), 2u);
    // There is no tolerance on purpose: multiplying by a rounded 3.28084 would give 3000.000096,
    // so the reader has to use the exact factor to pass.
    EXPECT_EQ(metric[1].md_ft, 3000.0);  // 914.4 m / 0.3048, exactly
    EXPECT_EQ(metric[1].inclination_deg, 30.0);
    // Rows are joined by CRLF with none after the last, and figures carry no needless decimals:
    // 6,000 ft becomes 1828.8 and 10,000 ft becomes 3048.
    EXPECT_EQ(app::survey_text(SURVEY, UnitSet::metric), "0\t0\t0\r\n914.4\t0\t0\r\n1828.8\t30\t45\r\n3048\t30\t45");
    // A survey holds only depths and angles, and both sets give depths in metres, so their texts
    // must be identical; the two sets part only where densities or flows appear.
    EXPECT_EQ(app::survey_text(SURVEY, UnitSet::si), app::survey_text(SURVEY, UnitSet::metric));
    EXPECT_EQ(app::survey_text(SURVEY), "0\t0\t0\r\n3000\t0\t0\r\n6000\t30\t45\r\n10000\t30\t45");

    // 1.2 SG and 1200 kg/m³ are the same mud: 10.0145 ppg, and each set shows its own text again.
    const auto sg = app::read_window_points_text("304.8\t1.2", app::PressureList::pore, UnitSet::metric);
    const auto kg = app::read_window_points_text("304.8\t1200", app::PressureList::pore, UnitSet::si);
    ASSERT_EQ(sg.size(), 1u);
    // The two inputs must come to equal stored points, so converting from SG and from kg/m³ may
    // not leave different last digits in the ppg figure.
    EXPECT_EQ(sg, kg);
    EXPECT_EQ(sg[0].tvd_ft, 1000.0);
    EXPECT_NEAR(sg[0].emw_ppg, 10.0145, 5e-5);
    // The stored ppg figure is 10.01448…, so the writer must convert it back and drop the
    // floating-point tail to show 1.2 and not something like 1.1999999.
    EXPECT_EQ(app::window_points_text(sg, UnitSet::metric), "304.8\t1.2");
    EXPECT_EQ(app::window_points_text(sg, UnitSet::si), "304.8\t1200");
}

TEST(SurveyTextInUnits, SentencesNameTheSetsUnits) {
    // The same faulty text is read in each set, so only the unit names may differ between the
    // sentences. The row number counts the heading: the lone 5 stands on the third line and is
    // reported as row 3.
    const struct {
        UnitSet units;
        std::string sentence;
    } cases[] = {
        {UnitSet::oilfield,
         "Row 3 of the pore pressure has 1 figure; a pore pressure row has 2: TVD (ft) and EMW "
         "(ppg), separated by tabs, commas, semicolons or spaces."},
        {UnitSet::metric,
         "Row 3 of the pore pressure has 1 figure; a pore pressure row has 2: TVD (m) and EMW (SG), "
         "separated by tabs, commas, semicolons or spaces."},
        {UnitSet::si,
         "Row 3 of the pore pressure has 1 figure; a pore pressure row has 2: TVD (m) and EMW "
         "(kg/m\u00b3), separated by tabs, commas, semicolons or spaces."},
    };
    for (const auto& c : cases) {
        EXPECT_THROW_MESSAGE(app::read_window_points_text("TVD\tEMW\r\n0\t1\r\n5", app::PressureList::pore, c.units),
                             core::ValidationError, c.sentence);
    }
    // Without a heading the second line is row 2, and a bare line feed ends a row as well as CRLF
    // does.
    EXPECT_THROW_MESSAGE(app::read_survey_text("0 0 0\n1 0", UnitSet::metric), core::ValidationError,
                         "Row 2 of the survey has 2 figures; a survey row has 3: MD (m), inclination (°) and azimuth "
                         "(°), separated by tabs, commas, semicolons or spaces.");
}

TEST(SurveyTextInUnits, APasteBoxsRowsChangeSetLineForLine) {
    // The header, the blank line and the separators stay; the MDs change, the angles do not.
    const std::string typed = "MD\tInc\tAzi\r\n\r\n0\t0\t0\r\n3000, 30 ,45\r\n10000;30;45";
    // Each MD is replaced where it stands: 3000 becomes 914.4 while the odd spacing of ", 30 ,45"
    // after it is kept.
    const std::optional<std::string> metric = app::survey_text_in_set(UnitSet::oilfield, UnitSet::metric, typed);
    // Stops the test here if nothing came back, since the next lines dereference the optional.
    ASSERT_TRUE(metric);
    EXPECT_EQ(*metric, "MD\tInc\tAzi\r\n\r\n0\t0\t0\r\n914.4, 30 ,45\r\n3048;30;45");
    // The way back must restore the typed text character for character, so 914.4 m has to be
    // written as 3000 with no rounding residue.
    EXPECT_EQ(app::survey_text_in_set(UnitSet::metric, UnitSet::oilfield, *metric), typed);
    // Changing the set must not move the well: both texts, each read in its own set, give the same
    // stations in feet, and the blank line adds none.
    EXPECT_EQ(app::read_survey_text(*metric, UnitSet::metric), app::read_survey_text(typed));

    // An EMW typed in SG is shown again as typed after SI and back.
    const std::optional<std::string> si = app::window_points_text_in_set(UnitSet::metric, UnitSet::si, "304.8 1.2\n");
    ASSERT_TRUE(si);
    EXPECT_EQ(*si, "304.8 1200\n");
    EXPECT_EQ(app::window_points_text_in_set(UnitSet::si, UnitSet::metric, *si), "304.8 1.2\n");

    // A row that does not read leaves the text as typed, for the reader's sentence.
    EXPECT_EQ(app::survey_text_in_set(UnitSet::oilfield, UnitSet::metric, "0 0 0\n1 0"), std::nullopt);
    // From a set to itself the text comes back as it was, even when it holds no figures at all.
    EXPECT_EQ(app::survey_text_in_set(UnitSet::metric, UnitSet::metric, "anything"), "anything");
}

// Works the shared case for the pane and CSV tests: the example well with this survey and window,
// at the form's defaults. The inputs are in feet and ppg whatever set is shown later, so one
// calculation serves every set.
app::WellPathCalculation s_curve() {
    circulation::CirculatingSystem system = circulation::example_system();
    system.survey = SURVEY;
    // The pore list starts at 1,000 ft TVD and the fracture list only at 7,000 ft, so some depths
    // have one limit without the other. The profile then has dashes among its figures, which puts
    // the column widths to the test.
    system.pressure_window.pore = {{1000, 8.6}, {9000, 9.4}};
    system.pressure_window.fracture = {{7000, 13.7}, {9000, 14.1}};
    app::FormInputs form = app::read_form_texts(app::FormTexts{});
    return app::calculate_well_path(form, system);
}

TEST(WellPathPanesInUnits, TheStationsInMetres) {
    const app::WellPathCalculation calculation = s_curve();
    const std::vector<std::string> oilfield = lines_of(app::stations_pane_text(calculation));
    const std::vector<std::string> metric = lines_of(app::stations_pane_text(calculation, UnitSet::metric));
    // The set may change figures and units but not the number of lines; asserting it also guards
    // the indexing below.
    ASSERT_EQ(metric.size(), oilfield.size());
    // 10,000 ft = 3,048.0 m; the bit's TVD of 9,328.9 ft (the build from 3,000 to 6,000 ft ends at
    // 3,000 + R sin 30° = 5,864.8 ft TVD, R = 3,000 ft / (π/6); then 4,000 ft at 30°: 3,464.1 ft) is
    // 2,843.4 m.
    EXPECT_EQ(oilfield[1], "Bit at 10,000.0 ft MD, 9,328.9 ft TVD");
    EXPECT_EQ(metric[1], "Bit at 3,048.0 m MD, 2,843.4 m TVD");
    EXPECT_EQ(metric[4], "     MD    Inc    Azi      TVD  North   East     DLS");
    // Dogleg severity is given per 30 m, not per the 30.48 m that 100 ft converts to, so its
    // figure changes as well: 1.00 × 30 / 30.48 = 0.984.
    EXPECT_EQ(metric[5], "      m      °      °        m      m      m  °/30 m");
    // 30° over 3,000 ft: 1.00°/100 ft, 0.98°/30 m; the build's displacement R (1 − cos 30°) =
    // 767.6 ft, 542.8 ft north and east = 165.4 m, at 5,864.8 ft = 1,787.6 m TVD.
    EXPECT_EQ(metric[8], "1,828.8  30.00  45.00  1,787.6  165.4  165.4    0.98");
    EXPECT_EQ(app::stations_pane_text(calculation, UnitSet::si), app::stations_pane_text(calculation, UnitSet::metric));
}

TEST(WellPathPanesInUnits, TheProfileInSgAndKilogramsPerCubicMetre) {
    const app::WellPathCalculation calculation = s_curve();
    const std::vector<std::string> oilfield = lines_of(app::profile_pane_text(calculation));
    const std::vector<std::string> metric = lines_of(app::profile_pane_text(calculation, UnitSet::metric));
    const std::vector<std::string> si = lines_of(app::profile_pane_text(calculation, UnitSet::si));
    // The form's 500 gpm and 10 ppg: 1,893 L/min and 1.198 SG, 1.893 m³/min and 1,198 kg/m³.
    EXPECT_TRUE(oilfield[0].starts_with("PRESSURE PROFILE · 500 gpm · 10 ppg · ")) << oilfield[0];
    // Only the start of the line is compared, which leaves the number of points after it free to
    // change with the example well.
    EXPECT_TRUE(metric[0].starts_with("PRESSURE PROFILE · 1,893 L/min · 1.198 SG · ")) << metric[0];
    EXPECT_TRUE(si[0].starts_with("PRESSURE PROFILE · 1.893 m\u00b3/min · 1,198 kg/m\u00b3 · ")) << si[0];
    EXPECT_EQ(metric[6], "      m        m     SG     SG     SG      SG       SG");
    EXPECT_EQ(si[6], "      m        m  kg/m³  kg/m³  kg/m³   kg/m³    kg/m³");
    // Every row keeps its columns: each line as wide as the heading's.
    for (const auto* pane : {&metric, &si}) {
        for (std::size_t i = 5; i < pane->size(); ++i) {
            // Compares by text_cells and not by size(), because characters such as ³ and – take
            // several bytes in UTF-8 and would make aligned lines look unequal.
            EXPECT_EQ(app::text_cells((*pane)[i]), app::text_cells((*pane)[5])) << (*pane)[i];
        }
    }
}

TEST(WellPathFilesInUnits, CsvColumnsAndFiguresFollowTheSet) {
    const app::WellPathCalculation calculation = s_curve();
    const auto survey = reports::survey_csv_rows(calculation.path, UnitSet::metric);
    EXPECT_EQ(survey[0], (std::vector<std::string>{"md_m", "inclination_deg", "azimuth_deg", "tvd_m", "north_m",
                                                   "east_m", "vertical_section_m", "dls_deg_30m"}));
    // CSV figures carry no thousands separators, unlike the pane's 1,828.8. The vertical section
    // runs along 45°, the direction of the whole displacement, so it is the full 767.6 ft = 234.0
    // m.
    EXPECT_EQ(survey[3],
              (std::vector<std::string>{"1828.8", "30.00", "45.00", "1787.6", "165.4", "165.4", "234.0", "0.98"}));
    // Leaving the set out must mean oilfield, so callers that name no set keep their columns and
    // figures.
    EXPECT_EQ(reports::survey_csv_rows(calculation.path, UnitSet::oilfield),
              reports::survey_csv_rows(calculation.path));
    const auto profile = reports::pressure_profile_csv_rows(calculation.profile, UnitSet::si);
    EXPECT_EQ(profile[0],
              (std::vector<std::string>{"flow_m3min", "md_m", "tvd_m", "annular_pressure_kpa", "esd_kgm3", "ecd_kgm3",
                                        "pore_kgm3", "fracture_kgm3", "fracture_margin_kgm3", "overbalance_kgm3"}));
    EXPECT_EQ(profile[1][0], "1.893");
}

TEST(WellPathRunInUnits, TheCommandLinesTextAndJson) {
    circulation::CirculatingSystem system = circulation::example_system();
    system.survey = SURVEY;
    const app::WellPathRun run = app::run_well_path(app::read_form_texts(app::FormTexts{}), system);
    const std::string json = app::well_path_json(run, UnitSet::metric);
    EXPECT_NE(json.find("\"md_m\": 914.4"), std::string::npos) << json;
    EXPECT_NE(json.find("\"dls_deg_30m\""), std::string::npos);
    EXPECT_NE(json.find("\"bit_tvd_m\""), std::string::npos);
    // Searching for the bare suffix catches any member still named in feet, those ending in _ftmin
    // included.
    EXPECT_EQ(json.find("_ft"), std::string::npos);
    EXPECT_EQ(lines_of(app::well_path_text(run, UnitSet::si)).back(), "BIT AT 3,048.0 m MD · 2,843.4 m TVD");
}

// The example well at the defaults: 90 ft/min = 27.4 m/min, 93 ft = 28.3 m, 10 ppg = 1.198 SG.
TEST(TripInUnits, ThePaneInMetric) {
    const app::TripCalculation calculation =
        app::calculate_trip(app::read_form_texts(app::FormTexts{}), circulation::example_system(), {});
    const std::vector<std::string> lines = lines_of(app::trip_pane_text(calculation, UnitSet::metric));
    EXPECT_EQ(lines[0],
              "TRIP SPEEDS · Herschel–Bulkley (API RP 13D 2010) · 1.198 SG · bit at 3,048.0 m MD, "
              "3,048.0 m TVD");
    EXPECT_EQ(lines[1], "27.4 m/min, peak 41.1 m/min (x 1.5) · closed end · Kc 0.45 · margin 0.000 SG · 28.3 m stands");
    // The unit is in capitals with the rest of the heading.
    EXPECT_EQ(lines[4], "SURGE AND SWAB BY SECTION AT 27.4 M/MIN");
    // Vd 63.6 ft/min = 19.4 m/min, Qe 269.2 gpm = 1,019 L/min, 95.5 psi = 6.6 bar.
    EXPECT_EQ(lines[7], "Casing x Drill pipe                      0.0–2,133.6   19.4   37.9  1,019       6.6");
    // The example well has no pressure window, so no speed can be called too fast and the pane
    // gives words in place of a figure.
    EXPECT_NE(app::trip_pane_text(calculation, UnitSet::metric).find("Pulling out  no limit: nothing to judge against"),
              std::string::npos);
}

TEST(TripInUnits, FastestSpeedsKeepTheirWordsWithTheBoundInTheSet) {
    circulation::SafeSpeed speed;
    speed.kind = circulation::SafeSpeedKind::speed;
    // The speed is held in ft/min whatever set it will be shown in; converting happens only when
    // the text is made.
    speed.speed_ftmin = 187;
    circulation::SafeSpeed sought;
    sought.kind = circulation::SafeSpeedKind::thousand_or_more;
    constexpr UnitSet metric = UnitSet::metric;
    // 187 ft/min = 56.9976 m/min; 1,000 ft/min = 304.8 m/min.
    EXPECT_EQ(reports::safe_speed_text(speed, metric), "57.0");
    EXPECT_EQ(reports::safe_speed_key(speed, metric), "57.0");
    // This kind carries no speed of its own here, so the bound in its words must be converted too,
    // or metric readers would see 1,000.
    EXPECT_EQ(reports::safe_speed_text(sought, metric), "304.8 or more");
    EXPECT_EQ(reports::safe_speed_key(sought, metric), "304.8 or more");
    EXPECT_EQ(reports::safe_speed_text(sought), "1,000 or more");
    // The key differs from the text by leaving out the thousands comma; at 304.8 there is none, so
    // in metric the two agree.
    EXPECT_EQ(reports::safe_speed_key(sought), "1000 or more");
    circulation::SafeSpeed none;
    none.kind = circulation::SafeSpeedKind::none;
    EXPECT_EQ(reports::safe_speed_key(none, metric), "none");
}

TEST(TripInUnits, BoxSentencesNameTheBoundsInTheSet) {
    const struct {
        UnitSet units;
        // Index into the texts array below, whose order these numbers depend on.
        std::size_t field;
        std::string typed;  // oilfield, as the window's boxes give it
        std::string sentence;
    } cases[] = {
        {UnitSet::oilfield, 0, "0.5", "Trip speed must be from 1 to 1,000 ft/min."},
        {UnitSet::metric, 0, "0.5", "Trip speed must be from 0.3048 to 304.8 m/min."},
        {UnitSet::metric, 3, "250", "Stand length must be from 0.3048 to 60.96 m."},
        {UnitSet::metric, 4, "6", "Safety margin must be from 0 to 0.599 SG."},
        {UnitSet::si, 4, "6", "Safety margin must be from 0 to 599 kg/m\u00b3."},
        {UnitSet::si, 5, "5", "Schedule step must be from 3.048 to 3,048 m."},
        {UnitSet::metric, 1, "2", "Clinging constant must be from 0 to 1."},
    };
    // Pointers to members let each case name its box by number; reordering them would put the
    // typed text into the wrong box.
    std::array<std::string app::TripBoxes::*, 6> texts{
        &app::TripBoxes::speed_ftmin,     &app::TripBoxes::clinging_constant, &app::TripBoxes::peak_factor,
        &app::TripBoxes::stand_length_ft, &app::TripBoxes::safety_margin_ppg, &app::TripBoxes::schedule_step_ft};
    for (const auto& c : cases) {
        // Each case starts from fresh default boxes, so the one overwritten box is the only one
        // that can be refused.
        app::TripBoxes boxes = app::trip_boxes({});
        boxes.*texts[c.field] = c.typed;
        // The limits are judged in oilfield units and only the sentence is converted. A trip speed
        // of 0.5 would lie within 0.3048 to 304.8 if taken as m/min; it is refused because it is
        // 0.5 ft/min, below 1.
        EXPECT_THROW_MESSAGE(app::read_trip_boxes(boxes, c.units), core::ValidationError, c.sentence);
    }
}

TEST(TripInUnits, JsonMembersAndFiles) {
    const app::TripCalculation calculation =
        app::calculate_trip(app::read_form_texts(app::FormTexts{}), circulation::example_system(), {});
    const std::string json = app::trip_json(calculation.trip, &calculation.schedule, UnitSet::metric);
    // The name follows the set even where the value is a word, as with "no limit".
    for (const char* member :
         {"\"top_md_m\"", "\"effective_velocity_mmin\"", "\"equivalent_flow_lpm\"", "\"pressure_bar\"",
          "\"running_emw_sg\"", "\"fastest_running_mmin\": \"no limit\"", "\"bit_md_m\": 3048.0"}) {
        EXPECT_NE(json.find(member), std::string::npos) << member;
    }
    EXPECT_EQ(json.find("_ft"), std::string::npos);
    // The stand length is passed in feet, the default 93 ft, although the rows are asked for in
    // metric.
    const auto schedule = reports::trip_schedule_csv_rows(calculation.schedule, 93.0, UnitSet::metric);
    EXPECT_EQ(schedule[0],
              (std::vector<std::string>{"bit_md_m", "bit_tvd_m", "fastest_running_mmin", "running_seconds_per_stand",
                                        "running_limit_md_m", "running_limit_tvd_m", "fastest_pulling_mmin",
                                        "pulling_seconds_per_stand", "pulling_limit_md_m", "pulling_limit_tvd_m"}));
    // Row 0 holds the column names, so row 1 is the first depth of the schedule: the bit at 10,000
    // ft.
    EXPECT_EQ(schedule[1][0], "3048.0");
    const auto profile = reports::trip_profile_csv_rows(calculation.trip, UnitSet::metric);
    EXPECT_EQ(profile[0][0], "speed_mmin");
    EXPECT_EQ(profile[1][0], "27.4");
}

}  // namespace
