// The window shell, headless: palette, fonts and brushes, controls and labels, field texts,
// class registration, the colour rule, the message box and the Windows error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/testing.h"
#include "win_app/shell.h"

namespace win_app {
namespace {

LRESULT CALLBACK plain_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return DefWindowProcW(window, message, wparam, lparam);
}

class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        win32::set_display_allowed(false);
        initialize_theme(app().theme);
        register_window_class(app().theme, "ShellTestWindow", plain_proc);
        window_ = CreateWindowExW(0, L"ShellTestWindow", L"Shell test", WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 600, 400, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override { DestroyWindow(window_); }

    HWND window_ = nullptr;
};

TEST(Colours, RgbPacksRedInTheLowByte) {
    struct Case {
        int red, green, blue;
        COLORREF packed;
    };
    const Case cases[] = {
        {9, 40, 62, 4073481u}, {255, 255, 255, 16777215u}, {0, 0, 0, 0u}, {255, 0, 0, 0xFFu}, {0, 0, 255, 0xFF0000u}};
    for (const Case& c : cases) EXPECT_EQ(rgb(c.red, c.green, c.blue), c.packed);
    EXPECT_EQ(NAVY, 0x3E2809u);
    EXPECT_EQ(CYAN, RGB(15, 179, 190));
    EXPECT_EQ(BACKGROUND, RGB(242, 246, 249));
    EXPECT_EQ(WHITE, RGB(255, 255, 255));
    EXPECT_EQ(TEXT, RGB(22, 39, 52));
    EXPECT_EQ(MUTED, RGB(91, 108, 121));
}

TEST_F(Shell, FontsAndBrushesAreCreatedOnceWithTheThemeValues) {
    const Theme theme = app().theme;
    initialize_theme(app().theme);
    EXPECT_EQ(app().theme.fonts, theme.fonts);
    EXPECT_EQ(app().theme.brushes, theme.brushes);

    struct FontCase {
        Font key;
        LONG height;
        LONG weight;
        std::wstring face;
    };
    const FontCase cases[] = {{Font::body, -15, 400, L"Segoe UI"},
                              {Font::small, -13, 400, L"Segoe UI"},
                              {Font::section, -16, 700, L"Segoe UI"},
                              {Font::title, -25, 700, L"Segoe UI"},
                              {Font::mono, -14, 400, L"Consolas"}};
    for (const FontCase& c : cases) {
        const int key = static_cast<int>(c.key);
        LOGFONTW font{};
        ASSERT_EQ(GetObjectW(theme.font(c.key), sizeof font, &font), static_cast<int>(sizeof font)) << key;
        EXPECT_EQ(font.lfHeight, c.height) << key;
        EXPECT_EQ(font.lfWeight, c.weight) << key;
        EXPECT_EQ(std::wstring(font.lfFaceName), c.face) << key;
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(font.lfQuality, CLEARTYPE_QUALITY);
    }
    const std::pair<Brush, COLORREF> brush_cases[] = {
        {Brush::navy, NAVY}, {Brush::background, BACKGROUND}, {Brush::white, WHITE}};
    for (const auto& [key, colour] : brush_cases) {
        LOGBRUSH brush{};
        ASSERT_EQ(GetObjectW(theme.brush(key), sizeof brush, &brush), static_cast<int>(sizeof brush));
        EXPECT_EQ(brush.lbColor, colour) << static_cast<int>(key);
    }
}

TEST_F(Shell, ControlIsAChildWithItsIdStyleAndFont) {
    const DWORD field = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
    const HWND box = create_control(app().theme, "EDIT", "500", field, 282, 206, 192, 27, window_, 101);
    EXPECT_EQ(GetParent(box), window_);
    EXPECT_EQ(GetDlgCtrlID(box), 101);
    EXPECT_EQ(GetDlgItem(window_, 101), box);
    EXPECT_EQ(window_text(box), "500");
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)), app().theme.font(Font::body));
    const HWND pane = create_control(app().theme, "EDIT", "", WS_CHILD | ES_MULTILINE | ES_READONLY, 0, 0, 10, 10,
                                     window_, 300, Font::mono);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(pane, WM_GETFONT, 0, 0)), app().theme.font(Font::mono));
}

TEST_F(Shell, ControlThatCannotBeCreatedThrowsTheWindowsError) {
    try {
        create_control(app().theme, "NO_SUCH_CLASS", "x", WS_CHILD, 0, 0, 10, 10, window_, 7);
        FAIL() << "no error";
    } catch (const WindowsError& error) {
        EXPECT_EQ(error.code(), ERROR_CANNOT_FIND_WND_CLASS);
        EXPECT_EQ(error.system_message(), "Cannot find window class.");
        EXPECT_STREQ(error.what(), "Windows error 1407: Cannot find window class.");
    }
    EXPECT_EQ(GetDlgItem(window_, 7), nullptr);
}

TEST_F(Shell, LabelsJoinTheirRoleSets) {
    struct Case {
        LabelRole role;
        bool header, accent, muted;
    };
    const Case cases[] = {
        {{}, false, false, false},
        {{.accent = true}, false, true, false},
        {{.muted = true}, false, false, true},
        {{.header = true}, true, false, false},
        {{.accent = true, .muted = true, .header = true}, true, true, true},
    };
    for (const Case& c : cases) {
        const HWND label =
            create_label(app().theme, "ENGINEERING INPUTS", 20, 114, 450, 25, window_, Font::section, c.role);
        EXPECT_EQ(GetDlgCtrlID(label), 0);
        EXPECT_EQ(window_text(label), "ENGINEERING INPUTS");
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), app().theme.font(Font::section));
        EXPECT_EQ(app().theme.roles.header.contains(label), c.header);
        EXPECT_EQ(app().theme.roles.accent.contains(label), c.accent);
        EXPECT_EQ(app().theme.roles.muted.contains(label), c.muted);
    }
}

TEST_F(Shell, TextsRoundTripThroughSetAndGet) {
    const HWND box = create_control(app().theme, "EDIT", "", WS_CHILD | ES_MULTILINE, 0, 0, 100, 100, window_, 302);
    std::string long_text;
    for (int i = 0; i < 6000; ++i) long_text += i % 80 == 79 ? '\n' : static_cast<char>('a' + i % 26);
    const std::vector<std::string> texts = {"", "12,14,14", long_text, "Débit · 8½\" bit — ±5 % ✓ 🛢",
                                            "Line one\r\nLine two\r\n"};
    for (const std::string& text : texts) {
        set_window_text(box, text);
        EXPECT_EQ(window_text(box), text);
    }
    set_window_text(window_, "Brevanto - Orifexa v2.1.0");
    EXPECT_EQ(window_text(window_), "Brevanto - Orifexa v2.1.0");
}

TEST_F(Shell, RegisteringAClassAgainAfterItsWindowWasDestroyedSucceeds) {
    EXPECT_NO_THROW(register_window_class(app().theme, "ShellTestWindow", plain_proc));
    DestroyWindow(window_);
    EXPECT_NO_THROW(register_window_class(app().theme, "ShellTestWindow", plain_proc));
    window_ = CreateWindowExW(0, L"ShellTestWindow", L"again", WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT, 10, 10,
                              nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(window_, nullptr);
}

TEST_F(Shell, RegistrationFailuresOtherThanAlreadyExistsThrow) {
    try {
        register_window_class(app().theme, "", plain_proc);
        FAIL() << "no error";
    } catch (const WindowsError& error) {
        EXPECT_EQ(error.code(), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(error.system_message(), "The parameter is incorrect.");
    }
}

// The colour rule answered for one control: text colour, background colour and mode, brush.
struct Painted {
    COLORREF text;
    COLORREF background;
    int mode;
    HBRUSH brush;
};

Painted paint(UINT message, HWND control) {
    const HDC dc = GetDC(control);
    SetBkColor(dc, RGB(1, 1, 1));  // a marker: the rule must leave it alone where it sets none
    SetBkMode(dc, OPAQUE);
    const LRESULT brush =
        control_colour(app().theme, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    const Painted out{GetTextColor(dc), GetBkColor(dc), GetBkMode(dc), reinterpret_cast<HBRUSH>(brush)};
    ReleaseDC(control, dc);
    return out;
}

TEST_F(Shell, ColourRulePrecedenceIsHeaderAccentMutedPlain) {
    const COLORREF unset = RGB(1, 1, 1);
    struct Case {
        const char* name;
        LabelRole role;
        UINT message;
        Painted expected;
    };
    const Case cases[] = {
        {"header", {.header = true}, WM_CTLCOLORSTATIC, {WHITE, NAVY, OPAQUE, app().theme.brush(Brush::navy)}},
        {"header beats all",
         {.accent = true, .muted = true, .header = true},
         WM_CTLCOLORSTATIC,
         {WHITE, NAVY, OPAQUE, app().theme.brush(Brush::navy)}},
        {"accent beats muted",
         {.accent = true, .muted = true},
         WM_CTLCOLORSTATIC,
         {CYAN, unset, TRANSPARENT, app().theme.brush(Brush::background)}},
        {"muted",
         {.muted = true},
         WM_CTLCOLORSTATIC,
         {MUTED, unset, TRANSPARENT, app().theme.brush(Brush::background)}},
        {"plain", {}, WM_CTLCOLORSTATIC, {TEXT, unset, TRANSPARENT, app().theme.brush(Brush::background)}},
        {"plain button", {}, WM_CTLCOLORBTN, {TEXT, unset, TRANSPARENT, app().theme.brush(Brush::background)}},
        {"header button", {.header = true}, WM_CTLCOLORBTN, {WHITE, NAVY, OPAQUE, app().theme.brush(Brush::navy)}},
    };
    for (const Case& c : cases) {
        const HWND label = create_label(app().theme, "x", 0, 0, 10, 10, window_, Font::body, c.role);
        const Painted got = paint(c.message, label);
        EXPECT_EQ(got.text, c.expected.text) << c.name;
        EXPECT_EQ(got.background, c.expected.background) << c.name;
        EXPECT_EQ(got.mode, c.expected.mode) << c.name;
        EXPECT_EQ(got.brush, c.expected.brush) << c.name;
    }
}

TEST_F(Shell, ReadOnlyEditPaintsByTheStaticRuleAndEditableBoxesTextOnWhite) {
    const HWND pane =
        create_control(app().theme, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_READONLY, 0, 0,
                       10, 10, window_, 300, Font::mono);
    const HWND field = create_control(app().theme, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 0, 0,
                                      10, 10, window_, 101);
    // A read-only edit asks with WM_CTLCOLORSTATIC, as the system's edit does.
    const Painted read_only = paint(WM_CTLCOLORSTATIC, pane);
    EXPECT_EQ(read_only.text, TEXT);
    EXPECT_EQ(read_only.brush, app().theme.brush(Brush::background));
    const Painted editable = paint(WM_CTLCOLOREDIT, field);
    EXPECT_EQ(editable.text, TEXT);
    EXPECT_EQ(editable.background, WHITE);
    EXPECT_EQ(editable.brush, app().theme.brush(Brush::white));
}

TEST_F(Shell, MessageBoxUsesOkWithExactlyOneIcon) {
    win32::clear_message_boxes();
    message_box(window_, "Project saved to:\nC:\\x.json", "Project saved", MessageIcon::information);
    message_box(nullptr, "Nothing to export yet.", "Export", MessageIcon::warning);
    message_box(window_, "Flow must be greater than zero.", "Check the engineering inputs", MessageIcon::error);
    const auto& boxes = win32::message_boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].owner, window_);
    EXPECT_EQ(boxes[0].text, "Project saved to:\nC:\\x.json");
    EXPECT_EQ(boxes[0].caption, "Project saved");
    EXPECT_EQ(boxes[0].type, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(boxes[1].owner, nullptr);
    EXPECT_EQ(boxes[1].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(boxes[2].caption, "Check the engineering inputs");
    EXPECT_EQ(boxes[2].type, MB_OK | MB_ICONERROR);
}

TEST(WindowsErrors, CarryCodeAndSystemText) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    const WindowsError error = WindowsError::last();
    EXPECT_EQ(error.code(), 1410u);
    EXPECT_EQ(error.system_message(), "Class already exists.");
    EXPECT_EQ(system_message_text(123456), "Unknown error.");
}

TEST(ProcessStart, DeclaresDpiAwareness) {
    declare_dpi_aware();
    EXPECT_TRUE(IsProcessDPIAware());
}

}  // namespace
}  // namespace win_app
