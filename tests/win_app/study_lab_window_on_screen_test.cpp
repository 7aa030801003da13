// The study lab on a real display (run by ctest on the private display of
// tests/private_display.sh): the drive of study_lab_window_drive.sh inside the test program, where
// the boxes that the user saw and the study state can be read back.
#include <gtest/gtest.h>

#include <string>

#include "circulation/circulation.h"
#include "core/numbers.h"
#include "lab_test_support.h"
#include "optimiser/optimiser.h"
#include "tests/support/files.h"
#include "tests/win32/private_display.h"

namespace {

namespace fs = std::filesystem;

TEST(StudyLabWindowOnScreen, RunExportAndCloseThroughTheWindows) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    // Its folder, screenshots included, stays in the test output for a person to look at.
    const fs::path home = test_support::test_output_folder();
    fs::remove_all(home);
    fs::create_directories(home / "home");
    fs::create_directories(home / "temp");
    setenv("HOME", (home / "home").c_str(), 1);
    setenv("TEMP", (home / "temp").c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::create_main_window(true);

    const std::string command = std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/study_lab_window_drive.sh '" +
                                (home / "screenshots").string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);

    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u) << "the quit message carries status 0";
    EXPECT_EQ(lab_test::stored_cases().size(), 35U);
    EXPECT_FALSE((win_app::find_owned_window(win_app::STUDY_LAB_WINDOW) != nullptr));
    ASSERT_EQ(win32::message_boxes().size(), 1u);
    const auto& box = win32::message_boxes()[0];
    ASSERT_TRUE(win_app::app().report_folder.has_value());
    EXPECT_EQ(box.caption, "Word, PDF and graphs exported");
    EXPECT_EQ(box.text, "Comprehensive report package saved to:\n" + win_app::app().report_folder->string() +
                            "\n\nWord: Brevanto-Bit-Hydraulics-Report.docx\nPDF: Brevanto-Bit-Hydraulics-Report.pdf\n"
                            "CSV and graph dashboard are included.");
    EXPECT_EQ(box.type, MB_OK | MB_ICONINFORMATION);
}

// The same drive with the windows in metric: the default study's 35 cases, its summary and
// dashboard in bar, L/min and W/mm², and the package in metric. Its "study-lab.png" is the
// README's study lab in metric.
TEST(StudyLabWindowOnScreen, TheDefaultStudyInMetric) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const fs::path home = test_support::test_output_folder();
    fs::remove_all(home);
    fs::create_directories(home / "home");
    fs::create_directories(home / "temp");
    setenv("HOME", (home / "home").c_str(), 1);
    setenv("TEMP", (home / "temp").c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::app() = win_app::App{};
    win_app::app().keep_recent_projects = false;
    win_app::app().document.set_units(core::UnitSet::metric);
    win_app::create_main_window(true);

    const std::string command = std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/study_lab_window_drive.sh '" +
                                (home / "screenshots").string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);
    win_app::app().document.set_units(core::UnitSet::oilfield);

    EXPECT_EQ(drive.command_status, 0);
    ASSERT_TRUE(win_app::app().stored_study.has_value());
    const app::StoredStudy& stored = *win_app::app().stored_study;
    ASSERT_EQ(stored.cases.size(), 35U);
    EXPECT_EQ(stored.dashboard_units, core::UnitSet::metric);
    ASSERT_TRUE(win_app::app().report_folder.has_value());
    const std::string csv = test_support::read_bytes(*win_app::app().report_folder / "multi-parameter-sensitivity.csv");
    EXPECT_NE(csv.find("case,nozzle_uniform_32,flow_lpm,feasible,"), std::string::npos);
}

// With the example well in the project and "from the circulating system" clicked, the default
// study shows for 3 x 13/32 at 600 gpm the SPP that the optimiser gives that set at that flow
// with the model's losses.
TEST(StudyLabWindowOnScreen, ModelLossesGiveTheOptimisersSpp) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const fs::path home = test_support::test_output_folder();
    fs::remove_all(home);
    fs::create_directories(home / "home");
    fs::create_directories(home / "temp");
    setenv("HOME", (home / "home").c_str(), 1);
    setenv("TEMP", (home / "temp").c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::app() = win_app::App{};
    // The drive changes the project and closes the window: no question about saving it.
    win_app::app().ask_about_unsaved_changes = false;
    win_app::create_main_window(true);
    win_app::app().document.set_circulating_system(circulation::example_system());

    const std::string command = std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/study_lab_model_losses_drive.sh '" +
                                (home / "screenshots").string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);
    EXPECT_EQ(drive.command_status, 0);
    EXPECT_TRUE(win32::message_boxes().empty());
    ASSERT_TRUE(win_app::app().stored_study.has_value());
    const app::StoredStudy& stored = *win_app::app().stored_study;
    ASSERT_EQ(stored.cases.size(), 35U);
    EXPECT_EQ(stored.losses.source, study::LossesSource::circulating_system);

    // Case 20: 13/32 at 600 gpm, the default study's best feasible case with the model.
    const study::StudyCase& lab_case = stored.cases[19];
    ASSERT_EQ(lab_case.parameters, (study::ParameterValues{{"nozzle_uniform_32", 13}, {"flow_gpm", 600}}));
    optimiser::Settings settings;
    settings.smallest_32 = 13;
    settings.largest_32 = 13;
    settings.flows_gpm = {600};
    settings.circulating_system = circulation::example_system();
    const optimiser::OptimiserResult optimised = optimiser::optimise(core::EngineeringInputs{}, settings);
    const optimiser::Case& uniform = optimised.cases.front();
    ASSERT_EQ(optimised.set_of(uniform).label(), "3 x 13/32");
    EXPECT_EQ(lab_case.result.estimated_spp_psi, uniform.figures.result.estimated_spp_psi);
    EXPECT_EQ(lab_case.losses->annular_loss_psi, optimised.losses_of(uniform).annular_loss_psi);
    // The optimiser's own pane gives that SPP to one decimal; the lab's summary the same to 0.
    EXPECT_EQ(core::fixed_text(lab_case.result.estimated_spp_psi, 1),
              core::fixed_text(uniform.figures.result.estimated_spp_psi, 1));
    // The lab's summary names the losses it used.
    EXPECT_NE(app::study_summary_text(stored.cases, stored.losses_line())
                  .find("Losses from the circulating system (Herschel\u2013Bulkley (API RP 13D 2010))"),
              std::string::npos);
}

}  // namespace
