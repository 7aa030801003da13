// The main window on a real display (run under Xvfb by ctest; skipped without a display):
// xdotool types "abc" into the flow field and presses "Calculate & review", and the box that
// the user sees carries the caption and the sentence of the refused flow.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "app_fixture.h"

namespace {

TEST(MainWindowOnScreen, TypedFlowIsRefusedInAnErrorBox) {
    win32::set_display_allowed(true);
    if (!win32::display_available()) GTEST_SKIP() << "needs a display (ctest runs this under Xvfb)";
    const app_test::TempFolder home;
    setenv("HOME", home.path().c_str(), 1);
    win_app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::create_main_window(true);

    int driver_status = -1;
    const std::string command = std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/drive_main_window.sh '" +
                                (home.path() / "screenshots").string() + "'";
    std::thread driver([&] { driver_status = std::system(command.c_str()); });
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    driver.join();

    EXPECT_EQ(driver_status, 0);
    EXPECT_EQ(message.wParam, 0u) << "the quit message carries status 0";
    ASSERT_EQ(win32::message_boxes().size(), 1u);
    const auto& box = win32::message_boxes()[0];
    EXPECT_EQ(box.caption, "Check the engineering inputs");
    EXPECT_EQ(box.text, "Circulating flow must be a valid number.");
    EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
}

}  // namespace
