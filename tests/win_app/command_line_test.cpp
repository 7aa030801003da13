// The command line as a user runs it: the built program started as a process without a
// display, its exit status, standard output, standard error and the files it leaves, held
// against the windows' own panes, boxes and study lab package for the same inputs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/optimiser_pane.h"
#include "app/project_file.h"
#include "cli/command_line.h"
#include "core/core.h"
#include "lab_test_support.h"
#include "optimiser/optimiser.h"
#include "reports/optimiser_report.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The standard output of a shell command.
std::string shell_output(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[4096];
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
    return out;
}

std::string docx_document(const fs::path& docx) {
    return shell_output(
        "python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1])"
        ".read(\"word/document.xml\"))' '" +
        docx.string() + "'");
}

std::string pdf_text(const fs::path& pdf) { return shell_output("pdftotext -enc UTF-8 '" + pdf.string() + "' -"); }

// Every path under a folder, relative to it.
std::set<std::string> listing(const fs::path& folder) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        paths.insert(fs::relative(entry.path(), folder).string());
    }
    return paths;
}

// The project file that "Save project" writes for the example, with one piece replaced.
std::string example_project(const std::string& from = "", const std::string& to = "") {
    std::string text = app::project_json({core::EngineeringInputs{}, 10, 16, "Example well - 8.5in section"});
    if (!from.empty()) {
        const auto at = text.find(from);
        if (at == std::string::npos) throw std::logic_error("no " + from + " in the project text");
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string crlf_to_lf(const std::string& text) { return std::regex_replace(text, std::regex("\r\n"), "\n"); }

constexpr const char* WORKED_EXAMPLE_PANES =
    "CONFIGURATION\n"
    "12/32 + 12/32 + 12/32 in\n"
    "\n"
    "TOTAL FLOW AREA        0.33134 in\u00b2\n"
    "JET VELOCITY           484.2 ft/s\n"
    "NOZZLE PRESSURE LOSS   2,099 psi\n"
    "BIT HHP / HSI          612.4 hp / 10.79 hp/in\u00b2\n"
    "ESTIMATED SPP          4,599 psi\n"
    "PRESSURE MARGIN        401 psi\n"
    "OPERATING STATUS       WITHIN LIMIT\n"
    "SPP UTILIZATION        92.0%\n"
    "BIT PRESSURE SHARE     45.6%\n"
    "SYSTEM HYDRAULIC HP    1,341.7 hp\n"
    "MAX FLOW @ ENTERED SPP 546 gpm\n"
    "\n"
    "NOZZLES              TFA      VEL    BIT dP       SPP    MARGIN      HSI\n"
    "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
    "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
    "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500"
    "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\n"
    "3 x 10/32         0.2301      697     4,353     6,853    -1,853    22.38\n"
    "3 x 11/32         0.2784      576     2,973     5,473      -473    15.28\n"
    "3 x 12/32         0.3313      484     2,099     4,599       401    10.79\n"
    "3 x 13/32         0.3889      413     1,524     4,024       976     7.84\n"
    "3 x 14/32         0.4510      356     1,133     3,633     1,367     5.83\n"
    "3 x 15/32         0.5177      310       860     3,360     1,640     4.42\n"
    "3 x 16/32         0.5890      272       664     3,164     1,836     3.41\n"
    "\n"
    "\u2022 AMBER: only 401 psi of entered standpipe-pressure margin remains.\n"
    "\u2022 Bit nozzles consume 45.6% of the estimated circulating pressure.\n"
    "\u2022 Screening result only\u2014confirm the complete hydraulics model, pump curve, motor limits, ECD and hole "
    "cleaning.\n";

constexpr const char* DEFAULT_STUDY_SUMMARY =
    "STUDY COMPLETE \u00b7 35 CASES \u00b7 25 FEASIBLE \u00b7 10 ABOVE SPP LIMIT\n"
    "SPP RANGE 2,925\u20138,768 psi \u00b7 BEST FEASIBLE HSI 13.54 hp/in\u00b2\n"
    "\n"
    "TOP FEASIBLE CASES\n"
    "Case 20: nozzle_uniform_32=13, flow_gpm=600 | HSI 13.54 | SPP 4,695 psi | Margin 305 psi\n"
    "Case 7: nozzle_uniform_32=11, flow_gpm=450 | HSI 11.14 | SPP 4,908 psi | Margin 92 psi\n"
    "Case 13: nozzle_uniform_32=12, flow_gpm=500 | HSI 10.79 | SPP 4,599 psi | Margin 401 psi\n"
    "Case 19: nozzle_uniform_32=13, flow_gpm=550 | HSI 10.43 | SPP 4,344 psi | Margin 656 psi\n"
    "Case 25: nozzle_uniform_32=14, flow_gpm=600 | HSI 10.07 | SPP 4,132 psi | Margin 868 psi\n";

constexpr const char* PACKAGE_FILES[] = {"sensitivity-dashboard.png", "sensitivity-dashboard.bmp",
                                         "multi-parameter-sensitivity.csv", "Brevanto-Bit-Hydraulics-Report.docx",
                                         "Brevanto-Bit-Hydraulics-Report.pdf"};

// A private working folder, home and TEMP for the program, and the windows of the
// application in this process for the answers the command line must equal.
class CommandLine : public lab_test::LabFixture {
protected:
    void SetUp() override {
        LabFixture::SetUp();
        for (const char* folder : {"work", "home", "temp"}) fs::create_directories(root() / folder);
    }

    [[nodiscard]] fs::path root() const { return home_ / "program"; }
    [[nodiscard]] fs::path work() const { return root() / "work"; }
    [[nodiscard]] fs::path program_home() const { return root() / "home"; }

    // Runs the program in the working folder with no display and the private home and TEMP.
    [[nodiscard]] Outcome run(const std::vector<std::string>& arguments) const {
        const fs::path out = home_ / "stdout", err = home_ / "stderr";
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(work().c_str()) != 0) _exit(126);
            setenv("HOME", program_home().c_str(), 1);
            setenv("TEMP", (root() / "temp").c_str(), 1);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            const int out_file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err_file = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out_file, 1);
            dup2(err_file, 2);
            std::vector<char*> argv{const_cast<char*>(ORIFEXA_PROGRAM)};
            for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(ORIFEXA_PROGRAM, argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_bytes(out), file_bytes(err)};
    }
};

// ---- usage errors --------------------------------------------------------------------------

struct UsageCase {
    std::vector<std::string> arguments;
    std::string error;  // the first line on standard error
    std::string usage;  // the hint line that follows it
};

const std::string CALC_USAGE =
    "Usage: orifexa calc [PROJECT.json] [--json] [--losses entered|model] [--units oilfield|metric|si]  (orifexa help "
    "calc tells more)";
const std::string OPTIMISE_USAGE =
    "Usage: orifexa optimise [PROJECT.json] [--count N] [--sizes A:B] [--flows RANGE] [--min-margin PSI] "
    "[--exponent M] [--objective hhp|impact] [--losses model|scaled] [--max-ecd PPG] [--min-annular-velocity FTMIN] "
    "[--max-pump-power HP] [--fracture-margin PPG] [--survey FILE] [--csv FILE] [--units oilfield|metric|si]  "
    "(orifexa help optimise tells more)";
const std::string STUDY_USAGE =
    "Usage: orifexa study [PROJECT.json] --vary KEY=RANGE ... [--out DIR] [--losses entered|scaled|model] "
    "[--exponent M] [--units oilfield|metric|si]  (orifexa help study tells more)";

TEST_F(CommandLine, UsageErrorsExitTwoWithAHintAndWriteNothing) {
    write_file(work() / "project.json", example_project());
    const std::vector<UsageCase> cases{
        {{"calc", "--jsn"}, "orifexa calc: unknown option --jsn", CALC_USAGE},
        {{"calc", "-j"}, "orifexa calc: unknown option -j", CALC_USAGE},
        {{"calc", "project.json", "other.json"}, "orifexa calc: unexpected argument 'other.json'", CALC_USAGE},
        {{"calc", "--json", "--json"}, "orifexa calc: --json is given twice", CALC_USAGE},
        {{"calc", "--json=yes"}, "orifexa calc: --json takes no value", CALC_USAGE},
        {{"study", "--vary"}, "orifexa study: --vary needs a value", STUDY_USAGE},
        {{"study", "--vary", "flow_gpm=400:600:50", "--out"}, "orifexa study: --out needs a value", STUDY_USAGE},
        {{"study", "--vary", "flow_gpm=400:600:50", "--out="}, "orifexa study: --out needs a value", STUDY_USAGE},
        {{"study", "--vary", "flow_gpm"}, "orifexa study: --vary needs KEY=RANGE, not 'flow_gpm'", STUDY_USAGE},
        {{"study", "--vary", "depth_ft=1000:2000:500"}, "orifexa study: unknown parameter key 'depth_ft'", STUDY_USAGE},
        {{"study", "--vary", "nozzle_sizes_32=10:12:1"},
         "orifexa study: unknown parameter key 'nozzle_sizes_32'",
         STUDY_USAGE},
        {{"study", "--vary", "flow_gpm=400", "--vary=flow_gpm=500"},
         "orifexa study: parameter key 'flow_gpm' is given twice",
         STUDY_USAGE},
        {{"study", "--vary", "nozzle_uniform_32=12", "--vary", "flow_gpm=500", "--vary", "mud_weight_ppg=10", "--vary",
          "bit_diameter_in=8.5", "--vary", "max_spp_psi=5000"},
         "orifexa study: at most four --vary may be given",
         STUDY_USAGE},
        {{"study", "--vary", "flow_gpm=400", "--out", "a", "--out", "b"},
         "orifexa study: --out is given twice",
         STUDY_USAGE},
        // The command line is judged before the project file is looked for.
        {{"study", "missing.json", "--vary", "flow_gpm=400", "--outt", "x"},
         "orifexa study: unknown option --outt",
         STUDY_USAGE},
        {{"calc", "--losses", "scaled"}, "orifexa calc: --losses must be entered or model, not 'scaled'", CALC_USAGE},
        {{"study", "--vary", "flow_gpm=400", "--losses", "modal"},
         "orifexa study: --losses must be entered, scaled or model, not 'modal'",
         STUDY_USAGE},
        {{"study", "--vary", "flow_gpm=400", "--exponent", "2"},
         "orifexa study: --exponent needs --losses scaled",
         STUDY_USAGE},
        {{"study", "--vary", "flow_gpm=400", "--losses", "model", "--exponent", "2"},
         "orifexa study: --exponent needs --losses scaled",
         STUDY_USAGE},
        {{"optimise", "--objective", "speed"}, "orifexa optimise: Objective must be hhp or impact.", OPTIMISE_USAGE},
        {{"optimise", "--sizes", "8"}, "orifexa optimise: --sizes needs A:B, not '8'", OPTIMISE_USAGE},
        {{"optimise", "--sizes", "8:12:1"}, "orifexa optimise: --sizes needs A:B, not '8:12:1'", OPTIMISE_USAGE},
        {{"optimise", "--count"}, "orifexa optimise: --count needs a value", OPTIMISE_USAGE},
        {{"optimise", "--csv", "a.csv", "--nozzles", "3"},
         "orifexa optimise: unknown option --nozzles",
         OPTIMISE_USAGE},
        {{"help", "optimize"},
         "orifexa help: no subcommand 'optimize'",
         "Usage: orifexa help [calc | study | optimise | circulation | well-path | trip]"},
        {{"help", "calc", "study"},
         "orifexa help: unexpected argument 'study'",
         "Usage: orifexa help [calc | study | optimise | circulation | well-path | trip]"},
    };
    const auto before = listing(root());
    for (const UsageCase& usage : cases) {
        const Outcome outcome = run(usage.arguments);
        const std::string line = ::testing::PrintToString(usage.arguments);
        EXPECT_EQ(outcome.status, cli::COMMAND_USAGE_ERROR) << line;
        EXPECT_EQ(outcome.err, usage.error + "\n" + usage.usage + "\n") << line;
        EXPECT_EQ(outcome.out, "") << line;
        EXPECT_EQ(listing(root()), before) << line;
    }
}

// ---- refusals ------------------------------------------------------------------------------

struct RefusalCase {
    std::vector<std::string> arguments;
    std::string project;  // written to project.json in the working folder when not empty
    std::string sentence;
};

TEST_F(CommandLine, EngineRefusalsExitOneWithTheirOwnSentence) {
    const std::vector<RefusalCase> cases{
        {{"calc", "project.json"},
         example_project("\"discharge_coefficient\": 0.95", "\"discharge_coefficient\": 1.5"),
         "Discharge coefficient must be greater than 0 and no more than 1.0."},
        {{"calc", "project.json", "--json"},
         example_project("\"flow_gpm\": 500.0", "\"flow_gpm\": \"abc\""),
         "Circulating flow must be a valid number."},
        {{"calc", "project.json"},
         example_project("\"sensitivity_minimum_32\": 10", "\"sensitivity_minimum_32\": 17"),
         "Sensitivity range must be between 4/32 and 64/32 inch, with minimum no greater than maximum."},
        {{"calc", "project.json"},
         example_project("\"sensitivity_maximum_32\": 16", "\"sensitivity_maximum_32\": 16.5"),
         "Sensitivity maximum must be a valid whole number."},
        {{"calc", "project.json"},
         example_project("\"surface_loss_psi\": 350.0", "\"surface_loss_psi\": -1.0"),
         "Pressure losses and maximum SPP cannot be negative."},
        {{"study"}, "", "Select at least one sensitivity parameter range."},
        {{"study", "--vary", "flow_gpm= "}, "", "Select at least one sensitivity parameter range."},
        {{"study", "--vary", "nozzle_uniform_32=60:70:5"}, "", "Values cannot exceed 64."},
        {{"study", "--vary", "discharge_coefficient=0.005"}, "", "Values cannot be below 0.01."},
        {{"study", "--vary", "flow_gpm=600:400:50"},
         "",
         "Use start:end:step (for example 400:600:50) or comma-separated values."},
        {{"study", "--vary", "flow_gpm=1:51:1"}, "", "Each parameter must contain between 1 and 50 values."},
        {{"study", "--vary", "nozzle_uniform_32=10:15:1", "--vary", "flow_gpm=400:650:50", "--vary",
          "mud_weight_ppg=9:14:1", "--vary", "bit_diameter_in=6:11:1"},
         "",
         "Sensitivity contains 1,296 cases; reduce the ranges to 500 cases or fewer."},
        {{"optimise", "--count", "13"}, "", "Nozzle count must be a whole number from 1 to 12."},
        {{"optimise", "--sizes", "20:8"}, "", "Smallest size must not be larger than the largest size."},
        {{"optimise", "--exponent", "3", "--csv", "never.csv"}, "", "Loss exponent must be a number from 1 to 2.5."},
        {{"optimise", "--flows", "400:6000:100"},
         "",
         "Flows (gpm): Each parameter must contain between 1 and 50 values."},
        // The losses' choices that a project or a range does not allow.
        {{"calc", "project.json", "--losses", "model"},
         example_project(),
         "The project has no circulating system to take the losses from: load a project that has one, or take the "
         "losses as entered."},
        {{"study", "project.json", "--vary", "flow_gpm=400:600:50", "--losses", "model"},
         example_project(),
         "The project has no circulating system to take the losses from: load a project that has one, or take the "
         "losses as entered."},
        {{"study", "--vary", "flow_gpm=400,500", "--vary", "drillstring_loss_psi=900,1200", "--losses", "model"},
         "",
         "The surface, drillstring/BHA and annular losses come from the circulating system at each case's flow and "
         "mud weight, so they cannot be varied: clear their ranges, or take the losses as entered or scaled."},
        {{"study", "--vary", "flow_gpm=400", "--losses", "scaled", "--exponent", "0.5"},
         "",
         "Loss exponent must be a number from 1 to 2.5."},
        // A baseline value that is not varied and that the engine refuses.
        {{"study", "project.json", "--vary", "nozzle_uniform_32=10:12:1"},
         example_project("\"flow_gpm\": 500.0", "\"flow_gpm\": 0.0"),
         "Nozzle, flow, mud, coefficient and bit inputs must be positive."},
    };
    for (const RefusalCase& refusal : cases) {
        fs::remove_all(work());
        fs::create_directories(work());
        if (!refusal.project.empty()) write_file(work() / "project.json", refusal.project);
        const auto before = listing(root());
        const Outcome outcome = run(refusal.arguments);
        const std::string line = ::testing::PrintToString(refusal.arguments);
        EXPECT_EQ(outcome.status, cli::COMMAND_REFUSED) << line;
        EXPECT_EQ(outcome.err, refusal.sentence + "\n") << line;
        EXPECT_EQ(outcome.out, "") << line;
        EXPECT_EQ(listing(root()), before) << line;
    }
}

// A project file that cannot be loaded gives the sentence of the "Project load failed" box,
// without the box's hint to match a saved project's name: the command line reads a path.
TEST_F(CommandLine, ProjectLoadFailuresGiveTheLoadBoxSentence) {
    write_file(work() / "not-json.json", "{\"inputs\": ");
    write_file(work() / "no-inputs.json", "{\"project_name\": \"Well A\"}");
    for (const std::string name : {"missing.json", "not-json.json", "no-inputs.json"}) {
        win32::clear_message_boxes();
        ASSERT_FALSE(win_app::run_command(win_app::main_window_handle(), win_app::LOAD_FAILED_CAPTION,
                                          [&] { static_cast<void>(win_app::load_project(work() / name)); }));
        ASSERT_EQ(win32::message_boxes().size(), 1U);
        const std::string box = win32::message_boxes()[0].text;
        EXPECT_EQ(win32::message_boxes()[0].caption, "Project load failed");
        const std::string path = (work() / name).string();  // the windows name the file as given
        for (const auto& arguments : {std::vector<std::string>{"calc", path},
                                      std::vector<std::string>{"study", path, "--vary", "flow_gpm=400"}}) {
            const Outcome outcome = run(arguments);
            EXPECT_EQ(outcome.status, cli::COMMAND_REFUSED) << arguments[0] << " " << name;
            EXPECT_EQ(outcome.err + "\nThe project name must match a saved project file.\n", box + "\n")
                << arguments[0] << " " << name;
            EXPECT_EQ(outcome.out, "");
        }
    }
    EXPECT_EQ(run({"calc", "no-inputs.json"}).err, "'inputs'\n");
}

TEST_F(CommandLine, StudyIntoAFolderThatCannotBeMadeGivesTheFileSystemsSentence) {
    write_file(work() / "taken", "a file where the package folder should go");
    const Outcome outcome = run({"study", "--vary", "flow_gpm=400:600:50", "--out", "taken/package"});
    EXPECT_EQ(outcome.status, cli::COMMAND_REFUSED);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "Cannot create the folder " + (work() / "taken" / "package").string() + ": Not a directory.\n");
}

// ---- calc ----------------------------------------------------------------------------------

TEST_F(CommandLine, CalcPrintsTheWorkedExamplesPanes) {
    const Outcome outcome = run({"calc"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, WORKED_EXAMPLE_PANES);
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(listing(root()) == (std::set<std::string>{"home", "temp", "work"})) << "calc wrote a file";
}

// Mixed nozzles, no limit and another sweep: the panes that "Load" shows for the same file.
TEST_F(CommandLine, CalcOfAProjectPrintsThePanesTheWindowsShowForIt) {
    core::EngineeringInputs inputs;
    inputs.nozzle_sizes_32 = {10.0, 12.0, 14.0};
    inputs.max_spp_psi = 0.0;
    inputs.flow_gpm = 612.5;
    app::write_project(work() / "mixed.json", {inputs, 9, 13, "Well B \u00fc"});
    ASSERT_NO_THROW(static_cast<void>(win_app::load_project(work() / "mixed.json")));
    const std::string panes = crlf_to_lf(win_app::field_text(win_app::RESULT_SUMMARY_ID)) + "\n\n" +
                              crlf_to_lf(win_app::field_text(win_app::RESULT_TABLE_ID)) + "\n" +
                              crlf_to_lf(win_app::field_text(win_app::REVIEW_NOTES_ID)) + "\n";
    ASSERT_NE(panes.find("Not available"), std::string::npos);
    const Outcome outcome = run({"calc", "mixed.json"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, panes);
}

void expect_result_reads_back(const Json& json, const core::NozzleResult& result) {
    EXPECT_EQ(json.at("configuration").get<std::string>(), result.configuration);
    EXPECT_EQ(json.at("nozzle_count").get<int>(), result.nozzle_count);
    const std::pair<const char*, double> reals[] = {
        {"tfa_in2", result.tfa_in2},
        {"velocity_fts", result.velocity_fts},
        {"nozzle_dp_psi", result.nozzle_dp_psi},
        {"hhp", result.hhp},
        {"hsi", result.hsi},
        {"estimated_spp_psi", result.estimated_spp_psi},
        {"pressure_margin_psi", result.pressure_margin_psi},
        {"spp_utilization_pct", result.spp_utilization_pct},
        {"bit_pressure_fraction_pct", result.bit_pressure_fraction_pct},
        {"system_hhp", result.system_hhp},
    };
    for (const auto& [key, value] : reals) EXPECT_EQ(json.at(key).get<double>(), value) << key;
    if (result.max_flow_at_spp_gpm) {
        EXPECT_EQ(json.at("max_flow_at_spp_gpm").get<double>(), *result.max_flow_at_spp_gpm);
    } else {
        EXPECT_TRUE(json.at("max_flow_at_spp_gpm").is_null());
    }
}

TEST_F(CommandLine, CalcJsonReadsBackAsTheEnginesDoubles) {
    core::EngineeringInputs limitless;
    limitless.max_spp_psi = 0.0;
    limitless.mud_weight_ppg = 10.3;
    app::write_project(work() / "limitless.json", {limitless, 11, 12, "No limit"});
    const std::pair<std::vector<std::string>, core::EngineeringInputs> runs[] = {
        {{"calc", "--json"}, core::EngineeringInputs{}},
        {{"calc", "limitless.json", "--json"}, limitless},
    };
    for (const auto& [arguments, inputs] : runs) {
        const Outcome outcome = run(arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const Json json = Json::parse(outcome.out);
        std::vector<std::string> members;
        for (const auto& member : json.items()) members.push_back(member.key());
        EXPECT_EQ(members, (std::vector<std::string>{"project_name", "sensitivity_minimum_32", "sensitivity_maximum_32",
                                                     "inputs", "result", "sensitivity", "notes"}));
        EXPECT_EQ(json.at("inputs").dump(), Json::parse(core::json::write(inputs.to_json())).dump());
        const core::NozzleResult result = core::calculate_case(inputs);
        expect_result_reads_back(json.at("result"), result);
        const auto rows = core::sensitivity(inputs, json.at("sensitivity_minimum_32").get<long long>(),
                                            json.at("sensitivity_maximum_32").get<long long>());
        ASSERT_EQ(json.at("sensitivity").size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) expect_result_reads_back(json.at("sensitivity")[i], rows[i]);
        EXPECT_EQ(json.at("notes").get<std::vector<std::string>>(), core::recommendations(result, inputs));
    }
    // The house form: round-trip reals, an array element per line, one line end after the brace.
    const std::string text = run({"calc", "--json"}).out;
    EXPECT_NE(text.find("    \"tfa_in2\": 0.3313398501832985,\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    \"nozzle_sizes_32\": [\n      12.0,\n"), std::string::npos);
    EXPECT_TRUE(text.starts_with("{\n  \"project_name\": \"Example well - 8.5in section\",\n"));
    EXPECT_TRUE(text.ends_with("\n  ]\n}\n"));
}

// ---- study ---------------------------------------------------------------------------------

std::string printed_paths(const fs::path& folder) {
    std::string text;
    for (const char* file : PACKAGE_FILES) text += (folder / file).string() + "\n";
    return text;
}

// The study lab's defaults on the example, exported from the windows and from the command line.
TEST_F(CommandLine, StudyWritesTheStudyLabsPackage) {
    ASSERT_NO_THROW(win_app::run_study(home_ / "preview"));
    const fs::path lab = home_ / "lab-package";
    ASSERT_NO_THROW(static_cast<void>(win_app::export_study_package(lab)));

    const Outcome outcome =
        run({"study", "--vary", "nozzle_uniform_32=10:16:1", "--vary", "flow_gpm=400:600:50", "--out", "package"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    const fs::path package = work() / "package";
    EXPECT_EQ(outcome.out, std::string(DEFAULT_STUDY_SUMMARY) + "\n" + printed_paths(package));
    EXPECT_EQ(crlf_to_lf(app::study_summary_text(win_app::app().stored_study->cases)) + "\n", DEFAULT_STUDY_SUMMARY);

    EXPECT_EQ(file_bytes(package / "multi-parameter-sensitivity.csv"),
              file_bytes(lab / "multi-parameter-sensitivity.csv"));
    const std::string document = docx_document(package / "Brevanto-Bit-Hydraulics-Report.docx");
    EXPECT_NE(document.find("Example well - 8.5in section"), std::string::npos);
    EXPECT_EQ(document, docx_document(lab / "Brevanto-Bit-Hydraulics-Report.docx"));
    const std::string pdf = pdf_text(package / "Brevanto-Bit-Hydraulics-Report.pdf");
    EXPECT_NE(pdf.find("Case"), std::string::npos);
    EXPECT_EQ(pdf, pdf_text(lab / "Brevanto-Bit-Hydraulics-Report.pdf"));
    // Nothing beside the package: no preview in TEMP, nothing in Documents.
    EXPECT_TRUE(listing(root() / "temp").empty());
    EXPECT_TRUE(listing(program_home()).empty());
}

// The parameters vary in the study lab's order whatever the order of --vary, and a range is
// read with its box's white space and list forms.
TEST_F(CommandLine, StudyVariesInTheStudyLabsOrder) {
    const Outcome outcome =
        run({"study", "--vary", "flow_gpm= 450, 400 ", "--vary", "nozzle_uniform_32=12:13:1", "--out", "ordered"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("STUDY COMPLETE \u00b7 4 CASES"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("Case 1: nozzle_uniform_32=12, flow_gpm=450 |"), std::string::npos) << outcome.out;
    const std::string csv = file_bytes(work() / "ordered" / "multi-parameter-sensitivity.csv");
    EXPECT_TRUE(
        csv.starts_with("\xEF\xBB\xBF"
                        "case,nozzle_uniform_32,flow_gpm,"))
        << csv.substr(0, 80);
}

// Without --out the package goes where the study lab puts it, named after the project.
TEST_F(CommandLine, StudyWithoutOutWritesIntoTheReportsFolder) {
    write_file(work() / "well.json", example_project("\"Example well - 8.5in section\"", "\"Well C / 12.25in\""));
    const Outcome outcome = run({"study", "well.json", "--vary", "flow_gpm=400:600:100"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const fs::path reports = program_home() / "Documents" / "Brevanto Bit Hydraulics Reports";
    ASSERT_TRUE(fs::is_directory(reports));
    const auto folders = listing(reports);
    ASSERT_FALSE(folders.empty());
    const std::string folder = *folders.begin();
    EXPECT_TRUE(std::regex_match(folder, std::regex(R"(Well-C--12\.25in-multi-parameter-\d{8}-\d{6})"))) << folder;
    EXPECT_TRUE(outcome.out.ends_with("\n\n" + printed_paths(reports / folder))) << outcome.out;
    const std::string document = docx_document(reports / folder / "Brevanto-Bit-Hydraulics-Report.docx");
    EXPECT_NE(document.find("Well C / 12.25in"), std::string::npos);
}

// ---- optimise ------------------------------------------------------------------------------

// The window's result pane and "Export CSV"'s CSV for the same baseline and settings.
TEST_F(CommandLine, OptimisePrintsTheResultPaneAndWritesTheCsv) {
    core::EngineeringInputs base;
    base.nozzle_sizes_32 = {12.0, 12.0, 13.0, 13.0};
    app::write_project(work() / "four.json", {base, 10, 16, "Four nozzles"});
    struct Run {
        std::vector<std::string> arguments;
        core::EngineeringInputs inputs;
        optimiser::SettingsText texts;
        optimiser::Objective objective;
    };
    const Run runs[] = {
        {{"optimise"},
         core::EngineeringInputs{},
         {"3", "8", "20", "", "0", "1.86", "", "", "", "0"},
         optimiser::Objective::hhp},
        {{"optimise", "four.json", "--flows", "400:600:50", "--objective", "impact", "--sizes", "10:14",
          "--min-margin=100", "--exponent", "1.5", "--csv", "out/optimiser.csv"},
         base,
         {"4", "10", "14", "400:600:50", "100", "1.5", "", "", "", "0"},
         optimiser::Objective::impact},
    };
    for (const Run& run_case : runs) {
        const core::EngineeringInputs& inputs = run_case.inputs;
        const auto result = optimiser::optimise(inputs, optimiser::read_settings(run_case.texts, run_case.objective));
        const Outcome outcome = run(run_case.arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        const std::string pane = crlf_to_lf(app::optimiser_summary_text(result, inputs)) + "\n";
        if (run_case.arguments.size() == 1) {
            EXPECT_EQ(outcome.out, pane);
            continue;
        }
        const fs::path csv = work() / "out" / "optimiser.csv";
        EXPECT_EQ(outcome.out, pane + "\n" + csv.string() + "\n");
        reports::export_optimiser_csv(home_ / "expected.csv", result);
        EXPECT_EQ(file_bytes(csv), file_bytes(home_ / "expected.csv"));
    }
}

// An output that is the project file being read is refused: by identity, not by spelling.
TEST_F(CommandLine, TheCsvIsNeverTheProjectFileBeingRead) {
    app::write_project(work() / "same.json", {core::EngineeringInputs{}, 10, 16, "Same"});
    const std::string project = file_bytes(work() / "same.json");
    fs::create_directories(work() / "sub");
    fs::create_symlink(work() / "same.json", work() / "link.json");
    fs::create_hard_link(work() / "same.json", work() / "hard.json");
    for (const char* csv : {"same.json", "sub/../same.json", "link.json", "hard.json"}) {
        const Outcome outcome = run({"optimise", "same.json", "--csv", csv});
        EXPECT_EQ(outcome.status, cli::COMMAND_REFUSED) << csv;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "The output " + (work() / csv).string() +
                                   " is the project file same.json being read; give the output another name.\n");
        EXPECT_EQ(file_bytes(work() / "same.json"), project) << csv;
    }
    EXPECT_EQ(run({"optimise", "same.json", "--csv", "other.csv"}).status, 0);
}

// Runs without --out in one second: each package has a folder of its own.
TEST_F(CommandLine, StudiesWithoutAFolderNeverShareOne) {
    std::set<std::string> printed;
    for (int n = 0; n < 3; ++n) {
        const Outcome outcome = run({"study", "--vary", "flow_gpm=400,500"});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        const auto csv = outcome.out.find("/multi-parameter-sensitivity.csv");
        ASSERT_NE(csv, std::string::npos) << outcome.out;
        printed.insert(outcome.out.substr(outcome.out.rfind('\n', csv) + 1, csv - outcome.out.rfind('\n', csv) - 1));
    }
    EXPECT_EQ(printed.size(), 3u);
    for (const std::string& folder : printed)
        EXPECT_TRUE(fs::is_regular_file(fs::path(folder) / "multi-parameter-sensitivity.csv")) << folder;
}

// Project files that claim no size, or hold data after their end, are refused with a sentence.
TEST_F(CommandLine, ProjectsThatClaimNoSizeOrGoOnAfterTheirEndAreRefused) {
    const Outcome pagemap = run({"calc", "/proc/self/pagemap"});
    EXPECT_EQ(pagemap.status, cli::COMMAND_REFUSED);
    EXPECT_EQ(pagemap.err,
              "The file /proc/self/pagemap is too large to be a project file (a project file holds less than 1 "
              "MB).\n");
    const std::string project = app::project_json(app::read_form_texts({}));
    write_file(work() / "two.json", project + std::string(1, '\0') + project);
    const Outcome two = run({"calc", "two.json"});
    EXPECT_EQ(two.status, cli::COMMAND_REFUSED);
    EXPECT_EQ(two.out, "");
    EXPECT_EQ(two.err, "The project file is not valid JSON: it holds a NUL character at byte " +
                           std::to_string(project.size() + 1) +
                           ", which JSON text never holds.\n");
}

// Standard output that cannot take everything fails the run with the system's reason, for
// every subcommand, help and --version.
TEST_F(CommandLine, OutputThatCannotBeWrittenFailsTheRun) {
    const std::vector<std::string> commands = {"calc --json",
                                               "calc",
                                               "--version",
                                               "help",
                                               "help study",
                                               "optimise",
                                               "study --vary flow_gpm=400,500 --out package"};
    for (const std::string& command : commands) {
        const std::string line = "cd '" + work().string() + "' && HOME='" + program_home().string() + "' TEMP='" +
                                 (root() / "temp").string() + "' '" + ORIFEXA_PROGRAM + "' " + command +
                                 " >/dev/full 2>'" + (home_ / "stderr").string() + "'";
        const int status = std::system(line.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, cli::COMMAND_REFUSED) << command;
        EXPECT_EQ(file_bytes(home_ / "stderr"), "Cannot write the output: No space left on device.\n") << command;
    }
}

// ---- help, version and start-up -----------------------------------------------------------

TEST_F(CommandLine, HelpAndVersion) {
    EXPECT_EQ(run({"--version"}).out, "orifexa 2.1.0\n");
    const std::string general = run({"--help"}).out;
    EXPECT_TRUE(general.starts_with("Usage: orifexa [SUBCOMMAND] [ARGUMENTS]\n")) << general;
    EXPECT_EQ(run({"help"}).out, general);
    EXPECT_EQ(run({"-h"}).out, general);
    for (const char* subcommand : {"calc", "study", "optimise"}) {
        const Outcome help = run({"help", subcommand});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.starts_with(std::string("Usage: orifexa ") + subcommand + " ")) << help.out;
        EXPECT_EQ(run({subcommand, "--help"}).out, help.out);
        EXPECT_EQ(run({subcommand, "--vary", "--help"}).out, help.out);
    }
    EXPECT_NE(run({"help", "study"}).out.find("discharge_coefficient 0.01 to 1\n"), std::string::npos);
}

// The self-check switch keeps its meaning wherever it stands, even behind a subcommand.
TEST_F(CommandLine, TheSelfCheckSwitchStillWins) {
    const Outcome outcome = run({"calc", "--ui-smoke-test", "check.json"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(fs::is_regular_file(work() / "check.json"));
}

}  // namespace
