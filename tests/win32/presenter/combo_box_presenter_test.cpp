// The drop-down list on a real display (run on the private Xvfb display by the
// win32_presenter_xvfb test): xdotool drops the list and chooses an item with the mouse and with
// the keys, the parent hears CBN_SELCHANGE with the new selection in place, and screenshots show
// the field and the dropped list in the colours the parent answers, a disabled list greyed.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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

constexpr int UNITS_ID = 150;
constexpr int GREYED_ID = 151;
const wchar_t* const UNIT_SETS[] = {L"US oilfield", L"Metric (bar, L/min, SG)", L"SI (kPa, m\u00b3/min, kg/m\u00b3)"};

// The theme as a window procedure answers it: the field like an edit box, the dropped list in a
// colour of its own, a disabled field like a label on the window's background.
constexpr COLORREF BACKGROUND = RGB(242, 246, 249);
constexpr COLORREF TEXT = RGB(9, 40, 62);
constexpr COLORREF FIELD = RGB(255, 250, 235);
constexpr COLORREF LIST = RGB(226, 238, 247);
constexpr COLORREF DISABLED_TEXT = RGB(109, 109, 109);
constexpr COLORREF HIGHLIGHT = RGB(0, 120, 215);
HBRUSH background_brush = nullptr;
HBRUSH field_brush = nullptr;
HBRUSH list_brush = nullptr;

// The selection each CBN_SELCHANGE found in place, in order.
std::vector<LRESULT> selections_heard;

LRESULT CALLBACK units_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const auto dc = reinterpret_cast<HDC>(wparam);
    switch (message) {
        case WM_COMMAND:
            if (HIWORD(wparam) == CBN_SELCHANGE) {
                selections_heard.push_back(SendMessageW(reinterpret_cast<HWND>(lparam), CB_GETCURSEL, 0, 0));
            }
            return 0;
        case WM_CTLCOLOREDIT:
            SetTextColor(dc, TEXT);
            SetBkColor(dc, FIELD);
            return reinterpret_cast<LRESULT>(field_brush);
        case WM_CTLCOLORLISTBOX:
            SetTextColor(dc, TEXT);
            SetBkColor(dc, LIST);
            return reinterpret_cast<LRESULT>(list_brush);
        case WM_CTLCOLORSTATIC:
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, TEXT);
            return reinterpret_cast<LRESULT>(background_brush);
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

std::wstring text_of(HWND window) {
    std::vector<wchar_t> buffer(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
    GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

RECT rect_of(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Takes the whole screen into the test's output folder, where a person can look at it, and
// reads it back.
Image screenshot(const std::string& name) {
    const std::filesystem::path shots = ORIFEXA_TEST_OUTPUT;
    std::filesystem::create_directories(shots);
    const std::string png = (shots / (name + ".png")).string();
    const std::string ppm = (shots / (name + ".ppm")).string();
    Image image;
    if (std::system(("import -window root '" + png + "' && convert '" + png + "' '" + ppm + "'").c_str()) == 0) {
        win32_test::read_ppm(ppm, image);
    }
    std::filesystem::remove(ppm);
    return image;
}

// The darkest pixel in a rectangle that is neither of the given colours, and how many such
// pixels there are: antialiased text reaches its own colour only where a glyph covers a pixel
// whole, so its darkest pixel is its colour. The dotted focus frame is black.
struct Ink {
    COLORREF darkest = RGB(255, 255, 255);
    int pixels = 0;
};
Ink ink_in(const Image& shot, int left, int top, int right, int bottom, COLORREF paper) {
    Ink ink;
    const auto brightness = [](COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); };
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const COLORREF pixel = shot.at(x, y);
            if (pixel == paper || pixel == RGB(0, 0, 0)) continue;
            ++ink.pixels;
            if (brightness(pixel) < brightness(ink.darkest)) ink.darkest = pixel;
        }
    }
    return ink;
}

// Runs an xdotool command beside the message loop until it has finished and what it caused has
// arrived.
void drive(const std::string& command) {
    int status = -1;
    std::atomic<bool> done = false;
    std::thread driver([&] {
        status = std::system(("xdotool " + command).c_str());
        done = true;
    });
    pump_until([&] { return done.load(); }, std::chrono::seconds(20));
    driver.join();
    pump_until([] { return false; }, std::chrono::milliseconds(300));
    ASSERT_EQ(status, 0) << command;
}

std::string at(int x, int y) { return "mousemove " + std::to_string(x) + " " + std::to_string(y); }

TEST(Presenter, DropDownListChoosesByMouseAndKeysAndTakesTheParentsColours) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    background_brush = CreateSolidBrush(BACKGROUND);
    field_brush = CreateSolidBrush(FIELD);
    list_brush = CreateSolidBrush(LIST);
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = units_proc;
    window_class.hbrBackground = background_brush;
    window_class.lpszClassName = L"PresenterUnits";
    ASSERT_NE(RegisterClassW(&window_class), 0);
    const HWND window = CreateWindowExW(0, L"PresenterUnits", L"Presenter units", WS_CAPTION | WS_SYSMENU, 60, 60, 420,
                                        260, nullptr, nullptr, nullptr, nullptr);
    const HFONT font =
        CreateFontW(-15, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Segoe UI");
    const auto drop_down = [window, font](int y, int id, DWORD style) {
        const HWND control =
            CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | style, 20, y,
                            260, 200, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        for (const wchar_t* text : UNIT_SETS) SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        return control;
    };
    const HWND units = drop_down(20, UNITS_ID, 0);
    const HWND greyed = drop_down(150, GREYED_ID, WS_DISABLED);
    SendMessageW(units, CB_SETCURSEL, 0, 0);
    SendMessageW(greyed, CB_SETCURSEL, 1, 0);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    pump_until([] { return false; }, std::chrono::seconds(1));

    // Closed, the list is as tall as its field; below it the window's background shows.
    const RECT field = rect_of(units);
    ASSERT_EQ(field.bottom - field.top, 27);
    const int middle_x = (field.left + field.right) / 2;
    const int middle_y = (field.top + field.bottom) / 2;
    {
        const Image shot = screenshot("drop-down-closed");
        ASSERT_GT(shot.width, 0);
        EXPECT_EQ(shot.at(field.right - 40, field.top + 4), FIELD);
        EXPECT_EQ(shot.at(middle_x, field.bottom + 30), BACKGROUND);
        const Ink text = ink_in(shot, field.left + 2, field.top + 2, field.right - 20, field.bottom - 2, FIELD);
        EXPECT_EQ(text.darkest, TEXT);
        EXPECT_GT(text.pixels, 40);
        const RECT grey = rect_of(greyed);
        EXPECT_EQ(shot.at(grey.right - 40, grey.top + 4), BACKGROUND);
        EXPECT_EQ(ink_in(shot, grey.left + 2, grey.top + 2, grey.right - 20, grey.bottom - 2, BACKGROUND).darkest,
                  DISABLED_TEXT);
    }

    // A click drops the list below the field in the list's colours; the pointer over an item
    // highlights it, and a click on the third chooses it.
    selections_heard.clear();
    int item_height = 0;
    Image open;
    Image highlighted;
    std::thread looker([&] {
        std::system(("xdotool " + at(middle_x, middle_y) + " click 1 sleep 0.8").c_str());
        open = screenshot("drop-down-open");
        // The list's rows: from the field's bottom down, as long as the list's colour goes on.
        int bottom = field.bottom;
        while (bottom + 1 < open.height && open.at(field.left + 6, bottom + 1) != BACKGROUND) ++bottom;
        item_height = (bottom - field.bottom) / 3;
        std::system(("xdotool " + at(field.left + 30, field.bottom + item_height * 5 / 2) + " sleep 0.5").c_str());
        highlighted = screenshot("drop-down-highlight");
        std::system("xdotool click 1 sleep 0.3");
    });
    pump_until([] { return !selections_heard.empty(); }, std::chrono::seconds(20));
    looker.join();
    pump_until([] { return false; }, std::chrono::milliseconds(300));
    ASSERT_GT(open.width, 0);
    EXPECT_GT(item_height, 10);
    EXPECT_EQ(open.at(field.right - 8, field.bottom + item_height / 2), LIST);
    EXPECT_EQ(ink_in(open, field.left + 2, field.bottom + 2, field.right - 2, field.bottom + item_height, LIST).darkest,
              TEXT);
    ASSERT_GT(highlighted.width, 0);
    EXPECT_EQ(highlighted.at(field.right - 8, field.bottom + item_height * 5 / 2), HIGHLIGHT);
    EXPECT_EQ(highlighted.at(field.right - 8, field.bottom + item_height / 2), LIST);
    EXPECT_EQ(selections_heard, std::vector<LRESULT>{2});
    EXPECT_EQ(text_of(units), UNIT_SETS[2]);

    // The keys choose the items beside the selected one; at either end nothing changes, so
    // nothing is heard.
    selections_heard.clear();
    drive("key Up sleep 0.2 key Up sleep 0.2 key Up sleep 0.2 key End sleep 0.2 key Down sleep 0.2 key Home");
    EXPECT_EQ(selections_heard, (std::vector<LRESULT>{1, 0, 2, 0}));

    // Choosing the item already selected is heard too, as on Windows; Escape closes the list
    // without a choice.
    selections_heard.clear();
    drive(at(middle_x, middle_y) + " click 1 sleep 0.6 " + at(field.left + 30, field.bottom + item_height / 2) +
          " sleep 0.3 click 1 sleep 0.3");
    drive(at(middle_x, middle_y) + " click 1 sleep 0.6 key Escape sleep 0.3");
    EXPECT_EQ(selections_heard, std::vector<LRESULT>{0});
    EXPECT_EQ(text_of(units), UNIT_SETS[0]);

    // A disabled list drops nothing; the program's own selection is shown and never heard.
    const RECT grey = rect_of(greyed);
    drive(at((grey.left + grey.right) / 2, (grey.top + grey.bottom) / 2) + " click 1 sleep 0.5");
    SendMessageW(units, CB_SETCURSEL, 1, 0);
    pump_until([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(selections_heard, std::vector<LRESULT>{0});
    EXPECT_EQ(SendMessageW(greyed, CB_GETCURSEL, 0, 0), 1);
    const Image shot = screenshot("drop-down-metric");
    ASSERT_GT(shot.width, 0);
    EXPECT_EQ(shot.at(middle_x, field.bottom + 30), BACKGROUND);
    EXPECT_EQ(ink_in(shot, field.left + 2, field.top + 2, field.right - 20, field.bottom - 2, FIELD).darkest, TEXT);
    SendMessageW(window, WM_CLOSE, 0, 0);
}

}  // namespace
