// The circulating-system window in the metric set on a real display (run by ctest on the
// private display of tests/private_display.sh): circulating_system_metric_drive.sh opens it,
// calculates the example well and takes its screenshot; the pane it drew is read back here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/circulating_system_lab.h"
#include "app_fixture.h"
#include "tests/win32/private_display.h"
#include "win_app/circulating_system_window.h"

namespace {

namespace fs = std::filesystem;

TEST(CirculatingSystemWindowMetricOnScreen, CalculateTheExampleInMetric) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const app_test::TempFolder root;
    fs::create_directories(root.path() / "home");
    fs::create_directories(root.path() / "temp");
    setenv("HOME", (root.path() / "home").c_str(), 1);
    setenv("TEMP", (root.path() / "temp").c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::app() = win_app::App{};
    // The calculation gives the project its well; the drive closes without the question, and
    // leaves the user's list of recent projects alone.
    win_app::app().ask_about_unsaved_changes = false;
    win_app::app().keep_recent_projects = false;
    win_app::app().document.set_units(core::UnitSet::metric);
    win_app::create_main_window(true);

    // The screenshot stays beside the test program, where a person can look at it.
    const fs::path shots = fs::current_path() / "circulating-system-metric-screenshots";
    fs::create_directories(shots);
    const std::string command =
        std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/circulating_system_metric_drive.sh '" + shots.string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);

    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u) << "the quit message carries status 0";
    EXPECT_TRUE(win32::message_boxes().empty()) << win32::message_boxes().front().text;
    EXPECT_TRUE(fs::exists(shots / "circulating-system-metric.png"));
    // The calculation went with the window; the document still shows metric.
    EXPECT_FALSE(win_app::app().circulation_calculation.has_value());
    EXPECT_EQ(win_app::app().document.units(), core::UnitSet::metric);
}

}  // namespace
