// The well-path window: the main window's button, the window's paste boxes and reuse, "Calculate"
// and "Export CSV" on the S-shaped example, what failures leave alone, the project's system kept
// in step through the window with "Save project", "Load" and "Reset example", and a project
// without a survey saved as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/folders.h"
#include "app/project_file.h"
#include "app/survey_text.h"
#include "app/well_path_lab.h"
#include "app_fixture.h"
#include "core/csv.h"
#include "core/files.h"
#include "win_app/well_path_commands.h"
#include "win_app/well_path_window.h"

namespace {

namespace fs = std::filesystem;
using app_test::split;

const fs::path S_SHAPED = fs::path(ORIFEXA_SOURCE_DIR) / "examples" / "s-shaped-12.25in-section.json";

// The rows a spreadsheet copies: a header, tab-separated figures, CR LF between the rows.
const std::string SURVEY_ROWS =
    "MD (ft)\tInc (°)\tAzi (°)\r\n0\t0\t0\r\n3000\t0\t0\r\n6000\t30\t45\r\n10000\t30\t45\r\n";
const std::string PORE_ROWS = "TVD\tEMW\r\n1000\t8.6\r\n9000\t9.4\r\n";
const std::string FRACTURE_ROWS = "TVD\tEMW\r\n7000\t13.7\r\n9000\t14.1\r\n";
const std::vector<circulation::SurveyStation> SURVEY{{0, 0, 0}, {3000, 0, 0}, {6000, 30, 45}, {10000, 30, 45}};
const circulation::PressureWindow WINDOW{{{1000, 8.6}, {9000, 9.4}}, {{7000, 13.7}, {9000, 14.1}}};

class WellPathWindow : public app_test::OwnedWindowTest {
protected:
    void TearDown() override {
        if (const win_app::OwnedWindow* window = win_app::find_owned_window(win_app::WELL_PATH_WINDOW)) {
            DestroyWindow(window->window);
        }
        OwnedWindowTest::TearDown();
    }

    // Opens the window as the main window's button does.
    HWND open() const {
        press(win_app::WELL_PATH_ID);
        const win_app::OwnedWindow* window = win_app::find_owned_window(win_app::WELL_PATH_WINDOW);
        return window != nullptr ? window->window : nullptr;
    }
    static void press_window(int command) {
        SendMessageW(win_app::find_owned_window(win_app::WELL_PATH_WINDOW)->window, WM_COMMAND,
                     MAKEWPARAM(command, BN_CLICKED), 0);
    }
    [[nodiscard]] static HWND control(int control_id) {
        return win_app::find_owned_window(win_app::WELL_PATH_WINDOW)->controls.at(control_id);
    }
    [[nodiscard]] static std::string box_text(int control_id) { return win_app::window_text(control(control_id)); }
    static void type_box(int control_id, std::string_view text) { win_app::set_window_text(control(control_id), text); }
    static void paste_all() {
        type_box(win_app::SURVEY_BOX_ID, SURVEY_ROWS);
        type_box(win_app::PORE_PRESSURE_BOX_ID, PORE_ROWS);
        type_box(win_app::FRACTURE_GRADIENT_BOX_ID, FRACTURE_ROWS);
    }
    [[nodiscard]] static HBITMAP shown(int preview_id) {
        return reinterpret_cast<HBITMAP>(SendMessageW(control(preview_id), STM_GETIMAGE, IMAGE_BITMAP, 0));
    }
    [[nodiscard]] static const std::optional<circulation::CirculatingSystem>& project_system() {
        return win_app::app().document.project().circulating_system;
    }
    // The S-shaped example's project, with its survey and pressure window or without them.
    static app::ProjectContents s_shaped() { return app::read_project_file(S_SHAPED, "fallback"); }
    static void load_s_shaped(bool with_path) {
        app::ProjectContents example = s_shaped();
        if (!with_path) {
            example.circulating_system->survey.clear();
            example.circulating_system->pressure_window = {};
        }
        win_app::app().document.replace({example.texts, example.circulating_system});
    }
};

TEST_F(WellPathWindow, TheButtonBesideTheCirculatingSystemsOpensOneOwnedWindow) {
    const HWND button = GetDlgItem(window_, win_app::WELL_PATH_ID);
    const HWND beside = GetDlgItem(window_, win_app::CIRCULATING_SYSTEM_ID);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(win_app::window_text(button), "Well path");
    RECT rect{};
    RECT left{};
    GetWindowRect(button, &rect);
    GetWindowRect(beside, &left);
    EXPECT_EQ(rect.top, left.top);
    EXPECT_EQ(rect.bottom, left.bottom);
    EXPECT_EQ(rect.left, left.right + 10);
    EXPECT_EQ(rect.right - rect.left, 114);
    // It ends where the form's fields end, clear of the panes beside them.
    RECT field{};
    GetWindowRect(GetDlgItem(window_, win_app::PROJECT_NAME_ID), &field);
    EXPECT_EQ(rect.right, field.right);
    EXPECT_EQ(SendMessageW(button, WM_GETFONT, 0, 0), SendMessageW(beside, WM_GETFONT, 0, 0));
    EXPECT_EQ(GetWindowLongPtrW(button, GWL_STYLE), GetWindowLongPtrW(beside, GWL_STYLE));

    const HWND well_path = open();
    ASSERT_NE(well_path, nullptr);
    EXPECT_EQ(GetWindow(well_path, GW_OWNER), window_);
    EXPECT_EQ(win_app::window_text(well_path), "Brevanto - Well Path v2.1.0");
    type_box(win_app::SURVEY_BOX_ID, SURVEY_ROWS);
    EXPECT_EQ(open(), well_path);  // pressed again: the same window, its boxes untouched
    EXPECT_EQ(box_text(win_app::SURVEY_BOX_ID), SURVEY_ROWS);
    EXPECT_TRUE(boxes().empty());
}

// The paste boxes take typing and pasting: multi-line edit boxes that keep Return, scroll down
// and show the monospaced font.
TEST_F(WellPathWindow, ThePasteBoxesAreMultiLineEditBoxes) {
    open();
    for (const int id : {win_app::SURVEY_BOX_ID, win_app::PORE_PRESSURE_BOX_ID, win_app::FRACTURE_GRADIENT_BOX_ID}) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(control(id), GWL_STYLE));
        EXPECT_EQ(style & (ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL), ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL) << id;
        EXPECT_EQ(style & ES_READONLY, 0u) << id;
        EXPECT_EQ(SendMessageW(control(id), WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(win_app::app().theme.font(win_app::Font::mono)));
    }
}

// The boxes show the project's survey and window as rows, blank for the example well.
TEST_F(WellPathWindow, OpensWithTheProjectsSurveyAndWindow) {
    open();
    EXPECT_EQ(win_app::well_path_window_boxes(), app::WellPathBoxes{});
    EXPECT_EQ(box_text(win_app::STATIONS_PANE_ID), win_app::STATIONS_READY_TEXT);
    EXPECT_EQ(box_text(win_app::PROFILE_PANE_ID), win_app::PROFILE_READY_TEXT);
    press_window(win_app::CLOSE_WELL_PATH_ID);
    EXPECT_EQ(win_app::find_owned_window(win_app::WELL_PATH_WINDOW), nullptr);

    load_s_shaped(true);
    open();
    const circulation::CirculatingSystem system = *s_shaped().circulating_system;
    EXPECT_EQ(box_text(win_app::SURVEY_BOX_ID), app::survey_text(system.survey));
    EXPECT_EQ(box_text(win_app::PORE_PRESSURE_BOX_ID), app::window_points_text(system.pressure_window.pore));
    EXPECT_EQ(box_text(win_app::FRACTURE_GRADIENT_BOX_ID), app::window_points_text(system.pressure_window.fracture));
    EXPECT_TRUE(box_text(win_app::SURVEY_BOX_ID).starts_with("0\t0\t0\r\n95\t0.34\t74.52\r\n"));
}

// The S-shaped example's well without its survey and window; the rows pasted in give them back,
// and "Calculate" fills both panes and both previews from them.
TEST_F(WellPathWindow, PastedRowsCalculateOnTheProjectsWell) {
    load_s_shaped(false);
    open();
    const circulation::CirculatingSystem surveyed = *s_shaped().circulating_system;
    type_box(win_app::SURVEY_BOX_ID, "MD\tInc\tAzi\r\n" + app::survey_text(surveyed.survey));
    type_box(win_app::PORE_PRESSURE_BOX_ID, app::window_points_text(surveyed.pressure_window.pore));
    type_box(win_app::FRACTURE_GRADIENT_BOX_ID, app::window_points_text(surveyed.pressure_window.fracture));
    press_window(win_app::CALCULATE_WELL_PATH_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;

    const app::WellPathCalculation expected =
        app::calculate_well_path(app::read_form_texts(s_shaped().texts), surveyed);
    EXPECT_EQ(box_text(win_app::STATIONS_PANE_ID), app::stations_pane_text(expected));
    EXPECT_EQ(box_text(win_app::PROFILE_PANE_ID), app::profile_pane_text(expected));
    const auto profile_lines = split(box_text(win_app::PROFILE_PANE_ID), "\r\n");
    EXPECT_EQ(profile_lines[1], "Tightest margin 1.00 ppg at 5,700 ft MD · 5,036 ft TVD");
    EXPECT_NE(shown(win_app::WELL_PATH_PREVIEW_ID), nullptr);
    EXPECT_NE(shown(win_app::PRESSURE_WINDOW_PREVIEW_ID), nullptr);
    const fs::path preview = temp_.path() / "Brevanto-Well-Path-preview";
    for (const char* file :
         {"well-path-chart.png", "well-path-preview.bmp", "pressure-window-chart.png", "pressure-window-preview.bmp"}) {
        EXPECT_TRUE(fs::exists(preview / file)) << file;
    }
    // A successful calculation gives the boxes' survey and window to the project.
    EXPECT_EQ(project_system(), surveyed);

    // Calculated again, each preview holds one bitmap, the new one.
    const HBITMAP first = shown(win_app::WELL_PATH_PREVIEW_ID);
    press_window(win_app::CALCULATE_WELL_PATH_ID);
    EXPECT_NE(shown(win_app::WELL_PATH_PREVIEW_ID), first);
    BITMAP info{};
    EXPECT_EQ(GetObjectW(first, sizeof info, &info), 0) << "the old bitmap is released";
}

// A project without a circulating system: the window works on the example well; a survey makes
// the project's system the example well with that survey, empty boxes give it none.
TEST_F(WellPathWindow, WithoutAProjectSystemTheExampleWellTakesTheSurvey) {
    open();
    press_window(win_app::CALCULATE_WELL_PATH_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    EXPECT_FALSE(project_system().has_value());
    EXPECT_EQ(split(box_text(win_app::STATIONS_PANE_ID), "\r\n")[0], "WELL PATH · NO SURVEY");

    paste_all();
    press_window(win_app::CALCULATE_WELL_PATH_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    circulation::CirculatingSystem expected = circulation::example_system();
    expected.survey = SURVEY;
    expected.pressure_window = WINDOW;
    EXPECT_EQ(project_system(), expected);
    EXPECT_EQ(split(box_text(win_app::STATIONS_PANE_ID), "\r\n")[0], "WELL PATH · 4 STATIONS · MINIMUM CURVATURE");
}

// A row that does not read, a survey or window the engine refuses and a main form that does not
// read each show their sentence in the window's box, and nothing changes: the panes, the
// previews, the project and the reports folder.
TEST_F(WellPathWindow, FailuresShowTheirSentenceAndChangeNothing) {
    circulation::CirculatingSystem with_tvd = circulation::example_system();
    with_tvd.tvd_ft = 9500.0;
    struct Case {
        const char* what;
        int box;
        std::string text;
        std::string sentence;
    };
    const std::vector<Case> cases{
        {"a short row", win_app::SURVEY_BOX_ID, "MD\tInc\tAzi\r\n0\t0\t0\r\n2500\t12.5\r\n",
         "Row 3 of the survey has 2 figures; a survey row has 3: MD (ft), inclination (°) and azimuth (°), "
         "separated by tabs, commas, semicolons or spaces."},
        {"a figure that is no number", win_app::FRACTURE_GRADIENT_BOX_ID, "7000\t13.7\r\n9000\tppg",
         "Row 2 of the fracture gradient: the EMW is not a number."},
        {"an MD that does not increase", win_app::SURVEY_BOX_ID, "0\t0\t0\r\n3000\t10\t45\r\n2000\t20\t45",
         "Survey station 3: MD must be deeper than station 2's, 3000 ft."},
        {"an inclination beyond 180", win_app::SURVEY_BOX_ID, "0\t0\t0\r\n3000\t190\t45",
         "Survey station 2: inclination must be a number of degrees from 0 to 180."},
        {"an EMW that is not positive", win_app::PORE_PRESSURE_BOX_ID, "1000\t8.6\r\n9000\t0",
         "Pore pressure point 2: EMW must be a positive number of ppg."},
    };
    open();
    for (const Case& c : cases) {
        type_box(c.box, c.text);
        for (const int command : {win_app::CALCULATE_WELL_PATH_ID, win_app::EXPORT_WELL_PATH_ID}) {
            win32::clear_message_boxes();
            press_window(command);
            ASSERT_EQ(boxes().size(), 1u) << c.what;
            EXPECT_EQ(boxes()[0].caption, "Well path failed") << c.what;
            EXPECT_EQ(boxes()[0].text, c.sentence) << c.what;
            EXPECT_EQ(boxes()[0].owner, win_app::find_owned_window(win_app::WELL_PATH_WINDOW)->window);
        }
        type_box(c.box, "");
    }

    // A project whose well gives the bit's TVD takes no survey beside it.
    win_app::app().document.set_circulating_system(with_tvd);
    type_box(win_app::SURVEY_BOX_ID, SURVEY_ROWS);
    win32::clear_message_boxes();
    press_window(win_app::CALCULATE_WELL_PATH_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text,
              "The well has both a survey and a TVD of the bit; give one of them: the survey sets the TVD of every "
              "depth, the bit's too.");
    EXPECT_EQ(project_system(), with_tvd);

    // The main form's own sentence when it does not read.
    win32::clear_message_boxes();
    type(win_app::FLOW_ID, "lots");
    press_window(win_app::CALCULATE_WELL_PATH_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Well path failed");
    EXPECT_EQ(boxes()[0].text, "Circulating flow must be a valid number.");

    EXPECT_EQ(box_text(win_app::STATIONS_PANE_ID), win_app::STATIONS_READY_TEXT);
    EXPECT_EQ(box_text(win_app::PROFILE_PANE_ID), win_app::PROFILE_READY_TEXT);
    EXPECT_EQ(shown(win_app::WELL_PATH_PREVIEW_ID), nullptr);
    EXPECT_EQ(shown(win_app::PRESSURE_WINDOW_PREVIEW_ID), nullptr);
    EXPECT_FALSE(fs::exists(temp_.path() / "Brevanto-Well-Path-preview"));
    EXPECT_FALSE(fs::exists(app::reports_directory()));
}

TEST_F(WellPathWindow, ExportWritesTheCsvsAndTheChartsAndNamesThem) {
    load_s_shaped(true);
    open();
    press_window(win_app::EXPORT_WELL_PATH_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Well path exported");
    EXPECT_EQ(boxes()[0].type, MB_OK | MB_ICONINFORMATION);
    const auto lines = split(boxes()[0].text, "\n");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Well-path files saved to:");
    const fs::path folder = lines[1];
    EXPECT_EQ(folder.parent_path(), home() / "Documents" / "Brevanto Bit Hydraulics Reports");
    const std::string name = folder.filename().string();
    const std::string stem = app::safe_name(s_shaped().texts.project_name) + "-well-path-";
    EXPECT_EQ(name.substr(0, stem.size()), stem);
    EXPECT_EQ(name.size(), stem.size() + 15u);  // yyyymmdd-hhmmss
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "Survey: survey.csv");
    EXPECT_EQ(lines[4], "Pressure profile: pressure-profile.csv");
    EXPECT_EQ(lines[5], "Well path chart: well-path-chart.png");
    EXPECT_EQ(lines[6], "Pressure window chart: pressure-window-chart.png");

    const app::WellPathCalculation expected =
        app::calculate_well_path(app::read_form_texts(s_shaped().texts), *s_shaped().circulating_system);
    EXPECT_EQ(core::read_file(folder / "survey.csv"), core::csv_document(reports::survey_csv_rows(expected.path)));
    EXPECT_EQ(core::read_file(folder / "pressure-profile.csv"),
              core::csv_document(reports::pressure_profile_csv_rows(expected.profile)));
    EXPECT_TRUE(fs::exists(folder / "well-path-chart.png"));
    EXPECT_TRUE(fs::exists(folder / "pressure-window-chart.png"));
    // Exporting draws no preview: the panes stay as they were.
    EXPECT_EQ(box_text(win_app::STATIONS_PANE_ID), win_app::STATIONS_READY_TEXT);
}

// "Save project" with the window open writes its boxes; "Reset example" shows the example well's
// empty boxes again and clears the results; "Load" brings the saved survey and window back into
// the open window, and a window opened afterwards shows them too.
TEST_F(WellPathWindow, SaveResetAndLoadKeepTheWindowAndTheProjectInStep) {
    open();
    paste_all();
    press_window(win_app::CALCULATE_WELL_PATH_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    type_box(win_app::SURVEY_BOX_ID, "0 0 0\n4000 0 0\n10000 20 90\n");
    type(win_app::PROJECT_NAME_ID, "Well E");
    ASSERT_TRUE(run_shown(win_app::SAVE_FAILED_CAPTION, [] { static_cast<void>(win_app::save_project()); }));
    const std::vector<circulation::SurveyStation> saved{{0, 0, 0}, {4000, 0, 0}, {10000, 20, 90}};
    ASSERT_TRUE(project_system().has_value());
    EXPECT_EQ(project_system()->survey, saved);
    EXPECT_EQ(project_system()->pressure_window, WINDOW);
    const app::ProjectContents file = app::read_project_file(app::project_path("Well E"), "");
    ASSERT_TRUE(file.circulating_system.has_value());
    EXPECT_EQ(file.circulating_system->survey, saved);

    press(win_app::RESET_ID);
    EXPECT_FALSE(project_system().has_value());
    EXPECT_EQ(win_app::well_path_window_boxes(), app::WellPathBoxes{});
    EXPECT_EQ(box_text(win_app::STATIONS_PANE_ID), win_app::STATIONS_READY_TEXT);
    EXPECT_EQ(box_text(win_app::PROFILE_PANE_ID), win_app::PROFILE_READY_TEXT);
    EXPECT_EQ(shown(win_app::WELL_PATH_PREVIEW_ID), nullptr);
    EXPECT_EQ(shown(win_app::PRESSURE_WINDOW_PREVIEW_ID), nullptr);

    type(win_app::PROJECT_NAME_ID, "Well E");
    ASSERT_TRUE(run_shown(win_app::LOAD_FAILED_CAPTION, [] { static_cast<void>(win_app::load_project()); }));
    const app::WellPathBoxes shown_boxes = win_app::well_path_window_boxes();
    EXPECT_EQ(shown_boxes.survey, "0\t0\t0\r\n4000\t0\t0\r\n10000\t20\t90");
    EXPECT_EQ(shown_boxes, app::well_path_boxes(*project_system()));

    press_window(win_app::CLOSE_WELL_PATH_ID);
    EXPECT_EQ(win_app::find_owned_window(win_app::WELL_PATH_WINDOW), nullptr);
    open();
    EXPECT_EQ(win_app::well_path_window_boxes(), shown_boxes);
}

// A row that does not read stops "Save project": its sentence in the window's box, no file.
TEST_F(WellPathWindow, SaveRefusesARowThatDoesNotRead) {
    open();
    type_box(win_app::PORE_PRESSURE_BOX_ID, "1000 8.6\n9000");
    type(win_app::PROJECT_NAME_ID, "Well F");
    press(win_app::SAVE_PROJECT_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Well path failed");
    EXPECT_EQ(boxes()[0].text,
              "Row 2 of the pore pressure has 1 figure; a pore pressure row has 2: TVD (ft) and EMW (ppg), separated "
              "by tabs, commas, semicolons or spaces.");
    EXPECT_EQ(boxes()[0].owner, win_app::find_owned_window(win_app::WELL_PATH_WINDOW)->window);
    EXPECT_FALSE(fs::exists(app::projects_directory()));
    EXPECT_FALSE(project_system().has_value());
}

// The window open with its boxes empty on a project without a circulating system: the project
// file "Save project" writes is the one it writes without the window.
TEST_F(WellPathWindow, AProjectWithoutASurveySavesAsBefore) {
    const fs::path before = win_app::save_project(home() / "before.json");
    open();
    press_window(win_app::CALCULATE_WELL_PATH_ID);
    const fs::path after = win_app::save_project(home() / "after.json");
    EXPECT_EQ(core::read_file(after), core::read_file(before));
    EXPECT_EQ(core::read_file(after).find("circulating_system"), std::string::npos);
}

// Another window's well replaces what the boxes show and the results that belonged to the well
// before; the window's own calculation keeps them.
TEST_F(WellPathWindow, AWellFromAnotherWindowClearsTheResults) {
    open();
    paste_all();
    press_window(win_app::CALCULATE_WELL_PATH_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    const std::string stations = box_text(win_app::STATIONS_PANE_ID);
    press_window(win_app::CALCULATE_WELL_PATH_ID);
    EXPECT_EQ(box_text(win_app::STATIONS_PANE_ID), stations);

    circulation::CirculatingSystem other = *project_system();
    other.survey = {{0, 0, 0}, {10000, 10, 180}};
    win_app::app().document.set_circulating_system(other, &win_app::app().main_window);
    EXPECT_EQ(box_text(win_app::SURVEY_BOX_ID), "0\t0\t0\r\n10000\t10\t180");
    EXPECT_EQ(box_text(win_app::STATIONS_PANE_ID), win_app::STATIONS_READY_TEXT);
    EXPECT_EQ(shown(win_app::WELL_PATH_PREVIEW_ID), nullptr);
}

}  // namespace
