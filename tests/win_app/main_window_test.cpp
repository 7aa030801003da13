// The main window built hidden: title, handles, banner, first calculation and messages that
// must do nothing.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"

namespace {

using app_test::MainWindowTest;
using namespace win_app;

TEST_F(MainWindowTest, CreatedHiddenWithTitleHandlesAndBanner) {
    EXPECT_EQ(_get_text(window_), "Brevanto - Orifexa v2.1.0");
    EXPECT_FALSE(IsWindowVisible(window_));
    EXPECT_EQ(main_window_handle(), window_);
    for (const int id : {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 300, 301, 302, 900}) {
        ASSERT_TRUE(HANDLES.contains(id)) << id;
        EXPECT_TRUE(IsWindow(HANDLES.at(id))) << id;
    }
    EXPECT_TRUE(HEADER_HANDLES.contains(HANDLES.at(HEADER_PANEL_ID)));
    EXPECT_NE(LOGO_BITMAP, nullptr);
    for (const auto& spec : FIELD_SPECS) EXPECT_EQ(text(spec.control_id), spec.default_text);
}

TEST_F(MainWindowTest, FirstCalculationIsAlreadyVisible) {
    const std::string summary = text(RESULT_SUMMARY_ID);
    for (const char* token : {"0.33134", "484.2", "2,099", "612.4", "10.79"}) {
        EXPECT_NE(summary.find(token), std::string::npos) << token;
    }
    EXPECT_NE(text(RESULT_TABLE_ID).find("3 x 16/32"), std::string::npos);
    EXPECT_EQ(text(RECOMMENDATIONS_ID).rfind("\u2022 AMBER", 0), 0u);
}

TEST_F(MainWindowTest, OpensWithoutTheBannerFile) {
    const app_test::TempFolder empty;
    set_resource_folder(empty.path());
    LOGO_BITMAP = nullptr;
    const HWND second = create_main_window(false);
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(LOGO_BITMAP, nullptr);
    EXPECT_NE(text(RESULT_SUMMARY_ID).find("0.33134"), std::string::npos);
    DestroyWindow(second);
}

TEST_F(MainWindowTest, NotificationsAndUnknownCommandsDoNothing) {
    type(101, "abc");
    const auto before = all_texts();
    window_proc(window_, WM_COMMAND, MAKEWPARAM(101, EN_CHANGE), 0);
    window_proc(window_, WM_COMMAND, MAKEWPARAM(999, BN_CLICKED), 0);
    EXPECT_EQ(all_texts(), before);
    EXPECT_TRUE(boxes().empty());
    // The notification code in the high word is not looked at.
    window_proc(window_, WM_COMMAND, MAKEWPARAM(CALCULATE_ID, EN_CHANGE), 0);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Circulating flow must be a valid number.");
}

TEST_F(MainWindowTest, DestroyPostsQuitWithStatusZero) {
    DestroyWindow(window_);
    window_ = nullptr;
    MSG message{};
    EXPECT_EQ(GetMessageW(&message, nullptr, 0, 0), 0);
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 0u);
}

}  // namespace
