// The circulating-system window on a real display (run by ctest on the private display of
// tests/private_display.sh): the drive of circulating_system_window_drive.sh inside the test
// program, where the main form that "Use these losses" changed, the boxes shown and the
// project's system can be read back.
#include <gtest/gtest.h>

#include "app/model_losses.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/circulating_system_lab.h"
#include "app_fixture.h"
#include "core/csv.h"
#include "core/files.h"
#include "tests/win32/private_display.h"
#include "win_app/circulating_system_commands.h"

namespace {

namespace fs = std::filesystem;

TEST(CirculatingSystemWindowOnScreen, CalculateUseExportSaveResetLoadAndClose) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const app_test::TempFolder root;
    fs::create_directories(root.path() / "home");
    fs::create_directories(root.path() / "temp");
    setenv("HOME", (root.path() / "home").c_str(), 1);
    setenv("TEMP", (root.path() / "temp").c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::create_main_window(true);

    // Screenshots stay beside the test program, where a person can look at them.
    const fs::path shots = fs::current_path() / "circulating-system-screenshots";
    const std::string command =
        std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/circulating_system_window_drive.sh '" + shots.string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);

    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u) << "the quit message carries status 0";
    EXPECT_FALSE((win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW) != nullptr));

    // The well came back with "Load": the drill pipe as shortened, the rest the example's.
    circulation::CirculatingSystem shortened = circulation::example_system();
    shortened.string[0].length_ft = 8800.0;
    EXPECT_EQ(win_app::app().document.project().circulating_system, shortened);

    // "Use these losses" made the main form take its losses from the circulating system, which
    // was saved and loaded back so; the main form's last calculation (its panes) used the
    // shortened well's losses at the form's flow.
    EXPECT_EQ(win_app::app().document.project().losses_source, app::LossesSource::circulating_system);
    const core::EngineeringInputs& form = win_app::app().calculation.inputs;
    const core::EngineeringInputs model = app::with_model_losses(app::read_form_texts({}).inputs, shortened);
    EXPECT_EQ(form.surface_loss_psi, model.surface_loss_psi);
    EXPECT_EQ(form.drillstring_loss_psi, model.drillstring_loss_psi);
    EXPECT_EQ(form.annular_loss_psi, model.annular_loss_psi);
    EXPECT_EQ(form.motor_loss_psi, 650.0);
    ASSERT_TRUE(win_app::app().calculation.result.has_value());
    EXPECT_EQ(win_app::app().calculation.result->estimated_spp_psi, core::calculate_case(form).estimated_spp_psi);

    const auto& boxes = win32::message_boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "Circulating system exported");
    const auto lines = app_test::split(boxes[0].text, "\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Circulating-system files saved to:");
    EXPECT_EQ(lines[3], "CSV: circulating-system.csv");
    EXPECT_EQ(lines[4], "Chart: circulating-system-chart.png");
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(boxes[1].caption, "Project saved");
    EXPECT_EQ(boxes[2].caption, "Project loaded");

    // The export was made after the drill pipe changed: its table is the shorter well's.
    const auto rows = core::csv_rows(core::read_file(fs::path(lines[1]) / "circulating-system.csv"));
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[2][2], "Drill pipe");
    EXPECT_EQ(rows[2][4], "8800.0");
    EXPECT_TRUE(fs::exists(shots / "circulating-system.png"));
    EXPECT_TRUE(fs::exists(shots / "main-window-losses.png"));
}

}  // namespace
