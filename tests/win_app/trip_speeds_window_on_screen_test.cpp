// The trip-speeds window on a real display (run by ctest on the private display of
// tests/private_display.sh): the drive of trip_speeds_window_drive.sh inside the test program,
// on the S-shaped example loaded by its name; the schedule and the charts it exported, the
// settings the project saved and the window's screenshot are read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "app/project_file.h"
#include "app/trip_speeds_lab.h"
#include "reports/trip_report.h"
#include "app_fixture.h"
#include "core/csv.h"
#include "core/files.h"
#include "tests/win32/private_display.h"
#include "win_app/trip_speeds_window.h"

namespace {

namespace fs = std::filesystem;

// A PNG file's width and height from its header; 0 x 0 for a file that is no PNG.
std::pair<unsigned, unsigned> png_size(const fs::path& path) {
    const std::string bytes = core::read_file(path);
    if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
    const auto big_endian = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {big_endian(16), big_endian(20)};
}

const std::string EXAMPLE_NAME = "S-shaped well - 12.25in section";

TEST(TripSpeedsWindowOnScreen, LoadTheSShapedExampleCalculateExportSaveAndClose) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    // Its folder, screenshots included, stays in the test output for a person to look at.
    const fs::path root = test_support::test_output_folder();
    fs::remove_all(root);
    fs::create_directories(root / "home");
    fs::create_directories(root / "temp");
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("TEMP", (root / "temp").c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    const fs::path example = fs::path(ORIFEXA_SOURCE_DIR) / "examples" / "s-shaped-12.25in-section.json";
    fs::create_directories(app::project_path(EXAMPLE_NAME).parent_path());
    fs::copy_file(example, app::project_path(EXAMPLE_NAME));
    win32::clear_message_boxes();
    win_app::app() = win_app::App{};
    // The drive changes the project and closes the window: no question about saving it.
    win_app::app().ask_about_unsaved_changes = false;
    win_app::create_main_window(true);

    const fs::path shots = root / "screenshots";
    const std::string command =
        std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/trip_speeds_window_drive.sh '" + shots.string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);

    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u) << "the quit message carries status 0";
    EXPECT_FALSE((win_app::find_owned_window(win_app::TRIP_SPEEDS_WINDOW) != nullptr));

    // The example's well with the settings the window calculated with, saved under its name.
    const app::ProjectContents loaded = app::read_project_file(example, "");
    ASSERT_TRUE(loaded.circulating_system);
    circulation::TripSettings settings;
    settings.schedule_step_ft = 1000.0;
    circulation::CirculatingSystem expected = *loaded.circulating_system;
    expected.trip = settings;
    EXPECT_EQ(win_app::app().document.project().circulating_system, expected);
    const app::ProjectContents saved = app::read_project_file(app::project_path(EXAMPLE_NAME), "");
    EXPECT_EQ(saved.circulating_system, expected);

    const auto& boxes = win32::message_boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "Project loaded");
    EXPECT_EQ(boxes[1].caption, "Trip speeds exported");
    EXPECT_EQ(boxes[2].caption, "Project saved");
    const auto lines = app_test::split(boxes[1].text, "\n");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Trip-speed files saved to:");
    EXPECT_EQ(lines[3], "Schedule: trip-speeds.csv");
    EXPECT_EQ(lines[4], "Profile: trip-profile.csv");
    EXPECT_EQ(lines[5], "EMW chart: trip-emw-chart.png");
    EXPECT_EQ(lines[6], "Speeds chart: trip-speeds-chart.png");
    const fs::path folder = lines[1];
    EXPECT_EQ(folder.filename().string().substr(0, 44), "S-shaped-well---12.25in-section-trip-speeds-");

    // The schedule is the S-shaped well's every 1,000 ft at the example's 11.2 ppg, the deepest
    // bit first.
    const app::TripCalculation calculation =
        app::calculate_trip(app::read_form_texts(loaded.texts), *loaded.circulating_system, settings);
    const auto rows = core::csv_rows(core::read_file(folder / "trip-speeds.csv"));
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[1][0], "10500.0");
    EXPECT_EQ(rows[11][0], "500.0");
    for (std::size_t i = 0; i < calculation.schedule.size(); ++i) {
        EXPECT_EQ(rows[i + 1][2], reports::safe_speed_key(calculation.schedule[i].fastest_running)) << i;
        EXPECT_EQ(rows[i + 1][6], reports::safe_speed_key(calculation.schedule[i].fastest_pulling)) << i;
    }
    // The deep bit is limited in the weak sand below the shoe while running in and at the bit's
    // pore pressure while pulling out.
    EXPECT_EQ(rows[1][2], "742");
    EXPECT_EQ(rows[1][4], "5700.0");
    EXPECT_EQ(rows[1][6], "484");
    EXPECT_EQ(rows[1][8], "10500.0");
    const auto profile = core::csv_rows(core::read_file(folder / "trip-profile.csv"));
    EXPECT_EQ(profile.size(), calculation.trip.profile.size() + 1);

    // Both charts at the chart layer's standard quality, and the preview the window showed.
    for (const char* chart : {"trip-emw-chart.png", "trip-speeds-chart.png"}) {
        EXPECT_EQ(png_size(folder / chart), (std::pair<unsigned, unsigned>{1440, 990})) << chart;
    }
    const fs::path preview = root / "temp" / "Brevanto-Trip-Speeds-preview";
    EXPECT_EQ(png_size(preview / "trip-speeds-preview.png"), (std::pair<unsigned, unsigned>{2160, 823}));
    EXPECT_TRUE(fs::exists(preview / "trip-speeds-preview.bmp"));
    EXPECT_EQ(png_size(shots / "trip-speeds.png").first, 1236u);
}

}  // namespace
