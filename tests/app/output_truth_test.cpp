// What the application layer reads and says must hold: project files with data after the end,
// with very many members or claiming no size; export folders of their own; the study summary
// and the optimiser's pane when the limit is not kept; "Use best set" giving the optimiser's
// own SPP in the main form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/folders.h"
#include "app/form.h"
#include "app/optimiser_lab.h"
#include "app/optimiser_pane.h"
#include "app/project_file.h"
#include "app/project_reader.h"
#include "app/study_lab.h"
#include "core/files.h"
#include "core/numbers.h"
#include "study/study.h"
#include "tests/support/expect_throw_message.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view FALLBACK = "fallback";

std::string example_project() { return app::project_json(app::read_form_texts({})); }

// A project file followed by anything: the reader refuses it rather than load the first part.
TEST(ProjectReader, DataAfterTheProjectIsRefused) {
    const std::string project = example_project();
    app::FormTexts other;
    other.flow = "650";
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"a NUL and garbage", project + std::string("\0garbage", 8),
         "The project file is not valid JSON: it holds a NUL character at byte " + std::to_string(project.size() + 1) +
             ", which JSON text never holds."},
        {"a NUL and a second project", project + std::string(1, '\0') + app::project_json(app::read_form_texts(other)),
         "The project file is not valid JSON: it holds a NUL character at byte " + std::to_string(project.size() + 1) +
             ", which JSON text never holds."},
        {"a NUL inside", std::string("{\"inputs\"\0: 1}", 14),
         "The project file is not valid JSON: it holds a NUL character at byte 10, which JSON text never holds."},
    };
    for (const auto& c : cases) {
        EXPECT_THROW_MESSAGE(app::project_form_texts(c.text, FALLBACK), core::ValidationError, c.message) << c.what;
        EXPECT_EQ(app::saved_project_name(c.text), std::nullopt) << c.what;
    }
    // Text after the end without a NUL was refused before, and still is.
    EXPECT_THROW(static_cast<void>(app::project_form_texts(project + " {}", FALLBACK)), core::ValidationError);
}

// The reader keeps only the members it looks at; what it reads stays as before.
TEST(ProjectReader, ManyUnknownMembersAreReadPastAndTheLastOfEqualNamesWins) {
    std::string text = "{\"project_name\": \"First\", \"junk\": {\"a\": [1, {\"b\": 2}]}";
    for (int i = 0; i < 20000; ++i) text += ", \"x" + std::to_string(i) + "\": " + std::to_string(i);
    text +=
        ", \"inputs\": {\"nozzle_sizes_32\": [11, \"12\", 13.0], \"flow_gpm\": 400, \"unknown\": {\"deep\": [[[]]]}, "
        "\"mud_weight_ppg\": 10.0, \"discharge_coefficient\": 0.95, \"bit_diameter_in\": 8.5, \"surface_loss_psi\": "
        "350,"
        " \"drillstring_loss_psi\": 1250, \"motor_loss_psi\": 650, \"annular_loss_psi\": 250, \"max_spp_psi\": 5000,"
        " \"flow_gpm\": 450.5}, \"sensitivity_minimum_32\": 9, \"sensitivity_maximum_32\": 15, \"project_name\": "
        "\"Last\"}";
    const app::FormTexts texts = app::project_form_texts(text, FALLBACK);
    EXPECT_EQ(texts.nozzle_sizes, "11,12,13");
    EXPECT_EQ(texts.flow, "450.5");
    EXPECT_EQ(texts.sweep_minimum, "9");
    EXPECT_EQ(texts.project_name, "Last");
    EXPECT_EQ(app::saved_project_name(text), "Last");
    // Objects inside a kept member are shown by their brackets, as before.
    EXPECT_THROW_MESSAGE(app::project_form_texts("{\"inputs\": {\"nozzle_sizes_32\": [{\"a\": 1}]}}", FALLBACK),
                         core::ValidationError, "The nozzle size {...} in the project file is not a number.");
}

TEST(ProjectReader, NestingIsLimitedInDroppedMembersToo) {
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    for (const std::string& text : {"{\"junk\": " + deep + "}", "{\"inputs\": {\"other\": " + deep + "}}"}) {
        EXPECT_THROW_MESSAGE(app::project_form_texts(text, FALLBACK), core::ValidationError,
                             "The project file nests its lists and objects more than 64 levels deep, which no "
                             "project file does.");
    }
}

#ifdef __linux__
// A file that claims no size is read only to one byte past the limit.
TEST(ProjectReader, AFileThatClaimsNoSizeIsRefusedAsTooLarge) {
    EXPECT_THROW_MESSAGE(app::read_project_file("/proc/self/pagemap", FALLBACK), core::ValidationError,
                         "The file /proc/self/pagemap is too large to be a project file (a project file holds "
                         "less than 1 MB).");
}
#endif

class ExportFolders : public testing::Test {
protected:
    void SetUp() override {
        home_ = fs::temp_directory_path() / ("orifexa-export-folders-" + std::to_string(std::random_device{}()));
        fs::create_directories(home_);
        const char* saved = std::getenv("HOME");
        saved_home_ = saved != nullptr ? saved : "";
        setenv("HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        setenv("HOME", saved_home_.c_str(), 1);
        fs::remove_all(home_);
    }
    fs::path home_;
    std::string saved_home_;
};

#ifndef _WIN32
// Exports in the same second get folders of their own: the name, then "-2", "-3".
TEST_F(ExportFolders, ExportsInOneSecondNeverShareAFolder) {
    for (const app::ExportKind kind : {app::ExportKind::quick_package, app::ExportKind::study_package,
                                       app::ExportKind::optimiser_files, app::ExportKind::circulating_system}) {
        std::set<fs::path> folders;
        for (int n = 0; n < 3; ++n) {
            const fs::path folder = app::create_export_folder("Well A", kind);
            EXPECT_TRUE(fs::is_directory(folder));
            EXPECT_EQ(folder.parent_path(), fs::absolute(app::reports_directory()));
            folders.insert(folder);
        }
        ASSERT_EQ(folders.size(), 3u);
        // Created within one second, or across a second's turn: either way no two are equal.
        const std::string first = folders.begin()->filename().string();
        EXPECT_EQ(first.rfind("Well-A-", 0), 0u) << first;
    }
}
#endif

std::vector<study::StudyCase> study_of(double max_spp_psi, const std::vector<double>& flows) {
    core::EngineeringInputs base;
    base.max_spp_psi = max_spp_psi;
    return study::run_study(base, {{"flow_gpm", flows}});
}

// With no feasible case the summary says so; with one, it reads as before, byte for byte.
TEST(StudySummaryText, NoFeasibleCaseIsNotCalledFeasible) {
    const auto none = test_support::split(app::study_summary_text(study_of(2500, {400, 500})), "\r\n");
    ASSERT_EQ(none.size(), 6u);
    EXPECT_EQ(none[0], "STUDY COMPLETE \u00b7 2 CASES \u00b7 0 FEASIBLE \u00b7 2 ABOVE SPP LIMIT");
    EXPECT_EQ(none[1],
              "SPP RANGE 3,844\u20134,599 psi \u00b7 NO FEASIBLE CASE \u00b7 BEST HSI 10.79 hp/in\u00b2 "
              "(above the SPP limit)");
    EXPECT_EQ(none[3], "TOP CASES (NONE WITHIN THE SPP LIMIT)");
    EXPECT_EQ(none[4].rfind("Case 2: flow_gpm=500 | HSI 10.79 | SPP 4,599 psi | Margin -2,099 psi", 0), 0u) << none[4];

    const auto some = test_support::split(app::study_summary_text(study_of(5000, {400, 500})), "\r\n");
    EXPECT_EQ(some[1], "SPP RANGE 3,844\u20134,599 psi \u00b7 BEST FEASIBLE HSI 10.79 hp/in\u00b2");
    EXPECT_EQ(some[3], "TOP FEASIBLE CASES");
}

optimiser::Settings flows_settings(std::vector<double> flows) {
    optimiser::Settings settings;
    settings.flows_gpm = std::move(flows);
    return settings;
}

// The current set's margin, and whether it keeps the limit.
TEST(OptimiserPane, TheCurrentSetSaysWhetherItKeepsTheLimit) {
    const auto current_line = [](const core::EngineeringInputs& base, double minimum_margin) {
        optimiser::Settings settings = flows_settings({400, 500, 600});
        settings.minimum_margin_psi = minimum_margin;
        const auto result = optimiser::optimise(base, settings);
        return test_support::split(app::optimiser_summary_text(result, base), "\r\n").front();
    };
    const core::EngineeringInputs example;
    EXPECT_EQ(current_line(example, 0),
              "CURRENT SET 12/32 + 12/32 + 12/32 in at 500 gpm \u00b7 HHP 612.4 hp \u00b7 impact force 1,254.6 lbf "
              "\u00b7 bit 45.6% of SPP \u00b7 margin 400.7 psi");
    EXPECT_EQ(current_line(example, 500).substr(current_line(example, 500).find(" \u00b7 margin")),
              " \u00b7 margin 400.7 psi \u00b7 BELOW THE MINIMUM MARGIN");
    core::EngineeringInputs tens = example;
    tens.nozzle_sizes_32 = {10, 10, 10};
    const std::string line = current_line(tens, 0);
    EXPECT_EQ(line.substr(line.find(" \u00b7 margin")), " \u00b7 margin -1,853.1 psi \u00b7 ABOVE THE SPP LIMIT");
}

// "Use best set": the form that reads back gives the best case's own SPP, and optimising again
// from that form finds the same best case.
TEST(BestSet, TheMainFormThenAgreesWithTheOptimiser) {
    for (const auto& flows : {std::vector<double>{400, 450, 500, 550, 600, 650, 700}, std::vector<double>{525},
                              std::vector<double>{433.3, 466.7}}) {
        app::StoredOptimisation stored{
            core::EngineeringInputs{}, optimiser::optimise({}, flows_settings(flows)), 0, {}};
        const optimiser::Case& best = stored.result.best();
        const app::BestSetTexts texts = app::best_set_texts(stored);

        const core::EngineeringInputs inputs = app::read_form_texts(app::with_best_set({}, texts)).inputs;
        EXPECT_EQ(inputs.motor_loss_psi, 650.0) << "the motor differential stays as entered";
        const core::NozzleResult result = core::calculate_case(inputs);
        EXPECT_EQ(result.estimated_spp_psi, best.figures.result.estimated_spp_psi) << texts.flow;
        EXPECT_EQ(result.hhp, best.figures.result.hhp);

        const optimiser::OptimiserResult again = optimiser::optimise(inputs, flows_settings(flows));
        EXPECT_EQ(again.set_of(again.best()), stored.result.set_of(best)) << texts.flow;
        EXPECT_EQ(again.best().flow_gpm, best.flow_gpm);
    }
    // The example at 500 gpm: the losses stay as entered, written as they were.
    const app::StoredOptimisation at_500{core::EngineeringInputs{}, optimiser::optimise({}, flows_settings({})), 0, {}};
    const app::BestSetTexts texts = app::best_set_texts(at_500);
    EXPECT_EQ(texts.nozzle_sizes, "11,12,12");
    EXPECT_EQ(texts.flow, "500");
    EXPECT_EQ(texts.surface_loss, "350");
    EXPECT_EQ(texts.drillstring_loss, "1250");
    EXPECT_EQ(texts.annular_loss, "250");
}

}  // namespace
