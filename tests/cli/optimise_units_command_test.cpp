// "orifexa optimise --units": the options' values read in the set, the pane, the CSV and the
// sentences written in it, and the help naming its units.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/optimiser_lab.h"
#include "app/optimiser_pane.h"
#include "app/project_file.h"
#include "circulation/circulation.h"
#include "reports/optimiser_report.h"
#include "reports/result_texts.h"
#include "tests/cli/command_outcome.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using cli_test::Outcome;
using cli_test::run;
using core::Quantity;
using core::UnitSet;

class OptimiseUnitsCommand : public ::testing::Test {
protected:
    // What the window shows in the set for boxes typed in it, on the example form.
    static std::string pane(const app::OptimiserBoxes& boxes, app::OptimiserLosses losses,
                            const std::optional<circulation::CirculatingSystem>& system, UnitSet units) {
        const core::EngineeringInputs base;
        const auto result = optimiser::optimise(
            base, app::read_optimiser_settings(boxes, optimiser::Objective::hhp, losses, system, units), units);
        return reports::plain_lines(app::optimiser_summary_text(result, base, units)) + "\n";
    }

    test_support::ScratchFolder scratch_{"optimise-units-command"};
};

TEST_F(OptimiseUnitsCommand, ValuesAreReadInTheSetAndThePaneWrittenInIt) {
    const struct {
        UnitSet units;
        std::vector<std::string> options;
        std::string flows;
        std::string margin;
        std::string pump_power;
    } cases[] = {
        {UnitSet::metric, {"--units", "metric"}, "1500:2300:100", "10", "1100"},
        {UnitSet::si, {"--units=si"}, "1.5:2.3:0.1", "1000", "1100"},
    };
    for (const auto& row : cases) {
        std::vector<std::string> arguments{"optimise", "--flows",          row.flows,     "--min-margin",
                                           row.margin, "--max-pump-power", row.pump_power};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        const Outcome outcome = run(arguments);
        ASSERT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
        app::OptimiserBoxes boxes = app::default_optimiser_boxes(3, std::nullopt, row.units);
        boxes.flows_gpm = row.flows;
        boxes.minimum_margin_psi = row.margin;
        boxes.max_pump_power_hp = row.pump_power;
        EXPECT_EQ(outcome.out, pane(boxes, app::OptimiserLosses::scaled, std::nullopt, row.units));
        // Nine flows, each the flow typed alone.
        EXPECT_NE(outcome.out.find("37 SETS · 9 FLOWS · 333 CASES"), std::string::npos) << outcome.out;
    }
    const Outcome metric = run({"optimise", "--units", "metric"});
    EXPECT_TRUE(
        metric.out.starts_with("CURRENT SET 12/32 + 12/32 + 12/32 in at 1892.71 L/min · HHP 456.7 kW · "
                               "impact force 5,581 N · bit 45.6% of SPP · margin 27.6 bar\n"))
        << metric.out;
    // Without the option the command line is in US oilfield units.
    EXPECT_EQ(run({"optimise", "--units", "oilfield"}).out, run({"optimise"}).out);
}

TEST_F(OptimiseUnitsCommand, TheCsvIsNamedAndWrittenInTheSet) {
    const fs::path csv = scratch_.path() / "metric.csv";
    const Outcome outcome = run({"optimise", "--units", "metric", "--losses", "model", "--flows",
                                 "1892.705892, 2271.2470704", "--csv", csv.string()});
    ASSERT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    const std::vector<std::string> lines = test_support::split(test_support::read_bytes(csv), "\r\n");
    EXPECT_EQ(lines[0],
              "\xEF\xBB\xBFrank,nozzles,tfa_mm2,flow_lpm,bit_dp_bar,bit_share_pct,hhp_kw,hsi_w_mm2,impact_force_n,"
              "impact_n_cm2,velocity_ms,spp_bar,margin_bar,feasible,ecd_sg,min_annular_velocity_mmin,pump_power_kw");
    // 500 and 600 gpm exactly. The oilfield CSV's best case at 600 gpm ends ",True,10.45,277.2,1737.3":
    // the ECD 10.45 ppg x 0.1198264 = 1.252 SG, 277.2 ft/min x 0.3048 = 84.5 m/min and 1737.3 hp x
    // 0.7457 = 1295.5 kW.
    EXPECT_TRUE(lines[1].starts_with("1,1 x 12/32 + 2 x 13/32,")) << lines[1];
    EXPECT_NE(lines[1].find(",2271,"), std::string::npos) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(",True,1.252,84.5,1295.5")) << lines[1];
    EXPECT_EQ(outcome.out.substr(outcome.out.size() - csv.string().size() - 2), "\n" + csv.string() + "\n");
}

TEST_F(OptimiseUnitsCommand, RefusalsNameTheSetsUnits) {
    circulation::CirculatingSystem well = circulation::example_system();
    well.pressure_window.fracture = {{7000.0, 10.9}, {10000.0, 11.2}};
    const fs::path fractured = scratch_.path() / "fracture.json";
    test_support::write_bytes(fractured, app::project_json(app::read_form_texts({}), well));
    const struct {
        std::vector<std::string> arguments;
        std::string sentence;
    } cases[] = {
        {{"optimise", "--units", "metric", "--flows", "20000"}, "Flows (L/min): Values cannot exceed 18,927 L/min."},
        {{"optimise", "--units", "si", "--flows", "1.8,1.8"}, "Flows (m³/min): 1.8 is given more than once."},
        {{"optimise", "--units", "metric", "--max-ecd", "1.2"},
         "Maximum ECD (SG) needs the losses from the circulating system: scaled losses give no ECD; clear the box or "
         "take the losses from the circulating system."},
        {{"optimise", "--units", "metric", "--max-pump-power", "-5"},
         "Maximum pump power must be a number of kW above 0, or none."},
        // The lowest ECD of 10.40 ppg, rounded, is 1.247 SG with the set's three decimals.
        {{"optimise", "--units", "metric", "--losses", "model", "--max-ecd", "1.2"},
         "No nozzle set at these flows meets the maximum ECD of 1.2 SG (the lowest ECD at these flows is 1.247 SG); "
         "try other flows, or relax that limit."},
        {{"optimise", "--units", "metric", "--min-margin", "400"},
         "No nozzle set keeps the estimated SPP at least 400 bar below the maximum SPP of 344.738 bar at these flows; "
         "try larger sizes, lower flows or a smaller minimum margin."},
        // The tightest point at the fracture gradient's first depth, 7,000 ft = 2,133.6 m MD and TVD.
        {{"optimise", fractured.string(), "--units", "metric", "--losses", "model", "--fracture-margin", "0.12"},
         "No nozzle set at these flows meets the fracture margin of 0.12 SG at every depth (tightest at 2,133.6 m MD, "
         "2,133.6 m TVD, with 0.066 SG at best); try other flows, or relax that limit."},
    };
    for (const auto& row : cases) {
        const Outcome outcome = run(row.arguments);
        EXPECT_EQ(outcome.status, cli::COMMAND_REFUSED) << row.arguments.back();
        EXPECT_EQ(outcome.err, row.sentence + "\n") << row.arguments.back();
    }
    const Outcome unknown = run({"optimise", "--units", "imperial"});
    EXPECT_EQ(unknown.status, cli::COMMAND_USAGE_ERROR);
}

TEST_F(OptimiseUnitsCommand, TheHelpNamesTheSetsUnits) {
    const std::string metric = run({"help", "optimise", "--units", "metric"}).out;
    for (const std::string part : {"flows in L/min,", "reads them, 4 to 18,927 L/min", "keeps at least, in bar (0)",
                                   "may have, in SG", "may have, in m/min", "may need, in kW;",
                                   "pressure profile, in SG", "(flow_lpm, spp_bar, hhp_kw)", "  --units SET "}) {
        EXPECT_NE(metric.find(part), std::string::npos) << part;
    }
    const std::string si = run({"optimise", "--help", "--units", "si"}).out;
    EXPECT_NE(si.find("flows in m³/min,"), std::string::npos);
    EXPECT_NE(si.find("(flow_m3min, spp_kpa, hhp_kw)"), std::string::npos);
    const std::string oilfield = run({"help", "optimise"}).out;
    EXPECT_NE(oilfield.find("flows in gpm, start:end:step"), std::string::npos);
    EXPECT_NE(oilfield.find("reads them, 1 to 5000 (the project's flow alone)"), std::string::npos);
    EXPECT_NE(oilfield.find("the margin a feasible case keeps at least (0)\n"), std::string::npos);
}

}  // namespace
