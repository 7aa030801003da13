// The main window built hidden: title, handles, banner, first calculation and messages that
// must do nothing.
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "app_fixture.h"

namespace {

using app_test::MainWindowTest;
using namespace win_app;

TEST_F(MainWindowTest, CreatedHiddenWithTitleHandlesAndBanner) {
    EXPECT_EQ(window_text(window_), "Brevanto - Orifexa v2.1.0");
    EXPECT_FALSE(IsWindowVisible(window_));
    EXPECT_EQ(main_window_handle(), window_);
    const MainWindowState& state = win_app::app().main_window;
    EXPECT_EQ(main_window_state(window_), &state);  // the handle leads to the window's state
    const int ids[] = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 220, 221, 300, 301, 302, 900};
    EXPECT_EQ(state.controls.size(), std::size(ids));
    for (const int id : ids) {
        ASSERT_TRUE(state.controls.contains(id)) << id;
        EXPECT_TRUE(IsWindow(state.controls.at(id))) << id;
        EXPECT_EQ(GetDlgItem(window_, id), state.controls.at(id)) << id;
    }
    EXPECT_TRUE(win_app::app().theme.roles.header.contains(state.controls.at(HEADER_PANEL_ID)));
    EXPECT_NE(win_app::app().logo, nullptr);
    EXPECT_EQ(form_texts(), app::FormTexts{});
}

TEST_F(MainWindowTest, FirstCalculationIsAlreadyVisible) {
    const std::string summary = text(RESULT_SUMMARY_ID);
    for (const char* token : {"0.33134", "484.2", "2,099", "612.4", "10.79"}) {
        EXPECT_NE(summary.find(token), std::string::npos) << token;
    }
    EXPECT_NE(text(RESULT_TABLE_ID).find("3 x 16/32"), std::string::npos);
    EXPECT_EQ(text(REVIEW_NOTES_ID).rfind("\u2022 AMBER", 0), 0u);
}

TEST_F(MainWindowTest, OpensWithoutTheBannerFile) {
    const app_test::TempFolder empty;
    app::set_resource_folder(empty.path());
    win_app::app().logo = nullptr;
    const HWND second = create_main_window(false);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(win_app::app().logo, nullptr);
    EXPECT_NE(text(RESULT_SUMMARY_ID).find("0.33134"), std::string::npos);
    DestroyWindow(second);
}

TEST_F(MainWindowTest, NotificationsAndUnknownCommandsDoNothing) {
    type(FLOW_ID, "abc");
    const auto before = all_texts();
    main_window_proc(window_, WM_COMMAND, MAKEWPARAM(FLOW_ID, EN_CHANGE), 0);
    main_window_proc(window_, WM_COMMAND, MAKEWPARAM(999, BN_CLICKED), 0);
    EXPECT_EQ(all_texts(), before);
    EXPECT_TRUE(boxes().empty());
    // The notification code in the high word is not looked at.
    main_window_proc(window_, WM_COMMAND, MAKEWPARAM(CALCULATE_ID, EN_CHANGE), 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Circulating flow must be a valid number.");
}

TEST_F(MainWindowTest, DestroyPostsQuitWithStatusZeroAndKeepsTheEntries) {
    const auto controls = win_app::app().main_window.controls;
    DestroyWindow(window_);
    MSG message{};
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 0u);
    // The main window's entries are never emptied.
    EXPECT_EQ(win_app::app().main_window.window, window_);
    EXPECT_EQ(win_app::app().main_window.controls, controls);
    window_ = nullptr;
}

// A control that cannot be made stops either window's build with the Windows error, which
// stays in App for the creating call to rethrow: it never escapes through the procedure.
TEST(WindowBuildFailure, BothWindowsKeepTheWindowsError) {
    win_app::app() = App{};
    initialize_theme(win_app::app().theme);
    register_window_class(win_app::app().theme, "BuildFailureTestWindow", DefWindowProcW);
    const HWND gone = CreateWindowExW(0, L"BuildFailureTestWindow", L"", WS_CAPTION, 0, 0, 10, 10, nullptr, nullptr,
                                      nullptr, nullptr);
    DestroyWindow(gone);  // controls cannot be made on a window that is gone
    // The study lab's procedure finds its description where CreateWindowExW puts it.
    CREATESTRUCTW create{};
    create.lpCreateParams = const_cast<win_app::WindowDescription*>(&win_app::STUDY_LAB_WINDOW);
    for (const WNDPROC procedure : {main_window_proc, win_app::owned_window_proc}) {
        win_app::app().build_failure = nullptr;
        EXPECT_EQ(procedure(gone, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)), -1);
        ASSERT_TRUE(win_app::app().build_failure);
        try {
            std::rethrow_exception(win_app::app().build_failure);
        } catch (const WindowsError& error) {
            EXPECT_EQ(error.code(), ERROR_INVALID_WINDOW_HANDLE);
        } catch (...) {
            ADD_FAILURE() << "not a WindowsError";
        }
    }
    EXPECT_FALSE((win_app::find_owned_window(win_app::STUDY_LAB_WINDOW) != nullptr));
    win_app::app() = App{};
}

}  // namespace
