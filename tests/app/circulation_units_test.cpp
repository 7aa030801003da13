// The circulating system in the metric and SI sets: the ranges its sentences name, the pane,
// the flows read and written, the JSON, the CSV, the chart's figures and the pressure profile.
// The example well at the form's 500 gpm and 10 ppg; figures checked against the sheet's
// factors by hand (218.0 psi x 0.06894757 = 15.03 bar, 500 gpm x 3.785411784 = 1,893 L/min).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "circulation/bounds.h"
#include "app/circulating_system_lab.h"
#include "app/text_table.h"
#include "app/well_path_run.h"
#include "core/numbers.h"
#include "reports/circulation_report.h"
#include "tests/support/expect_throw_message.h"

namespace {

using core::Quantity;
using core::UnitSet;

// The calculation runs once, on the first call, and later calls return the same object. It is
// const, so no test can change what the next one reads, and no unit set is passed here: each test
// picks its set when it writes the result.
const app::CirculationCalculation& example() {
    static const app::CirculationCalculation calculation =
        app::calculate_circulation(app::read_form_texts(app::FormTexts{}), circulation::example_system());
    return calculation;
}

// Splits at CRLF and keeps blank lines, so an index below is the line's true place in the text. An
// empty text gives one empty string, and a text that ends in CRLF gives an empty last one.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find("\r\n", start);
        // On the last line end is npos, so the count is far too large and substr cuts it at the
        // text's end. The piece is stored before the return, or the last line would be lost.
        lines.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return lines;
        // Steps over both characters of the CRLF. After a closing CRLF, start equals the text's
        // size, which substr still accepts and answers with an empty string.
        start = end + 2;
    }
}

TEST(CirculationUnits, TheModelsRangesInEachSet) {
    struct Case {
        UnitSet set;
        Quantity quantity;
        // A reference, so that one bounds object serves several rows: only the set and quantity
        // asked for may change the sentence.
        const circulation::Bounds& bounds;
        std::string text;
    };
    // Upper ends by hand: 30 ppg x 0.1198264 = 3.594 SG, 60 in x 25.4 = 1,524 mm, 60,000 ft x
    // 0.3048 = 18,288 m and 10,000 gpm x 3.785411784 = 37,854 L/min.
    const Case cases[] = {
        {UnitSet::oilfield, Quantity::density, circulation::MUD_WEIGHT_BOUNDS, "from 0.1 to 30 ppg"},
        {UnitSet::metric, Quantity::density, circulation::MUD_WEIGHT_BOUNDS, "from 0.012 to 3.594 SG"},
        {UnitSet::si, Quantity::density, circulation::MUD_WEIGHT_BOUNDS, "from 12 to 3,594 kg/m\u00b3"},
        {UnitSet::metric, Quantity::diameter, circulation::DIAMETER_BOUNDS, "from 2.54 to 1,524 mm"},
        // 0.01 ft is 0.003048 m: the set's one decimal would show 0.0.
        {UnitSet::metric, Quantity::length, circulation::LENGTH_BOUNDS, "from 0.003048 to 18,288 m"},
        {UnitSet::oilfield, Quantity::length, circulation::LENGTH_BOUNDS, "from 0.01 to 60,000 ft"},
        {UnitSet::metric, Quantity::flow_rate, circulation::FLOW_BOUNDS, "from 1 to 37,854 L/min"},
        {UnitSet::si, Quantity::flow_rate, circulation::FLOW_BOUNDS, "from 0.001 to 37.854 m\u00b3/min"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bounds.text(c.set, c.quantity), c.text) << c.text;
    }
    // Text asked for without a set must stay the oilfield sentence.
    EXPECT_EQ(circulation::MUD_WEIGHT_BOUNDS.text(UnitSet::oilfield, Quantity::density),
              circulation::MUD_WEIGHT_BOUNDS.text());
}

// The boxes hold oilfield texts (the window converts what is typed); the sentences name the
// range in the window's set, and a Fann reading's in dial degrees in every set.
TEST(CirculationUnits, TheBoxesSentencesNameTheirRangeInTheSet) {
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing; a lambda
        // with a capture would not convert to it.
        void (*change)(app::CirculatingSystemBoxes&);
        UnitSet set;
        std::string sentence;
    };
    // Each value breaks its limit in oilfield units: 0.05 in is under 0.1 in (2.54 mm), 70,000 ft
    // is over 60,000 ft, and 31 ppg is over 30 ppg. The same 31 in three sets shows that only the
    // wording follows the set. "wide" is not a number at all, so its sentence names no range. Rows
    // count from 1, so string[1] is row 2.
    const Case cases[] = {
        {[](app::CirculatingSystemBoxes& b) { b.string[1].od_in = "0.05"; }, UnitSet::metric,
         "String row 2: OD must be from 2.54 to 1,524 mm."},
        {[](app::CirculatingSystemBoxes& b) { b.hole[0].bottom_md_ft = "70000"; }, UnitSet::si,
         "Hole row 1: bottom MD must be from 0.003048 to 18,288 m."},
        {[](app::CirculatingSystemBoxes& b) { b.max_ecd_ppg = "31"; }, UnitSet::metric,
         "Maximum ECD must be from 0.012 to 3.594 SG."},
        {[](app::CirculatingSystemBoxes& b) { b.max_ecd_ppg = "31"; }, UnitSet::si,
         "Maximum ECD must be from 12 to 3,594 kg/m\u00b3."},
        {[](app::CirculatingSystemBoxes& b) { b.max_ecd_ppg = "31"; }, UnitSet::oilfield,
         "Maximum ECD must be from 0.1 to 30 ppg."},
        {[](app::CirculatingSystemBoxes& b) { b.fann[1] = "2000"; }, UnitSet::metric,
         "Fann reading at 300 rpm must be 0 or from 0.1 to 1,000 dial degrees."},
        {[](app::CirculatingSystemBoxes& b) { b.surface_id_in = "wide"; }, UnitSet::metric,
         "Surface equipment ID must be a valid number."},
    };
    for (const Case& c : cases) {
        // Fresh boxes for each case: a bad value left from the case before could be refused first
        // and hide the one under test.
        app::CirculatingSystemBoxes boxes = app::circulating_system_boxes(circulation::example_system());
        c.change(boxes);
        EXPECT_THROW_MESSAGE(app::read_circulating_system_boxes(boxes, std::nullopt, c.set), core::ValidationError,
                             c.sentence);
    }
}

TEST(CirculationUnits, ThePaneInMetric) {
    const std::vector<std::string> lines = lines_of(app::circulation_pane_text(example(), UnitSet::metric));
    // The checks below index up to lines[19], so a shorter pane must stop the test here instead of
    // reading past the end.
    ASSERT_GE(lines.size(), 20u);
    // Flow and mud weight follow the set, but the nozzles stay in 32nds of an inch, in SI too.
    EXPECT_EQ(lines[0], "Computed with the main form's 1,893 L/min, 1.198 SG and 12/32 + 12/32 + 12/32 in nozzles");
    EXPECT_EQ(lines[2],
              "CIRCULATING SYSTEM \u00b7 Herschel\u2013Bulkley (API RP 13D 2010) \u00b7 1.198 SG \u00b7 1,893 L/min");
    EXPECT_EQ(
        lines[4],
        "Section                                   MD from\u2013to       Geometry  Velocity      Re  Regime     Loss");
    EXPECT_EQ(lines[5],
              "                                                   m             mm     m/min                      bar");
    // 2.764 in = 70.2 mm; 1,604.1 ft/min = 488.9 m/min; 217.96 psi = 15.0 bar.
    EXPECT_EQ(lines[6],
              "Surface equipment                                              70.2     488.9  21,839  turbulent  15.0");
    // 9,100 ft = 2,773.7 m; 4.276 in = 108.6 mm; 663.28 psi = 45.7 bar.
    EXPECT_EQ(
        lines[7],
        "Drill pipe                               0.0\u20132,773.7          108.6     204.3   8,446  turbulent  45.7");
    // 8.835 x 5 in = 224.4 x 127.0 mm; 231.0 ft/min = 70.4 m/min; 128.59 psi = 8.9 bar.
    EXPECT_EQ(
        lines[10],
        "Casing x Drill pipe                      0.0\u20132,133.6  224.4 x 127.0      70.4   1,304  laminar     8.9");
    // 1,010.0 psi = 69.6 bar in the drillstring and 210.23 psi = 14.5 bar in the annulus.
    EXPECT_EQ(lines[15], "SURFACE 15.0 bar \u00b7 DRILLSTRING 69.6 bar \u00b7 ANNULUS 14.5 bar");
    // 10.40 ppg = 1.247 SG and 10,000 ft = 3,048.0 m. The minimum velocity is the one in the
    // Casing x Drill pipe row above, 70.4 m/min.
    EXPECT_EQ(lines[16], "ECD 1.247 SG at 3,048.0 m TVD \u00b7 MINIMUM ANNULAR VELOCITY 70.4 m/min");
    EXPECT_EQ(lines[19], "Casing x Drill pipe                  CCI 1.99  good");
    // Every line of the section table is as wide as its heading: the columns stay aligned.
    for (std::size_t i = 5; i <= 13; ++i) EXPECT_EQ(app::text_cells(lines[i]), app::text_cells(lines[4])) << i;
}

TEST(CirculationUnits, ThePaneInSi) {
    const std::vector<std::string> lines = lines_of(app::circulation_pane_text(example(), UnitSet::si));
    EXPECT_EQ(lines[0],
              "Computed with the main form's 1.893 m\u00b3/min, 1,198 kg/m\u00b3 and 12/32 + 12/32 + 12/32 in nozzles");
    // 217.96 psi = 1,503 kPa, 1,010.0 psi = 6,964 kPa, 210.23 psi = 1,449 kPa.
    EXPECT_EQ(lines[15], "SURFACE 1,503 kPa \u00b7 DRILLSTRING 6,964 kPa \u00b7 ANNULUS 1,449 kPa");
    // The SI set changes density and pressure here, yet keeps depth in m and velocity in m/min, so
    // those two figures match the metric pane's.
    EXPECT_EQ(lines[16], "ECD 1,247 kg/m\u00b3 at 3,048.0 m TVD \u00b7 MINIMUM ANNULAR VELOCITY 70.4 m/min");
    // The SI losses have other widths than the metric ones, such as 1,503 against 15.0, so the
    // alignment is checked again for this set.
    for (std::size_t i = 5; i <= 13; ++i) EXPECT_EQ(app::text_cells(lines[i]), app::text_cells(lines[4])) << i;
}

TEST(CirculationUnits, TheOilfieldPaneIsTodays) {
    // Callers that name no set must get the very same text as those that ask for oilfield.
    EXPECT_EQ(app::circulation_pane_text(example(), UnitSet::oilfield), app::circulation_pane_text(example()));
    EXPECT_EQ(lines_of(app::circulation_pane_text(example()))[0],
              "Computed with the main form's 500 gpm, 10 ppg and 12/32 + 12/32 + 12/32 in nozzles");
}

// A range typed in L/min is stepped in L/min: nine flows, each the exact conversion of its
// own text, not eight because 7.9999999 steps fit in the converted span.
TEST(CirculationUnits, FlowsTypedInTheSet) {
    // (2300 - 1500) / 100 = 8 steps, so nine flows with both ends counted.
    const std::vector<double> flows = app::read_circulation_flows("1500:2300:100", UnitSet::metric);
    ASSERT_EQ(flows.size(), 9u);
    for (std::size_t i = 0; i < flows.size(); ++i) {
        const std::string typed = std::to_string(1500 + 100 * i);
        // Exact equality on purpose: the fourth flow must be the same double as "1800" typed
        // alone, not 1500 converted plus three converted steps, which could differ in the last
        // digits.
        EXPECT_EQ(flows[i], core::read_typed(UnitSet::metric, Quantity::flow_rate, typed)) << typed;
    }
    // 1.5 to 2.3 m³/min are the same nine flows as 1,500 to 2,300 L/min, and must come out as the
    // same doubles whichever set they were typed in.
    EXPECT_EQ(app::read_circulation_flows("1.5:2.3:0.1", UnitSet::si), flows);
    EXPECT_EQ(app::read_circulation_flows("1893, 2000", UnitSet::metric),
              (std::vector<double>{*core::read_typed(UnitSet::metric, Quantity::flow_rate, "1893"),
                                   *core::read_typed(UnitSet::metric, Quantity::flow_rate, "2000")}));
    EXPECT_EQ(app::read_circulation_flows("300:700:100"), (std::vector<double>{300, 400, 500, 600, 700}));
    // 500 x 3.785411784 = 1892.705892, so the typed text must lead back to exactly 500 gpm.
    EXPECT_EQ(app::read_circulation_flow("1892.705892", UnitSet::metric), 500.0);

    struct Refusal {
        std::string text;
        UnitSet set;
        std::string sentence;
    };
    // The limits for typed flows are 1 and 5,000 gpm, or 3.785 and 18,927 L/min, tighter than the
    // model's own 10,000 gpm. The first range starts inside and fails at its end of 19,000; the
    // second fails at its start, as 1 L/min is under 3.785, shown as 4. The hint for "lots" keeps
    // its example figures whatever the set.
    const Refusal refusals[] = {
        {"18000:19000:500", UnitSet::metric, "Flows (L/min): Values cannot exceed 18,927 L/min."},
        {"1:10:1", UnitSet::metric, "Flows (L/min): Values cannot be below 4 L/min."},
        {"20", UnitSet::si, "Flows (m\u00b3/min): Values cannot exceed 18.927 m\u00b3/min."},
        {"1893, 1893", UnitSet::metric, "Flows (L/min): 1893 is given more than once."},
        {"lots", UnitSet::metric,
         "Flows (L/min): Use start:end:step (for example 400:600:50) or comma-separated values."},
    };
    for (const Refusal& r : refusals) {
        // Only the exception matters here, so the returned flows are discarded openly.
        EXPECT_THROW_MESSAGE(static_cast<void>(app::read_circulation_flows(r.text, r.set)), core::ValidationError,
                             r.sentence);
    }
    // A single flow has a sentence of its own, which gives both limits at once where the list
    // names just the one crossed. 2 L/min is about 0.53 gpm, below the 1 gpm limit.
    EXPECT_THROW_MESSAGE(static_cast<void>(app::read_circulation_flow("2", UnitSet::metric)), core::ValidationError,
                         "Flow must be a number of L/min from 4 to 18,927.");
    EXPECT_THROW_MESSAGE(static_cast<void>(app::read_circulation_flow("0", UnitSet::oilfield)), core::ValidationError,
                         "Flow must be a number of gpm from 1 to 5000.");
}

// The model's range of mud weights, named in the set; the main form takes heavier muds.
TEST(CirculationUnits, TheModelsMudWeightRangeInTheSet) {
    app::FormTexts texts;
    texts.mud_weight = "35";
    // Read outside the expectation, so that the refusals below can only come from the calculation:
    // the form accepts 35 ppg, and the model stops at 30.
    const app::FormInputs form = app::read_form_texts(texts);
    EXPECT_THROW_MESSAGE(app::calculate_circulation(form, circulation::example_system(), UnitSet::metric),
                         core::ValidationError,
                         "Mud weight must be from 0.012 to 3.594 SG for the circulating-system model.");
    EXPECT_THROW_MESSAGE(app::calculate_circulation(form, circulation::example_system()), core::ValidationError,
                         "Mud weight must be from 0.1 to 30 ppg for the circulating-system model.");
}

TEST(CirculationUnits, TheFlowsTextInMetric) {
    const app::CirculationCalculation& calculation = example();
    const std::vector<app::CirculationFlow> flows{calculation.flows[6], calculation.flows[10]};  // 400 and 500 gpm
    const std::vector<std::string> lines =
        lines_of(app::circulation_flows_text(calculation.system, calculation.form, flows, UnitSet::metric));
    // The motor's 650 psi is 44.8 bar; the nozzles again stay in 32nds of an inch.
    EXPECT_EQ(lines[1], "SPP with 12/32 + 12/32 + 12/32 in and the entered motor differential of 44.8 bar");
    EXPECT_EQ(lines[3], " Flow  Surface  Drillstring  Annulus    SPP    ECD  Min AV");
    EXPECT_EQ(lines[4], "L/min      bar          bar      bar    bar     SG   m/min");
    // 500 gpm: 4,187.4 psi = 288.7 bar, 10.40 ppg = 1.247 SG, 231.0 ft/min = 70.4 m/min.
    EXPECT_EQ(lines[6], " 1893     15.0         69.6     14.5  288.7  1.247    70.4");
}

TEST(CirculationUnits, TheJsonNamesItsMembersInTheSet) {
    const app::CirculationCalculation& calculation = example();
    const std::vector<app::CirculationFlow> flows{calculation.at_form_flow()};
    const auto json =
        nlohmann::ordered_json::parse(app::circulation_json(calculation.system, flows, {}, UnitSet::metric));
    // The parsed JSON is const, so [] cannot quietly add a member that is absent; contains is used
    // where only the presence of a name is in question.
    const auto& flow = json["flows"][0];
    const circulation::Totals& totals = calculation.at_form_flow().result.totals;
    // Exact equality shows that the JSON carries the full converted value, not the rounded figure
    // of the pane. The next check fixes the same number by hand, so a wrong factor in shown_value
    // would not pass unseen.
    EXPECT_EQ(flow["flow_lpm"].get<double>(), core::shown_value(UnitSet::metric, Quantity::flow_rate, 500.0));
    EXPECT_NEAR(flow["flow_lpm"].get<double>(), 1892.705892, 1e-9);
    EXPECT_EQ(flow["surface_loss_bar"].get<double>(),
              core::shown_value(UnitSet::metric, Quantity::pressure, totals.surface_loss_psi));
    EXPECT_EQ(flow["ecd_sg"].get<double>(), core::shown_value(UnitSet::metric, Quantity::density, totals.ecd_ppg));
    EXPECT_TRUE(flow.contains("min_annular_velocity_mmin"));
    EXPECT_TRUE(flow.contains("estimated_spp_bar"));
    // Section 0 is the surface equipment and section 1 the drill pipe: 9,100 ft x 0.3048 =
    // 2,773.68 m and 4.276 in x 25.4 = 108.6104 mm.
    const auto& pipe = flow["sections"][1];
    EXPECT_NEAR(pipe["bottom_md_m"].get<double>(), 2773.68, 1e-9);
    EXPECT_NEAR(pipe["inner_mm"].get<double>(), 108.6104, 1e-9);
    // Flow inside a pipe has no outer diameter, and the member is written as null instead of being
    // left out, so a reader finds the same names in either case.
    EXPECT_TRUE(pipe["outer_mm"].is_null());
    EXPECT_TRUE(pipe.contains("velocity_mmin"));
    EXPECT_TRUE(pipe.contains("loss_bar"));
    // The Reynolds number has no unit and must pass through unconverted.
    EXPECT_EQ(pipe["reynolds"].get<double>(), calculation.at_form_flow().result.sections[1].reynolds);
    // The metric member takes the place of the oilfield one; both together would give the flow
    // twice.
    EXPECT_FALSE(flow.contains("flow_gpm"));
}

TEST(CirculationUnits, TheCsvInTheSet) {
    const circulation::CirculationResult& result = example().at_form_flow().result;
    const auto rows = reports::circulation_csv_rows(result, UnitSet::metric);
    // The units live in the column names, so a change of set renames columns while their order
    // stays. Ratios such as reynolds, friction_factor and cci keep their plain names.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"flow_lpm", "kind", "section", "top_md_m", "bottom_md_m", "length_m",
                                                 "outer_mm", "inner_mm", "velocity_mmin", "reynolds", "friction_factor",
                                                 "regime", "loss_bar", "cci", "hole_cleaning"}));
    // 437 ft = 133.2 m, 2.764 in = 70.2 mm, 1,604.1 ft/min = 488.9 m/min, 217.96 psi = 15.0 bar.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"1893", "surface", "Surface equipment", "", "", "133.2", "", "70.2",
                                                 "488.9", "21839", "0.004979", "turbulent", "15.0", "", ""}));
    const auto si = reports::circulation_csv_rows(result, UnitSet::si);
    EXPECT_EQ(si[0][0], "flow_m3min");
    // Column 12 is the loss, the same place as loss_bar in the metric heading.
    EXPECT_EQ(si[0][12], "loss_kpa");
    EXPECT_EQ(si[1][0], "1.893");
    // No thousands separator, where the pane writes 1,503: a comma inside a number would clash
    // with the one between fields.
    EXPECT_EQ(si[1][12], "1503");
    EXPECT_EQ(reports::circulation_csv_rows(result, UnitSet::oilfield), reports::circulation_csv_rows(result));
}

TEST(CirculationUnits, TheChartInTheSet) {
    const reports::CirculationChartData data = app::circulation_chart_data(example(), UnitSet::metric);
    ASSERT_EQ(data.flows_gpm.size(), app::CIRCULATION_CHART_FLOWS);
    EXPECT_EQ(data.units, UnitSet::metric);
    // The data stays oilfield; the chart plots its shown values.
    EXPECT_EQ(data.flows_gpm, app::circulation_chart_data(example()).flows_gpm);
    auto figure = reports::circulation_figure(data);
    const auto& pressure = figure.panel(0, 0).content();
    ASSERT_EQ(pressure.lines.size(), 2u);
    // Point 10 of the curve is the form's 500 gpm. The second line is a single marker at that
    // flow, and it must lie on the curve exactly, in x here and in y below.
    EXPECT_EQ(pressure.lines[0].x[10], core::shown_value(UnitSet::metric, Quantity::flow_rate, 500.0));
    EXPECT_EQ(pressure.lines[1].x, std::vector<double>{pressure.lines[0].x[10]});
    EXPECT_EQ(pressure.lines[0].y[10],
              core::shown_value(UnitSet::metric, Quantity::pressure, example().at_form_flow().bit.estimated_spp_psi));
    EXPECT_EQ(pressure.lines[1].y, std::vector<double>{pressure.lines[0].y[10]});
    // 5,000 psi is the maximum SPP; at() throws if the chart drew no such line.
    EXPECT_EQ(pressure.references.at(0).y, core::shown_value(UnitSet::metric, Quantity::pressure, 5000.0));
    EXPECT_EQ(pressure.x_title, "Flow (L/min) \u00b7 \u25c6 the main form's 1,893 L/min");
    EXPECT_EQ(pressure.y_title, "Standpipe pressure (bar)");
    // 650 psi = 44.8 bar; 5,000 psi = 344.7 bar.
    EXPECT_EQ(pressure.lines[0].label, "Estimated SPP (motor 44.8 bar)");
    ASSERT_EQ(pressure.references.size(), 1u);
    EXPECT_EQ(pressure.references[0].label, "Maximum SPP 344.7 bar");
    EXPECT_EQ(figure.panel(1, 0).content().y_title, "ECD (SG)");

    circulation::CirculatingSystem system = circulation::example_system();
    // Gives the lower panel a limit line to label. The limit belongs to the system, so the
    // calculation is run again with it and the shared example stays untouched.
    system.max_ecd_ppg = 11.5;
    auto si = reports::circulation_figure(
        app::circulation_chart_data(app::calculate_circulation(example().form, system), UnitSet::si));
    // 11.5 ppg = 1,378 kg/m³.
    EXPECT_EQ(si.panel(1, 0).content().references.at(0).label, "Maximum ECD 1,378 kg/m\u00b3");
    EXPECT_EQ(si.panel(0, 0).content().x_title, "Flow (m\u00b3/min) \u00b7 \u25c6 the main form's 1.893 m\u00b3/min");
}

TEST(CirculationUnits, ThePressureProfileInMetric) {
    circulation::CirculatingSystem system = circulation::example_system();
    // Pairs of TVD in ft and gradient in ppg. They stay oilfield like the rest of the model's
    // input; the set matters only when the profile is written.
    system.pressure_window.pore = {{0.0, 8.6}, {10000.0, 9.5}};
    system.pressure_window.fracture = {{0.0, 11.0}, {10000.0, 13.0}};
    const circulation::PressureProfile profile = circulation::pressure_profile(system, 10.0, 500.0);
    const std::vector<std::string> lines = lines_of(app::pressure_profile_text(profile, 10.0, UnitSet::metric));
    EXPECT_EQ(lines[0], "PRESSURE PROFILE \u00b7 1,893 L/min \u00b7 1.198 SG");
    EXPECT_EQ(lines[3], "      m        m     SG        SG     SG               SG           SG");
    // Starts at the row of units and leaves out the last three lines, which need not match the
    // table's width. Writing i + 3 < size() avoids size() - 3, which would wrap round to a huge
    // number for a text of fewer than three lines.
    for (std::size_t i = 3; i + 3 < lines.size(); ++i) {
        EXPECT_EQ(app::text_cells(lines[i]), app::text_cells(lines[2])) << lines[i];
    }
    // Leaving out the set must give the oilfield text, character for character.
    EXPECT_EQ(app::pressure_profile_text(profile, 10.0, UnitSet::oilfield), app::pressure_profile_text(profile, 10.0));
    EXPECT_EQ(lines_of(app::pressure_profile_text(profile, 10.0))[0], "PRESSURE PROFILE \u00b7 500 gpm \u00b7 10 ppg");
}

}  // namespace
