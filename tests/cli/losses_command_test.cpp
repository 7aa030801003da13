// "orifexa study --losses" and "orifexa calc --losses": the losses as entered, scaled or from
// the circulating system, the project's own choice without the option, and calc --json
// keeping the project's well.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/calculation.h"
#include "app/project_file.h"
#include "app/study_lab.h"
#include "circulation/circulation.h"
#include "reports/result_texts.h"
#include "tests/cli/command_outcome.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

using cli_test::Outcome;
using cli_test::run;

// Checks which losses the study and calc commands work with: those entered, those scaled with
// flow, or those of the circulating system. Each test runs a command line in the process and
// compares its output, or the CSV of the package it writes, with what the app and reports
// functions give for the same inputs, or with a second command line that should be equivalent.
// Project files and packages go into the fixture's scratch folder. GoogleTest builds a fresh
// fixture object for each test, so names such as well.json can recur.
class LossesCommand : public ::testing::Test {
protected:
    // A project file of the example form; its path.
    [[nodiscard]] std::string project(const std::string& name,
                                      const std::optional<circulation::CirculatingSystem>& system,
                                      app::LossesSource losses = app::LossesSource::entered) const {
        const fs::path path = scratch_.path() / name;
        test_support::write_bytes(path, app::project_json(app::read_form_texts({}), system, losses));
        return path.string();
    }

    [[nodiscard]] fs::path folder(const std::string& name) const { return scratch_.path() / name; }

    [[nodiscard]] static std::vector<std::string> csv_lines(const fs::path& package) {
        // Reads the package's table as bytes, so that the CRLF line ends reach the split below
        // unchanged.
        const std::string text = test_support::read_bytes(package / "multi-parameter-sensitivity.csv");
        std::vector<std::string> lines;
        std::size_t from = 0;
        // A line counts when its CRLF is found, and the next search starts two bytes on. A file
        // that ends in CRLF therefore gives no empty last line, while a tail without a line end
        // would be left out.
        for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2) {
            lines.push_back(text.substr(from, end - from));
        }
        return lines;
    }

    test_support::ScratchFolder scratch_{"losses-command"};
};

// The same sweep as study_arguments() spells out for the command line; the two must be changed
// together, or the expected study is a different one. The first parameter varies slowest, so the
// four cases are 12/32 at 450 and 600 gpm, then 13/32 at 450 and 600.
const std::vector<study::SweepSpec> SPECS{{"nozzle_uniform_32", {12, 13}}, {"flow_gpm", {450, 600}}};

std::vector<std::string> study_arguments(const std::vector<std::string>& more) {
    std::vector<std::string> arguments{"study", "--vary", "nozzle_uniform_32=12,13", "--vary", "flow_gpm=450,600"};
    // The additions follow the sweep options and may include a project path, as a path is accepted
    // after options too.
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

TEST_F(LossesCommand, StudyWithTheModelsLossesPrintsItsLineAndWritesTheLossColumns) {
    const Outcome outcome = run(study_arguments({"--losses", "model", "--out", folder("model").string()}));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // No project is given to the command, so the expected study uses the default inputs and the
    // example well.
    const app::StoredStudy expected = app::run_study(
        core::EngineeringInputs{}, SPECS,
        {study::LossesSource::circulating_system, optimiser::DEFAULT_LOSS_EXPONENT, circulation::example_system()});
    // The summary has to come first and be followed by a blank line; what the command prints after
    // it is left open.
    EXPECT_TRUE(outcome.out.starts_with(
        reports::plain_lines(app::study_summary_text(expected.cases, expected.losses_line())) + "\n\n"))
        << outcome.out;
    // Spelt out in full because the expected summary above comes from the same app code, and a
    // wrong wording there would match itself.
    EXPECT_NE(outcome.out.find("\nLosses from the circulating system (Herschel\u2013Bulkley (API RP 13D 2010)) at "
                               "each case's flow and mud weight.\n"),
              std::string::npos);

    const auto lines = csv_lines(folder("model"));
    // One header and four cases. It has to hold before lines[4] is read, or the index would run
    // past the end.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(
        lines[0].ends_with(",max_flow_at_spp_gpm,surface_loss_psi,drillstring_loss_psi,annular_loss_psi,ecd_ppg"))
        << lines[0];
    // Case 4: 13/32 at 600 gpm, the model's losses in round-trip text.
    const optimiser::FlowLosses& losses = *expected.cases[3].losses;
    // The header takes lines[0], so case index 3 stands in lines[4]. Round-trip text keeps the
    // digits needed to get the same double back, which makes this an exact comparison of the
    // figures.
    EXPECT_TRUE(lines[4].ends_with("," + core::round_trip_text(losses.surface_loss_psi) + "," +
                                   core::round_trip_text(losses.drillstring_loss_psi) + "," +
                                   core::round_trip_text(losses.annular_loss_psi) + "," +
                                   core::round_trip_text(*losses.ecd_ppg)))
        << lines[4];
}

TEST_F(LossesCommand, StudyScaledLossesHaveNoEcdColumn) {
    const Outcome outcome =
        run(study_arguments({"--losses", "scaled", "--exponent", "2", "--out", folder("scaled").string()}));
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("\nLosses scaled by (Q/Q0)^2 from those at 500 gpm.\n"), std::string::npos);
    const auto lines = csv_lines(folder("scaled"));
    // The header must end with the annular loss, which leaves no room for an ECD column behind it.
    EXPECT_TRUE(lines[0].ends_with(",max_flow_at_spp_gpm,surface_loss_psi,drillstring_loss_psi,annular_loss_psi"))
        << lines[0];
    // Case 2: 12/32 at 600 gpm, 350 psi of surface loss at 500 gpm times 1.2^2.
    EXPECT_NE(lines[2].find("," + core::round_trip_text(350.0 * (600.0 / 500.0) * (600.0 / 500.0)) + ","),
              std::string::npos)
        << lines[2];
}

// As entered, with the option or by the project's choice, the package is today's.
TEST_F(LossesCommand, StudyAsEnteredIsTheStudyWithoutTheOption) {
    // The file holds a well but leaves the losses as entered: having a well must not by itself
    // bring in the model's losses.
    const std::string well = project("well.json", circulation::example_system());
    const Outcome plain = run(study_arguments({well, "--out", folder("plain").string()}));
    const Outcome entered = run(study_arguments({well, "--losses", "entered", "--out", folder("entered").string()}));
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(entered.status, 0) << entered.err;
    EXPECT_EQ(csv_lines(folder("plain")), csv_lines(folder("entered")));
    EXPECT_EQ(plain.out.find("Losses"), std::string::npos);
    // The header ends before the place where the loss columns would start.
    EXPECT_TRUE(csv_lines(folder("plain"))[0].ends_with(",max_flow_at_spp_gpm"));
}

TEST_F(LossesCommand, StudyFollowsTheProjectsChoiceOfTheModel) {
    const std::string well = project("well.json", circulation::example_system(), app::LossesSource::circulating_system);
    const Outcome chosen = run(study_arguments({well, "--out", folder("chosen").string()}));
    const Outcome model = run(study_arguments({well, "--losses", "model", "--out", folder("model").string()}));
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(csv_lines(folder("chosen")), csv_lines(folder("model")));
    // Two packages without loss columns would also be equal, so this makes sure that the project's
    // choice really brought in the model.
    EXPECT_TRUE(csv_lines(folder("chosen"))[0].ends_with(",ecd_ppg"));
    // The option takes precedence over the choice stored in the project.
    const Outcome entered = run(study_arguments({well, "--losses", "entered", "--out", folder("entered").string()}));
    ASSERT_EQ(entered.status, 0) << entered.err;
    EXPECT_TRUE(csv_lines(folder("entered"))[0].ends_with(",max_flow_at_spp_gpm"));
}

TEST_F(LossesCommand, CalcWithTheModelsLossesPrintsTheMainFormsPanes) {
    circulation::CirculatingSystem well = circulation::example_system();
    // Sets the well apart from the example, so that a command which ignored the project's well and
    // took the built-in one would print other figures.
    well.surface.length_ft = 600.0;
    const app::FormInputs form = app::read_form_texts({});
    const app::Calculation calculation = app::calculate(form, well);
    // The three panes in the order they are printed: the selected case, a blank line, the nozzle
    // sweep table, then the review notes straight after it.
    const std::string expected =
        reports::plain_lines(reports::selected_case_text(calculation.result, calculation.inputs)) + "\n\n" +
        reports::plain_lines(reports::nozzle_sweep_table_text(calculation.rows, calculation.inputs)) + "\n" +
        reports::plain_lines(app::review_notes_text(calculation)) + "\n";
    const std::string asked = project("asked.json", well);
    const std::string chosen = project("chosen.json", well, app::LossesSource::circulating_system);
    // The option and the project's stored choice are two routes to the same output.
    EXPECT_EQ(run({"calc", asked, "--losses", "model"}).out, expected);
    EXPECT_EQ(run({"calc", chosen}).out, expected);
    // As entered the panes are those of a project without a well.
    EXPECT_EQ(run({"calc", chosen, "--losses", "entered"}).out, run({"calc"}).out);
    // The built-in example takes the example well.
    EXPECT_NE(run({"calc", "--losses", "model"}).out.find("Losses from the circulating system"), std::string::npos);
}

// calc --json keeps the project's well (and its choice of the model's losses), so that the
// output loads as the same project; without a well it is as before.
TEST_F(LossesCommand, CalcJsonLoadsAsTheProjectWithItsWell) {
    circulation::CirculatingSystem well = circulation::example_system();
    // The example well has a TVD of 10,000 ft, so 9,500 shows that the project's own well is the
    // one written back.
    well.tvd_ft = 9500.0;
    const app::FormInputs form = app::read_form_texts({});
    for (const app::LossesSource losses : {app::LossesSource::entered, app::LossesSource::circulating_system}) {
        const Outcome outcome = run({"calc", project("well.json", well, losses), "--json"});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const app::ProjectContents read = app::project_contents(outcome.out, "fallback");
        // Comparing with an optional makes a lost well fail the test without dereferencing an
        // empty value.
        EXPECT_EQ(read.circulating_system, std::optional(well));
        EXPECT_EQ(read.losses_source, losses);
        // With losses as entered the well is kept in the output but takes no part in the
        // calculation.
        const app::Calculation calculation =
            losses == app::LossesSource::entered ? app::calculate(form) : app::calculate(form, well);
        EXPECT_EQ(outcome.out, app::calculation_json(form, calculation, well, losses) + "\n");
    }
    const Outcome plain = run({"calc", "--json"});
    EXPECT_EQ(plain.out, app::calculation_json(form, app::calculate(form)) + "\n");
    // Without a well the member is absent altogether, not written as null.
    EXPECT_EQ(plain.out.find("circulating_system"), std::string::npos);
}

}  // namespace
