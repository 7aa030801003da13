// The nozzle optimiser in the metric and SI sets: its boxes read in the set, its sentences, pane,
// CSV and chart written in it. The worked example's figures are the sheet's factors applied by
// hand to the oilfield pane (3 x 12/32 at 500 gpm: TFA 0.33134 in² x 645.16 = 213.8 mm², bit
// pressure drop 2099.3 psi x 0.0689476 = 144.7 bar, HHP 612.4 hp x 0.7457 = 456.7 kW).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/optimiser_lab.h"
#include "app/optimiser_pane.h"
#include "app/text_table.h"
#include "circulation/circulation.h"
#include "core/numbers.h"
#include "reports/optimiser_report.h"
#include "tests/support/expect_throw_message.h"
#include "tests/support/files.h"

namespace {

using core::Quantity;
using core::UnitSet;
using optimiser::Objective;

// Despite its name, the flow box holds text in the given set, not always gpm. The units passed
// here only decide how the default boxes are written; the caller must read the boxes in the
// matching set.
app::OptimiserBoxes boxes_with_flows(std::string flows, UnitSet units = UnitSet::oilfield) {
    app::OptimiserBoxes boxes = app::default_optimiser_boxes(3, std::nullopt, units);
    boxes.flows_gpm = std::move(flows);
    return boxes;
}

// With scaled losses and no well, the settings can give no ECD or annular velocity, so those
// columns stay empty in the results built from here.
optimiser::Settings read_scaled(const app::OptimiserBoxes& boxes, UnitSet units) {
    return app::read_optimiser_settings(boxes, Objective::hhp, app::OptimiserLosses::scaled, std::nullopt, units);
}

// The blank flow box leaves one flow, the form's 500 gpm. The result itself is kept in oilfield
// units, and the tests turn the same result into other sets only when it is written out.
optimiser::OptimiserResult example_result() {
    return optimiser::optimise(core::EngineeringInputs{}, read_scaled(boxes_with_flows(""), UnitSet::oilfield));
}

// The base inputs have to be the ones the result was optimised from, here the defaults, because
// the first line describes the current set from them.
std::vector<std::string> pane_lines(const optimiser::OptimiserResult& result, UnitSet units) {
    return test_support::split(app::optimiser_summary_text(result, core::EngineeringInputs{}, units), "\r\n");
}

std::string joined(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : "|") + cells[i];
    return text;
}

// Where each column of a table line ends: the cell after each run of two spaces or more ends
// where the next run begins.
std::vector<std::size_t> cell_ends(const std::string& line) {
    std::vector<std::size_t> ends;
    std::size_t cells = 0;
    bool in_cell = false;
    // The step is taken at the end of the loop since a character can be several bytes long. The
    // position must land on a first byte each time, as the length is read from it: ² takes two
    // bytes and − takes three, but each fills one cell.
    for (std::size_t at = 0; at < line.size();) {
        const auto byte = static_cast<unsigned char>(line[at]);
        const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // A single space counts as a gap only at the very end of the line; inside a heading such
        // as Bit ΔP it belongs to the cell. Near the end the comparison simply sees fewer
        // characters and does not match.
        const bool gap = line.compare(at, 2, "  ") == 0 || (line[at] == ' ' && at + 1 == line.size());
        // The end is noted before this character is counted, so it is the number of cells up to
        // and including the last one of the text. For a line of ab, two spaces and c, the ends are
        // 2 and 5.
        if (in_cell && gap) ends.push_back(cells);
        // This must follow the check above, which needs the state left by the previous character.
        // A space keeps a cell open only if one was open and no gap starts here.
        in_cell = line[at] != ' ' || (in_cell && !gap);
        at += length;
        ++cells;
    }
    // A cell that runs to the end of the line meets no gap, so its end is added here.
    if (in_cell) ends.push_back(cells);
    return ends;
}

TEST(OptimiserUnits, ThePaneInMetricIsTheWorkedExampleInTheSheetsDecimals) {
    const auto lines = pane_lines(example_result(), UnitSet::metric);
    // The count guards the fixed positions used below, the last of which is 17.
    ASSERT_EQ(lines.size(), 18u);
    // 500 gpm x 3.785411784 = 1892.705892 L/min; 1254.6 lbf x 4.4482216 = 5,581 N; 400.7 psi = 27.6 bar.
    EXPECT_EQ(lines[0],
              "CURRENT SET 12/32 + 12/32 + 12/32 in at 1892.71 L/min · HHP 456.7 kW · impact force 5,581 N · bit "
              "45.6% of SPP · margin 27.6 bar");
    EXPECT_EQ(lines[3],
              "Rank  Nozzles                  TFA   Flow  Bit ΔP  Share    HHP    HSI  Impact  Impact  Velocity    "
              "SPP  Margin  ECD  Min AV   Power");
    // Two columns are both headed Impact, and only this line tells them apart: force in N and
    // force per area in N/cm². Rank and Nozzles have no unit.
    EXPECT_EQ(lines[4],
              "                               mm²  L/min     bar      %     kW  W/mm²       N   N/cm²       m/s    "
              "bar     bar   SG   m/min      kW");
    // The best case: 0.31370 in² = 202.4 mm², 2342.0 psi = 161.5 bar, 683.2 hp = 509.5 kW,
    // 12.040 hp/in² = 13.92 W/mm², 1325.2 lbf = 5895 N, 23.35 lbf/in² = 16.10 N/cm²,
    // 511.4 ft/s = 155.9 m/s, 4842.0 psi = 333.8 bar, 158.0 psi = 10.9 bar, 1412.5 hp = 1053.3 kW.
    EXPECT_EQ(lines[5],
              "   1  1 x 11/32 + 2 x 12/32  202.4   1893   161.5   48.4  509.5  13.92    5895   16.10     155.9  "
              "333.8    10.9               1053.3");
    // The second rank is the current set itself, so the bit pressure drop, HHP, share and margin
    // repeat those of the first line.
    EXPECT_EQ(lines[6],
              "   2  3 x 12/32              213.8   1893   144.7   45.6  456.7  12.47    5581   15.24     147.6  "
              "317.1    27.6               1000.5");
    // One flow gives one case for each set, hence 37 of both. The counts do not depend on the
    // units.
    EXPECT_EQ(lines[16], "37 SETS · 1 FLOW · 37 CASES · 26 FEASIBLE");
    // 4,192 psi = 289.0 bar.
    EXPECT_EQ(lines[17],
              "OPTIMUM SHARE · best case 55.9% of SPP − motor (289.0 bar) · classic m/(m+1) 65.0% with m = 1.86");
}

// The longer texts of the other sets widen their columns: every column of every line of the
// table ends where its heading ends, in the monospaced pane's cells.
TEST(OptimiserUnits, ThePanesColumnsStayAlignedInEverySet) {
    // A well is needed here so that the ECD and velocity cells are filled. An empty cell would
    // merge into the gap beside it, and the columns could no longer be matched by position.
    const auto system = circulation::example_system();
    app::OptimiserBoxes boxes = boxes_with_flows("400:600:50");
    // The search is run once, in oilfield units. The loop only writes the same result in each set,
    // so a difference in alignment can come from the text alone.
    const optimiser::OptimiserResult result =
        optimiser::optimise(core::EngineeringInputs{},
                            app::read_optimiser_settings(boxes, Objective::hhp, app::OptimiserLosses::model, system));
    for (const UnitSet units : core::UNIT_SETS) {
        const auto lines = pane_lines(result, units);
        // The heading's ends serve as the reference for the rows below. Single spaces do not split
        // a cell, so Bit ΔP and Min AV count as one column each and the total is 16.
        const std::vector<std::size_t> heading = cell_ends(lines[3]);
        ASSERT_EQ(heading.size(), 16u) << core::unit_set_name(units);
        // The units line has 14 cells against the heading's 16, since the first two columns have
        // no unit. Its cells cannot be paired by index from the front, so the last ends are
        // compared.
        EXPECT_EQ(cell_ends(lines[4]).back(), heading.back()) << core::unit_set_name(units);
        for (std::size_t line = 5; line < 5 + result.ranked.size(); ++line) {
            // Every figure is there with the model's losses: the rank's, the figures' and the
            // heading's ends agree column by column (the nozzles, aligned left, end earlier).
            const std::vector<std::size_t> ends = cell_ends(lines[line]);
            // The sizes must agree before the loop below uses one index for both lists.
            ASSERT_EQ(ends.size(), heading.size()) << lines[line];
            for (std::size_t column = 2; column < ends.size(); ++column) {
                EXPECT_EQ(ends[column], heading[column]) << core::unit_set_name(units) << " " << lines[line];
            }
            // Here the pane's own way of counting cells measures the full width, as a check that
            // does not rest on the helper above.
            EXPECT_EQ(app::text_cells(lines[line]), app::text_cells(lines[3])) << lines[line];
        }
    }
    const auto si = pane_lines(result, UnitSet::si);
    // The unit kPa stands right-aligned under Bit ΔP, which is six cells wide: two for the gap and
    // three for padding make the five spaces.
    EXPECT_NE(si[4].find("m³/min     kPa"), std::string::npos) << si[4];
    EXPECT_NE(si[4].find("kg/m³"), std::string::npos) << si[4];
}

TEST(OptimiserUnits, TheCsvNamesItsColumnsInTheSetAndWritesItsDecimals) {
    const optimiser::OptimiserResult result = example_result();
    const auto metric = reports::optimiser_csv_rows(result, UnitSet::metric);
    // Row 0 holds the names, so row 2 below is the second rank. The 17 columns are those of a run
    // without a fracture gradient.
    EXPECT_EQ(joined(metric[0]),
              "rank|nozzles|tfa_mm2|flow_lpm|bit_dp_bar|bit_share_pct|hhp_kw|hsi_w_mm2|impact_force_n|impact_n_cm2|"
              "velocity_ms|spp_bar|margin_bar|feasible|ecd_sg|min_annular_velocity_mmin|pump_power_kw");
    // The oilfield row 2|3 x 12/32|0.33134|500.0|2099.3|45.6|612.4|10.792|1254.6|22.11|484.2|4599.3|400.7|
    // True|||1341.7 by the sheet's factors: 10.792 hp/in² x 1.1558371 = 12.47 W/mm², 22.11 lbf/in² x
    // 0.6894757 = 15.24 N/cm², 484.2 ft/s x 0.3048 = 147.6 m/s, 1341.7 hp x 0.7457 = 1000.5 kW.
    EXPECT_EQ(joined(metric[2]),
              "2|3 x 12/32|213.8|1893|144.7|45.6|456.7|12.47|5581|15.24|147.6|317.1|27.6|True|||1000.5");
    const auto si = reports::optimiser_csv_rows(result, UnitSet::si);
    // Compared with the metric names, only the flow, the three pressures and the ECD change their
    // unit.
    EXPECT_EQ(joined(si[0]),
              "rank|nozzles|tfa_mm2|flow_m3min|bit_dp_kpa|bit_share_pct|hhp_kw|hsi_w_mm2|impact_force_n|impact_n_cm2|"
              "velocity_ms|spp_kpa|margin_kpa|feasible|ecd_kgm3|min_annular_velocity_mmin|pump_power_kw");
    // 2099.3 psi x 6.894757 = 14474 kPa, 4599.3 psi = 31711 kPa, 400.7 psi = 2763 kPa.
    EXPECT_EQ(joined(si[2]),
              "2|3 x 12/32|213.8|1.893|14474|45.6|456.7|12.47|5581|15.24|147.6|31711|2763|True|||1000.5");
    // In US oilfield the rows are the optimiser's own.
    EXPECT_EQ(reports::optimiser_csv_rows(result, UnitSet::oilfield), reports::optimiser_csv_rows(result));
}

TEST(OptimiserUnits, TheChartDrawsShownValuesUnderTitlesInTheSet) {
    // The boxes are made with oilfield defaults but read as metric. That works because the flows
    // are typed in L/min and the other defaults are blank or 0, which mean the same in both sets.
    const optimiser::OptimiserResult result =
        optimiser::optimise(core::EngineeringInputs{}, read_scaled(boxes_with_flows("1500, 1900"), UnitSet::metric));
    reports::chart::Figure figure = reports::optimiser_figure(result, UnitSet::metric);
    const auto& content = figure.panel(0, 0).content();
    EXPECT_EQ(content.x_title, "Total flow area (mm²)");
    EXPECT_EQ(content.y_title, "Bit HHP (kW)");
    // The first lines are the flows in the order they were typed, and the last one marks the best
    // case, which is why it is reached from the back.
    ASSERT_GE(content.lines.size(), 4u);
    EXPECT_EQ(content.lines[0].label, "1500 L/min");
    EXPECT_EQ(content.lines[1].label, "1900 L/min");
    // The first case is expected to be the first point of the first flow's line. Its figures are
    // stored in oilfield units and go through the set's conversion before they are compared.
    const optimiser::Case& first = result.cases[0];
    EXPECT_EQ(content.lines[0].x[0],
              core::shown_value(UnitSet::metric, Quantity::flow_area, first.figures.result.tfa_in2));
    EXPECT_EQ(content.lines[0].y[0], core::shown_value(UnitSet::metric, Quantity::power, first.figures.result.hhp));
    EXPECT_EQ(content.lines.back().label,
              "Best: " + result.set_of(result.best()).label() + " at " +
                  core::general_text(core::shown_value(UnitSet::metric, Quantity::flow_rate, result.best().flow_gpm)) +
                  " L/min");

    // Only the objective changes; flows and limits are carried over. The search has to run again
    // because the ranking and the best case belong to the objective they were found with.
    optimiser::Settings impact = result.settings;
    impact.objective = Objective::impact;
    const auto by_impact = optimiser::optimise(core::EngineeringInputs{}, impact);
    reports::chart::Figure by_impact_figure = reports::optimiser_figure(by_impact, UnitSet::si);
    EXPECT_EQ(by_impact_figure.panel(0, 0).content().y_title, "Jet impact force (N)");
}

// A range typed in a set is stepped where it was typed: every flow is that flow typed alone.
TEST(OptimiserUnits, AFlowRangeInTheSetGivesEveryFlow) {
    // A range includes its end, so 1500:2300:100 gives (2300 − 1500) / 100 + 1 = 9 flows. The SI
    // row steps by 0.1, which a double cannot hold exactly, and so would show rounding that builds
    // up from step to step.
    const struct {
        UnitSet units;
        std::string range;
        std::vector<std::string> flows;
    } cases[] = {
        {UnitSet::metric, "1500:2300:100", {"1500", "1600", "1700", "1800", "1900", "2000", "2100", "2200", "2300"}},
        {UnitSet::si, "1.5:2.3:0.1", {"1.5", "1.6", "1.7", "1.8", "1.9", "2", "2.1", "2.2", "2.3"}},
        {UnitSet::metric, "1500, 1893.5", {"1500", "1893.5"}},
    };
    for (const auto& row : cases) {
        const optimiser::Settings settings = read_scaled(boxes_with_flows(row.range, row.units), row.units);
        ASSERT_EQ(settings.flows_gpm.size(), row.flows.size()) << row.range;
        for (std::size_t i = 0; i < row.flows.size(); ++i) {
            // The comparison is exact: a stepped flow must be the same double as that flow typed
            // by itself, not merely close to it.
            EXPECT_EQ(settings.flows_gpm[i], core::read_typed(row.units, Quantity::flow_rate, row.flows[i]))
                << row.range << " " << i;
        }
    }
    // The same range converted into gpm, as a box shows it after a change of set, still gives
    // nine flows, each within a rounding of the flow typed in L/min.
    const std::string in_gpm =
        core::typed_text_in_set(UnitSet::metric, UnitSet::oilfield, Quantity::flow_rate, "1500:2300:100").value();
    const auto flows = read_scaled(boxes_with_flows(in_gpm), UnitSet::oilfield).flows_gpm;
    // Rounding in the converted step could push the last step past the end and lose the ninth
    // flow, so the count is checked before the value, about 607.6 gpm.
    ASSERT_EQ(flows.size(), 9u) << in_gpm;
    EXPECT_NEAR(flows.back(), 2300 / 3.785411784, 1e-9);
}

TEST(OptimiserUnits, TheBoxesSentencesNameTheSetsUnitsAndBounds) {
    // Each row names the box it fills through a pointer to member, so one loop can put a text into
    // any of them. The first ten texts are refused for themselves; the last three are valid
    // figures that scaled losses cannot serve.
    const struct {
        UnitSet units;
        std::string app::OptimiserBoxes::*box;
        std::string text;
        std::string message;
    } cases[] = {
        {UnitSet::metric, &app::OptimiserBoxes::flows_gpm, "20000",
         "Flows (L/min): Values cannot exceed 18,927 L/min."},
        {UnitSet::metric, &app::OptimiserBoxes::flows_gpm, "1500:2300:0",
         "Flows (L/min): Use start:end:step (for example 400:600:50) or comma-separated values."},
        {UnitSet::si, &app::OptimiserBoxes::flows_gpm, "0.001", "Flows (m³/min): Values cannot be below 0.004 m³/min."},
        {UnitSet::metric, &app::OptimiserBoxes::flows_gpm, "1500, 1500",
         "Flows (L/min): 1500 is given more than once."},
        {UnitSet::metric, &app::OptimiserBoxes::minimum_margin_psi, "-1",
         "Minimum margin must be a number of bar, 0 or more."},
        {UnitSet::si, &app::OptimiserBoxes::minimum_margin_psi, "x",
         "Minimum margin must be a number of kPa, 0 or more."},
        {UnitSet::metric, &app::OptimiserBoxes::max_ecd_ppg, "0",
         "Maximum ECD must be a number of SG above 0, or none."},
        {UnitSet::metric, &app::OptimiserBoxes::min_annular_velocity_ftmin, "-3",
         "Minimum annular velocity must be a number of m/min above 0, or none."},
        {UnitSet::si, &app::OptimiserBoxes::max_pump_power_hp, "-3",
         "Maximum pump power must be a number of kW above 0, or none."},
        {UnitSet::si, &app::OptimiserBoxes::fracture_margin_ppg, "-1",
         "Fracture margin must be a number of kg/m³, 0 or more."},
        {UnitSet::metric, &app::OptimiserBoxes::max_ecd_ppg, "1.5",
         "Maximum ECD (SG) needs the losses from the circulating system: scaled losses give no ECD; clear the box or "
         "take the losses from the circulating system."},
        {UnitSet::metric, &app::OptimiserBoxes::min_annular_velocity_ftmin, "30",
         "Minimum annular velocity (m/min) needs the losses from the circulating system: scaled losses give no annular "
         "velocity; clear the box or take the losses from the circulating system."},
        {UnitSet::si, &app::OptimiserBoxes::fracture_margin_ppg, "30",
         "Fracture margin (kg/m³) needs the losses from the circulating system: scaled losses give no ECD; set it to 0 "
         "or take the losses from the circulating system."},
    };
    for (const auto& row : cases) {
        // All other boxes keep their valid defaults, and a blank flow box is accepted, so the
        // sentence thrown can only be about the box the row fills.
        app::OptimiserBoxes boxes = boxes_with_flows("", row.units);
        boxes.*row.box = row.text;
        EXPECT_THROW_MESSAGE(read_scaled(boxes, row.units), core::ValidationError, row.message) << row.text;
    }
}

TEST(OptimiserUnits, TheLimitsAreTypedInTheSetAndTheDefaultsShownInIt) {
    app::OptimiserBoxes boxes = boxes_with_flows("", UnitSet::metric);
    boxes.minimum_margin_psi = "20";
    boxes.max_ecd_ppg = "1.5";
    boxes.min_annular_velocity_ftmin = "30";
    boxes.max_pump_power_hp = "1100";
    // The model's losses are required here: with scaled losses the ECD and velocity limits would
    // be refused before any value could be compared.
    const optimiser::Settings settings = app::read_optimiser_settings(
        boxes, Objective::hhp, app::OptimiserLosses::model, circulation::example_system(), UnitSet::metric);
    // The settings hold oilfield values whatever set was typed, so each expected figure is the
    // typed text converted by its own quantity.
    EXPECT_EQ(settings.minimum_margin_psi, core::read_typed(UnitSet::metric, Quantity::pressure, "20"));
    EXPECT_EQ(settings.max_ecd_ppg, core::read_typed(UnitSet::metric, Quantity::density, "1.5"));
    EXPECT_EQ(settings.min_annular_velocity_ftmin, core::read_typed(UnitSet::metric, Quantity::annular_velocity, "30"));
    EXPECT_EQ(settings.max_pump_power_hp, core::read_typed(UnitSet::metric, Quantity::power, "1100"));
    // The margin is typed only after the settings above were read, because the example well has no
    // fracture gradient and any margin other than 0 is refused for it.
    boxes.fracture_margin_ppg = "0.03";
    EXPECT_THROW_MESSAGE(app::read_optimiser_settings(boxes, Objective::hhp, app::OptimiserLosses::model,
                                                      circulation::example_system(), UnitSet::metric),
                         core::ValidationError,
                         "Fracture margin (SG) needs a fracture gradient, and the circulating system's pressure window "
                         "has none; set it to 0 or give the well its fracture gradient.");
    EXPECT_NEAR(*settings.max_ecd_ppg, 12.518, 0.001);  // 1.5 SG / 0.119826427

    circulation::CirculatingSystem system = circulation::example_system();
    system.max_ecd_ppg = 10.45;
    const app::OptimiserBoxes shown = app::default_optimiser_boxes(3, system, UnitSet::metric);
    EXPECT_EQ(shown.max_ecd_ppg, core::box_text(UnitSet::metric, Quantity::density, 10.45));
    // The limit of 10.45 ppg is about 1.2522 SG. The box text must keep enough digits to return
    // exactly 10.45, or opening the boxes and reading them unchanged would shift the limit.
    EXPECT_EQ(core::read_typed(UnitSet::metric, Quantity::density, shown.max_ecd_ppg), 10.45);
    EXPECT_EQ(shown.minimum_margin_psi, "0");
    EXPECT_EQ(shown.fracture_margin_ppg, "0");
}

// The sentences of a search that finds nothing name their limits and figures in the set.
TEST(OptimiserUnits, NoFeasibleCaseIsToldInTheSet) {
    const core::EngineeringInputs base;
    app::OptimiserBoxes tight = boxes_with_flows("1500, 1900", UnitSet::metric);
    // The margin is larger than the maximum SPP itself: 344.738 − 400 is below zero, so no nozzle
    // set can meet it at any flow.
    tight.minimum_margin_psi = "400";
    // 5000 psi x 0.0689476 = 344.738 bar.
    EXPECT_THROW_MESSAGE(optimiser::optimise(base, read_scaled(tight, UnitSet::metric), UnitSet::metric),
                         core::ValidationError,
                         "No nozzle set keeps the estimated SPP at least 400 bar below the maximum SPP of 344.738 bar "
                         "at these flows; try larger sizes, lower flows or a smaller minimum margin.");

    const auto system = circulation::example_system();
    const auto model = [&](const app::OptimiserBoxes& boxes, UnitSet units) {
        return app::read_optimiser_settings(boxes, Objective::hhp, app::OptimiserLosses::model, system, units);
    };
    // This run without limits supplies the figures the sentences below must quote, so they need
    // not be written down as numbers here.
    const optimiser::OptimiserResult free =
        optimiser::optimise(base, model(boxes_with_flows("1500, 1900"), UnitSet::metric));
    // The results for each flow follow the order of the flow list. ECD and annular velocity both
    // rise with flow, so the lowest ECD is at 1500 L/min and the highest velocity at 1900.
    const double lowest_ecd = *free.flow_losses[0].ecd_ppg;
    const double highest_velocity = *free.flow_losses[1].min_annular_velocity_ftmin;
    app::OptimiserBoxes limited = boxes_with_flows("1500, 1900", UnitSet::metric);
    // 1 SG is about 8.35 ppg, less than the 10 ppg mud weighs before any annular loss is added, so
    // every flow fails.
    limited.max_ecd_ppg = "1";
    EXPECT_THROW_MESSAGE(
        optimiser::optimise(base, model(limited, UnitSet::metric), UnitSet::metric), core::ValidationError,
        "No nozzle set at these flows meets the maximum ECD of 1 SG (the lowest ECD at these flows is " +
            core::figure_text(UnitSet::metric, Quantity::density, lowest_ecd, 2) +
            " SG); try other flows, or relax that limit.");
    // The ECD limit is cleared first; otherwise it would still rule out every case and the
    // sentence would not be about the velocity alone.
    limited.max_ecd_ppg = "";
    limited.min_annular_velocity_ftmin = "300";
    EXPECT_THROW_MESSAGE(
        optimiser::optimise(base, model(limited, UnitSet::metric), UnitSet::metric), core::ValidationError,
        "No nozzle set at these flows meets the minimum annular velocity of 300 m/min (the highest at these flows is " +
            core::figure_text(UnitSet::metric, Quantity::annular_velocity, highest_velocity, 1) +
            " m/min); try other flows, or relax that limit.");
    // The ECD has the set's three decimals: one more than today's two.
    EXPECT_EQ(core::figure_text(UnitSet::metric, Quantity::density, lowest_ecd, 2).size(), 5u);
}

// Flows given as numbers are checked with their bounds named in the set as core::bound_text names
// them, rounded inwards, so that typing the named bound is never refused.
TEST(OptimiserUnits, FlowsGivenAsNumbersNameTheirBoundsInTheSet) {
    // The flows are put into the settings as gpm numbers, past the reading of the box. This
    // reaches the check that a caller without typed text depends on.
    const auto settings_with_flows = [](std::vector<double> flows_gpm) {
        optimiser::Settings settings = read_scaled(boxes_with_flows(""), UnitSet::oilfield);
        settings.flows_gpm = std::move(flows_gpm);
        return settings;
    };
    // The upper bound of 5000 gpm is 18,927.06 L/min, named as 18,927. Rounded up to 18,928 it
    // would be 5000.25 gpm, and typing the named bound would be refused.
    const struct {
        UnitSet units;
        double flow_gpm;
        std::string message;
        std::string named_bound;
    } cases[] = {
        {UnitSet::metric, 6000, "Flows (L/min): Values cannot exceed 18,927 L/min.", "18927"},
        {UnitSet::metric, 0.5, "Flows (L/min): Values cannot be below 4 L/min.", "4"},
        {UnitSet::si, 6000, "Flows (m³/min): Values cannot exceed 18.927 m³/min.", "18.927"},
        {UnitSet::si, 0.5, "Flows (m³/min): Values cannot be below 0.004 m³/min.", "0.004"},
        {UnitSet::oilfield, 6000, "Flows (gpm): Values cannot exceed 5000.", "5000"},
    };
    for (const auto& row : cases) {
        EXPECT_THROW_MESSAGE(optimiser::check_settings(settings_with_flows({row.flow_gpm}), row.units),
                             core::ValidationError, row.message);
        // The bound named in the sentence is typed back without its thousands separator and must
        // be accepted as the only flow.
        const auto typed = read_scaled(boxes_with_flows(row.named_bound, row.units), row.units).flows_gpm;
        ASSERT_EQ(typed.size(), 1u) << row.named_bound;
        EXPECT_EQ(typed[0], core::read_typed(row.units, Quantity::flow_rate, row.named_bound));
    }
    // With no typed text to quote, the repeated flow is converted for the sentence. A flow typed
    // twice in a box is named as it was typed.
    EXPECT_THROW_MESSAGE(optimiser::check_settings(settings_with_flows({1500, 1500}), UnitSet::metric),
                         core::ValidationError,
                         "Flows (L/min): 5678.12 is given more than once.");  // 1500 gpm x 3.785411784
}

}  // namespace
