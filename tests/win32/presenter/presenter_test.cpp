// The FLTK presenter on a real display (run on a private Xvfb display by the
// win32_presenter_xvfb test): a small window with a label, an edit, a read-only pane and a
// button; xdotool types into the edit and presses the button; the WM_COMMAND must arrive and
// the edit's text must reach the model; a screenshot must show the label in the colours its
// parent's procedure answered. Keys on a focused button behave as on Windows. Radio buttons
// check within their group when clicked, disabled ones take no click, and both are drawn in
// the colours their parent answers.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/win32/presenter/screen_shots.h"
#include "tests/win32/private_display.h"
#include "win32/testing.h"
#include "win32/win32.h"

namespace {

using win32_test::Image;
using win32_test::pump_until;
using win32_test::read_ppm;

constexpr COLORREF LABEL_TEXT = RGB(255, 255, 255);
constexpr COLORREF LABEL_BACKGROUND = RGB(9, 40, 62);
constexpr int BUTTON_ID = 200;
constexpr int EDIT_ID = 101;

HBRUSH label_brush = nullptr;
HWND label = nullptr;
bool clicked = false;
LPARAM clicked_from = 0;

LRESULT CALLBACK presenter_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wparam) == BUTTON_ID && HIWORD(wparam) == BN_CLICKED) {
                clicked = true;
                clicked_from = lparam;
            }
            return 0;
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lparam) == label) {
                SetTextColor(reinterpret_cast<HDC>(wparam), LABEL_TEXT);
                SetBkColor(reinterpret_cast<HDC>(wparam), LABEL_BACKGROUND);
                return reinterpret_cast<LRESULT>(label_brush);
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// The WM_CLASS of the shown window with exactly that title, as xprop prints it.
std::string x_class_of(const std::string& title) {
    const std::string command = "xprop -id \"$(xdotool search --name '^" + title + "$' | head -n 1)\" WM_CLASS";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
        pclose(pipe);
    }
    return out;
}

std::wstring text_of(HWND window) {
    std::vector<wchar_t> buffer(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
    GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

TEST(Presenter, ButtonPressOnScreenArrivesAsCommandAndLabelTakesItsParentsColours) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    label_brush = CreateSolidBrush(LABEL_BACKGROUND);
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = presenter_proc;
    window_class.hbrBackground = CreateSolidBrush(RGB(242, 246, 249));
    window_class.lpszClassName = L"PresenterTest";
    ASSERT_NE(RegisterClassW(&window_class), 0);
    const HWND window = CreateWindowExW(0, L"PresenterTest", L"Presenter test", WS_CAPTION | WS_SYSMENU, 60, 60, 420,
                                        220, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    const HFONT font = CreateFontW(-16, 0, 0, 0, 700, 0, 0, 0, 1, 0, 0, 5, 0, L"Segoe UI");
    label = CreateWindowExW(0, L"STATIC", L"HEADER LABEL", WS_CHILD | WS_VISIBLE, 10, 10, 300, 40, window, nullptr,
                            nullptr, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
    const HWND edit =
        CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 70, 200, 27, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(EDIT_ID)), nullptr, nullptr);
    const HWND button =
        CreateWindowExW(0, L"BUTTON", L"Calculate & review", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 120, 160, 36,
                        window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(BUTTON_ID)), nullptr, nullptr);
    const HWND pane =
        CreateWindowExW(0, L"EDIT", L"line one\r\nline two",
                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 230, 70, 170, 100,
                        window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(300)), nullptr, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    ASSERT_TRUE(win32::presenter_active());
    pump_until([] { return false; }, std::chrono::seconds(1));  // let the window map and paint
    // A dock groups the windows under the program's own name, not the toolkit's.
    EXPECT_EQ(x_class_of("Presenter test"), "WM_CLASS(STRING) = \"orifexa\", \"Orifexa\"\n");

    RECT edit_rect{};
    RECT button_rect{};
    GetWindowRect(edit, &edit_rect);
    GetWindowRect(button, &button_rect);
    const std::string command = "xdotool mousemove " + std::to_string((edit_rect.left + edit_rect.right) / 2) + " " +
                                std::to_string((edit_rect.top + edit_rect.bottom) / 2) +
                                " click 1 sleep 0.3 type --delay 50 7.5 && " + "xdotool sleep 0.3 mousemove " +
                                std::to_string((button_rect.left + button_rect.right) / 2) + " " +
                                std::to_string((button_rect.top + button_rect.bottom) / 2) + " click 1";
    int xdotool_status = -1;
    std::thread driver([&] { xdotool_status = std::system(command.c_str()); });
    const bool arrived = pump_until([] { return clicked; }, std::chrono::seconds(30));
    driver.join();
    ASSERT_EQ(xdotool_status, 0);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(clicked_from, reinterpret_cast<LPARAM>(button));
    EXPECT_EQ(text_of(edit), L"7.5");

    // The screenshot stays in the test's output folder for a person to look at, never in the
    // folder the test was started from.
    const std::filesystem::path shots = ORIFEXA_TEST_OUTPUT;
    std::filesystem::create_directories(shots);
    const std::string png = (shots / "presenter-screenshot.png").string();
    const std::string ppm = (shots / "presenter-screenshot.ppm").string();
    ASSERT_EQ(std::system(("import -window root '" + png + "' && convert '" + png + "' '" + ppm + "'").c_str()), 0);
    Image shot;
    ASSERT_TRUE(read_ppm(ppm, shot));
    RECT label_rect{};
    GetWindowRect(label, &label_rect);
    // The lower right of the label holds no text: only the brush the parent answered.
    EXPECT_EQ(shot.at(label_rect.right - 3, label_rect.bottom - 3), LABEL_BACKGROUND);
    int text_pixels = 0;
    for (int y = label_rect.top; y < label_rect.bottom; ++y) {
        for (int x = label_rect.left; x < label_rect.right; ++x) {
            if (shot.at(x, y) == LABEL_TEXT) ++text_pixels;
        }
    }
    EXPECT_GT(text_pixels, 20) << "the label's text is not painted in the answered colour";
    // Outside the label, the class background brush.
    EXPECT_EQ(shot.at(label_rect.right + 20, label_rect.top + 5), RGB(242, 246, 249));

    // A read-only pane asks as a static; this procedure leaves it to the system's colours.
    RECT pane_rect{};
    GetWindowRect(pane, &pane_rect);
    EXPECT_EQ(shot.at(pane_rect.left + 5, pane_rect.bottom - 5), RGB(240, 240, 240));
    std::filesystem::remove(ppm);

    // A message box on a display is a modal dialog that returns once dismissed; Return presses
    // its OK button.
    win32::clear_message_boxes();
    std::string box_class;
    const std::string box_png = (shots / "message-box-screenshot.png").string();
    std::thread dismisser([&box_class, &box_png] {
        std::system(("xdotool search --sync --name '^Presenter message$' windowfocus --sync sleep 0.5 && "
                     "import -window root '" +
                     box_png + "'")
                        .c_str());
        box_class = x_class_of("Presenter message");
        std::system("xdotool key Return");
    });
    EXPECT_EQ(MessageBoxW(window, L"Flow must be greater than zero.", L"Presenter message", MB_OK | MB_ICONERROR),
              IDOK);
    dismisser.join();
    ASSERT_EQ(win32::message_boxes().size(), 1u);
    EXPECT_EQ(win32::message_boxes()[0].caption, "Presenter message");
    EXPECT_EQ(box_class, "WM_CLASS(STRING) = \"orifexa\", \"Orifexa\"\n");

    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(win32::presenter_active());
}

// The commands each button sent, in order.
std::vector<int> pressed;

LRESULT CALLBACK key_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) {
        pressed.push_back(LOWORD(wparam));
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Outside dialogs Windows gives Enter no meaning on a push button or a single-line edit, and
// Space presses the button that has the focus. Enter must neither press anything nor move the
// focus on, or a Space that follows would press the button below ("Load") by accident.
TEST(Presenter, EnterMovesNoFocusAndSpacePressesTheFocusedButton) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = key_proc;
    window_class.lpszClassName = L"PresenterKeys";
    ASSERT_NE(RegisterClassW(&window_class), 0);
    const HWND window = CreateWindowExW(0, L"PresenterKeys", L"Presenter keys", WS_CAPTION | WS_SYSMENU, 60, 60, 420,
                                        200, nullptr, nullptr, nullptr, nullptr);
    const auto control = [window](const wchar_t* class_name, const wchar_t* text, int x, int y, int id) {
        return CreateWindowExW(0, class_name, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, x, y, 120, 36,
                               window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    };
    // The main window's layout in small: a button row over another, an edit over a button.
    const HWND save = control(L"BUTTON", L"Save project", 10, 20, 201);
    const HWND load = control(L"BUTTON", L"Load", 10, 70, 202);
    const HWND edit = control(L"EDIT", L"", 150, 20, 101);
    control(L"BUTTON", L"Reset example", 150, 70, 203);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    pump_until([] { return false; }, std::chrono::seconds(1));

    // FLTK moved the focus down on Return and up on the keypad's Enter.
    struct Case {
        HWND clicked;
        const char* enter;
        std::vector<int> expected;  // the click presses a button once, the Space once more
        std::wstring edit_text;
    };
    const Case cases[] = {
        {save, "Return", {201, 201}, L""},
        {load, "KP_Enter", {202, 202}, L""},
        {edit, "Return", {}, L" "},
    };
    for (const Case& c : cases) {
        RECT rect{};
        GetWindowRect(c.clicked, &rect);
        const std::string command = "xdotool mousemove " + std::to_string((rect.left + rect.right) / 2) + " " +
                                    std::to_string((rect.top + rect.bottom) / 2) + " click 1 sleep 0.3 key " + c.enter +
                                    " sleep 0.3 key space sleep 0.3";
        pressed.clear();
        int xdotool_status = -1;
        std::thread driver([&] { xdotool_status = std::system(command.c_str()); });
        pump_until([&] { return pressed.size() > c.expected.size(); }, std::chrono::seconds(3));
        driver.join();
        pump_until([] { return false; }, std::chrono::milliseconds(300));  // anything that comes late
        ASSERT_EQ(xdotool_status, 0);
        EXPECT_EQ(pressed, c.expected) << c.enter << " after a click on control " << GetDlgCtrlID(c.clicked);
        EXPECT_EQ(text_of(edit), c.edit_text);
    }
    SendMessageW(window, WM_CLOSE, 0, 0);
}

// The theme's label colours as a window procedure answers them: transparent text on the
// window's background brush.
constexpr COLORREF THEME_TEXT = RGB(9, 40, 62);
constexpr COLORREF THEME_BACKGROUND = RGB(242, 246, 249);
constexpr COLORREF DISABLED_TEXT = RGB(109, 109, 109);
HBRUSH theme_brush = nullptr;

LRESULT CALLBACK radio_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wparam) == BN_CLICKED) pressed.push_back(LOWORD(wparam));
            return 0;
        case WM_CTLCOLORSTATIC:
            SetBkMode(reinterpret_cast<HDC>(wparam), TRANSPARENT);
            SetTextColor(reinterpret_cast<HDC>(wparam), THEME_TEXT);
            return reinterpret_cast<LRESULT>(theme_brush);
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

// Clicks the middle of a control's caption and lets the click arrive, or not.
void click_caption(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    const std::string command = "xdotool mousemove " + std::to_string(rect.left + 60) + " " +
                                std::to_string((rect.top + rect.bottom) / 2) + " click 1 sleep 0.3";
    const std::size_t before = pressed.size();
    int xdotool_status = -1;
    std::thread driver([&] { xdotool_status = std::system(command.c_str()); });
    pump_until([&] { return pressed.size() > before; }, std::chrono::seconds(2));
    driver.join();
    pump_until([] { return false; }, std::chrono::milliseconds(300));
    ASSERT_EQ(xdotool_status, 0);
}

UINT check_of(HWND button) { return static_cast<UINT>(SendMessageW(button, BM_GETCHECK, 0, 0)); }

TEST(Presenter, RadioButtonsCheckInTheirGroupDisabledOnesTakeNoClickAndAllTakeTheTheme) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    theme_brush = CreateSolidBrush(THEME_BACKGROUND);
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = radio_proc;
    window_class.hbrBackground = theme_brush;
    window_class.lpszClassName = L"PresenterRadios";
    ASSERT_NE(RegisterClassW(&window_class), 0);
    const HWND window = CreateWindowExW(0, L"PresenterRadios", L"Presenter radios", WS_CAPTION | WS_SYSMENU, 60, 60,
                                        540, 170, nullptr, nullptr, nullptr, nullptr);
    const HFONT font = CreateFontW(-15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 5, 0, L"Segoe UI");
    const auto radio = [window, font](const wchar_t* text, int x, int y, int id, DWORD style) {
        const HWND control =
            CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | style, x, y, 230, 24,
                            window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
        return control;
    };
    const HWND models[] = {radio(L"Herschel–Bulkley (API)", 20, 20, 401, WS_GROUP),
                           radio(L"Power law (API 1995)", 20, 50, 402, 0), radio(L"Bingham plastic", 20, 80, 403, 0)};
    const HWND losses[] = {radio(L"from the circulating system", 280, 20, 411, WS_GROUP | WS_DISABLED),
                           radio(L"scaled by (Q/Q0)^m", 280, 50, 412, WS_DISABLED)};
    SendMessageW(models[0], BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(losses[1], BM_SETCHECK, BST_CHECKED, 0);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    pump_until([] { return false; }, std::chrono::seconds(1));

    pressed.clear();
    click_caption(models[1]);
    click_caption(losses[0]);  // created disabled
    EXPECT_EQ(pressed, std::vector<int>{402});
    EXPECT_EQ((std::vector<UINT>{check_of(models[0]), check_of(models[1]), check_of(models[2])}),
              (std::vector<UINT>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));
    EXPECT_EQ(check_of(losses[0]), BST_UNCHECKED);

    // Enabled, it takes the click and clears its own group only; disabled again, none.
    EXPECT_TRUE(EnableWindow(losses[0], TRUE));
    click_caption(losses[0]);
    EXPECT_FALSE(EnableWindow(losses[0], FALSE));
    EXPECT_TRUE(EnableWindow(losses[1], FALSE));
    click_caption(losses[1]);
    EXPECT_EQ(pressed, (std::vector<int>{402, 411}));
    EXPECT_EQ((std::vector<UINT>{check_of(losses[0]), check_of(losses[1]), check_of(models[1])}),
              (std::vector<UINT>{BST_CHECKED, BST_UNCHECKED, BST_CHECKED}));

    // The screenshot stays in the test's output folder for a person to look at.
    const std::filesystem::path shots = ORIFEXA_TEST_OUTPUT;
    std::filesystem::create_directories(shots);
    const std::string png = (shots / "radio-buttons-screenshot.png").string();
    const std::string ppm = (shots / "radio-buttons-screenshot.ppm").string();
    ASSERT_EQ(std::system(("import -window root '" + png + "' && convert '" + png + "' '" + ppm + "'").c_str()), 0);
    Image shot;
    ASSERT_TRUE(read_ppm(ppm, shot));
    std::filesystem::remove(ppm);
    struct Probe {
        HWND control;
        COLORREF mark_centre;  // the dot when checked, the ring's white inside when not
        COLORREF caption;
    };
    const Probe probes[] = {
        {models[0], RGB(255, 255, 255), THEME_TEXT},
        {models[1], THEME_TEXT, THEME_TEXT},
        {losses[0], DISABLED_TEXT, DISABLED_TEXT},
        {losses[1], RGB(255, 255, 255), DISABLED_TEXT},
    };
    for (const Probe& p : probes) {
        RECT rect{};
        GetWindowRect(p.control, &rect);
        const int centre_y = rect.top + (rect.bottom - rect.top - 13) / 2 + 6;
        EXPECT_EQ(shot.at(rect.left + 6, centre_y), p.mark_centre) << "control " << GetDlgCtrlID(p.control);
        // Antialiased text reaches its full colour only where a glyph covers a pixel whole, so the
        // caption's darkest pixel is its colour. The dotted focus frame is black.
        COLORREF darkest = RGB(255, 255, 255);
        int ink = 0;
        const auto brightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left + 18; x < rect.right; ++x) {
                const COLORREF pixel = shot.at(x, y);
                if (pixel == RGB(0, 0, 0) || pixel == THEME_BACKGROUND) continue;
                ++ink;
                if (brightness(pixel) < brightness(darkest)) darkest = pixel;
            }
        }
        EXPECT_EQ(darkest, p.caption) << "control " << GetDlgCtrlID(p.control);
        EXPECT_GT(ink, 50) << "control " << GetDlgCtrlID(p.control);
        // Beyond the caption, the parent's brush.
        EXPECT_EQ(shot.at(rect.right - 3, rect.top + 2), THEME_BACKGROUND) << "control " << GetDlgCtrlID(p.control);
    }
    SendMessageW(window, WM_CLOSE, 0, 0);
}

}  // namespace
