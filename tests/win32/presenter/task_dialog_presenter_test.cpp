// The task dialog on a real display (the win32_presenter_xvfb test): the question whether to
// save, with "Save", "Don't save" and "Cancel", is a modal dialog titled as asked that returns
// once dismissed: Return presses the default button, Escape cancels, a click on a button
// answers its ID and N presses "Don't save". A screenshot of it is kept.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/win32/private_display.h"
#include "win32/testing.h"
#include "win32/win32.h"

namespace {

constexpr std::array<TASKDIALOG_BUTTON, 2> SAVE_BUTTONS{{{IDYES, L"&Save"}, {IDNO, L"Do&n't save"}}};

int ask(HWND owner) {
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof(config);
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
    config.pszWindowTitle = L"Presenter question";
    config.pszMainIcon = TD_WARNING_ICON;
    config.pszMainInstruction = L"Save changes to Well-A.json?";
    config.cButtons = static_cast<UINT>(SAVE_BUTTONS.size());
    config.pButtons = SAVE_BUTTONS.data();
    config.nDefaultButton = IDYES;
    int button = 0;
    EXPECT_EQ(TaskDialogIndirect(&config, &button, nullptr, nullptr), S_OK);
    return button;
}

// Answers the dialog, once shown, with the xdotool commands given (the dialog's id is $d, its
// size $WIDTH x $HEIGHT), while the test waits in TaskDialogIndirect.
int answered_by(HWND owner, const std::string& answer) {
    std::thread answering([answer] {
        std::system(("d=$(xdotool search --sync --name '^Presenter question$' | head -n 1) && "
                     "xdotool windowfocus --sync \"$d\" sleep 0.3 && eval \"$(xdotool getwindowgeometry --shell "
                     "\"$d\")\" && " +
                     answer)
                        .c_str());
    });
    const int button = ask(owner);
    answering.join();
    return button;
}

TEST(Presenter, TaskDialogAsksWithItsOwnButtonsAndAnswersTheirIds) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.lpszClassName = L"PresenterQuestion";
    ASSERT_NE(RegisterClassW(&window_class), 0);
    const HWND window = CreateWindowExW(0, L"PresenterQuestion", L"Presenter owner", WS_CAPTION | WS_SYSMENU, 60, 60,
                                        500, 300, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    win32::clear_task_dialogs();

    const std::filesystem::path shots = ORIFEXA_TEST_OUTPUT;
    std::filesystem::create_directories(shots);
    const std::string png = (shots / "task-dialog-screenshot.png").string();
    EXPECT_EQ(answered_by(window, "import -window root '" + png + "' && xdotool key Return"), IDYES);
    EXPECT_TRUE(std::filesystem::exists(png));
    EXPECT_EQ(answered_by(window, "xdotool key Escape"), IDCANCEL);
    // The buttons sit at the bottom right, 8 apart and 18 from the edges, "Cancel" (90 wide)
    // last: 161 from the right is inside "Don't save", the middle one.
    EXPECT_EQ(answered_by(window, "xdotool mousemove --window \"$d\" $((WIDTH - 161)) $((HEIGHT - 33)) click 1"), IDNO);
    EXPECT_EQ(answered_by(window, "xdotool key n"), IDNO);
    ASSERT_EQ(win32::task_dialogs().size(), 4u);
    EXPECT_EQ(win32::task_dialogs()[0].owner, window);

    DestroyWindow(window);
    EXPECT_FALSE(win32::presenter_active());
}

}  // namespace
