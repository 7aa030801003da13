// The main window on a real display (run by ctest on the private display of
// tests/private_display.sh): xdotool types "abc" into the flow field and presses "Calculate &
// review", and the box that the user sees carries the caption and the sentence of the refused
// flow.
#include <gtest/gtest.h>

#include <string>

#include "app/circulation_run.h"
#include "app/model_losses.h"
#include "app_fixture.h"
#include "optimiser/optimiser.h"
#include "tests/win32/private_display.h"

namespace {

TEST(MainWindowOnScreen, TypedFlowIsRefusedInAnErrorBox) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const app_test::TempFolder home;
    setenv("HOME", home.path().c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::app().ask_about_unsaved_changes = false;
    win_app::app().keep_recent_projects = false;
    win_app::create_main_window(true);

    const std::string command = std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/drive_main_window.sh '" +
                                (home.path() / "screenshots").string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);

    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u) << "the quit message carries status 0";
    ASSERT_EQ(win32::message_boxes().size(), 1u);
    const auto& box = win32::message_boxes()[0];
    EXPECT_EQ(box.caption, "Check the engineering inputs");
    EXPECT_EQ(box.text, "Circulating flow must be a valid number.");
    EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
}

// With the example well in the project, the user chooses the losses from the circulating system,
// types 650 gpm and calculates: the loss fields show the model's losses at 650 gpm, greyed, and
// the SPP is the circulation command's at that flow with the bit and the motor (6,327.0 psi);
// the maximum flow is the model's.
TEST(MainWindowOnScreen, TheLossesFromTheCirculatingSystemFollowTheTypedFlow) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const app_test::TempFolder home;
    setenv("HOME", home.path().c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::app() = win_app::App{};
    win_app::app().ask_about_unsaved_changes = false;
    const circulation::CirculatingSystem well = circulation::example_system();
    win_app::app().document.set_circulating_system(well);
    win_app::create_main_window(true);

    const std::filesystem::path shots = std::filesystem::current_path() / "losses-screenshots";
    const std::string command =
        std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/drive_losses_from_model.sh '" + shots.string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);
    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u);
    EXPECT_TRUE(win32::message_boxes().empty());

    EXPECT_EQ(win_app::app().document.project().losses_source, app::LossesSource::circulating_system);
    app::FormTexts texts;
    texts.flow = "650";
    const app::FormInputs form = app::read_form_texts(texts);
    const app::CirculationFlow at_650 = app::run_circulation(form, well, {650.0}).front();
    // The calculation the fields showed (the window is gone now): the model's losses at 650 gpm.
    const win_app::LastCalculation& last = win_app::app().calculation;
    EXPECT_EQ(last.inputs.flow_gpm, 650.0);
    EXPECT_EQ(last.inputs.surface_loss_psi, at_650.result.totals.surface_loss_psi);
    EXPECT_EQ(last.inputs.drillstring_loss_psi, at_650.result.totals.drillstring_loss_psi);
    EXPECT_EQ(last.inputs.annular_loss_psi, at_650.result.totals.annular_loss_psi);
    ASSERT_TRUE(last.result);
    EXPECT_NEAR(last.result->estimated_spp_psi, at_650.bit.estimated_spp_psi, 0.1);
    EXPECT_NEAR(last.result->estimated_spp_psi, 6327.0, 0.1);
    EXPECT_EQ(last.result->max_flow_at_spp_gpm, optimiser::model_max_flow_gpm(form.inputs, well));
    EXPECT_TRUE(std::filesystem::exists(shots / "losses-from-the-model.png"));
}

}  // namespace
