// "orifexa circulation" in the process: its text, its summary lines, its JSON, and its
// refusals with their exit statuses and nothing printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/circulation_run.h"
#include "app/project_file.h"
#include "core/numbers.h"
#include "tests/cli/command_outcome.h"
#include "tests/cli/refused_wells.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

using cli_test::Outcome;
using cli_test::run;

const std::string EXAMPLE_TEXT =
    "CIRCULATING SYSTEM · Herschel–Bulkley (API RP 13D 2010) · 10 ppg · 500 gpm\n"
    "\n"
    "Section                                MD from–to   Geometry  Velocity      Re  Regime      Loss\n"
    "                                               ft         in    ft/min                       psi\n"
    "Surface equipment                                      2.764   1,604.1  21,839  turbulent  218.0\n"
    "Drill pipe                                0–9,100      4.276     670.3   8,446  turbulent  663.3\n"
    "Heavy-weight drill pipe               9,100–9,700          3   1,361.7  18,395  turbulent  208.2\n"
    "Drill collars                        9,700–10,000     2.8125   1,549.3  21,062  turbulent  138.5\n"
    "Casing x Drill pipe                       0–7,000  8.835 x 5     231.0   1,304  laminar    128.6\n"
    "Open hole x Drill pipe                7,000–9,100    8.5 x 5     259.4   1,475  laminar     47.1\n"
    "Open hole x Heavy-weight drill pipe   9,100–9,700    8.5 x 5     259.4   1,475  laminar     13.5\n"
    "Open hole x Drill collars            9,700–10,000  8.5 x 6.5     408.5   2,050  laminar     21.0\n"
    "\n"
    "SURFACE 218.0 psi · DRILLSTRING 1,010.0 psi · ANNULUS 210.2 psi\n"
    "ECD 10.40 ppg at 10,000 ft TVD · MINIMUM ANNULAR VELOCITY 231.0 ft/min\n"
    "\n"
    "HOLE CLEANING\n"
    "Casing x Drill pipe                  CCI 1.99  good\n"
    "Open hole x Drill pipe               CCI 2.24  good\n"
    "Open hole x Heavy-weight drill pipe  CCI 2.24  good\n"
    "Open hole x Drill collars            CCI 3.53  good\n";

// At 500 gpm the SPP is the example's bit drop, 2,099.4 psi, with the model's 218.0 + 1,010.0
// + 210.2 psi and the entered motor differential of 650 psi.
const std::string EXAMPLE_FLOWS_TEXT =
    "CIRCULATING SYSTEM · Herschel–Bulkley (API RP 13D 2010) · 10 ppg · 5 FLOWS\n"
    "SPP with 12/32 + 12/32 + 12/32 in and the entered motor differential of 650 psi\n"
    "\n"
    " Flow  Surface  Drillstring  Annulus      SPP    ECD  Min AV\n"
    "  gpm      psi          psi      psi      psi    ppg  ft/min\n"
    "300.0     94.9        439.1    162.6  2,102.3  10.31   138.6\n"
    "400.0    151.5        704.4    187.3  3,036.7  10.36   184.8\n"
    "500.0    218.0      1,010.0    210.2  4,187.4  10.40   231.0\n"
    "600.0    293.4      1,356.5    234.6  5,557.4  10.45   277.2\n"
    "700.0    377.4      1,741.4    268.7  7,152.1  10.52   323.4\n";

const std::string USAGE =
    "Usage: orifexa circulation [PROJECT.json] [--flow GPM | --flows RANGE] [--survey FILE] [--profile] [--json] "
    "[--units oilfield|metric|si]  "
    "(orifexa help circulation "
    "tells more)\n";

class CirculationCommand : public ::testing::Test {
protected:
    // A project file of the form and circulating system, with one piece of its text replaced;
    // its path.
    [[nodiscard]] std::string project(const std::string& name, const app::FormTexts& texts,
                                      const std::optional<circulation::CirculatingSystem>& system,
                                      const std::string& from = "", const std::string& to = "") const {
        std::string text = app::project_json(app::read_form_texts(texts), system);
        if (!from.empty()) text.replace(text.find(from), from.size(), to);
        const fs::path path = scratch_.path() / name;
        test_support::write_bytes(path, text);
        return path.string();
    }

    test_support::ScratchFolder scratch_{"circulation-command"};
};

TEST_F(CirculationCommand, TheExampleWellAtTheExamplesFlow) {
    const Outcome outcome = run({"circulation"});
    EXPECT_EQ(outcome.status, cli::COMMAND_SUCCEEDED);
    EXPECT_EQ(outcome.out, EXAMPLE_TEXT);
    EXPECT_EQ(outcome.err, "");
    // --flow gives the same for the same flow.
    EXPECT_EQ(run({"circulation", "--flow", "500"}).out, EXAMPLE_TEXT);
}

TEST_F(CirculationCommand, OneSummaryLinePerFlow) {
    const Outcome outcome = run({"circulation", "--flows", "300:700:100"});
    EXPECT_EQ(outcome.status, cli::COMMAND_SUCCEEDED);
    EXPECT_EQ(outcome.out, EXAMPLE_FLOWS_TEXT);
    EXPECT_EQ(outcome.err, "");
}

TEST_F(CirculationCommand, JsonMembersInOrderWithTheModelsFiguresAndNulls) {
    const Outcome outcome = run({"circulation", "--flows", "400,550", "--json"});
    ASSERT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    const Json json = Json::parse(outcome.out);
    const std::vector<std::string> top{"rheology_model", "flows"};
    const std::vector<std::string> flow_keys{
        "flow_gpm",         "sections", "surface_loss_psi",           "drillstring_loss_psi",
        "annular_loss_psi", "ecd_ppg",  "min_annular_velocity_ftmin", "estimated_spp_psi"};
    const std::vector<std::string> section_keys{
        "kind",           "name",     "top_md_ft",       "bottom_md_ft", "length_ft", "outer_in", "inner_in",
        "velocity_ftmin", "reynolds", "friction_factor", "regime",       "loss_psi",  "cci"};
    const auto keys = [](const Json& object) {
        std::vector<std::string> names;
        for (const auto& item : object.items()) names.push_back(item.key());
        return names;
    };
    EXPECT_EQ(keys(json), top);
    EXPECT_EQ(json["rheology_model"], "herschel_bulkley");
    ASSERT_EQ(json["flows"].size(), 2U);

    const auto flows = app::run_circulation(app::read_form_texts({}), circulation::example_system(), {400.0, 550.0});
    for (std::size_t f = 0; f < flows.size(); ++f) {
        const Json& flow = json["flows"][f];
        const circulation::CirculationResult& expected = flows[f].result;
        EXPECT_EQ(keys(flow), flow_keys);
        // Reals in round-trip text read back as the same doubles.
        EXPECT_EQ(flow["flow_gpm"].get<double>(), expected.totals.flow_gpm);
        EXPECT_EQ(flow["surface_loss_psi"].get<double>(), expected.totals.surface_loss_psi);
        EXPECT_EQ(flow["drillstring_loss_psi"].get<double>(), expected.totals.drillstring_loss_psi);
        EXPECT_EQ(flow["annular_loss_psi"].get<double>(), expected.totals.annular_loss_psi);
        EXPECT_EQ(flow["ecd_ppg"].get<double>(), expected.totals.ecd_ppg);
        EXPECT_EQ(flow["min_annular_velocity_ftmin"].get<double>(), expected.totals.min_annular_velocity_ftmin);
        EXPECT_EQ(flow["estimated_spp_psi"].get<double>(), flows[f].bit.estimated_spp_psi);
        ASSERT_EQ(flow["sections"].size(), expected.sections.size());
        for (std::size_t s = 0; s < expected.sections.size(); ++s) {
            const Json& section = flow["sections"][s];
            const circulation::SectionResult& want = expected.sections[s];
            EXPECT_EQ(keys(section), section_keys);
            EXPECT_EQ(section["kind"], circulation::section_kind_name(want.kind));
            EXPECT_EQ(section["name"], want.name);
            EXPECT_EQ(section["loss_psi"].get<double>(), want.loss_psi);
            EXPECT_EQ(section["reynolds"].get<double>(), want.reynolds);
            EXPECT_EQ(section["friction_factor"].get<double>(), *want.friction_factor);
            EXPECT_EQ(section["regime"], circulation::regime_name(want.regime));
            // Null where a figure does not apply.
            const bool surface = want.kind == circulation::SectionKind::surface;
            const bool pipe = want.kind != circulation::SectionKind::annulus;
            EXPECT_EQ(section["top_md_ft"].is_null(), surface) << want.name;
            EXPECT_EQ(section["bottom_md_ft"].is_null(), surface) << want.name;
            EXPECT_EQ(section["outer_in"].is_null(), pipe) << want.name;
            EXPECT_EQ(section["cci"].is_null(), pipe) << want.name;
        }
    }
    EXPECT_EQ(json["flows"][0]["sections"][4]["name"], "Casing x Drill pipe");
    EXPECT_EQ(json["flows"][0]["sections"][4]["outer_in"].get<double>(), 8.835);
    EXPECT_EQ(json["flows"][0]["sections"][4]["bottom_md_ft"].get<double>(), 7000.0);
}

TEST_F(CirculationCommand, TheProjectsWellMudWeightAndFlow) {
    circulation::CirculatingSystem bingham = circulation::example_system();
    bingham.mud.model = circulation::RheologyModel::bingham_plastic;
    bingham.tvd_ft = 9000.0;
    app::FormTexts texts;
    texts.flow = "450";
    texts.mud_weight = "11.5";
    const std::string path = project("bingham.json", texts, bingham);

    const Outcome text = run({"circulation", path});
    ASSERT_EQ(text.status, cli::COMMAND_SUCCEEDED) << text.err;
    const circulation::CirculationResult expected = circulation::evaluate(bingham, 11.5, 450.0);
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "CIRCULATING SYSTEM · Bingham plastic · 11.5 ppg · 450 gpm");
    EXPECT_NE(text.out.find("ECD " + core::fixed_text(expected.totals.ecd_ppg, 2) + " ppg at 9,000 ft TVD"),
              std::string::npos);

    const Json json = Json::parse(run({"circulation", path, "--json"}).out);
    EXPECT_EQ(json["rheology_model"], "bingham_plastic");
    ASSERT_EQ(json["flows"].size(), 1U);
    EXPECT_EQ(json["flows"][0]["flow_gpm"].get<double>(), 450.0);
    EXPECT_EQ(json["flows"][0]["annular_loss_psi"].get<double>(), expected.totals.annular_loss_psi);
    for (const Json& section : json["flows"][0]["sections"]) EXPECT_TRUE(section["friction_factor"].is_null());
}

TEST_F(CirculationCommand, RefusalsExitOneWithTheirSentenceAndPrintNothing) {
    const std::string without = project("without.json", {}, std::nullopt);
    circulation::CirculatingSystem narrow = circulation::example_system();
    narrow.hole[1].id_in = 6.0;
    const std::string refused_well = project("narrow.json", {}, narrow);
    const std::string unreadable_form = project("heavy.json", {}, circulation::example_system(),
                                                "\"mud_weight_ppg\": 10.0", "\"mud_weight_ppg\": \"heavy\"");
    const std::string bad_member =
        project("bad-member.json", {}, circulation::example_system(), "\"od_in\": 5.0", "\"od_in\": \"five\"");
    // What "Load" shows for that file, less the box's hint to match a saved project's name.
    const std::string load_box = [&] {
        try {
            static_cast<void>(app::load_project("", fs::path(bad_member)));
        } catch (const std::exception& failure) {
            const std::string text = failure.what();
            return text.substr(0, text.find("\n\nThe project name must match a saved project file."));
        }
        return std::string("loaded");
    }();

    struct Case {
        std::vector<std::string> arguments;
        std::string sentence;
    };
    const std::vector<Case> cases{
        {{"circulation", without}, "The project file " + without + " holds no circulating system to calculate."},
        {{"circulation", without, "--json"},
         "The project file " + without + " holds no circulating system to calculate."},
        {{"circulation", bad_member}, load_box},
        {{"circulation", refused_well},
         "Hole section 2 (Open hole): ID must be above the OD of string section 3 (Drill collars) inside it, 6.5 in."},
        {{"circulation", unreadable_form}, "Mud weight must be a valid number."},
        {{"circulation", "--flow", "0"}, "Flow must be a number of gpm from 1 to 5000."},
        {{"circulation", "--flow", "much", "--json"}, "Flow must be a number of gpm from 1 to 5000."},
        {{"circulation", "--flow", "5001"}, "Flow must be a number of gpm from 1 to 5000."},
        {{"circulation", "--flows", "500,450,500"}, "Flows (gpm): 500 is given more than once."},
        {{"circulation", "--flows", "0:100:50"}, "Flows (gpm): Values cannot be below 1."},
        {{"circulation", "--flows", "600:400:50"},
         "Flows (gpm): Use start:end:step (for example 400:600:50) or comma-separated values."},
        {{"circulation", "--flows", "1:100:1"}, "Flows (gpm): Each parameter must contain between 1 and 50 values."},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments);
        const std::string line = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(outcome.status, cli::COMMAND_REFUSED) << line;
        EXPECT_EQ(outcome.err, c.sentence + "\n") << line;
        EXPECT_EQ(outcome.out, "") << line;
    }
    EXPECT_NE(load_box.find("The 'od_in' member of string section 1 of the circulating system does not read as a "
                            "number."),
              std::string::npos)
        << load_box;
}

// Each refused with status 1, its sentence and nothing printed, with the text and the JSON.
TEST_F(CirculationCommand, WellsAndFiguresTheModelCannotTakeAreRefused) {
    for (const cli_test::RefusedWell& well : cli_test::refused_wells()) {
        const std::string path = project(well.file_name, well.form, well.system);
        std::vector<std::vector<std::string>> command_lines{{"circulation", path}, {"circulation", path, "--json"}};
        // A flow given on the command line stands in for the form's.
        if (!well.flow_from_the_form) command_lines.push_back({"circulation", path, "--flows", "400,500"});
        for (const std::vector<std::string>& arguments : command_lines) {
            const Outcome outcome = run(arguments);
            const std::string line = ::testing::PrintToString(arguments);
            EXPECT_EQ(outcome.status, cli::COMMAND_REFUSED) << line;
            EXPECT_TRUE(outcome.err.starts_with(well.sentence + "\n")) << line << ": " << outcome.err;
            EXPECT_EQ(outcome.out, "") << line;
        }
    }
}

TEST_F(CirculationCommand, UsageErrorsExitTwoWithTheHint) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const std::vector<Case> cases{
        {{"circulation", "--flow", "400", "--flows", "400,500"},
         "orifexa circulation: --flow and --flows cannot be given together"},
        {{"circulation", "--flows=400", "--flow=500", "--json"},
         "orifexa circulation: --flow and --flows cannot be given together"},
        {{"circulation", "--flow"}, "orifexa circulation: --flow needs a value"},
        {{"circulation", "--flows", "400", "--flows", "500"}, "orifexa circulation: --flows is given twice"},
        {{"circulation", "--csv", "a.csv"}, "orifexa circulation: unknown option --csv"},
        {{"circulation", "--json=yes"}, "orifexa circulation: --json takes no value"},
        {{"circulation", "a.json", "b.json"}, "orifexa circulation: unexpected argument 'b.json'"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments);
        const std::string line = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(outcome.status, cli::COMMAND_USAGE_ERROR) << line;
        EXPECT_EQ(outcome.err, c.error + "\n" + USAGE) << line;
        EXPECT_EQ(outcome.out, "") << line;
    }
}

TEST_F(CirculationCommand, Help) {
    const Outcome help = run({"help", "circulation"});
    EXPECT_EQ(help.status, cli::COMMAND_SUCCEEDED);
    EXPECT_TRUE(
        help.out.starts_with("Usage: orifexa circulation [PROJECT.json] [--flow GPM | --flows RANGE]\n"
                             "                           [--survey FILE] [--profile] [--json]\n"));
    EXPECT_EQ(run({"circulation", "--help"}).out, help.out);
    EXPECT_EQ(run({"circulation", "--flow", "-h"}).out, help.out);
    const std::string general = run({"help"}).out;
    EXPECT_NE(general.find(
                  "  circulation [PROJECT.json] [--flow GPM | --flows RANGE] [--survey FILE] [--profile] [--json]\n"),
              std::string::npos);
    EXPECT_TRUE(cli::is_subcommand({"circulation"}));
    EXPECT_FALSE(cli::is_subcommand({"circulation", "--ui-smoke-test"}));
}

}  // namespace
