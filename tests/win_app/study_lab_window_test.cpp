// The study lab window: its layout, its reuse from the main window's button, its buttons,
// and what closing and reopening it keeps and forgets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core.h"
#include "lab_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace lab_test;

void press(HWND window, int command_id) { SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(command_id), 0); }

RECT rect_of(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

struct ExpectedControl {
    const char* text;
    int x, y, width, height, id;
};

using StudyLabWindow = LabFixture;

TEST_F(StudyLabWindow, ControlsFollowTheLayoutTable) {
    std::vector<ExpectedControl> expected;
    static const app::StudyBoxes defaults;
    for (std::size_t i = 0; i < app::STUDY_BOX_TEXTS.size(); ++i) {
        expected.push_back({(defaults.*app::STUDY_BOX_TEXTS[i]).c_str(), 250, 166 + 34 * static_cast<int>(i), 130, 26,
                            500 + static_cast<int>(i)});
    }
    const std::vector<ExpectedControl> rest = {
        {"Run sensitivity study", 20, 522, 165, 36, 600},
        {"Export Word + PDF", 195, 522, 150, 36, 601},
        {"Open report folder", 20, 567, 150, 32, 602},
        {"Close", 180, 567, 80, 32, 603},
        {"Run the study to generate pressure, HSI, heatmap and ranked-case graphs.", 405, 124, 690, 420, 611},
        {"Ready. Adjust any combination of parameter ranges and run the study.", 405, 584, 690, 120, 610},
        // The choice of losses, in the free corner under the buttons.
        {"as entered", 85, 612, 295, 24, 620},
        {"scaled by (Q/Q0)^m", 85, 638, 165, 24, 621},
        {"from the circulating system", 85, 664, 295, 24, 622},
        {"1.86", 290, 637, 90, 26, 623},
    };
    expected.insert(expected.end(), rest.begin(), rest.end());

    // Positions are checked relative to the first range box, which stands at (250, 166).
    const RECT origin = rect_of(GetDlgItem(study_window(), 500));
    for (const ExpectedControl& control : expected) {
        SCOPED_TRACE("control " + std::to_string(control.id));
        const HWND handle = GetDlgItem(study_window(), control.id);
        ASSERT_NE(handle, nullptr);
        const RECT rect = rect_of(handle);
        EXPECT_EQ(win_app::window_text(handle), control.text);
        EXPECT_EQ(rect.left - origin.left, control.x - 250);
        EXPECT_EQ(rect.top - origin.top, control.y - 166);
        EXPECT_EQ(rect.right - rect.left, control.width);
        EXPECT_EQ(rect.bottom - rect.top, control.height);
        EXPECT_EQ(study_controls().at(control.id), handle);
    }
    EXPECT_EQ(study_controls().size(), 20U);
    // The choice of losses overlaps none of the window's other controls and fits its client area.
    RECT client{};
    GetClientRect(study_window(), &client);
    for (const int added : {620, 621, 622, 623}) {
        const RECT own = rect_of(GetDlgItem(study_window(), added));
        EXPECT_LE(own.bottom - origin.top + 166, client.bottom) << added;
        for (const ExpectedControl& control : expected) {
            if (control.id >= 620) continue;
            const RECT other = rect_of(GetDlgItem(study_window(), control.id));
            const bool overlaps = own.left < other.right && other.left < own.right && own.top < other.bottom &&
                                  other.top < own.bottom;
            EXPECT_FALSE(overlaps) << added << " overlaps " << control.id;
        }
    }
    EXPECT_EQ(win_app::window_text(study_window()), "Brevanto - Multi-Parameter Sensitivity Lab v2.1.0");
    EXPECT_EQ(GetWindow(study_window(), GW_OWNER), main_window());
    EXPECT_EQ(shown_preview(), nullptr);
    EXPECT_EQ(win_app::owned_window_of(study_window()), win_app::find_owned_window(win_app::STUDY_LAB_WINDOW));

    // The window's header band, title and subtitle, three headings and one hint are in the
    // colour-role sets while it exists: they leave with it, and a fresh window adds them again.
    const std::size_t header = win_app::app().theme.roles.header.size();
    const std::size_t accent = win_app::app().theme.roles.accent.size();
    const std::size_t muted = win_app::app().theme.roles.muted.size();
    DestroyWindow(study_window());
    EXPECT_EQ(header - win_app::app().theme.roles.header.size(), 3U);
    EXPECT_EQ(accent - win_app::app().theme.roles.accent.size(), 3U);
    EXPECT_EQ(muted - win_app::app().theme.roles.muted.size(), 1U);
    ASSERT_NE(win_app::create_study_lab_window(false), nullptr);
    EXPECT_EQ(win_app::app().theme.roles.header.size(), header);
    EXPECT_EQ(win_app::app().theme.roles.accent.size(), accent);
    EXPECT_EQ(win_app::app().theme.roles.muted.size(), muted);
}

TEST_F(StudyLabWindow, TwoPressesLeaveOneWindowWithItsTexts) {
    const HWND hidden = study_window();
    set_study_text(win_app::NOZZLE_RANGE_ID, "12,13");
    press(main_window(), 206);
    EXPECT_EQ(study_window(), hidden);
    EXPECT_TRUE(IsWindowVisible(hidden));
    press(main_window(), 206);
    EXPECT_EQ(study_window(), hidden);
    EXPECT_EQ(GetForegroundWindow(), hidden);
    EXPECT_EQ(study_text(win_app::NOZZLE_RANGE_ID), "12,13");
}

// As entered unless chosen; the model's losses only while the project has a circulating
// system; each choice reaches the study, and a loss range with the model gets its sentence.
TEST_F(StudyLabWindow, TheChoiceOfLossesReachesTheStudy) {
    const HWND model = study_control(win_app::STUDY_MODEL_LOSSES_ID);
    EXPECT_TRUE(win_app::app().document.project().circulating_system == std::nullopt);
    EXPECT_EQ(SendMessageW(study_control(win_app::STUDY_ENTERED_LOSSES_ID), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(model));

    win_app::app().document.set_circulating_system(circulation::example_system());
    EXPECT_TRUE(IsWindowEnabled(model));
    SendMessageW(model, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageW(model, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(study_control(win_app::STUDY_ENTERED_LOSSES_ID), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    press(study_window(), 600);
    ASSERT_EQ(stored_cases().size(), 35U);
    EXPECT_TRUE(win32::message_boxes().empty());
    const auto expected = study::run_study(
        {}, win_app::app().stored_study->specs,
        {study::LossesSource::circulating_system, optimiser::DEFAULT_LOSS_EXPONENT, circulation::example_system()});
    EXPECT_EQ(stored_cases(), expected);
    EXPECT_NE(study_text(win_app::STUDY_SUMMARY_ID).find("\r\nLosses from the circulating system ("),
              std::string::npos);

    set_study_text(win_app::ANNULAR_LOSS_RANGE_ID, "200,300");
    press(study_window(), 600);
    ASSERT_EQ(win32::message_boxes().size(), 1U);
    EXPECT_EQ(win32::message_boxes()[0].caption, "Sensitivity study failed");
    EXPECT_EQ(win32::message_boxes()[0].text, study::MODEL_LOSSES_NOT_VARIED_MESSAGE);
    set_study_text(win_app::ANNULAR_LOSS_RANGE_ID, "");

    SendMessageW(study_control(win_app::STUDY_SCALED_LOSSES_ID), BM_CLICK, 0, 0);
    set_study_text(win_app::STUDY_LOSS_EXPONENT_ID, "3");
    press(study_window(), 600);
    ASSERT_EQ(win32::message_boxes().size(), 2U);
    EXPECT_EQ(win32::message_boxes()[1].text, "Loss exponent must be a number from 1 to 2.5.");
    set_study_text(win_app::STUDY_LOSS_EXPONENT_ID, "2");
    press(study_window(), 600);
    EXPECT_EQ(win32::message_boxes().size(), 2U);
    ASSERT_TRUE(stored_cases().front().losses.has_value());
    EXPECT_FALSE(stored_cases().front().losses->ecd_ppg.has_value());

    // A project that loses its well takes the losses as entered again only from the model.
    SendMessageW(model, BM_CLICK, 0, 0);
    win_app::app().document.set_circulating_system(std::nullopt);
    EXPECT_FALSE(IsWindowEnabled(model));
    EXPECT_EQ(SendMessageW(study_control(win_app::STUDY_ENTERED_LOSSES_ID), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageW(model, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(StudyLabWindow, ButtonsRunTheCommands) {
    press(study_window(), 600);
    EXPECT_EQ(stored_cases().size(), 35U);
    EXPECT_TRUE(win32::message_boxes().empty());
    press(study_window(), 602);
    ASSERT_EQ(win32::message_boxes().size(), 1U);
    EXPECT_EQ(win32::message_boxes()[0].caption, "No report folder yet");
    press(study_window(), 601);
    ASSERT_EQ(win32::message_boxes().size(), 2U);
    EXPECT_EQ(win32::message_boxes()[1].caption, "Word, PDF and graphs exported");
    ASSERT_TRUE(win_app::app().report_folder.has_value());
    EXPECT_EQ(win_app::app().report_folder->parent_path(),
              home_ / "home" / "Documents" / "Brevanto Bit Hydraulics Reports");
    press(study_window(), 602);
    EXPECT_EQ(win32::shell_executions().size(), 1U);
    // A change notification from a range box is no command.
    SendMessageW(study_window(), WM_COMMAND, (0x0300u << 16) | 500u, 0);
    EXPECT_EQ(win32::message_boxes().size(), 2U);
    press(study_window(), 603);
    EXPECT_EQ(study_window(), nullptr);
    EXPECT_TRUE(IsWindow(main_window()));
}

TEST_F(StudyLabWindow, DestructionForgetsTheControlsAndReleasesThePreview) {
    ASSERT_TRUE(lab_test::run_study(false));
    const HBITMAP preview = held_preview();
    const HWND window = study_window();
    DestroyWindow(window);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE((win_app::find_owned_window(win_app::STUDY_LAB_WINDOW) != nullptr));
    EXPECT_EQ(win_app::owned_window_of(window), nullptr);
    EXPECT_FALSE(bitmap_alive(preview));
    EXPECT_EQ(stored_cases().size(), 35U);  // the stored study outlives the window
}

TEST_F(StudyLabWindow, ReopenedWindowShowsDefaultsAndExportsTheStoredStudy) {
    set_study_text(win_app::NOZZLE_RANGE_ID, "12");
    ASSERT_TRUE(lab_test::run_study(false));
    const auto first = lab_test::export_study_package(false, home_ / "first");
    ASSERT_TRUE(first.has_value());
    press(study_window(), 603);

    press(main_window(), 206);
    ASSERT_NE(study_window(), nullptr);
    EXPECT_EQ(study_text(win_app::NOZZLE_RANGE_ID), "10:16:1");
    EXPECT_EQ(study_text(win_app::FLOW_RANGE_ID), "400:600:50");
    for (int id = 502; id <= 509; ++id) EXPECT_EQ(study_text(id), "") << id;
    EXPECT_EQ(study_text(win_app::STUDY_SUMMARY_ID),
              "Ready. Adjust any combination of parameter ranges and run the study.");
    EXPECT_EQ(shown_preview(), nullptr);

    // "Open report folder" still opens the package exported before the window closed.
    press(study_window(), 602);
    ASSERT_EQ(win32::shell_executions().size(), 1U);
    EXPECT_EQ(win32::shell_executions()[0].file, first->string());

    // Export without a new run writes the stored five-case study.
    const auto second = lab_test::export_study_package(false, home_ / "second");
    ASSERT_TRUE(second.has_value());
    const std::string csv = core::read_file(*second / "multi-parameter-sensitivity.csv");
    std::size_t rows = 0;
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) ++rows;
    EXPECT_EQ(rows, 6U);
    EXPECT_EQ(shown_preview(), nullptr);  // no run happened
}

TEST_F(StudyLabWindow, HiddenWindowIsShownNotDuplicated) {
    const HWND hidden = study_window();
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_EQ(win_app::create_study_lab_window(true), hidden);
    EXPECT_TRUE(IsWindowVisible(hidden));
    EXPECT_EQ(win_app::create_study_lab_window(false), hidden);
    EXPECT_FALSE(IsWindowVisible(hidden));
}

TEST_F(StudyLabWindow, ColourMessagesFollowTheSharedRule) {
    const HDC dc = GetDC(study_window());
    const auto brush = [&](UINT message, HWND control) {
        return reinterpret_cast<HBRUSH>(
            SendMessageW(study_window(), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    };
    EXPECT_EQ(brush(WM_CTLCOLORSTATIC, study_control(win_app::STUDY_SUMMARY_ID)),
              win_app::app().theme.brush(win_app::Brush::background));
    EXPECT_EQ(GetTextColor(dc), win_app::TEXT);
    EXPECT_EQ(brush(WM_CTLCOLOREDIT, study_control(win_app::NOZZLE_RANGE_ID)),
              win_app::app().theme.brush(win_app::Brush::white));
    ReleaseDC(study_window(), dc);
}

TEST_F(StudyLabWindow, ClosingTheMainWindowClosesTheStudyWindowFirst) {
    const HWND study = study_window();
    DestroyWindow(main_window());
    EXPECT_FALSE(IsWindow(study));
    EXPECT_FALSE((win_app::find_owned_window(win_app::STUDY_LAB_WINDOW) != nullptr));
    MSG message{};
    ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));  // posted by the main window
}

}  // namespace
