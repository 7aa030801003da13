// The well-path window on a real display (run by ctest on the private display of
// tests/private_display.sh): the drive of well_path_window_drive.sh inside the test program,
// which types the S-shaped example's survey and pressure window into the paste boxes of a
// project that has its well but neither of them, calculates, exports and closes; the panes,
// the previews and the project's system are read back here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/project_file.h"
#include "app/survey_text.h"
#include "app/well_path_lab.h"
#include "app_fixture.h"
#include "core/csv.h"
#include "core/files.h"
#include "tests/win32/private_display.h"
#include "win_app/control_ids.h"
#include "win_app/well_path_commands.h"
#include "win_app/well_path_window.h"

namespace {

namespace fs = std::filesystem;

// Rows as a spreadsheet copies them: a header row, then the box's rows, tab-separated, one a line.
void write_rows(const fs::path& path, const std::string& header, std::string rows) {
    std::erase(rows, '\r');
    core::write_file_atomic(path, header + "\n" + rows + "\n");
}

TEST(WellPathWindowOnScreen, PasteTheSurveyAndWindowCalculateExportAndClose) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const app_test::TempFolder root;
    fs::create_directories(root.path() / "home");
    fs::create_directories(root.path() / "temp");
    setenv("HOME", (root.path() / "home").c_str(), 1);
    setenv("TEMP", (root.path() / "temp").c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::app() = win_app::App{};

    // The S-shaped example's project without its survey and pressure window.
    const app::ProjectContents example =
        app::read_project_file(fs::path(ORIFEXA_SOURCE_DIR) / "examples" / "s-shaped-12.25in-section.json", "fallback");
    const circulation::CirculatingSystem surveyed = example.circulating_system.value();
    circulation::CirculatingSystem bare = surveyed;
    bare.survey.clear();
    bare.pressure_window = {};
    win_app::create_main_window(true);
    win_app::app().document.replace({example.texts, bare});

    const fs::path rows = root.path() / "rows";
    fs::create_directories(rows);
    write_rows(rows / "survey.txt", "MD (ft)\tInc (deg)\tAzi (deg)", app::survey_text(surveyed.survey));
    write_rows(rows / "pore.txt", "TVD (ft)\tPore (ppg)", app::window_points_text(surveyed.pressure_window.pore));
    write_rows(rows / "fracture.txt", "TVD (ft)\tFracture (ppg)",
               app::window_points_text(surveyed.pressure_window.fracture));

    // What the window shows when its calculation gives the project the survey and window.
    std::string stations;
    std::string profile;
    bool both_previews = false;
    const auto seen = win_app::app().document.subscribe([&](const app::ProjectChange& change) {
        const win_app::OwnedWindow* window = win_app::find_owned_window(win_app::WELL_PATH_WINDOW);
        if (window == nullptr || !change.made_by(window) || !stations.empty()) return;
        stations = window->text(win_app::STATIONS_PANE_ID);
        profile = window->text(win_app::PROFILE_PANE_ID);
        both_previews = true;
        for (const int id : {win_app::WELL_PATH_PREVIEW_ID, win_app::PRESSURE_WINDOW_PREVIEW_ID}) {
            both_previews = both_previews && SendMessageW(window->control(id), STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
        }
    });

    // Screenshots stay beside the test program, where a person can look at them.
    const fs::path shots = fs::current_path() / "well-path-screenshots";
    const std::string command = std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/well_path_window_drive.sh '" +
                                shots.string() + "' '" + rows.string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);
    win_app::app().document.unsubscribe(seen);

    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u) << "the quit message carries status 0";
    EXPECT_FALSE((win_app::find_owned_window(win_app::WELL_PATH_WINDOW) != nullptr));

    // The typed rows read back as the example's own survey and window, now the project's.
    EXPECT_EQ(win_app::app().document.project().circulating_system, surveyed);

    // Both panes and both charts, as the calculation on the example gives them.
    const app::WellPathCalculation expected = app::calculate_well_path(app::read_form_texts(example.texts), surveyed);
    EXPECT_EQ(stations, app::stations_pane_text(expected));
    EXPECT_EQ(profile, app::profile_pane_text(expected));
    EXPECT_TRUE(both_previews);

    const auto& boxes = win32::message_boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Well path exported");
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONINFORMATION);
    const auto lines = app_test::split(boxes[0].text, "\n");
    ASSERT_EQ(lines.size(), 7u);
    const auto csv = core::csv_rows(core::read_file(fs::path(lines[1]) / "survey.csv"));
    EXPECT_EQ(csv.size(), surveyed.survey.size() + 1);
    EXPECT_TRUE(fs::exists(shots / "well-path.png"));
}

}  // namespace
