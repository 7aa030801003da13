// The window shell: the thin layer through which the desktop application talks to the
// Windows API. Palette, fonts and brushes, the control factory, field access, class
// registration, the colour rule shared by every top-level window and the message box.
// Strings are UTF-8 everywhere here; they become wide only at the API calls.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/wide_text.h"
#include "reports/color.h"
#include "win_app/app.h"
#include "win_app/platform.h"

namespace win_app {

// The window layer speaks UTF-8 and converts at the API calls.
using core::to_utf8;
using core::to_wide;

// ---- Colours ------------------------------------------------------------------------------

// Packs red, green and blue (each 0 to 255) into a COLORREF: red in the low byte.
constexpr COLORREF rgb(int red, int green, int blue) {
    return static_cast<COLORREF>(red) + 256u * static_cast<COLORREF>(green) + 65536u * static_cast<COLORREF>(blue);
}

// A colour of the house palette (reports/color.h) as the windows paint it; a text the palette
// reader refuses does not compile.
consteval COLORREF palette_color(std::string_view text) {
    const reports::ColorBytes bytes = reports::color_bytes(text).value();
    return rgb(bytes.red, bytes.green, bytes.blue);
}

inline constexpr COLORREF NAVY = palette_color(reports::NAVY);
inline constexpr COLORREF CYAN = palette_color(reports::CYAN);
inline constexpr COLORREF BACKGROUND = palette_color(reports::WINDOW_BACKGROUND);
inline constexpr COLORREF WHITE = palette_color("white");
inline constexpr COLORREF TEXT = palette_color(reports::WINDOW_TEXT);
inline constexpr COLORREF MUTED = palette_color(reports::MUTED_TEXT);

// ---- Errors -------------------------------------------------------------------------------

// A failed Windows API call: the thread's last-error code and the system's text for it.
class WindowsError : public std::runtime_error {
public:
    WindowsError(DWORD code, std::string system_message);

    // The error of the thread's last failed call (GetLastError), read at once.
    static WindowsError last();

    DWORD code() const noexcept { return code_; }
    const std::string& system_message() const noexcept { return system_message_; }

private:
    DWORD code_;
    std::string system_message_;
};

// The system's message text for an error code, without its trailing line break.
std::string system_message_text(DWORD code);

// ---- Process start ------------------------------------------------------------------------

// Declares the process DPI-aware; a system without that call is passed over silently.
void declare_dpi_aware();
// ---- Fonts and brushes --------------------------------------------------------------------

// CreateFontW with a character height in pixels (not a cell height) and ClearType quality.
// PITCH_AND_FAMILY steers the system's choice when FACE is missing: FIXED_PITCH | FF_MODERN keeps
// a fallback for a monospaced face monospaced, so columns of text still line up.
HFONT create_font(int height, int weight = 400, std::string_view face = "Segoe UI",
                  DWORD pitch_and_family = DEFAULT_PITCH | FF_DONTCARE);
// Creates the theme's fonts and brushes the first time; later calls do nothing.
void initialize_theme(Theme& theme);

// ---- Layout scale -------------------------------------------------------------------------

// Chooses the theme's layout scale, before the theme is made, for windows up to WIDTH x HEIGHT
// (outer size in 96-DPI pixels): the system's DPI over 96, made smaller where the largest
// window would not fit the desktop's work area, so that every control stays on screen. At
// 100 % on a screen the windows fit, the scale is 1 and nothing changes.
void fit_layout_to_screen(Theme& theme, int width, int height);
// PIXELS at the layout scale.
[[nodiscard]] int scaled(const Theme& theme, int pixels);
// Sends WM_SETFONT with the theme's font and redraw on.
void set_font(const Theme& theme, HWND control, Font font = Font::body);

// ---- Controls and fields ------------------------------------------------------------------

// Creates one child control; throws WindowsError when the system refuses it.
HWND create_control(const Theme& theme, std::string_view class_name, std::string_view text, DWORD style, int x, int y,
                    int width, int height, HWND parent, int control_id = 0, Font font = Font::body);

// The colour role of a label; several flags may be set, the colour rule decides precedence.
struct LabelRole {
    bool accent = false;
    bool muted = false;
    bool header = false;
};

// Creates a left-aligned, word-wrapping "STATIC" label with ID 0 and joins its role sets.
HWND create_label(Theme& theme, std::string_view text, int x, int y, int width, int height, HWND parent,
                  Font font = Font::body, LabelRole role = {});

// A control's or window's whole text, and its replacement.
[[nodiscard]] std::string window_text(HWND window);
void set_window_text(HWND window, std::string_view text);

// ---- Window classes -----------------------------------------------------------------------

// Registers a window class with the system icon, the arrow cursor and the background brush.
// A class already registered in this process (error 1410) is accepted; any other failure
// throws WindowsError.
void register_window_class(const Theme& theme, std::string_view class_name, WNDPROC procedure);

// ---- Colour rule --------------------------------------------------------------------------

// Answers WM_CTLCOLORSTATIC, WM_CTLCOLORBTN and WM_CTLCOLOREDIT for either top-level window:
// sets the colours on the device context in wparam for the control in lparam and returns the
// brush as the window procedure's result.
LRESULT control_colour(const Theme& theme, UINT message, WPARAM wparam, LPARAM lparam);

// ---- Message box --------------------------------------------------------------------------

enum class MessageIcon { information, warning, error };

// A modal box with an OK button, owned by owner (nullptr for none). Returns when dismissed.
void message_box(HWND owner, std::string_view text, std::string_view caption, MessageIcon icon);

// A modal question whether to save, with the buttons "Save" (the default), "Don't save" and
// "Cancel", owned by owner: the system's task dialog (a message box with Yes, No and Cancel
// where the system has none). S and N press the first two, as in other programs' question;
// the close box and Escape answer Cancel.
enum class Answer { save, dont_save, cancel };
[[nodiscard]] Answer ask_save_dont_save_cancel(HWND owner, std::string_view question, std::string_view caption);

}  // namespace win_app
