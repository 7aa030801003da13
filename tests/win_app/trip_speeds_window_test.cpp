// The trip-speeds window: the main window's button, the window's boxes and reuse, its commands
// on the example well, the settings it gives the project only once entered, "Save project",
// "Load" and "Reset example", a new well, and what failures leave alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/circulating_system_lab.h"
#include "app/folders.h"
#include "app/trip_speeds_lab.h"
#include "app_fixture.h"
#include "win_app/trip_speeds_commands.h"
#include "win_app/trip_speeds_window.h"

namespace {

namespace fs = std::filesystem;
using app_test::split;
using circulation::TripSettings;

class TripSpeedsWindow : public app_test::OwnedWindowTest {
protected:
    void TearDown() override {
        if (const win_app::OwnedWindow* window = win_app::find_owned_window(win_app::TRIP_SPEEDS_WINDOW)) {
            DestroyWindow(window->window);
        }
        OwnedWindowTest::TearDown();
    }

    // Opens the window as the main window's button does.
    HWND open() const {
        press(win_app::TRIP_SPEEDS_ID);
        const win_app::OwnedWindow* window = win_app::find_owned_window(win_app::TRIP_SPEEDS_WINDOW);
        return window != nullptr ? window->window : nullptr;
    }
    static void press_window(int command) { press_in(win_app::TRIP_SPEEDS_WINDOW, command); }
    static void press_in(const win_app::WindowDescription& window, int command) {
        SendMessageW(win_app::find_owned_window(window)->window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    }
    [[nodiscard]] static HWND control(int control_id) {
        return win_app::find_owned_window(win_app::TRIP_SPEEDS_WINDOW)->controls.at(control_id);
    }
    [[nodiscard]] static std::string box_text(int control_id) { return win_app::window_text(control(control_id)); }
    static void type_box(int control_id, std::string_view text) { win_app::set_window_text(control(control_id), text); }
    [[nodiscard]] static bool checked(int control_id) {
        return SendMessageW(control(control_id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    [[nodiscard]] static HBITMAP shown_preview() {
        return reinterpret_cast<HBITMAP>(
            SendMessageW(control(win_app::TRIP_PREVIEW_ID), STM_GETIMAGE, IMAGE_BITMAP, 0));
    }
    [[nodiscard]] static const std::optional<circulation::CirculatingSystem>& project_system() {
        return win_app::app().document.project().circulating_system;
    }
};

// The speed box and the schedule step's.
const int SPEED_BOX = win_app::trip_box_id(0);
const int STEP_BOX = win_app::trip_box_id(5);

TEST_F(TripSpeedsWindow, TheButtonBelowTheOptimisersOpensOneOwnedWindow) {
    const HWND button = GetDlgItem(window_, win_app::TRIP_SPEEDS_ID);
    const HWND optimiser_button = GetDlgItem(window_, win_app::NOZZLE_OPTIMISER_ID);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(win_app::window_text(button), "Trip speeds");
    RECT rect{};
    RECT above{};
    GetWindowRect(button, &rect);
    GetWindowRect(optimiser_button, &above);
    EXPECT_EQ(rect.left, above.left);
    EXPECT_EQ(rect.right, above.right);
    EXPECT_EQ(rect.bottom - rect.top, above.bottom - above.top);
    EXPECT_EQ(rect.top, above.bottom + 12);
    EXPECT_EQ(SendMessageW(button, WM_GETFONT, 0, 0), SendMessageW(optimiser_button, WM_GETFONT, 0, 0));

    const HWND trip = open();
    ASSERT_NE(trip, nullptr);
    EXPECT_EQ(GetWindow(trip, GW_OWNER), window_);
    EXPECT_EQ(win_app::window_text(trip), "Brevanto - Trip Speeds v2.1.0");
    type_box(SPEED_BOX, "120");
    EXPECT_EQ(open(), trip);  // pressed again: the same window, its boxes untouched
    EXPECT_EQ(box_text(SPEED_BOX), "120");
    EXPECT_TRUE(boxes().empty());
}

// Without settings in the project the window shows the defaults, the pipe's end one group of
// two with "Closed" chosen.
TEST_F(TripSpeedsWindow, OpensWithTheDefaults) {
    open();
    EXPECT_EQ(win_app::trip_window_boxes(), app::trip_boxes(TripSettings{}));
    EXPECT_EQ(box_text(SPEED_BOX), "90");
    EXPECT_EQ(box_text(STEP_BOX), "500");
    EXPECT_EQ(win_app::window_text(control(win_app::PIPE_CLOSED_ID)), "Closed (float valve or plugged bit)");
    EXPECT_EQ(win_app::window_text(control(win_app::PIPE_OPEN_ID)), "Open");
    EXPECT_TRUE(checked(win_app::PIPE_CLOSED_ID));
    EXPECT_FALSE(checked(win_app::PIPE_OPEN_ID));
    SendMessageW(control(win_app::PIPE_OPEN_ID), BM_CLICK, 0, 0);
    EXPECT_FALSE(checked(win_app::PIPE_CLOSED_ID));
    EXPECT_TRUE(checked(win_app::PIPE_OPEN_ID));
    EXPECT_EQ(box_text(win_app::TRIP_RESULT_ID), win_app::TRIP_READY_TEXT);
    EXPECT_FALSE(project_system().has_value());
}

// The example well at the default settings: the pane and the preview; the settings were never
// entered, so the project stays without a circulating system.
TEST_F(TripSpeedsWindow, CalculateTheExampleWellAtTheDefaults) {
    open();
    press_window(win_app::CALCULATE_TRIP_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    const app::TripCalculation expected =
        app::calculate_trip(app::read_form_texts(app::FormTexts{}), circulation::example_system(), TripSettings{});
    EXPECT_EQ(box_text(win_app::TRIP_RESULT_ID), app::trip_pane_text(expected));
    EXPECT_NE(shown_preview(), nullptr);
    const fs::path preview = temp_.path() / "Brevanto-Trip-Speeds-preview";
    EXPECT_TRUE(fs::exists(preview / "trip-speeds-preview.png"));
    EXPECT_TRUE(fs::exists(preview / "trip-speeds-preview.bmp"));
    EXPECT_FALSE(project_system().has_value());
}

// Entered settings become the project's, on the project's well; the well itself is unchanged
// and the circulating-system window is not told of a new well.
TEST_F(TripSpeedsWindow, EnteredSettingsBecomeTheProjects) {
    circulation::CirculatingSystem well = circulation::example_system();
    well.pressure_window.pore = {{0.0, 8.6}, {10000.0, 9.8}};
    well.pressure_window.fracture = {{0.0, 10.6}, {10000.0, 11.6}};
    win_app::app().document.set_circulating_system(well);
    press(win_app::CIRCULATING_SYSTEM_ID);
    press_in(win_app::CIRCULATING_SYSTEM_WINDOW, win_app::CALCULATE_LOSSES_ID);
    ASSERT_TRUE(win_app::app().circulation_calculation.has_value());

    open();
    type_box(SPEED_BOX, "120");
    type_box(STEP_BOX, "2500");
    SendMessageW(control(win_app::PIPE_OPEN_ID), BM_CLICK, 0, 0);
    press_window(win_app::CALCULATE_TRIP_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    TripSettings entered;
    entered.speed_ftmin = 120.0;
    entered.pipe_end = circulation::PipeEnd::open;
    entered.schedule_step_ft = 2500.0;
    circulation::CirculatingSystem tripping = well;
    tripping.trip = entered;
    EXPECT_EQ(project_system(), tripping);
    // The pane is the trip at the entered settings, its schedule every 2,500 ft.
    const app::TripCalculation expected = app::calculate_trip(app::read_form_texts(app::FormTexts{}), well, entered);
    EXPECT_EQ(box_text(win_app::TRIP_RESULT_ID), app::trip_pane_text(expected));
    EXPECT_EQ(expected.schedule.size(), 4u);
    EXPECT_TRUE(win_app::app().circulation_calculation.has_value()) << "the well did not change";
}

// A box that does not read, a setting out of its range, a main form that does not read and a
// well the model refuses each show their sentence, and nothing changes.
TEST_F(TripSpeedsWindow, FailuresShowTheirSentenceAndChangeNothing) {
    open();
    struct Case {
        int box;
        const char* text;
        const char* sentence;
    };
    const Case cases[] = {
        {SPEED_BOX, "fast", "Trip speed must be a valid number."},
        {win_app::trip_box_id(1), "2", "Clinging constant must be from 0 to 1."},
        {STEP_BOX, "5", "Schedule step must be from 10 to 10,000 ft."},
    };
    for (const Case& c : cases) {
        const std::string kept = box_text(c.box);
        type_box(c.box, c.text);
        for (const int command : {win_app::CALCULATE_TRIP_ID, win_app::EXPORT_TRIP_ID}) {
            win32::clear_message_boxes();
            press_window(command);
            ASSERT_EQ(boxes().size(), 1u) << c.text;
            EXPECT_EQ(boxes()[0].caption, "Trip speeds failed");
            EXPECT_EQ(boxes()[0].text, c.sentence);
            EXPECT_EQ(boxes()[0].owner, win_app::find_owned_window(win_app::TRIP_SPEEDS_WINDOW)->window);
        }
        type_box(c.box, kept);
    }
    win32::clear_message_boxes();
    type(win_app::MUD_WEIGHT_ID, "heavy");
    press_window(win_app::CALCULATE_TRIP_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Trip speeds failed");
    EXPECT_EQ(boxes()[0].text, "Mud weight must be a valid number.");
    type(win_app::MUD_WEIGHT_ID, "10");

    win32::clear_message_boxes();
    circulation::CirculatingSystem short_hole = circulation::example_system();
    short_hole.hole[1].bottom_md_ft = 9000.0;
    win_app::app().document.set_circulating_system(short_hole);
    press_window(win_app::CALCULATE_TRIP_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Hole section 2 (Open hole): bottom MD must reach the bit at 10000 ft MD.");

    EXPECT_EQ(box_text(win_app::TRIP_RESULT_ID), win_app::TRIP_READY_TEXT);
    EXPECT_EQ(shown_preview(), nullptr);
    EXPECT_EQ(project_system(), short_hole);
    EXPECT_FALSE(fs::exists(home() / "Documents" / "Brevanto Bit Hydraulics Reports"));
}

TEST_F(TripSpeedsWindow, ExportWritesTheCsvsAndTheChartsAndNamesThem) {
    open();
    type_box(win_app::trip_box_id(4), "0.2");
    press_window(win_app::EXPORT_TRIP_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Trip speeds exported");
    const auto lines = split(boxes()[0].text, "\n");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Trip-speed files saved to:");
    const fs::path folder = lines[1];
    EXPECT_EQ(folder.parent_path(), home() / "Documents" / "Brevanto Bit Hydraulics Reports");
    const std::string name = folder.filename().string();
    EXPECT_EQ(name.substr(0, 41), "Example-well---8.5in-section-trip-speeds-");
    EXPECT_EQ(name.size(), 41u + 15u);  // yyyymmdd-hhmmss
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Schedule: trip-speeds.csv");
    EXPECT_EQ(lines[4], "Profile: trip-profile.csv");
    EXPECT_EQ(lines[5], "EMW chart: trip-emw-chart.png");
    EXPECT_EQ(lines[6], "Speeds chart: trip-speeds-chart.png");
    EXPECT_TRUE(app_test::read_bytes(folder / "trip-speeds.csv")
                    .starts_with("\xEF\xBB\xBF"
                                 "bit_md_ft,bit_tvd_ft,"));
    EXPECT_TRUE(app_test::read_bytes(folder / "trip-profile.csv")
                    .starts_with("\xEF\xBB\xBF"
                                 "speed_ftmin,md_ft,"));
    EXPECT_TRUE(fs::exists(folder / "trip-emw-chart.png"));
    EXPECT_TRUE(fs::exists(folder / "trip-speeds-chart.png"));
    // The margin was entered: the example well takes it into the project.
    ASSERT_TRUE(project_system().has_value());
    ASSERT_TRUE(project_system()->trip.has_value());
    EXPECT_EQ(project_system()->trip->safety_margin_ppg, 0.2);
}

// "Save project" with the window open writes its settings; "Reset example" shows the defaults
// again; "Load" brings the saved settings back into the open window, and a reopened window
// shows the project's.
TEST_F(TripSpeedsWindow, SaveResetAndLoadKeepTheWindowAndTheProjectInStep) {
    open();
    type_box(SPEED_BOX, "75.5");
    SendMessageW(control(win_app::PIPE_OPEN_ID), BM_CLICK, 0, 0);
    type(win_app::PROJECT_NAME_ID, "Well T");
    ASSERT_TRUE(run_shown(win_app::SAVE_FAILED_CAPTION, [] { static_cast<void>(win_app::save_project()); }));
    ASSERT_TRUE(project_system().has_value());
    ASSERT_TRUE(project_system()->trip.has_value());
    EXPECT_EQ(project_system()->trip->speed_ftmin, 75.5);
    EXPECT_EQ(project_system()->trip->pipe_end, circulation::PipeEnd::open);
    const app::ProjectContents written = app::read_project_file(app::project_path("Well T"), "");
    EXPECT_EQ(written.circulating_system, project_system());
    const app::TripBoxes saved = win_app::trip_window_boxes();

    press(win_app::RESET_ID);
    EXPECT_FALSE(project_system().has_value());
    EXPECT_EQ(win_app::trip_window_boxes(), app::trip_boxes(TripSettings{}));
    EXPECT_TRUE(checked(win_app::PIPE_CLOSED_ID));

    type(win_app::PROJECT_NAME_ID, "Well T");
    ASSERT_TRUE(run_shown(win_app::LOAD_FAILED_CAPTION, [] { static_cast<void>(win_app::load_project()); }));
    EXPECT_EQ(win_app::trip_window_boxes(), saved);
    EXPECT_TRUE(checked(win_app::PIPE_OPEN_ID));

    press_window(win_app::CLOSE_TRIP_ID);
    EXPECT_FALSE((win_app::find_owned_window(win_app::TRIP_SPEEDS_WINDOW) != nullptr));
    open();
    EXPECT_EQ(win_app::trip_window_boxes(), saved);
}

// Saving with the window open and nothing entered writes no settings: the project file is the
// one it was without them.
TEST_F(TripSpeedsWindow, SavingDefaultsNeverEnteredWritesNoSettings) {
    open();
    type(win_app::PROJECT_NAME_ID, "Well U");
    ASSERT_TRUE(run_shown(win_app::SAVE_FAILED_CAPTION, [] { static_cast<void>(win_app::save_project()); }));
    EXPECT_FALSE(project_system().has_value());
    EXPECT_EQ(app_test::read_bytes(app::project_path("Well U")), app::project_json(app::read_form_texts([] {
                  app::FormTexts texts;
                  texts.project_name = "Well U";
                  return texts;
              }())));
}

// A box that does not read stops "Save project": its sentence in the window's box, no file.
TEST_F(TripSpeedsWindow, SaveRefusesABoxThatDoesNotRead) {
    open();
    type_box(win_app::trip_box_id(3), "a stand");
    type(win_app::PROJECT_NAME_ID, "Well V");
    press(win_app::SAVE_PROJECT_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Trip speeds failed");
    EXPECT_EQ(boxes()[0].text, "Stand length must be a valid number.");
    EXPECT_EQ(boxes()[0].owner, win_app::find_owned_window(win_app::TRIP_SPEEDS_WINDOW)->window);
    EXPECT_FALSE(fs::exists(app::projects_directory()));
}

// A calculation belongs to the well it was made for: another well makes the pane ready again;
// settings that another command gave the project replace the boxes, the window's own do not.
TEST_F(TripSpeedsWindow, ANewWellClearsTheCalculationAndNewSettingsReplaceTheBoxes) {
    open();
    press_window(win_app::CALCULATE_TRIP_ID);
    ASSERT_NE(shown_preview(), nullptr);
    circulation::CirculatingSystem deeper = circulation::example_system();
    deeper.string[0].length_ft = 9500.0;
    deeper.hole[1].bottom_md_ft = 10500.0;
    win_app::app().document.set_circulating_system(deeper);
    EXPECT_EQ(box_text(win_app::TRIP_RESULT_ID), win_app::TRIP_READY_TEXT);
    EXPECT_EQ(shown_preview(), nullptr);

    type_box(SPEED_BOX, "100");
    TripSettings given;
    given.stand_length_ft = 62.0;
    circulation::CirculatingSystem with_settings = deeper;
    with_settings.trip = given;
    win_app::app().document.set_circulating_system(with_settings);
    EXPECT_EQ(win_app::trip_window_boxes(), app::trip_boxes(given));

    // The window's own change leaves what it shows.
    press_window(win_app::CALCULATE_TRIP_ID);
    const std::string pane = box_text(win_app::TRIP_RESULT_ID);
    type_box(SPEED_BOX, "110");
    win_app::store_boxes_settings(*win_app::find_owned_window(win_app::TRIP_SPEEDS_WINDOW));
    EXPECT_EQ(box_text(win_app::TRIP_RESULT_ID), pane);
    EXPECT_EQ(project_system()->trip->speed_ftmin, 110.0);
}

}  // namespace
