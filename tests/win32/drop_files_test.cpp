// Files dropped on a window in the window model, headless: only a top-level window that accepts
// files hears WM_DROPFILES, and the drop answers DragQueryFileW as the system's does until
// DragFinish releases it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/internal.h"
#include "win32/testing.h"
#include "win32/win32.h"

namespace {

// The window tests hand paths to win32::detail::files_dropped and compare its result with the
// handles that drop_proc collects in this shared vector. A drop that is taken is only posted, so
// pump() has to run before the vector shows it. SetUp empties the vector because it outlives each
// fixture. The last test needs no window: it gives dropped_paths raw text and checks which lines
// become paths.
std::vector<HDROP> heard;

LRESULT CALLBACK drop_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DROPFILES) {
        // The handle stays open after dispatch so that a test can query it; the test that takes it
        // must call DragFinish.
        heard.push_back(reinterpret_cast<HDROP>(wparam));
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void pump() {
    // PeekMessageW returns at once on an empty queue, where GetMessageW would block the test.
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

class DropFiles : public testing::Test {
protected:
    void SetUp() override {
        win32::set_display_allowed(false);
        heard.clear();
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = drop_proc;
        window_class.lpszClassName = L"DropTarget";
        RegisterClassW(&window_class);
        window_ = CreateWindowExW(0, L"DropTarget", L"Drop here", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
        child_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, window_, nullptr, nullptr, nullptr);
    }
    // Destroying the parent destroys child_ with it.
    void TearDown() override { DestroyWindow(window_); }

    HWND window_ = nullptr;
    HWND child_ = nullptr;
};

TEST_F(DropFiles, OnlyAWindowThatAcceptsFilesHearsTheDrop) {
    EXPECT_FALSE(win32::detail::files_dropped(window_, {"/mail/Well A.json"}));
    DragAcceptFiles(window_, TRUE);
    EXPECT_NE(win32::detail::find_window(window_)->ex_style & WS_EX_ACCEPTFILES, 0u);
    // The window accepts files by now, so the empty list alone causes this refusal.
    EXPECT_FALSE(win32::detail::files_dropped(window_, {}));
    EXPECT_FALSE(win32::detail::files_dropped(child_, {"/mail/Well A.json"}));
    // Pumping first gives a wrongly posted message the chance to show up.
    pump();
    EXPECT_TRUE(heard.empty());
    DragAcceptFiles(window_, FALSE);
    EXPECT_FALSE(win32::detail::files_dropped(window_, {"/mail/Well A.json"}));
}

TEST_F(DropFiles, TheDropAnswersItsFilesUntilItIsFinished) {
    DragAcceptFiles(window_, TRUE);
    ASSERT_TRUE(win32::detail::files_dropped(window_, {"/mail/Well \u00c4.json", "/mail/b.json"}));
    EXPECT_TRUE(heard.empty()) << "posted, not sent";
    pump();
    ASSERT_EQ(heard.size(), 1u);
    const HDROP drop = heard[0];
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    // The length is 17 wide characters without the terminator; in UTF-8 the same path takes 18
    // bytes.
    EXPECT_EQ(DragQueryFileW(drop, 0, nullptr, 0), 17u);
    // The x filling proves that the call itself writes the terminator into the 18th place.
    std::wstring file(18, L'x');
    EXPECT_EQ(DragQueryFileW(drop, 0, file.data(), 18), 17u);
    EXPECT_EQ(file, std::wstring(L"/mail/Well \u00c4.json") + L'\0');
    wchar_t cut[6];
    // Six places hold "/mail" and a terminator, and the result counts the 5 characters copied, not
    // the full 12.
    EXPECT_EQ(DragQueryFileW(drop, 1, cut, 6), 5u);
    EXPECT_EQ(std::wstring(cut), L"/mail");
    EXPECT_EQ(DragQueryFileW(drop, 2, cut, 6), 0u);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u);
}

}  // namespace

namespace {

TEST(DroppedPaths, FileUrisAndPlainPathsOneALine) {
    // Both line endings work and a host name is dropped; the http, empty, pathless and relative
    // lines yield nothing.
    EXPECT_EQ(win32::detail::dropped_paths("file:///home/me/Well%20A.json\r\nfile://laptop/tmp/b%C3%84.json\n"
                                           "/plain/c.json\nhttp://example.org/d.json\n\nfile://nohost\nrelative.json"),
              (std::vector<std::string>{"/home/me/Well A.json", "/tmp/b\u00c4.json", "/plain/c.json"}));
    // %2e becomes a dot, while %zz (not hexadecimal) and %4 (cut short) stay as they are.
    EXPECT_EQ(win32::detail::dropped_paths("file:///bad%2escape%zz%4"), (std::vector<std::string>{"/bad.scape%zz%4"}));
    EXPECT_TRUE(win32::detail::dropped_paths("").empty());
}

}  // namespace
