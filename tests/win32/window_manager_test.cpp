// The window-manager model, headless: classes, creation, texts, images, destruction order,
// the default procedure and the message queue.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "win32/internal.h"
#include "win32/testing.h"
#include "win32/win32.h"

namespace {

// What the test procedures saw, in order.
struct Seen {
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};
std::vector<Seen> seen;

LRESULT CALLBACK recording_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    seen.push_back({window, message, wparam, lparam});
    return DefWindowProcW(window, message, wparam, lparam);
}

// Registers a recording class once per name; later calls meet 1410 and carry on.
void ensure_class(const wchar_t* name) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = recording_proc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = name;
    RegisterClassW(&window_class);
}

HWND top_window(HWND owner = nullptr) {
    ensure_class(L"WindowManagerTest");
    return CreateWindowExW(0, L"WindowManagerTest", L"Top", WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, 400,
                           300, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
}

HWND child(const wchar_t* class_name, DWORD style, HWND parent, int id, const wchar_t* text = L"") {
    return CreateWindowExW(0, class_name, text, WS_CHILD | WS_VISIBLE | style, 1, 2, 30, 20, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

std::vector<UINT> messages_for(HWND window) {
    std::vector<UINT> out;
    for (const Seen& s : seen) {
        if (s.window == window) out.push_back(s.message);
    }
    return out;
}

class WindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        win32::set_display_allowed(false);
        seen.clear();
    }
};

TEST_F(WindowManager, SecondRegistrationFailsWithClassAlreadyExists) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = recording_proc;
    window_class.lpszClassName = L"RegisteredTwice";
    EXPECT_NE(RegisterClassW(&window_class), 0);
    SetLastError(0);
    EXPECT_EQ(RegisterClassW(&window_class), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    // Class names ignore case, as the system's do.
    window_class.lpszClassName = L"registeredtwice";
    EXPECT_EQ(RegisterClassW(&window_class), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
}

// Records the handle that WM_CREATE carried and whether the window was already live then.
HWND created_handle = nullptr;
bool live_during_create = false;
LRESULT CALLBACK create_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CREATE) {
        created_handle = window;
        live_during_create = IsWindow(window) != FALSE;
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        EXPECT_EQ(std::wstring(create->lpszName), L"Made");
        // A child made during WM_CREATE belongs to the new window at once.
        child(L"STATIC", 0, window, 900);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

TEST_F(WindowManager, CreateSendsWmCreateWithTheNewHandleBeforeReturning) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = create_proc;
    window_class.lpszClassName = L"CreateProbe";
    RegisterClassW(&window_class);
    const HWND window = CreateWindowExW(0, L"CreateProbe", L"Made", WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, 1250, 885,
                                        nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(created_handle, window);
    EXPECT_TRUE(live_during_create);
    EXPECT_NE(GetDlgItem(window, 900), nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    DestroyWindow(window);
}

LRESULT CALLBACK refusing_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_CREATE) return -1;
    return DefWindowProcW(window, message, wparam, lparam);
}

TEST_F(WindowManager, UserDataSlotKeepsTheApplicationsValueUntilTheWindowIsGone) {
    const HWND window = top_window();
    int state = 0;
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 0);
    EXPECT_EQ(SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state)), 0);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&state));
    // The previous value comes back from a replacement.
    EXPECT_EQ(SetWindowLongPtrW(window, GWLP_USERDATA, 7), reinterpret_cast<LONG_PTR>(&state));

    EXPECT_EQ(GetWindowLongPtrW(window, -4), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    DestroyWindow(window);
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

// GWL_STYLE reads the style a window was made with; it is not a slot the application can set.
TEST_F(WindowManager, TheStyleReadsBack) {
    const HWND window = top_window();
    const HWND edit = child(L"EDIT", ES_MULTILINE | ES_WANTRETURN, window, 5);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE)),
              WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN);
    EXPECT_EQ(SetWindowLongPtrW(edit, GWL_STYLE, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    DestroyWindow(window);
    EXPECT_EQ(GetWindowLongPtrW(edit, GWL_STYLE), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowManager, CreationFailuresGiveNoWindowAndAnErrorCode) {
    SetLastError(0);
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    EXPECT_EQ(child(L"STATIC", 0, nullptr, 1), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_TLW_WITH_WSCHILD);

    WNDCLASSW window_class{};
    window_class.lpfnWndProc = refusing_proc;
    window_class.lpszClassName = L"Refusing";
    RegisterClassW(&window_class);
    const auto before = win32::detail::top_level_windows().size();
    EXPECT_EQ(CreateWindowExW(0, L"Refusing", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(win32::detail::top_level_windows().size(), before);
}

TEST_F(WindowManager, TextsRoundTripWholeIncludingEmptyLongAndNonAscii) {
    const HWND window = top_window();
    const HWND edit = child(L"EDIT", ES_MULTILINE | ES_READONLY, window, 300);
    std::wstring long_text;
    for (int i = 0; i < 5000; ++i) long_text += static_cast<wchar_t>(L'a' + i % 26);
    const std::vector<std::wstring> texts = {L"", L"x", long_text, L"Bohrung \u00d8 8\u00bd\" \u2014 \U0001F6E2",
                                             L"line one\r\nline two"};
    for (const auto& text : texts) {
        ASSERT_TRUE(SetWindowTextW(edit, text.c_str()));
        ASSERT_EQ(GetWindowTextLengthW(edit), static_cast<int>(text.size()));
        std::vector<wchar_t> buffer(text.size() + 1, L'?');
        EXPECT_EQ(GetWindowTextW(edit, buffer.data(), static_cast<int>(buffer.size())), static_cast<int>(text.size()));
        EXPECT_EQ(std::wstring(buffer.data()), text);
    }
    // A short buffer takes what fits, NUL-terminated.
    SetWindowTextW(edit, L"abcdef");
    wchar_t small[4];
    EXPECT_EQ(GetWindowTextW(edit, small, 4), 3);
    EXPECT_EQ(std::wstring(small), L"abc");
    DestroyWindow(window);
}

TEST_F(WindowManager, StmSetImageReturnsTheImageItReplaces) {
    const HWND window = top_window();
    const HWND picture = child(L"STATIC", SS_BITMAP, window, 611);
    const HWND text = child(L"STATIC", 0, window, 0);
    const auto first = reinterpret_cast<LPARAM>(CreateSolidBrush(0));  // any distinct handles
    const auto second = reinterpret_cast<LPARAM>(CreateSolidBrush(1));
    EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, first), 0);
    EXPECT_EQ(SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, second), first);
    EXPECT_EQ(SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), second);
    // A text static shows no bitmap.
    EXPECT_EQ(SendMessageW(text, STM_SETIMAGE, IMAGE_BITMAP, first), 0);
    EXPECT_EQ(SendMessageW(text, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    DestroyWindow(window);
}

TEST_F(WindowManager, DestroyingAnOwnerDestroysItsOwnedWindowFirst) {
    const HWND owner = top_window();
    const HWND owned = top_window(owner);
    const HWND control = child(L"EDIT", 0, owned, 500);
    ASSERT_EQ(GetWindow(owned, GW_OWNER), owner);
    seen.clear();
    EXPECT_TRUE(DestroyWindow(owner));
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(IsWindow(owned));
    EXPECT_FALSE(IsWindow(control));
    std::vector<std::pair<HWND, UINT>> destroys;
    for (const Seen& s : seen) {
        if (s.message == WM_DESTROY) destroys.emplace_back(s.window, s.message);
    }
    ASSERT_EQ(destroys.size(), 2u);  // the edit's own procedure is the system's
    EXPECT_EQ(destroys[0].first, owned);
    EXPECT_EQ(destroys[1].first, owner);
}

TEST_F(WindowManager, OwnerOfAChildParentIsItsTopLevelWindow) {
    const HWND owner = top_window();
    const HWND control = child(L"STATIC", 0, owner, 1);
    const HWND owned = top_window(control);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
    DestroyWindow(owner);
}

TEST_F(WindowManager, CloseReachesDefWindowProcWhichDestroysTheWindow) {
    const HWND window = top_window();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    const auto sequence = messages_for(window);
    const std::vector<UINT> tail(sequence.end() - 3, sequence.end());
    EXPECT_EQ(tail, (std::vector<UINT>{WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowManager, ButtonClickSendsCommandWithIdNotificationAndHandle) {
    const HWND window = top_window();
    const HWND button = child(L"BUTTON", BS_PUSHBUTTON, window, 200, L"Calculate & review");
    seen.clear();
    SendMessageW(button, BM_CLICK, 0, 0);
    ASSERT_EQ(messages_for(window), std::vector<UINT>{WM_COMMAND});
    EXPECT_EQ(LOWORD(seen[0].wparam), 200);
    EXPECT_EQ(HIWORD(seen[0].wparam), BN_CLICKED);
    EXPECT_EQ(seen[0].lparam, reinterpret_cast<LPARAM>(button));
    DestroyWindow(window);
}

TEST_F(WindowManager, SingleLineEditTellsItsParentOfTextChanges) {
    const HWND window = top_window();
    const HWND field = child(L"EDIT", WS_BORDER | ES_AUTOHSCROLL, window, 101);
    const HWND pane = child(L"EDIT", ES_MULTILINE | ES_READONLY, window, 300);
    seen.clear();
    SetWindowTextW(field, L"500");
    SetWindowTextW(pane, L"result");
    ASSERT_EQ(messages_for(window), std::vector<UINT>{WM_COMMAND});
    EXPECT_EQ(LOWORD(seen[0].wparam), 101);
    EXPECT_EQ(HIWORD(seen[0].wparam), EN_CHANGE);
    DestroyWindow(window);
}

UINT check_of(HWND button) { return static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)); }

// The commands the parent heard, as (id, notification) pairs.
std::vector<std::pair<int, UINT>> commands_for(HWND window) {
    std::vector<std::pair<int, UINT>> out;
    for (const Seen& s : seen) {
        if (s.window == window && s.message == WM_COMMAND) out.emplace_back(LOWORD(s.wparam), HIWORD(s.wparam));
    }
    return out;
}

// Two groups of radio buttons in one window, as the circulating-system window lays them out:
// the rheology models from the window's first control (no WS_GROUP needed there), the loss
// forms from a control with WS_GROUP, and after a label with WS_GROUP a lone radio of a third.
class RadioGroups : public WindowManager {
protected:
    void SetUp() override {
        WindowManager::SetUp();
        window = top_window();
        models[0] = child(L"BUTTON", BS_AUTORADIOBUTTON, window, 401, L"Herschel–Bulkley (API)");
        models[1] = child(L"BUTTON", BS_AUTORADIOBUTTON, window, 402, L"Power law (API 1995)");
        models[2] = child(L"BUTTON", BS_AUTORADIOBUTTON, window, 403, L"Bingham plastic");
        losses[0] = child(L"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, window, 411, L"from the circulating system");
        losses[1] = child(L"BUTTON", BS_AUTORADIOBUTTON, window, 412, L"scaled by (Q/Q0)^m");
        // A push button inside a group has no state to clear.
        push = child(L"BUTTON", BS_PUSHBUTTON, window, 200, L"Calculate losses");
        label = child(L"STATIC", WS_GROUP, window, 0, L"Next group");
        lone = child(L"BUTTON", BS_AUTORADIOBUTTON, window, 421, L"Lone");
        SendMessageW(models[0], BM_SETCHECK, BST_CHECKED, 0);
        SendMessageW(losses[1], BM_SETCHECK, BST_CHECKED, 0);
        SendMessageW(lone, BM_SETCHECK, BST_CHECKED, 0);
        seen.clear();
    }
    void TearDown() override { DestroyWindow(window); }

    // The states of the rheology models, then the loss forms, then the lone radio.
    std::vector<UINT> states() const {
        return {check_of(models[0]), check_of(models[1]), check_of(models[2]),
                check_of(losses[0]), check_of(losses[1]), check_of(lone)};
    }

    HWND window = nullptr;
    HWND models[3]{};
    HWND losses[2]{};
    HWND push = nullptr;
    HWND label = nullptr;
    HWND lone = nullptr;
};

TEST_F(RadioGroups, AClickChecksTheRadioClearsTheRestOfItsGroupOnlyAndTellsTheParent) {
    struct Case {
        int clicked;  // index into the controls below
        std::vector<UINT> states;
    };
    const HWND controls[] = {models[0], models[1], models[2], losses[0], losses[1], lone, push};
    // Each click starts from the state the one before left.
    const Case cases[] = {
        {1, {0, 1, 0, 0, 1, 1}}, {3, {0, 1, 0, 1, 0, 1}},
        {2, {0, 0, 1, 1, 0, 1}}, {2, {0, 0, 1, 1, 0, 1}},  // a checked radio stays checked and still reports the click
        {5, {0, 0, 1, 1, 0, 1}}, {6, {0, 0, 1, 1, 0, 1}},
        {4, {0, 0, 1, 0, 1, 1}}, {0, {1, 0, 0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        seen.clear();
        EXPECT_EQ(SendMessageW(controls[c.clicked], BM_CLICK, 0, 0), 0);
        EXPECT_EQ(states(), c.states) << "after a click on control " << c.clicked;
        ASSERT_EQ(commands_for(window),
                  (std::vector<std::pair<int, UINT>>{{GetDlgCtrlID(controls[c.clicked]), BN_CLICKED}}))
            << "after a click on control " << c.clicked;
        EXPECT_EQ(seen.back().lparam, reinterpret_cast<LPARAM>(controls[c.clicked]));
    }
}

// The parent already holds the new state when it hears of the click.
LRESULT CALLBACK state_reading_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND) {
        seen.push_back({window, message,
                        static_cast<WPARAM>(SendMessageW(reinterpret_cast<HWND>(lparam), BM_GETCHECK, 0, 0)), lparam});
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

TEST_F(WindowManager, ParentReadsTheNewCheckStateWhileHandlingTheClick) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = state_reading_proc;
    window_class.lpszClassName = L"RadioStateReader";
    RegisterClassW(&window_class);
    const HWND window = CreateWindowExW(0, L"RadioStateReader", L"Reader", WS_CAPTION, 0, 0, 300, 200, nullptr, nullptr,
                                        nullptr, nullptr);
    const HWND radio = child(L"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, window, 401, L"Bingham plastic");
    SendMessageW(radio, BM_CLICK, 0, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].wparam, BST_CHECKED);
    DestroyWindow(window);
}

TEST_F(RadioGroups, SetCheckChangesThatButtonAloneAndTellsNoOne) {
    struct Case {
        HWND button;
        WPARAM state;
        std::vector<UINT> states;
    };
    // Each case starts from the state the one before left.
    const Case cases[] = {
        {models[2], BST_CHECKED, {1, 0, 1, 0, 1, 1}},  // the other model stays checked, as on Windows
        {models[0], BST_UNCHECKED, {0, 0, 1, 0, 1, 1}},
        {models[0], BST_UNCHECKED, {0, 0, 1, 0, 1, 1}},
        {losses[0], 2, {0, 0, 1, 1, 1, 1}},  // a radio has no third state: any other value checks it
        {lone, BST_UNCHECKED, {0, 0, 1, 1, 1, 0}},
        {push, BST_CHECKED, {0, 0, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessageW(c.button, BM_SETCHECK, c.state, 0), 0);
        EXPECT_EQ(states(), c.states) << "after BM_SETCHECK " << c.state << " on control " << GetDlgCtrlID(c.button);
    }
    EXPECT_EQ(check_of(push), BST_UNCHECKED);
    EXPECT_TRUE(commands_for(window).empty());
}

TEST_F(RadioGroups, EnableWindowAnswersWhetherTheControlWasDisabledBefore) {
    const HWND created_disabled = child(L"BUTTON", BS_AUTORADIOBUTTON | WS_DISABLED, window, 431, L"Greyed");
    EXPECT_FALSE(IsWindowEnabled(created_disabled));
    EXPECT_TRUE(IsWindowEnabled(models[1]));
    struct Case {
        HWND control;
        BOOL enable;
        BOOL answer;  // disabled before the call
        BOOL enabled_after;
    };
    const Case cases[] = {
        {created_disabled, TRUE, TRUE, TRUE},    {created_disabled, TRUE, FALSE, TRUE},
        {created_disabled, FALSE, FALSE, FALSE}, {created_disabled, FALSE, TRUE, FALSE},
        {models[1], FALSE, FALSE, FALSE},        {models[1], 5, TRUE, TRUE},  // any non-zero value enables
        {window, FALSE, FALSE, FALSE},           {window, TRUE, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnableWindow(c.control, c.enable), c.answer) << "EnableWindow(" << c.enable << ")";
        EXPECT_EQ(IsWindowEnabled(c.control), c.enabled_after);
        EXPECT_EQ((win32::detail::find_window(c.control)->style & WS_DISABLED) != 0, c.enabled_after == FALSE);
    }
    // The window hears WM_ENABLE only when its state changes.
    std::vector<WPARAM> enables;
    for (const Seen& s : seen) {
        if (s.window == window && s.message == WM_ENABLE) enables.push_back(s.wparam);
    }
    EXPECT_EQ(enables, (std::vector<WPARAM>{FALSE, TRUE}));

    DestroyWindow(created_disabled);
    EXPECT_FALSE(EnableWindow(created_disabled, TRUE));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(IsWindowEnabled(created_disabled));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(RadioGroups, ADisabledButtonIgnoresClicksUntilEnabledAgain) {
    EnableWindow(models[1], FALSE);
    EnableWindow(push, FALSE);
    SendMessageW(models[1], BM_CLICK, 0, 0);
    SendMessageW(push, BM_CLICK, 0, 0);
    EXPECT_EQ(states(), (std::vector<UINT>{1, 0, 0, 0, 1, 1}));
    EXPECT_TRUE(commands_for(window).empty());
    // The program may still set a disabled radio's state.
    SendMessageW(models[1], BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(check_of(models[1]), BST_CHECKED);

    EnableWindow(models[1], TRUE);
    SendMessageW(models[2], BM_CLICK, 0, 0);
    SendMessageW(models[1], BM_CLICK, 0, 0);
    EXPECT_EQ(states(), (std::vector<UINT>{0, 1, 0, 0, 1, 1}));
    EXPECT_EQ(commands_for(window), (std::vector<std::pair<int, UINT>>{{403, BN_CLICKED}, {402, BN_CLICKED}}));
}

TEST_F(WindowManager, QuitMessageEndsTheLoopAfterPostedMessages) {
    const HWND window = top_window();
    PostMessageW(window, WM_USER + 1, 7, 0);
    PostQuitMessage(3);
    MSG msg{};
    ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_USER + 1u);
    seen.clear();
    DispatchMessageW(&msg);
    EXPECT_EQ(messages_for(window), std::vector<UINT>{WM_USER + 1});
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    DestroyWindow(window);
}

TEST_F(WindowManager, EmptyQueueWithNothingOnScreenEndsTheLoopInsteadOfHanging) {
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
    EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), -1);
}

TEST_F(WindowManager, MessagesOfADestroyedWindowAreDropped) {
    const HWND window = top_window();
    PostMessageW(window, WM_USER, 0, 0);
    DestroyWindow(window);
    MSG msg{};
    EXPECT_FALSE(PeekMessageW(&msg, window, 0, 0, PM_REMOVE));
}

TEST_F(WindowManager, ShowWindowWithoutADisplayKeepsTheModelOnly) {
    const HWND window = top_window();
    EXPECT_FALSE(ShowWindow(window, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(UpdateWindow(window));
    EXPECT_FALSE(win32::presenter_active());
    EXPECT_TRUE(ShowWindow(window, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_TRUE(SetForegroundWindow(window));
    EXPECT_EQ(GetForegroundWindow(), window);
    DestroyWindow(window);
}

TEST_F(WindowManager, ClientAreaExcludesFrameAndCaption) {
    const HWND window = top_window();
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 400 - 2 * win32::detail::FRAME_WIDTH);
    EXPECT_EQ(client.bottom, 300 - 2 * win32::detail::FRAME_WIDTH - win32::detail::CAPTION_HEIGHT);
    DestroyWindow(window);
}

TEST_F(WindowManager, ReadOnlyEditsPaintAsStatics) {
    const HWND window = top_window();
    struct Case {
        const wchar_t* class_name;
        DWORD style;
        UINT message;
    };
    const Case cases[] = {
        {L"EDIT", WS_BORDER | ES_AUTOHSCROLL, WM_CTLCOLOREDIT},
        {L"EDIT", ES_MULTILINE | ES_READONLY, WM_CTLCOLORSTATIC},
        {L"EDIT", WS_DISABLED, WM_CTLCOLORSTATIC},
        {L"STATIC", SS_BITMAP, WM_CTLCOLORSTATIC},
        {L"BUTTON", BS_PUSHBUTTON, WM_CTLCOLORBTN},
        {L"BUTTON", BS_AUTORADIOBUTTON, WM_CTLCOLORSTATIC},
        {L"BUTTON", BS_AUTORADIOBUTTON | WS_DISABLED, WM_CTLCOLORSTATIC},
    };
    for (const Case& c : cases) {
        const HWND control = child(c.class_name, c.style, window, 0);
        EXPECT_EQ(win32::detail::colour_message_for(*win32::detail::find_window(control)), c.message)
            << "style " << c.style;
    }
    DestroyWindow(window);
}

TEST_F(WindowManager, DeviceContextsRecordTheColoursSetOnThem) {
    const HDC dc = GetDC(nullptr);
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(9, 40, 62)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc), 0x3E2809u);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
}

TEST_F(WindowManager, SystemMessageTextsEndWithALineBreakAndUnknownCodesFail) {
    wchar_t buffer[256];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        ERROR_CLASS_ALREADY_EXISTS, 0, buffer, 256, nullptr);
    EXPECT_EQ(std::wstring(buffer, length), L"Class already exists.\r\n");
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 999999, 0, buffer, 256, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
}

TEST_F(WindowManager, MessageBoxWithoutADisplayAnswersOkAndIsRecorded) {
    win32::clear_message_boxes();
    const HWND window = top_window();
    EXPECT_EQ(
        MessageBoxW(window, L"Flow must be greater than zero.", L"Check the engineering inputs", MB_OK | MB_ICONERROR),
        IDOK);
    ASSERT_EQ(win32::message_boxes().size(), 1u);
    const auto& box = win32::message_boxes().front();
    EXPECT_EQ(box.owner, window);
    EXPECT_EQ(box.text, "Flow must be greater than zero.");
    EXPECT_EQ(box.caption, "Check the engineering inputs");
    EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
    DestroyWindow(window);
}

TEST_F(WindowManager, ProcessDeclaresItselfDpiAware) {
    EXPECT_TRUE(SetProcessDPIAware());
    EXPECT_TRUE(IsProcessDPIAware());
}

}  // namespace
