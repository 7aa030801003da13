// The circulating-system window: the main window's button, the window's boxes and reuse, its
// commands on the example well, App::circulating_system kept in step through the window, "Save
// project", "Load" and "Reset example", and what failures leave alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/circulating_system_lab.h"
#include "app/folders.h"
#include "app_fixture.h"
#include "win_app/circulating_system_commands.h"
#include "win_app/circulating_system_window.h"

namespace {

namespace fs = std::filesystem;
using app_test::split;

class CirculatingSystemWindow : public app_test::OwnedWindowTest {
protected:
    // Opens the window as the main window's button does.
    HWND open() const {
        press(win_app::CIRCULATING_SYSTEM_ID);
        return win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW)
                   ? win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW)->window
                   : nullptr;
    }
    void press_window(int command) const {
        SendMessageW(win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW)->window, WM_COMMAND,
                     MAKEWPARAM(command, BN_CLICKED), 0);
    }
    [[nodiscard]] static HWND control(int control_id) {
        return win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW)->controls.at(control_id);
    }
    [[nodiscard]] static std::string box_text(int control_id) { return win_app::window_text(control(control_id)); }
    static void type_box(int control_id, std::string_view text) { win_app::set_window_text(control(control_id), text); }
    [[nodiscard]] static bool checked(int control_id) {
        return SendMessageW(control(control_id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    [[nodiscard]] static HBITMAP shown_preview() {
        return reinterpret_cast<HBITMAP>(
            SendMessageW(control(win_app::CIRCULATION_PREVIEW_ID), STM_GETIMAGE, IMAGE_BITMAP, 0));
    }
};

// The example's losses at 500 gpm, one decimal.
const app::LossTexts EXAMPLE_LOSSES{"218.0", "1010.0", "210.2"};

TEST_F(CirculatingSystemWindow, TheButtonBesideTheOptimisersOpensOneOwnedWindow) {
    const HWND button = GetDlgItem(window_, win_app::CIRCULATING_SYSTEM_ID);
    const HWND optimiser_button = GetDlgItem(window_, win_app::NOZZLE_OPTIMISER_ID);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(win_app::window_text(button), "Circulating system");
    RECT rect{};
    RECT beside{};
    GetWindowRect(button, &rect);
    GetWindowRect(optimiser_button, &beside);
    EXPECT_EQ(rect.top, beside.top);
    EXPECT_EQ(rect.bottom, beside.bottom);
    EXPECT_EQ(rect.left, beside.right + 10);
    EXPECT_EQ(SendMessageW(button, WM_GETFONT, 0, 0), SendMessageW(optimiser_button, WM_GETFONT, 0, 0));

    const HWND circulating = open();
    ASSERT_NE(circulating, nullptr);
    EXPECT_EQ(GetWindow(circulating, GW_OWNER), window_);
    EXPECT_EQ(win_app::window_text(circulating), "Brevanto - Circulating System v2.1.0");
    type_box(win_app::TVD_ID, "9500");
    EXPECT_EQ(open(), circulating);  // pressed again: the same window, its boxes untouched
    EXPECT_EQ(box_text(win_app::TVD_ID), "9500");
    EXPECT_TRUE(boxes().empty());
}

// Without a project system the window shows the example well, and the rheology buttons are one
// group of three with Herschel–Bulkley chosen.
TEST_F(CirculatingSystemWindow, OpensWithTheExampleWell) {
    open();
    EXPECT_EQ(win_app::circulating_system_window_boxes(), app::circulating_system_boxes(circulation::example_system()));
    EXPECT_EQ(box_text(win_app::string_box_id(1, 0)), "Heavy-weight drill pipe");
    EXPECT_EQ(box_text(win_app::hole_box_id(1, 2)), "10000");
    EXPECT_EQ(win_app::window_text(control(win_app::HERSCHEL_BULKLEY_ID)), "Herschel\u2013Bulkley (API)");
    EXPECT_EQ(win_app::window_text(control(win_app::POWER_LAW_ID)), "Power law (API 1995)");
    EXPECT_EQ(win_app::window_text(control(win_app::BINGHAM_PLASTIC_ID)), "Bingham plastic");
    EXPECT_TRUE(checked(win_app::HERSCHEL_BULKLEY_ID));
    EXPECT_FALSE(checked(win_app::POWER_LAW_ID));
    EXPECT_FALSE(checked(win_app::BINGHAM_PLASTIC_ID));
    EXPECT_EQ(box_text(win_app::CIRCULATION_RESULT_ID), win_app::CIRCULATION_READY_TEXT);
    EXPECT_FALSE(win_app::app().document.project().circulating_system.has_value());
}

TEST_F(CirculatingSystemWindow, CalculateThenUseTheLossesInTheMainForm) {
    open();
    press_window(win_app::USE_LOSSES_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "No losses calculated yet");
    EXPECT_EQ(boxes()[0].text, "Calculate first: press \"Calculate losses\".");
    EXPECT_EQ(text(win_app::SURFACE_LOSS_ID), "350");
    win32::clear_message_boxes();

    press_window(win_app::CALCULATE_LOSSES_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    const app::CirculationCalculation expected =
        app::calculate_circulation(app::read_form_texts(app::FormTexts{}), circulation::example_system());
    EXPECT_EQ(box_text(win_app::CIRCULATION_RESULT_ID), app::circulation_pane_text(expected));
    EXPECT_NE(shown_preview(), nullptr);
    const fs::path preview = temp_.path() / "Brevanto-Circulating-System-preview";
    EXPECT_TRUE(fs::exists(preview / "circulating-system-chart.png"));
    EXPECT_TRUE(fs::exists(preview / "circulating-system-preview.bmp"));
    // A successful command makes the boxes' system the project's.
    EXPECT_EQ(win_app::app().document.project().circulating_system, circulation::example_system());

    const std::vector<std::string> before = all_texts();
    press_window(win_app::USE_LOSSES_ID);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(text(win_app::SURFACE_LOSS_ID), EXAMPLE_LOSSES.surface_loss);
    EXPECT_EQ(text(win_app::DRILLSTRING_LOSS_ID), EXAMPLE_LOSSES.drillstring_loss);
    EXPECT_EQ(text(win_app::ANNULAR_LOSS_ID), EXAMPLE_LOSSES.annular_loss);
    EXPECT_EQ(text(win_app::MOTOR_LOSS_ID), "650");
    // "Calculate & review" ran with them: the panes changed and the SPP is the model's at 0.1 psi.
    EXPECT_NE(text(win_app::RESULT_SUMMARY_ID), before[13]);
    EXPECT_NE(text(win_app::RESULT_TABLE_ID), before[14]);
    // The losses now come from the circulating system: the fields show the model's and are
    // greyed, and the calculation used its exact losses, so the SPP is the model's.
    EXPECT_EQ(win_app::app().document.project().losses_source, app::LossesSource::circulating_system);
    EXPECT_EQ(SendMessageW(GetDlgItem(window_, win_app::LOSSES_FROM_SYSTEM_ID), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window_, win_app::SURFACE_LOSS_ID)));
    EXPECT_EQ(win_app::app().document.project().form.surface_loss, "350") << "the entered losses stay in the project";
    const circulation::Totals& model = expected.at_form_flow().result.totals;
    EXPECT_EQ(win_app::app().calculation.inputs.surface_loss_psi, model.surface_loss_psi);
    EXPECT_EQ(win_app::app().calculation.inputs.annular_loss_psi, model.annular_loss_psi);
    ASSERT_TRUE(win_app::app().calculation.result.has_value());
    EXPECT_EQ(win_app::app().calculation.result->estimated_spp_psi, expected.at_form_flow().bit.estimated_spp_psi);
    EXPECT_NE(text(win_app::REVIEW_NOTES_ID)
                  .find("Losses from the circulating system (Herschel\u2013Bulkley (API RP 13D 2010)) at "
                        "500 gpm: surface 218.0, drillstring/BHA 1010.0, annular 210.2 psi."),
              std::string::npos)
        << text(win_app::REVIEW_NOTES_ID);

    // As entered again: the fields show and take the entered losses.
    press(win_app::LOSSES_ENTERED_ID);
    EXPECT_EQ(text(win_app::SURFACE_LOSS_ID), "350");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window_, win_app::SURFACE_LOSS_ID)));
    EXPECT_EQ(win_app::app().calculation.inputs.surface_loss_psi, 350.0);
}

// The three rheology buttons are one group: clicking one clears the others, and the chosen
// one is the model the calculation uses.
TEST_F(CirculatingSystemWindow, TheRheologyButtonChoosesTheModel) {
    open();
    SendMessageW(control(win_app::BINGHAM_PLASTIC_ID), BM_CLICK, 0, 0);
    EXPECT_FALSE(checked(win_app::HERSCHEL_BULKLEY_ID));
    EXPECT_FALSE(checked(win_app::POWER_LAW_ID));
    EXPECT_TRUE(checked(win_app::BINGHAM_PLASTIC_ID));
    press_window(win_app::CALCULATE_LOSSES_ID);
    ASSERT_TRUE(boxes().empty());
    EXPECT_NE(box_text(win_app::CIRCULATION_RESULT_ID).find("\r\n\r\nCIRCULATING SYSTEM \u00b7 Bingham plastic"),
              std::string::npos);
    ASSERT_TRUE(win_app::app().document.project().circulating_system.has_value());
    EXPECT_EQ(win_app::app().document.project().circulating_system->mud.model,
              circulation::RheologyModel::bingham_plastic);
}

// A box that does not read and a well the model refuses each show their sentence, and nothing
// changes: the pane, the preview, the main form and the project's system stay.
TEST_F(CirculatingSystemWindow, FailuresShowTheirSentenceAndChangeNothing) {
    open();
    struct Case {
        int box;
        const char* text;
        const char* sentence;
    };
    const Case cases[] = {
        {win_app::string_box_id(1, 1), "5 in", "String row 2: OD must be a valid number."},
        {win_app::fann_box_id(1), "x", "Fann reading at 300 rpm must be a valid number."},
        {win_app::hole_box_id(1, 2), "9000",
         "Hole section 2 (Open hole): bottom MD must reach the bit at 10000 ft MD."},
    };
    for (const Case& c : cases) {
        const std::string kept = box_text(c.box);
        type_box(c.box, c.text);
        for (const int command : {win_app::CALCULATE_LOSSES_ID, win_app::EXPORT_CIRCULATION_ID}) {
            win32::clear_message_boxes();
            press_window(command);
            ASSERT_EQ(boxes().size(), 1u) << c.text;
            EXPECT_EQ(boxes()[0].caption, "Circulating system failed");
            EXPECT_EQ(boxes()[0].text, c.sentence);
            EXPECT_EQ(boxes()[0].owner, win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW)->window);
        }
        type_box(c.box, kept);
    }
    EXPECT_EQ(box_text(win_app::CIRCULATION_RESULT_ID), win_app::CIRCULATION_READY_TEXT);
    EXPECT_EQ(shown_preview(), nullptr);
    EXPECT_FALSE(win_app::app().document.project().circulating_system.has_value());
    EXPECT_FALSE(win_app::app().circulation_calculation.has_value());
    EXPECT_FALSE(fs::exists(home() / "Documents" / "Brevanto Bit Hydraulics Reports"));

    // The main form's own sentence when it does not read.
    win32::clear_message_boxes();
    type(win_app::FLOW_ID, "lots");
    press_window(win_app::CALCULATE_LOSSES_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Circulating system failed");
    EXPECT_EQ(boxes()[0].text, "Circulating flow must be a valid number.");
}

TEST_F(CirculatingSystemWindow, ExportWritesTheCsvAndTheChartAndNamesThem) {
    open();
    type_box(win_app::MAX_ECD_ID, "10.5");
    press_window(win_app::EXPORT_CIRCULATION_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Circulating system exported");
    const auto lines = split(boxes()[0].text, "\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Circulating-system files saved to:");
    const fs::path folder = lines[1];
    EXPECT_EQ(folder.parent_path(), home() / "Documents" / "Brevanto Bit Hydraulics Reports");
    const std::string name = folder.filename().string();
    EXPECT_EQ(name.substr(0, 48), "Example-well---8.5in-section-circulating-system-");
    EXPECT_EQ(name.size(), 48u + 15u);  // yyyymmdd-hhmmss
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "CSV: circulating-system.csv");
    EXPECT_EQ(lines[4], "Chart: circulating-system-chart.png");
    EXPECT_TRUE(app_test::read_bytes(folder / "circulating-system.csv")
                    .starts_with("\xEF\xBB\xBF"
                                 "flow_gpm,kind,"));
    EXPECT_TRUE(fs::exists(folder / "circulating-system-chart.png"));
    ASSERT_TRUE(win_app::app().document.project().circulating_system.has_value());
    EXPECT_EQ(win_app::app().document.project().circulating_system->max_ecd_ppg, 10.5);
}

// "Save project" with the window open writes its boxes; "Reset example" shows the example well
// again and lets the system go; "Load" brings the saved well back into the open window.
TEST_F(CirculatingSystemWindow, SaveResetAndLoadKeepTheWindowAndTheProjectInStep) {
    open();
    type_box(win_app::string_box_id(0, 3), "9000");
    type_box(win_app::hole_box_id(1, 2), "9900");
    type_box(win_app::TVD_ID, "9700");
    type(win_app::PROJECT_NAME_ID, "Well C");
    ASSERT_TRUE(run_shown(win_app::SAVE_FAILED_CAPTION, [] { static_cast<void>(win_app::save_project()); }));
    ASSERT_TRUE(win_app::app().document.project().circulating_system.has_value());
    EXPECT_EQ(win_app::app().document.project().circulating_system->string[0].length_ft, 9000.0);
    EXPECT_EQ(win_app::app().document.project().circulating_system->tvd_ft, 9700.0);
    const app::CirculatingSystemBoxes saved = win_app::circulating_system_window_boxes();

    press(win_app::RESET_ID);
    EXPECT_FALSE(win_app::app().document.project().circulating_system.has_value());
    EXPECT_EQ(win_app::circulating_system_window_boxes(), app::circulating_system_boxes(circulation::example_system()));

    type(win_app::PROJECT_NAME_ID, "Well C");
    ASSERT_TRUE(run_shown(win_app::LOAD_FAILED_CAPTION, [] { static_cast<void>(win_app::load_project()); }));
    EXPECT_EQ(win_app::circulating_system_window_boxes(), saved);
    ASSERT_TRUE(win_app::app().document.project().circulating_system.has_value());
    EXPECT_EQ(win_app::app().document.project().circulating_system->tvd_ft, 9700.0);

    // Closed and opened again, the window shows the project's system.
    press_window(win_app::CLOSE_CIRCULATION_ID);
    EXPECT_FALSE((win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW) != nullptr));
    open();
    EXPECT_EQ(win_app::circulating_system_window_boxes(), saved);
}

// A box that does not read stops "Save project": its sentence in the window's box, no file.
TEST_F(CirculatingSystemWindow, SaveRefusesABoxThatDoesNotRead) {
    open();
    type_box(win_app::SURFACE_ID_ID, "two");
    type(win_app::PROJECT_NAME_ID, "Well D");
    press(win_app::SAVE_PROJECT_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Circulating system failed");
    EXPECT_EQ(boxes()[0].text, "Surface equipment ID must be a valid number.");
    EXPECT_EQ(boxes()[0].owner, win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW)->window);
    EXPECT_FALSE(fs::exists(app::projects_directory() / "Well-D.json"));
    EXPECT_FALSE(fs::exists(app::projects_directory()));
    EXPECT_FALSE(win_app::app().document.project().circulating_system.has_value());
}

// A calculation belongs to the well it was made for: after "Load" or "Reset example" the pane
// is ready again and "Use these losses" asks for a new calculation.
TEST_F(CirculatingSystemWindow, ANewProjectSystemClearsTheCalculation) {
    open();
    press_window(win_app::CALCULATE_LOSSES_ID);
    ASSERT_TRUE(win_app::app().circulation_calculation.has_value());
    press(win_app::RESET_ID);
    EXPECT_FALSE(win_app::app().circulation_calculation.has_value());
    EXPECT_EQ(box_text(win_app::CIRCULATION_RESULT_ID), win_app::CIRCULATION_READY_TEXT);
    EXPECT_EQ(shown_preview(), nullptr);
    win32::clear_message_boxes();
    press_window(win_app::USE_LOSSES_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "No losses calculated yet");
}

// Losses calculated at one flow are refused once the form has another: "Use these losses" says
// to calculate again and changes nothing; after using them once they can be used again.
TEST_F(CirculatingSystemWindow, LossesFromAnOlderProjectAreRefused) {
    open();
    press_window(win_app::CALCULATE_LOSSES_ID);
    ASSERT_TRUE(boxes().empty());
    press_window(win_app::USE_LOSSES_ID);
    press_window(win_app::USE_LOSSES_ID);
    ASSERT_TRUE(boxes().empty());
    EXPECT_EQ(text(win_app::SURFACE_LOSS_ID), EXAMPLE_LOSSES.surface_loss);

    type(win_app::FLOW_ID, "550");
    type(win_app::SURFACE_LOSS_ID, "350");
    press_window(win_app::USE_LOSSES_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Losses out of date");
    EXPECT_EQ(boxes()[0].text,
              "The project has changed since these losses were calculated: press \"Calculate losses\" again.");
    EXPECT_EQ(boxes()[0].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(text(win_app::SURFACE_LOSS_ID), "350");
}

// The window's boxes do not show the survey, the pressure window and the trip settings:
// calculating and saving with the window open keep the project's.
TEST_F(CirculatingSystemWindow, ItsBoxesKeepTheProjectsSurveyAndPressureWindow) {
    circulation::CirculatingSystem surveyed = circulation::example_system();
    surveyed.survey = {{0.0, 0.0, 0.0}, {5000.0, 0.0, 0.0}, {10000.0, 30.0, 45.0}};
    surveyed.pressure_window.fracture = {{1000.0, 14.0}, {9000.0, 15.5}};
    surveyed.trip = circulation::TripSettings{};
    surveyed.trip->speed_ftmin = 60.0;
    win_app::app().document.set_circulating_system(surveyed);
    open();
    press_window(win_app::CALCULATE_LOSSES_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    EXPECT_EQ(win_app::app().document.project().circulating_system, surveyed);
    const std::filesystem::path saved = win_app::save_project(home() / "surveyed.json");
    const app::ProjectContents read = app::read_project_file(saved, "");
    ASSERT_TRUE(read.circulating_system);
    EXPECT_EQ(read.circulating_system->survey, surveyed.survey);
    EXPECT_EQ(read.circulating_system->pressure_window, surveyed.pressure_window);
    EXPECT_EQ(read.circulating_system->trip, surveyed.trip);
}

}  // namespace
