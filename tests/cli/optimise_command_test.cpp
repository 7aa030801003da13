// "orifexa optimise" in the process with its losses and limits: --losses, --max-ecd,
// --min-annular-velocity and --max-pump-power give what the window gives, and their refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/optimiser_lab.h"
#include "app/optimiser_pane.h"
#include "app/project_file.h"
#include "circulation/circulation.h"
#include "reports/optimiser_report.h"
#include "reports/reports.h"
#include "reports/result_texts.h"
#include "tests/cli/command_outcome.h"
#include "tests/cli/refused_wells.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using cli_test::Outcome;
using cli_test::run;

const std::string USAGE =
    "Usage: orifexa optimise [PROJECT.json] [--count N] [--sizes A:B] [--flows RANGE] [--min-margin PSI] "
    "[--exponent M] [--objective hhp|impact] [--losses model|scaled] [--max-ecd PPG] [--min-annular-velocity FTMIN] "
    "[--max-pump-power HP] [--fracture-margin PPG] [--survey FILE] [--csv FILE] [--units oilfield|metric|si]  "
    "(orifexa help optimise tells more)\n";

class OptimiseCommand : public ::testing::Test {
protected:
    // A project file of the example form with or without a circulating system; its path.
    [[nodiscard]] std::string project(const std::string& name,
                                      const std::optional<circulation::CirculatingSystem>& system) const {
        const fs::path path = scratch_.path() / name;
        test_support::write_bytes(path, app::project_json(app::read_form_texts({}), system));
        return path.string();
    }

    // What the window shows for these boxes on the example form.
    static std::string pane(const app::OptimiserBoxes& boxes, app::OptimiserLosses losses,
                            const std::optional<circulation::CirculatingSystem>& system) {
        const core::EngineeringInputs base;
        const auto result =
            optimiser::optimise(base, app::read_optimiser_settings(boxes, optimiser::Objective::hhp, losses, system));
        return reports::plain_lines(app::optimiser_summary_text(result, base)) + "\n";
    }

    test_support::ScratchFolder scratch_{"optimise-command"};
};

TEST_F(OptimiseCommand, ModelLossesAndLimitsGiveTheWindowsPane) {
    circulation::CirculatingSystem well = circulation::example_system();
    well.surface.length_ft = 600.0;
    const std::string with_well = project("well.json", well);

    app::OptimiserBoxes boxes = app::default_optimiser_boxes(3);
    boxes.flows_gpm = "400:800:50";
    boxes.max_ecd_ppg = "10.5";
    boxes.min_annular_velocity_ftmin = "200";
    boxes.max_pump_power_hp = "1800";
    const std::vector<std::string> limits{
        "--flows", "400:800:50", "--max-ecd", "10.5", "--min-annular-velocity=200", "--max-pump-power", "1800"};
    const auto with = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), limits.begin(), limits.end());
        return arguments;
    };

    // Without a project: the built-in example with its example well.
    const Outcome example = run(with({"optimise", "--losses", "model"}));
    ASSERT_EQ(example.status, cli::COMMAND_SUCCEEDED) << example.err;
    EXPECT_EQ(example.out, pane(boxes, app::OptimiserLosses::model, circulation::example_system()));
    EXPECT_NE(example.out.find("LOSSES FROM THE CIRCULATING SYSTEM AT EACH FLOW"), std::string::npos);
    // A project's own well.
    const Outcome own = run(with({"optimise", with_well, "--losses", "model"}));
    ASSERT_EQ(own.status, cli::COMMAND_SUCCEEDED) << own.err;
    EXPECT_EQ(own.out, pane(boxes, app::OptimiserLosses::model, well));
    EXPECT_NE(own.out, example.out);

    // Scaled, the default: the pump power limit applies, and so does it without a maximum SPP.
    boxes.max_ecd_ppg.clear();
    boxes.min_annular_velocity_ftmin.clear();
    const Outcome scaled = run({"optimise", with_well, "--flows", "400:800:50", "--max-pump-power", "1800"});
    ASSERT_EQ(scaled.status, cli::COMMAND_SUCCEEDED) << scaled.err;
    EXPECT_EQ(scaled.out, pane(boxes, app::OptimiserLosses::scaled, std::nullopt));
    EXPECT_EQ(
        run({"optimise", with_well, "--losses", "scaled", "--flows", "400:800:50", "--max-pump-power", "1800"}).out,
        scaled.out);
}

// --fracture-margin is the window's "Fracture margin (ppg)" box: with a well that has a
// fracture gradient, the pane keeps to it at every depth and shows each case's smallest margin.
TEST_F(OptimiseCommand, TheFractureMarginIsTheWindowsBox) {
    circulation::CirculatingSystem well = circulation::example_system();
    well.pressure_window.fracture = {{7000.0, 10.9}, {10000.0, 11.2}};
    const std::string with_gradient = project("fracture.json", well);
    app::OptimiserBoxes boxes = app::default_optimiser_boxes(3);
    boxes.flows_gpm = "400:800:50";
    boxes.fracture_margin_ppg = "0.5";
    const Outcome outcome =
        run({"optimise", with_gradient, "--losses", "model", "--flows", "400:800:50", "--fracture-margin", "0.5"});
    ASSERT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    EXPECT_EQ(outcome.out, pane(boxes, app::OptimiserLosses::model, well));
    EXPECT_NE(outcome.out.find("  Fracture margin\n"), std::string::npos);
    // Without the option the margin is 0, and the column is there still.
    boxes.fracture_margin_ppg = "0";
    EXPECT_EQ(run({"optimise", with_gradient, "--losses", "model", "--flows", "400:800:50"}).out,
              pane(boxes, app::OptimiserLosses::model, well));

    const Outcome twice = run({"optimise", "--fracture-margin", "1", "--fracture-margin=2"});
    EXPECT_EQ(twice.status, cli::COMMAND_USAGE_ERROR);
    EXPECT_EQ(twice.err, "orifexa optimise: --fracture-margin is given twice\n" + USAGE);
    const Outcome scaled = run({"optimise", with_gradient, "--fracture-margin", "0.5"});
    EXPECT_EQ(scaled.status, cli::COMMAND_REFUSED);
    EXPECT_EQ(scaled.err,
              "Fracture margin (ppg) needs the losses from the circulating system: scaled losses give no ECD; set it "
              "to 0 or take the losses from the circulating system.\n");
}

// As the window's box opens with it, the well's own maximum ECD is the limit with model losses
// unless --max-ecd gives another; scaled losses leave it aside.
TEST_F(OptimiseCommand, TheWellsMaximumEcdIsTheDefaultWithModelLosses) {
    circulation::CirculatingSystem well = circulation::example_system();
    well.max_ecd_ppg = 10.43;
    const std::string with_limit = project("limit.json", well);
    app::OptimiserBoxes boxes = app::default_optimiser_boxes(3, well);
    boxes.flows_gpm = "400:800:50";
    ASSERT_EQ(boxes.max_ecd_ppg, "10.43");
    const Outcome model = run({"optimise", with_limit, "--losses", "model", "--flows", "400:800:50"});
    ASSERT_EQ(model.status, cli::COMMAND_SUCCEEDED) << model.err;
    EXPECT_EQ(model.out, pane(boxes, app::OptimiserLosses::model, well));

    boxes.max_ecd_ppg = "10.5";
    const Outcome other =
        run({"optimise", with_limit, "--losses", "model", "--flows", "400:800:50", "--max-ecd", "10.5"});
    EXPECT_EQ(other.out, pane(boxes, app::OptimiserLosses::model, well));
    EXPECT_NE(other.out, model.out);

    // "none" is no limit, not even the well's own.
    boxes.max_ecd_ppg.clear();
    const Outcome none =
        run({"optimise", with_limit, "--losses", "model", "--flows", "400:800:50", "--max-ecd", "none"});
    ASSERT_EQ(none.status, cli::COMMAND_SUCCEEDED) << none.err;
    EXPECT_EQ(none.out, pane(boxes, app::OptimiserLosses::model, well));
    EXPECT_NE(none.out, model.out);

    boxes.max_ecd_ppg.clear();
    const Outcome scaled = run({"optimise", with_limit, "--flows", "400:800:50"});
    ASSERT_EQ(scaled.status, cli::COMMAND_SUCCEEDED) << scaled.err;
    EXPECT_EQ(scaled.out, pane(boxes, app::OptimiserLosses::scaled, std::nullopt));
}

TEST_F(OptimiseCommand, TheCsvCarriesTheModelsFigures) {
    const fs::path csv = scratch_.path() / "model.csv";
    const Outcome outcome = run({"optimise", "--losses", "model", "--flows", "500,600", "--csv", csv.string()});
    ASSERT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    const auto settings = app::read_optimiser_settings(
        [] {
            app::OptimiserBoxes boxes = app::default_optimiser_boxes(3);
            boxes.flows_gpm = "500,600";
            return boxes;
        }(),
        optimiser::Objective::hhp, app::OptimiserLosses::model, circulation::example_system());
    reports::export_optimiser_csv(scratch_.path() / "expected.csv",
                                  optimiser::optimise(core::EngineeringInputs{}, settings));
    EXPECT_EQ(test_support::read_bytes(csv), test_support::read_bytes(scratch_.path() / "expected.csv"));
    const std::vector<std::string> lines = test_support::split(test_support::read_bytes(csv), "\r\n");
    EXPECT_TRUE(lines[0].ends_with(",feasible,ecd_ppg,min_annular_velocity_ftmin,pump_power_hp")) << lines[0];
    // The best case at 600 gpm: ECD 10.45 ppg, smallest annular velocity 277.2 ft/min.
    EXPECT_TRUE(lines[1].starts_with("1,1 x 12/32 + 2 x 13/32,")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(",True,10.45,277.2,1737.3")) << lines[1];
}

TEST_F(OptimiseCommand, RefusalsExitOneWithTheirSentence) {
    const std::string without = project("without.json", std::nullopt);
    struct Case {
        std::vector<std::string> arguments;
        std::string sentence;
    };
    const std::vector<Case> cases{
        {{"optimise", without, "--losses", "model"},
         "The project has no circulating system to take the losses from: load a project that has one, or use the "
         "scaled losses."},
        {{"optimise", "--max-ecd", "10.5"},
         "Maximum ECD (ppg) needs the losses from the circulating system: scaled losses give no ECD; clear the box "
         "or take the losses from the circulating system."},
        {{"optimise", "--losses", "scaled", "--min-annular-velocity", "150"},
         "Minimum annular velocity (ft/min) needs the losses from the circulating system: scaled losses give no "
         "annular velocity; clear the box or take the losses from the circulating system."},
        {{"optimise", "--losses", "model", "--max-ecd", "ten"},
         "Maximum ECD must be a number of ppg above 0, or none."},
        {{"optimise", "--max-pump-power", "-5"}, "Maximum pump power must be a number of hp above 0, or none."},
        {{"optimise", "--flows", "450,500,450"}, "Flows (gpm): 450 is given more than once."},
        {{"optimise", "--losses", "model", "--max-ecd", "10"},
         "No nozzle set at these flows meets the maximum ECD of 10 ppg (the lowest ECD at these flows is 10.40 ppg); "
         "try other flows, or relax that limit."},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments);
        const std::string line = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(outcome.status, cli::COMMAND_REFUSED) << line;
        EXPECT_EQ(outcome.err, c.sentence + "\n") << line;
        EXPECT_EQ(outcome.out, "") << line;
    }
}

// With losses from the model, each refused with status 1, its sentence and no file written.
TEST_F(OptimiseCommand, WellsAndFiguresTheModelCannotTakeAreRefused) {
    const fs::path csv = scratch_.path() / "never.csv";
    for (const cli_test::RefusedWell& well : cli_test::refused_wells()) {
        const fs::path path = scratch_.path() / well.file_name;
        test_support::write_bytes(path, app::project_json(app::read_form_texts(well.form), well.system));
        std::vector<std::vector<std::string>> command_lines{
            {"optimise", path.string(), "--losses", "model"},
            {"optimise", path.string(), "--losses", "model", "--csv", csv.string()}};
        // The flows given stand in for the form's.
        if (!well.flow_from_the_form) {
            command_lines.push_back({"optimise", path.string(), "--losses", "model", "--flows", "400:600:100"});
        }
        for (const std::vector<std::string>& arguments : command_lines) {
            const Outcome outcome = run(arguments);
            const std::string line = ::testing::PrintToString(arguments);
            EXPECT_EQ(outcome.status, cli::COMMAND_REFUSED) << line;
            EXPECT_TRUE(outcome.err.starts_with(well.sentence + "\n")) << line << ": " << outcome.err;
            EXPECT_EQ(outcome.out, "") << line;
        }
    }
    EXPECT_FALSE(fs::exists(csv));
}

TEST_F(OptimiseCommand, UsageErrorsAndHelp) {
    for (const auto& [arguments, error] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"optimise", "--losses", "fitted"}, "orifexa optimise: --losses must be model or scaled, not 'fitted'"},
             {{"optimise", "--losses"}, "orifexa optimise: --losses needs a value"},
             {{"optimise", "--max-ecd", "10", "--max-ecd", "11"}, "orifexa optimise: --max-ecd is given twice"},
         }) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, cli::COMMAND_USAGE_ERROR) << error;
        EXPECT_EQ(outcome.err, error + "\n" + USAGE);
        EXPECT_EQ(outcome.out, "");
    }
    const std::string help = run({"help", "optimise"}).out;
    for (const char* option :
         {"--losses FORM", "--max-ecd PPG", "--min-annular-velocity FTMIN", "--max-pump-power HP"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
