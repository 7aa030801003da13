// The main window on a real display (run by ctest on the private display of
// tests/private_display.sh): xdotool types "abc" into the flow field and presses "Calculate &
// review", and the box that the user sees carries the caption and the sentence of the refused
// flow.
#include <gtest/gtest.h>

#include <string>

#include "app_fixture.h"
#include "tests/win32/private_display.h"

namespace {

TEST(MainWindowOnScreen, TypedFlowIsRefusedInAnErrorBox) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const app_test::TempFolder home;
    setenv("HOME", home.path().c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::app().ask_about_unsaved_changes = false;
    win_app::app().keep_recent_projects = false;
    win_app::create_main_window(true);

    const std::string command = std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/drive_main_window.sh '" +
                                (home.path() / "screenshots").string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);

    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u) << "the quit message carries status 0";
    ASSERT_EQ(win32::message_boxes().size(), 1u);
    const auto& box = win32::message_boxes()[0];
    EXPECT_EQ(box.caption, "Check the engineering inputs");
    EXPECT_EQ(box.text, "Circulating flow must be a valid number.");
    EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
}

}  // namespace
