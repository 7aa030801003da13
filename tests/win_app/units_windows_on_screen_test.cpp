// The well-path and trip-speeds windows in metric units on a real display (run by ctest on the
// private display of tests/private_display.sh): the drives of well_path_window_drive.sh, with
// the S-shaped example's survey and pressure window typed in metres and SG, and of
// trip_speeds_window_drive.sh, whose step of 1000 is then 1,000 m; the project keeps oilfield
// figures, and the windows' screenshots stay in the test output for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/project_file.h"
#include "app/settings.h"
#include "app/survey_text.h"
#include "app/well_path_lab.h"
#include "app_fixture.h"
#include "core/files.h"
#include "tests/support/scratch_folder.h"
#include "tests/win32/private_display.h"
#include "win_app/trip_speeds_window.h"
#include "win_app/well_path_window.h"

namespace {

namespace fs = std::filesystem;

const fs::path S_SHAPED = fs::path(ORIFEXA_SOURCE_DIR) / "examples" / "s-shaped-12.25in-section.json";
const std::string EXAMPLE_NAME = "S-shaped well - 12.25in section";

// A fresh program with its own home and temporary folders under root, showing metric units.
void start_in_metric(const fs::path& root) {
    fs::remove_all(root);
    fs::create_directories(root / "home");
    fs::create_directories(root / "temp");
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("TEMP", (root / "temp").c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::app() = win_app::App{};
    // The drives change the project and close the window: no question about saving it.
    win_app::app().ask_about_unsaved_changes = false;
    // The user's settings file chooses metric, as the "Units" list leaves it.
    unsetenv("XDG_CONFIG_HOME");
    app::Settings settings;
    settings.units = core::UnitSet::metric;
    app::write_user_settings(settings);
    win_app::create_main_window(true);
}

void write_rows(const fs::path& path, const std::string& header, std::string rows) {
    std::erase(rows, '\r');
    core::write_file_atomic(path, header + "\n" + rows + "\n");
}

TEST(UnitsWindowsOnScreen, TheWellPathWindowInMetric) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const fs::path root = test_support::test_output_folder();
    start_in_metric(root);
    const app::ProjectContents example = app::read_project_file(S_SHAPED, "fallback");
    const circulation::CirculatingSystem surveyed = example.circulating_system.value();
    circulation::CirculatingSystem bare = surveyed;
    bare.survey.clear();
    bare.pressure_window = {};
    win_app::app().document.replace({example.texts, bare});

    const fs::path rows = root / "rows";
    fs::create_directories(rows);
    const core::UnitSet metric = core::UnitSet::metric;
    write_rows(rows / "survey.txt", "MD (m)\tInc (deg)\tAzi (deg)", app::survey_text(surveyed.survey, metric));
    write_rows(rows / "pore.txt", "TVD (m)\tPore (SG)", app::window_points_text(surveyed.pressure_window.pore, metric));
    write_rows(rows / "fracture.txt", "TVD (m)\tFracture (SG)",
               app::window_points_text(surveyed.pressure_window.fracture, metric));

    const fs::path shots = root / "screenshots";
    const std::string command = std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/well_path_window_drive.sh '" +
                                shots.string() + "' '" + rows.string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);
    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u);
    // Typed in metres and SG, the rows are the example's own oilfield survey and window.
    EXPECT_EQ(win_app::app().document.project().circulating_system, surveyed);
    EXPECT_TRUE(fs::exists(shots / "well-path.png"));
}

TEST(UnitsWindowsOnScreen, TheTripSpeedsWindowInMetric) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const fs::path root = test_support::test_output_folder();
    start_in_metric(root);
    fs::create_directories(app::project_path(EXAMPLE_NAME).parent_path());
    fs::copy_file(S_SHAPED, app::project_path(EXAMPLE_NAME));

    const fs::path shots = root / "screenshots";
    const std::string command =
        std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/trip_speeds_window_drive.sh '" + shots.string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);
    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u);
    // The step typed as 1000 in metric is 1,000 m: 3,280.84 ft, saved as such.
    const app::ProjectContents saved = app::read_project_file(app::project_path(EXAMPLE_NAME), "");
    ASSERT_TRUE(saved.circulating_system && saved.circulating_system->trip);
    EXPECT_NEAR(saved.circulating_system->trip->schedule_step_ft, 3280.8399, 5e-5);
    EXPECT_NEAR(saved.circulating_system->trip->speed_ftmin, 90.0, 1e-9);
    EXPECT_TRUE(fs::exists(shots / "trip-speeds.png"));
}

}  // namespace
