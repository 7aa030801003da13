// The drop-down list ("COMBOBOX", CBS_DROPDOWNLIST) in the window model, headless: the CB_*
// messages with the system's answers, the window text, the field's height, the colours it asks
// for, and CBN_SELCHANGE for the user's choice alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "win32/internal.h"
#include "win32/testing.h"
#include "win32/win32.h"

namespace {

constexpr int UNITS_ID = 150;
const wchar_t* const UNIT_SETS[] = {L"US oilfield", L"Metric (bar, L/min, SG)", L"SI (kPa, m\u00b3/min, kg/m\u00b3)"};

// What the parent heard: (control ID, notification, the selection the list held by then).
struct Heard {
    int id;
    UINT code;
    LRESULT selection;
    LPARAM from;
};
std::vector<Heard> heard;

LRESULT CALLBACK parent_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND) {
        const LRESULT selection = SendMessageW(reinterpret_cast<HWND>(lparam), CB_GETCURSEL, 0, 0);
        heard.push_back({LOWORD(wparam), HIWORD(wparam), selection, lparam});
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

std::wstring text_of(HWND window) {
    std::vector<wchar_t> buffer(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
    GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

int height_of(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect.bottom - rect.top;
}

LRESULT send(HWND window, UINT message, WPARAM wparam = 0, LPARAM lparam = 0) {
    return SendMessageW(window, message, wparam, lparam);
}

class ComboBox : public testing::Test {
protected:
    void SetUp() override {
        win32::set_display_allowed(false);
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = parent_proc;
        window_class.lpszClassName = L"ComboBoxParent";
        RegisterClassW(&window_class);
        parent = CreateWindowExW(0, L"ComboBoxParent", L"Parent", WS_CAPTION, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                                 nullptr);
        // The height asked for is the dropped list's, as on Windows.
        combo = CreateWindowExW(0, L"COMBOBOX", L"ignored", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 10,
                                10, 220, 200, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(UNITS_ID)), nullptr,
                                nullptr);
        heard.clear();
    }
    void TearDown() override { DestroyWindow(parent); }

    void add_unit_sets() {
        for (const wchar_t* text : UNIT_SETS) send(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }

    HWND parent = nullptr;
    HWND combo = nullptr;
};

TEST_F(ComboBox, ANewListIsEmptyAndAsTallAsItsFieldNotItsList) {
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(send(combo, CB_GETCOUNT), 0);
    EXPECT_EQ(send(combo, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(text_of(combo), L"");
    EXPECT_EQ(height_of(combo), 23);
    // The field follows its font: a character height (negative) or a cell height (positive).
    const struct {
        int font_height;
        int field_height;
    } fonts[] = {{-12, 23}, {-15, 27}, {-20, 34}, {22, 29}};
    for (const auto& f : fonts) {
        const HFONT font = CreateFontW(f.font_height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                       CLEARTYPE_QUALITY, 0, L"Segoe UI");
        send(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        EXPECT_EQ(height_of(combo), f.field_height) << f.font_height;
        EXPECT_EQ(send(combo, WM_GETFONT), reinterpret_cast<LRESULT>(font));
    }
    // Class names ignore case.
    EXPECT_NE(CreateWindowExW(0, L"ComboBox", L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 100, parent, nullptr,
                              nullptr, nullptr),
              nullptr);
}

TEST_F(ComboBox, MessagesAnswerAsTheSystemsDo) {
    struct Step {
        UINT message;
        WPARAM wparam;
        const wchar_t* added;  // CB_ADDSTRING's text
        LRESULT answer;
        LRESULT selection_after;
        std::wstring text_after;
    };
    const std::wstring metric = UNIT_SETS[1];
    const std::wstring si = UNIT_SETS[2];
    // Each step starts from the state the one before left.
    const Step steps[] = {
        {CB_ADDSTRING, 0, UNIT_SETS[0], 0, CB_ERR, L""},
        {CB_ADDSTRING, 0, UNIT_SETS[1], 1, CB_ERR, L""},
        {CB_ADDSTRING, 0, UNIT_SETS[2], 2, CB_ERR, L""},
        {CB_GETCOUNT, 0, nullptr, 3, CB_ERR, L""},
        {CB_SETCURSEL, 1, nullptr, 1, 1, metric},
        {CB_GETCURSEL, 0, nullptr, 1, 1, metric},
        {CB_SETCURSEL, 2, nullptr, 2, 2, si},
        // An index past the last item, or -1, answers CB_ERR and clears the selection.
        {CB_SETCURSEL, 3, nullptr, CB_ERR, CB_ERR, L""},
        {CB_SETCURSEL, 0, nullptr, 0, 0, UNIT_SETS[0]},
        {CB_SETCURSEL, static_cast<WPARAM>(-1), nullptr, CB_ERR, CB_ERR, L""},
        {CB_SETCURSEL, 1, nullptr, 1, 1, metric},
        {CB_GETLBTEXTLEN, 2, nullptr, static_cast<LRESULT>(si.size()), 1, metric},
        {CB_GETLBTEXTLEN, 3, nullptr, CB_ERR, 1, metric},
        {CB_GETLBTEXTLEN, static_cast<WPARAM>(-1), nullptr, CB_ERR, 1, metric},
        // A list without an edit box keeps its text.
        {WM_SETTEXT, 0, nullptr, CB_ERR, 1, metric},
        {CB_ADDSTRING, 0, L"", 3, 1, metric},
        {CB_RESETCONTENT, 0, nullptr, CB_OKAY, CB_ERR, L""},
        {CB_GETCOUNT, 0, nullptr, 0, CB_ERR, L""},
    };
    for (const Step& step : steps) {
        const LPARAM lparam =
            step.message == WM_SETTEXT ? reinterpret_cast<LPARAM>(L"Typed") : reinterpret_cast<LPARAM>(step.added);
        EXPECT_EQ(send(combo, step.message, step.wparam, lparam), step.answer)
            << "message " << step.message << " with " << static_cast<INT_PTR>(step.wparam);
        EXPECT_EQ(send(combo, CB_GETCURSEL), step.selection_after) << "after message " << step.message;
        EXPECT_EQ(text_of(combo), step.text_after) << "after message " << step.message;
    }
    EXPECT_EQ(send(combo, CB_ADDSTRING, 0, 0), CB_ERR);
    // The program's own changes are never notified.
    pump();
    EXPECT_TRUE(heard.empty());
}

TEST_F(ComboBox, GetLbTextCopiesTheItemWithItsNul) {
    add_unit_sets();
    for (int index = 0; index < 3; ++index) {
        const auto length = static_cast<std::size_t>(send(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
        std::wstring buffer(length + 2, L'?');
        EXPECT_EQ(send(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data())),
                  static_cast<LRESULT>(length));
        EXPECT_EQ(buffer, std::wstring(UNIT_SETS[index]) + L'\0' + L'?');
    }
    wchar_t untouched[4] = L"abc";
    EXPECT_EQ(send(combo, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(untouched)), CB_ERR);
    EXPECT_EQ(std::wstring(untouched), L"abc");
    EXPECT_EQ(send(combo, CB_GETLBTEXT, 0, 0), CB_ERR);
}

TEST_F(ComboBox, TheUsersChoiceIsNotifiedEvenForTheSelectedItemAndOnlyWhileEnabled) {
    add_unit_sets();
    send(combo, CB_SETCURSEL, 0);
    struct Choice {
        int index;
        bool enabled;
        std::vector<std::pair<int, UINT>> notified;
        LRESULT selection_after;
    };
    const Choice choices[] = {
        {2, true, {{UNITS_ID, CBN_SELCHANGE}}, 2},
        {2, true, {{UNITS_ID, CBN_SELCHANGE}}, 2},  // the item already selected, as the system reports it too
        {1, false, {}, 2},
        {3, true, {}, 2},
        {-1, true, {}, 2},
        {1, true, {{UNITS_ID, CBN_SELCHANGE}}, 1},
    };
    for (const Choice& choice : choices) {
        EnableWindow(combo, choice.enabled ? TRUE : FALSE);
        heard.clear();
        win32::detail::combo_box_chosen(combo, choice.index);
        // Posted, as after a click on screen; the parent reads the new selection when it hears.
        pump();
        std::vector<std::pair<int, UINT>> notified;
        for (const Heard& h : heard) {
            notified.emplace_back(h.id, h.code);
            EXPECT_EQ(h.selection, choice.selection_after);
            EXPECT_EQ(h.from, reinterpret_cast<LPARAM>(combo));
        }
        EXPECT_EQ(notified, choice.notified) << "choosing " << choice.index;
        EXPECT_EQ(send(combo, CB_GETCURSEL), choice.selection_after) << "choosing " << choice.index;
        EXPECT_EQ(text_of(combo), UNIT_SETS[choice.selection_after]);
    }
}

TEST_F(ComboBox, TheFieldAsksForTheEditColoursAndTheStaticOnesWhileDisabled) {
    EXPECT_EQ(win32::detail::colour_message_for(*win32::detail::find_window(combo)), WM_CTLCOLOREDIT);
    EnableWindow(combo, FALSE);
    EXPECT_EQ(win32::detail::colour_message_for(*win32::detail::find_window(combo)), WM_CTLCOLORSTATIC);
    // A parent that leaves its list's colours to the system gets black on the window colour.
    const HDC dc = GetDC(combo);
    const auto brush = reinterpret_cast<HBRUSH>(
        DefWindowProcW(parent, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(combo)));
    COLORREF colour = 0;
    ASSERT_TRUE(win32::detail::brush_colour(brush, colour));
    EXPECT_EQ(colour, RGB(255, 255, 255));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    ReleaseDC(combo, dc);
}

}  // namespace
