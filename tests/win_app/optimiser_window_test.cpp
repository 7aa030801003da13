// The nozzle optimiser window: the main window's button, the window's boxes and reuse, its
// commands on the built-in example, and what failures leave alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/project_file.h"
#include "app_fixture.h"
#include "circulation/circulation.h"
#include "reports/optimiser_report.h"
#include "win_app/circulating_system_window.h"
#include "win_app/optimiser_commands.h"
#include "win_app/optimiser_window.h"

namespace {

namespace fs = std::filesystem;
using app_test::split;

class OptimiserWindow : public app_test::OwnedWindowTest {
protected:
    // Opens the optimiser as the main window's button does.
    HWND open() const {
        press(win_app::NOZZLE_OPTIMISER_ID);
        return win_app::find_owned_window(win_app::OPTIMISER_WINDOW)
                   ? win_app::find_owned_window(win_app::OPTIMISER_WINDOW)->window
                   : nullptr;
    }
    void press_optimiser(int command) const {
        SendMessageW(win_app::find_owned_window(win_app::OPTIMISER_WINDOW)->window, WM_COMMAND,
                     MAKEWPARAM(command, BN_CLICKED), 0);
    }
    [[nodiscard]] static std::string box_text(int control_id) {
        return win_app::window_text(win_app::find_owned_window(win_app::OPTIMISER_WINDOW)->controls.at(control_id));
    }
    static void type_box(int control_id, std::string_view text) {
        win_app::set_window_text(win_app::find_owned_window(win_app::OPTIMISER_WINDOW)->controls.at(control_id), text);
    }
    [[nodiscard]] static HWND control(int control_id) {
        return win_app::find_owned_window(win_app::OPTIMISER_WINDOW)->controls.at(control_id);
    }
    // Whether each radio button of the choice of losses is checked and enabled: model first.
    [[nodiscard]] static std::vector<bool> loss_choice() {
        std::vector<bool> state;
        for (const int id : {win_app::OPTIMISER_MODEL_LOSSES_ID, win_app::OPTIMISER_SCALED_LOSSES_ID}) {
            state.push_back(SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED);
            state.push_back(IsWindowEnabled(control(id)) != FALSE);
        }
        return state;
    }
    [[nodiscard]] static HBITMAP shown_preview() {
        return reinterpret_cast<HBITMAP>(SendMessageW(
            win_app::find_owned_window(win_app::OPTIMISER_WINDOW)->controls.at(win_app::OPTIMISER_PREVIEW_ID),
            STM_GETIMAGE, IMAGE_BITMAP, 0));
    }
};

TEST_F(OptimiserWindow, TheMainWindowButtonOpensOneOwnedWindow) {
    const HWND button = GetDlgItem(window_, win_app::NOZZLE_OPTIMISER_ID);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(win_app::window_text(button), "Nozzle optimiser");
    RECT rect{};
    GetWindowRect(button, &rect);
    EXPECT_EQ(rect.right - rect.left, 160);
    EXPECT_EQ(rect.bottom - rect.top, 32);

    const HWND optimiser = open();
    ASSERT_NE(optimiser, nullptr);
    EXPECT_EQ(GetWindow(optimiser, GW_OWNER), window_);
    EXPECT_EQ(win_app::window_text(optimiser), "Brevanto - Nozzle Optimiser v2.1.0");
    type_box(win_app::OPTIMISER_FLOWS_ID, "450, 500");
    EXPECT_EQ(open(), optimiser);  // pressed again: the same window, its boxes untouched
    EXPECT_EQ(box_text(win_app::OPTIMISER_FLOWS_ID), "450, 500");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(OptimiserWindow, BoxesStartFromTheMainFormAndTheDefaults) {
    type(win_app::NOZZLE_SIZES_ID, "12,12,13,13");
    open();
    const std::vector<std::string> expected{"4", "8", "20", "", "0", "1.86", "", "", "", "0"};
    for (std::size_t i = 0; i < app::OPTIMISER_BOXES.size(); ++i) {
        EXPECT_EQ(box_text(win_app::optimiser_box_id(i)), expected[i]) << i;
    }
    // A nozzle field that does not read leaves the count of the last calculation.
    press_optimiser(win_app::CLOSE_OPTIMISER_ID);
    EXPECT_FALSE((win_app::find_owned_window(win_app::OPTIMISER_WINDOW) != nullptr));
    type(win_app::NOZZLE_SIZES_ID, "twelve");
    open();
    EXPECT_EQ(box_text(win_app::OPTIMISER_NOZZLE_COUNT_ID), "3");
}

// Checked and enabled, model then scaled.
const std::vector<bool> GREYED_ON_SCALED{false, false, true, false};
const std::vector<bool> ON_MODEL{true, true, false, true};
const std::vector<bool> ON_SCALED{false, true, true, true};

TEST_F(OptimiserWindow, TheChoiceOfLossesFollowsTheProjectsCirculatingSystem) {
    open();
    EXPECT_EQ(win_app::window_text(control(win_app::OPTIMISER_MODEL_LOSSES_ID)), "from the circulating system");
    EXPECT_EQ(win_app::window_text(control(win_app::OPTIMISER_SCALED_LOSSES_ID)), "scaled by (Q/Q0)^m");
    // The built-in example has no circulating system: only the scaled losses, greyed.
    EXPECT_EQ(loss_choice(), GREYED_ON_SCALED);
    EXPECT_EQ(box_text(win_app::OPTIMISER_MAX_ECD_ID), "");

    // A project with a well whose maximum ECD is 10.45 ppg, saved and loaded: the open window
    // takes the model's losses and the well's limit.
    circulation::CirculatingSystem well = circulation::example_system();
    well.max_ecd_ppg = 10.45;
    app::save_project(app::read_form_texts({}), well);
    press(win_app::LOAD_PROJECT_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Project loaded");
    EXPECT_EQ(loss_choice(), ON_MODEL);
    EXPECT_EQ(box_text(win_app::OPTIMISER_MAX_ECD_ID), "10.45");

    // The user's choice stays while the project keeps a system.
    SendMessageW(control(win_app::OPTIMISER_SCALED_LOSSES_ID), BM_CLICK, 0, 0);
    EXPECT_EQ(loss_choice(), ON_SCALED);
    circulation::CirculatingSystem changed = *win_app::app().document.project().circulating_system;
    changed.surface.length_ft += 1.0;
    win_app::app().document.set_circulating_system(changed);
    EXPECT_EQ(loss_choice(), ON_SCALED);

    // "Reset example" lets the system go: greyed again, the ECD box blank.
    press(win_app::RESET_ID);
    EXPECT_EQ(loss_choice(), GREYED_ON_SCALED);
    EXPECT_EQ(box_text(win_app::OPTIMISER_MAX_ECD_ID), "");

    // "Calculate losses" in the circulating-system window gives the project the well it shows.
    press(win_app::CIRCULATING_SYSTEM_ID);
    ASSERT_TRUE((win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW) != nullptr));
    SendMessageW(win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW)->window, WM_COMMAND,
                 MAKEWPARAM(win_app::CALCULATE_LOSSES_ID, BN_CLICKED), 0);
    for (const auto& box : boxes()) EXPECT_NE(box.caption, "Circulating system failed") << box.text;
    EXPECT_EQ(loss_choice(), ON_MODEL);

    // A window opened while the project has a system starts on the model's losses.
    press_optimiser(win_app::CLOSE_OPTIMISER_ID);
    win_app::app().document.set_circulating_system(well);
    open();
    EXPECT_EQ(loss_choice(), ON_MODEL);
    EXPECT_EQ(box_text(win_app::OPTIMISER_MAX_ECD_ID), "10.45");
}

TEST_F(OptimiserWindow, RunsWithTheLossesChosen) {
    win_app::app().document.set_circulating_system(circulation::example_system());
    open();
    type_box(win_app::OPTIMISER_FLOWS_ID, "400:800:25");
    press_optimiser(win_app::MAXIMISE_HHP_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    const auto& model = win_app::app().stored_optimisation->result;
    EXPECT_TRUE(model.losses_from_model());
    EXPECT_EQ(model.set_of(model.best()).label() + " @ " + core::general_text(model.best().flow_gpm),
              "1 x 12/32 + 2 x 13/32 @ 600");
    EXPECT_NE(box_text(win_app::OPTIMISER_RESULT_ID).find("LOSSES FROM THE CIRCULATING SYSTEM AT EACH FLOW"),
              std::string::npos);

    // A maximum ECD of 10.43 ppg keeps the flows up to 550 gpm.
    type_box(win_app::OPTIMISER_MAX_ECD_ID, "10.43");
    press_optimiser(win_app::MAXIMISE_HHP_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    const auto& limited = win_app::app().stored_optimisation->result;
    EXPECT_EQ(limited.set_of(limited.best()).label() + " @ " + core::general_text(limited.best().flow_gpm),
              "3 x 12/32 @ 550");

    // Scaled losses refuse the ECD limit they cannot judge; without it they run as before.
    SendMessageW(control(win_app::OPTIMISER_SCALED_LOSSES_ID), BM_CLICK, 0, 0);
    press_optimiser(win_app::MAXIMISE_HHP_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Nozzle optimisation failed");
    EXPECT_EQ(boxes()[0].text,
              "Maximum ECD (ppg) needs the losses from the circulating system: scaled losses give no ECD; clear the "
              "box or take the losses from the circulating system.");
    win32::clear_message_boxes();
    type_box(win_app::OPTIMISER_MAX_ECD_ID, "");
    press_optimiser(win_app::MAXIMISE_HHP_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    EXPECT_FALSE(win_app::app().stored_optimisation->result.losses_from_model());

    // A pump power limit stands in for a missing maximum SPP.
    type(win_app::MAX_SPP_ID, "0");
    type_box(win_app::OPTIMISER_MAX_PUMP_POWER_ID, "1500");
    press_optimiser(win_app::MAXIMISE_HHP_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    EXPECT_LE(win_app::app().stored_optimisation->result.best().figures.result.system_hhp, 1500.0);
}

// The fracture margin box keeps the ECD below the fracture gradient of the project's well at
// every depth; the pane shows each case's smallest margin.
TEST_F(OptimiserWindow, TheFractureMarginBoxKeepsTheCasesInsideTheWindow) {
    circulation::CirculatingSystem well = circulation::example_system();
    well.pressure_window.fracture = {{7000.0, 10.9}, {10000.0, 11.2}};
    win_app::app().document.set_circulating_system(well);
    open();
    EXPECT_EQ(box_text(win_app::OPTIMISER_FRACTURE_MARGIN_ID), "0");
    type_box(win_app::OPTIMISER_FLOWS_ID, "400:800:25");
    // 0.58 ppg at 400 gpm is the most any flow keeps at the casing shoe.
    type_box(win_app::OPTIMISER_FRACTURE_MARGIN_ID, "0.6");
    press_optimiser(win_app::MAXIMISE_HHP_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Nozzle optimisation failed");
    EXPECT_EQ(boxes()[0].text,
              "No nozzle set at these flows meets the fracture margin of 0.6 ppg at every depth (tightest at 7,000 ft "
              "MD, 7,000 ft TVD, with 0.58 ppg at best); try other flows, or relax that limit.");
    win32::clear_message_boxes();

    type_box(win_app::OPTIMISER_FRACTURE_MARGIN_ID, "0.5");
    press_optimiser(win_app::MAXIMISE_HHP_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    const auto& result = win_app::app().stored_optimisation->result;
    EXPECT_EQ(result.settings.fracture_margin_ppg, 0.5);
    EXPECT_GE(result.losses_of(result.best()).tightest_fracture_margin->ppg, 0.5);
    EXPECT_TRUE(split(box_text(win_app::OPTIMISER_RESULT_ID), "\r\n")[3].ends_with("  Power  Fracture margin"));
}

TEST_F(OptimiserWindow, MaximiseHhpOnTheBuiltInExample) {
    open();
    press_optimiser(win_app::MAXIMISE_HHP_ID);
    EXPECT_TRUE(boxes().empty());
    ASSERT_TRUE(win_app::app().stored_optimisation.has_value());
    EXPECT_NE(shown_preview(), nullptr);
    EXPECT_TRUE(fs::exists(temp_.path() / "Brevanto-Nozzle-Optimiser-preview" / "nozzle-optimiser-chart.png"));
    EXPECT_TRUE(fs::exists(temp_.path() / "Brevanto-Nozzle-Optimiser-preview" / "nozzle-optimiser-preview.bmp"));

    const auto lines = split(box_text(win_app::OPTIMISER_RESULT_ID), "\r\n");
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0],
              "CURRENT SET 12/32 + 12/32 + 12/32 in at 500 gpm · HHP 612.4 hp · impact force 1,254.6 lbf · bit 45.6% "
              "of SPP · margin 400.7 psi");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "BEST FEASIBLE CASES · MAXIMISE BIT HHP");
    EXPECT_EQ(lines[3],
              "Rank  Nozzles                    TFA   Flow  Bit ΔP  Share    HHP     HSI  Impact   Impact  "
              "Velocity     SPP  Margin  ECD  Min AV   Power");
    EXPECT_EQ(lines[4],
              "                                 in²    gpm     psi      %     hp  hp/in²     lbf  lbf/in²  "
              "    ft/s     psi     psi  ppg  ft/min      hp");
    EXPECT_EQ(lines[5],
              "   1  1 x 11/32 + 2 x 12/32  0.31370  500.0  2342.0   48.4  683.2  12.040  1325.2    23.35  "
              "   511.4  4842.0   158.0               1412.5");
    EXPECT_EQ(lines[14].substr(0, 6), "  10  ");
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[16], "37 SETS · 1 FLOW · 37 CASES · 26 FEASIBLE");
    EXPECT_EQ(lines[17],
              "OPTIMUM SHARE · best case 55.9% of SPP − motor (4,192 psi) · classic m/(m+1) 65.0% with m = 1.86");
}

TEST_F(OptimiserWindow, UseBestSetWritesTheMainFormAndCalculates) {
    open();
    press_optimiser(win_app::USE_BEST_SET_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "No optimiser result yet");
    EXPECT_EQ(boxes()[0].text, "Run the optimiser first: press \"Maximise bit HHP\" or \"Maximise impact force\".");
    EXPECT_EQ(text(win_app::NOZZLE_SIZES_ID), "12,12,12");
    win32::clear_message_boxes();

    type_box(win_app::OPTIMISER_FLOWS_ID, "450:550:50");
    press_optimiser(win_app::MAXIMISE_IMPACT_ID);
    ASSERT_TRUE(boxes().empty());
    const auto& result = win_app::app().stored_optimisation->result;
    const auto& best = result.best();
    press_optimiser(win_app::USE_BEST_SET_ID);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(text(win_app::NOZZLE_SIZES_ID), result.set_of(best).size_list());
    EXPECT_EQ(text(win_app::FLOW_ID), core::general_text(best.flow_gpm));
    // The losses the optimiser used at that flow, the motor differential as entered.
    const core::EngineeringInputs at_best = optimiser::at_flow(core::EngineeringInputs{}, best.flow_gpm, 1.86);
    EXPECT_EQ(core::read_real(text(win_app::SURFACE_LOSS_ID)), at_best.surface_loss_psi);
    EXPECT_EQ(core::read_real(text(win_app::DRILLSTRING_LOSS_ID)), at_best.drillstring_loss_psi);
    EXPECT_EQ(core::read_real(text(win_app::ANNULAR_LOSS_ID)), at_best.annular_loss_psi);
    EXPECT_EQ(text(win_app::MOTOR_LOSS_ID), "650");
    // "Calculate & review" ran on the new set and flow, and shows the best case's own SPP.
    EXPECT_EQ(win_app::app().calculation.inputs.nozzle_sizes_32, result.set_of(best).sizes());
    EXPECT_EQ(win_app::app().calculation.inputs.flow_gpm, best.flow_gpm);
    ASSERT_TRUE(win_app::app().calculation.result.has_value());
    EXPECT_EQ(win_app::app().calculation.result->estimated_spp_psi, best.figures.result.estimated_spp_psi);
    // Optimising again from the form gives the same best case.
    const auto best_set = result.set_of(best);
    const double best_flow = best.flow_gpm;
    press_optimiser(win_app::MAXIMISE_IMPACT_ID);
    const auto& again = win_app::app().stored_optimisation->result;
    EXPECT_EQ(again.set_of(again.best()), best_set);
    EXPECT_EQ(again.best().flow_gpm, best_flow);
    EXPECT_NE(
        text(win_app::RESULT_SUMMARY_ID).find(core::calculate_case(win_app::app().calculation.inputs).configuration),
        std::string::npos);
}

TEST_F(OptimiserWindow, ExportWritesTheCsvAndTheChartAndNamesThem) {
    open();
    press_optimiser(win_app::EXPORT_OPTIMISER_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "No optimiser result yet");
    win32::clear_message_boxes();

    press_optimiser(win_app::MAXIMISE_HHP_ID);
    press_optimiser(win_app::EXPORT_OPTIMISER_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Nozzle optimiser exported");
    const auto lines = split(boxes()[0].text, "\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Nozzle optimiser files saved to:");
    const fs::path folder = lines[1];
    EXPECT_EQ(folder.parent_path(), home() / "Documents" / "Brevanto Bit Hydraulics Reports");
    const std::string name = folder.filename().string();
    EXPECT_EQ(name.substr(0, 46), "Example-well---8.5in-section-nozzle-optimiser-");
    EXPECT_EQ(name.size(), 46u + 15u);  // yyyymmdd-hhmmss
    EXPECT_EQ(lines[3], "CSV: nozzle-optimiser.csv");
    EXPECT_EQ(lines[4], "Chart: nozzle-optimiser-chart.png");
    const std::string csv = app_test::read_bytes(folder / "nozzle-optimiser.csv");
    EXPECT_NE(csv.find("\r\n1,1 x 11/32 + 2 x 12/32,0.31370,500.0,2342.0,48.4,683.2,12.040,1325.2,23.35,511.4,4842.0,"
                       "158.0,True,,,1412.5\r\n"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "nozzle-optimiser-chart.png"));
}

// A failed run shows its sentence and clears the stored result, so that neither "Use best
// set" nor "Export CSV" applies the earlier answer after it; the pane and preview stay.
TEST_F(OptimiserWindow, FailuresShowTheirSentenceAndClearTheStoredResult) {
    open();
    struct Row {
        int main_field;  // 0: the optimiser's own box
        int box;
        const char* text;
        const char* message;
    };
    const Row rows[] = {
        {0, win_app::OPTIMISER_NOZZLE_COUNT_ID, "13", "Nozzle count must be a whole number from 1 to 12."},
        {0, win_app::OPTIMISER_LARGEST_SIZE_ID, "7", "Smallest size must not be larger than the largest size."},
        {0, win_app::OPTIMISER_FLOWS_ID, "400:600",
         "Flows (gpm): Use start:end:step (for example 400:600:50) or "
         "comma-separated values."},
        {0, win_app::OPTIMISER_MINIMUM_MARGIN_ID, "2600",
         "No nozzle set keeps the estimated SPP at least 2600 psi below the maximum SPP of 5000 psi at these flows; "
         "try larger sizes, lower flows or a smaller minimum margin."},
        {0, win_app::OPTIMISER_LOSS_EXPONENT_ID, "3", "Loss exponent must be a number from 1 to 2.5."},
        {win_app::MUD_WEIGHT_ID, 0, "heavy", "Mud weight must be a valid number."},
        {win_app::MAX_SPP_ID, 0, "0",
         "Enter a maximum SPP for the nozzle optimiser: without a pressure limit every case is feasible, and the "
         "smallest nozzles at the highest flow would always come first."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        press_optimiser(win_app::MAXIMISE_HHP_ID);
        ASSERT_TRUE(win_app::app().stored_optimisation.has_value());
        const std::string pane = box_text(win_app::OPTIMISER_RESULT_ID);
        const HBITMAP preview = shown_preview();
        const std::string before = row.main_field != 0 ? text(row.main_field) : box_text(row.box);
        if (row.main_field != 0) {
            type(row.main_field, row.text);
        } else {
            type_box(row.box, row.text);
        }
        win32::clear_message_boxes();
        press_optimiser(win_app::MAXIMISE_IMPACT_ID);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].caption, "Nozzle optimisation failed");
        EXPECT_EQ(boxes()[0].text, row.message);
        EXPECT_EQ(boxes()[0].owner, win_app::find_owned_window(win_app::OPTIMISER_WINDOW)->window);
        // The table and chart of the run before go with its result.
        EXPECT_NE(pane, win_app::OPTIMISER_READY_TEXT);
        EXPECT_NE(preview, nullptr);
        EXPECT_EQ(box_text(win_app::OPTIMISER_RESULT_ID), win_app::OPTIMISER_READY_TEXT);
        EXPECT_EQ(shown_preview(), nullptr);
        EXPECT_FALSE(win_app::app().stored_optimisation.has_value());
        if (row.main_field != 0) {
            type(row.main_field, before);
        } else {
            type_box(row.box, before);
        }
        const std::string nozzles = text(win_app::NOZZLE_SIZES_ID);
        for (const int command : {win_app::USE_BEST_SET_ID, win_app::EXPORT_OPTIMISER_ID}) {
            win32::clear_message_boxes();
            press_optimiser(command);
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].caption, "No optimiser result yet");
        }
        EXPECT_EQ(text(win_app::NOZZLE_SIZES_ID), nozzles);
        win32::clear_message_boxes();
    }
}

TEST_F(OptimiserWindow, ClosingReleasesThePreviewAndKeepsTheResult) {
    open();
    press_optimiser(win_app::MAXIMISE_HHP_ID);
    const HBITMAP preview = shown_preview();
    BITMAP info{};
    ASSERT_NE(GetObjectW(preview, sizeof info, &info), 0);
    press_optimiser(win_app::CLOSE_OPTIMISER_ID);
    EXPECT_FALSE((win_app::find_owned_window(win_app::OPTIMISER_WINDOW) != nullptr));
    EXPECT_EQ(GetObjectW(preview, sizeof info, &info), 0);
    EXPECT_TRUE(win_app::app().stored_optimisation.has_value());
    // The last result still goes into the main form from a reopened window.
    open();
    press_optimiser(win_app::USE_BEST_SET_ID);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(text(win_app::NOZZLE_SIZES_ID), "11,12,12");
    // Closing the main window closes the optimiser first.
    DestroyWindow(window_);
    window_ = nullptr;
    EXPECT_FALSE((win_app::find_owned_window(win_app::OPTIMISER_WINDOW) != nullptr));
}

// A result the project has moved on from: a reopened window shows none, and "Use best set" and
// "Export CSV" refuse it with a sentence and change and write nothing; a form changed by hand
// since the run counts as such a change, and a new run is applied again.
TEST_F(OptimiserWindow, AResultFromAnOlderProjectIsShownAsNoneAndRefused) {
    const auto reports = home() / "Documents" / "Brevanto Bit Hydraulics Reports";
    struct Change {
        const char* what;
        void (*make)(MainWindowTest& test);
    };
    const Change changes[] = {
        {"reset after a changed flow",
         [](MainWindowTest&) {
             win_app::set_field_text(win_app::FLOW_ID, "500");
             win_app::reset_example();
         }},
        {"the mud weight typed", [](MainWindowTest&) { win_app::set_field_text(win_app::MUD_WEIGHT_ID, "11"); }},
        {"a well loaded",
         [](MainWindowTest&) { win_app::app().document.set_circulating_system(circulation::example_system()); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        win_app::reset_example();
        type(win_app::FLOW_ID, "550");
        open();
        press_optimiser(win_app::MAXIMISE_HHP_ID);
        ASSERT_TRUE(boxes().empty());
        ASSERT_NE(box_text(win_app::OPTIMISER_RESULT_ID), win_app::OPTIMISER_READY_TEXT);
        press_optimiser(win_app::CLOSE_OPTIMISER_ID);
        change.make(*this);
        const app::FormTexts form = win_app::form_texts();

        open();
        EXPECT_EQ(box_text(win_app::OPTIMISER_RESULT_ID), win_app::OPTIMISER_READY_TEXT);
        EXPECT_EQ(shown_preview(), nullptr);
        for (const int command : {win_app::USE_BEST_SET_ID, win_app::EXPORT_OPTIMISER_ID}) {
            win32::clear_message_boxes();
            press_optimiser(command);
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(boxes()[0].caption, "Optimiser result out of date");
            EXPECT_EQ(boxes()[0].text, "The project has changed since this optimisation: run the optimiser again.");
            EXPECT_EQ(boxes()[0].type, MB_OK | MB_ICONWARNING);
        }
        EXPECT_EQ(win_app::form_texts(), form);
        EXPECT_FALSE(std::filesystem::exists(reports));

        // A new run is the project's present one again.
        win32::clear_message_boxes();
        press_optimiser(win_app::MAXIMISE_HHP_ID);
        press_optimiser(win_app::USE_BEST_SET_ID);
        EXPECT_TRUE(boxes().empty());
        press_optimiser(win_app::CLOSE_OPTIMISER_ID);
    }
}

}  // namespace
