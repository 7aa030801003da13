// Tests that put windows on screen run only on the private Xvfb display that
// tests/private_display.sh starts for them, never on whatever display the developer's session
// has. The runner names its display in ORIFEXA_TEST_DISPLAY; a test run without it is
// skipped, and one whose runner asked but whose display did not open fails.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "win32/testing.h"

namespace win32_test {

enum class PrivateDisplay { not_asked, missing, ready };

// Allows the presenter on the runner's display when there is one.
inline PrivateDisplay open_private_display() {
    const char* asked = std::getenv("ORIFEXA_TEST_DISPLAY");
    if (asked == nullptr || asked[0] == '\0') return PrivateDisplay::not_asked;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || std::string(display) != asked) return PrivateDisplay::missing;
    win32::set_display_allowed(true);
    return win32::display_available() ? PrivateDisplay::ready : PrivateDisplay::missing;
}

// What a drive of the windows ended with: the driving command's status and the code that the
// quit message carried.
struct DriveResult {
    int command_status = -1;
    WPARAM quit_code = 0;
};

// Runs the driving command (xdotool and friends) beside the message loop, which runs until
// the program posts its quit message.
inline DriveResult drive_while_looping(const std::string& command) {
    DriveResult result;
    std::thread driver([&] { result.command_status = std::system(command.c_str()); });
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    driver.join();
    result.quit_code = message.wParam;
    return result;
}

}  // namespace win32_test

// The first statement of an on-screen test: skips it unless its runner asked for it, fails it
// when the runner asked and the display did not open.
#define ORIFEXA_ON_PRIVATE_DISPLAY_ONLY()                                                               \
    switch (win32_test::open_private_display()) {                                                       \
        case win32_test::PrivateDisplay::not_asked:                                                     \
            GTEST_SKIP() << "shows windows: runs only under tests/private_display.sh";                  \
        case win32_test::PrivateDisplay::missing:                                                       \
            FAIL() << "the private display " << std::getenv("ORIFEXA_TEST_DISPLAY") << " did not open"; \
        case win32_test::PrivateDisplay::ready:                                                         \
            break;                                                                                      \
    }
