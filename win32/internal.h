// What the parts of the layer share among themselves: the window and GDI object models, the
// last-error slot and text conversion. The presenter reads the models through these lookups.
// Nothing here is seen by the application.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win32/win32.h"

namespace win32::detail {

// ---- Handles and errors -------------------------------------------------------------------

// A fresh handle value, never reused during the process.
void* new_handle();
void set_last_error(DWORD code);
DWORD last_error_code();

// ---- Text ---------------------------------------------------------------------------------

// wchar_t holds whole code points here (UTF-32).
std::string to_utf8(std::wstring_view wide);
std::wstring to_wide(std::string_view utf8);
// A possibly null API string as a wide string (null gives the empty string).
std::wstring from_api(LPCWSTR text);
// Class names compare without regard to ASCII case, as the system's do.
std::wstring fold_case(std::wstring_view text);

// ---- Window model -------------------------------------------------------------------------

// The built-in behaviour of a system control class.
enum class ControlKind { application, static_text, edit, button, combo_box };

// A drop-down list's items and the index of the selected one (-1 for none).
struct ComboList {
    std::vector<std::wstring> items;
    int selection = -1;
};

struct Window {
    HWND handle = nullptr;
    ControlKind kind = ControlKind::application;
    WNDPROC procedure = nullptr;
    HBRUSH class_background = nullptr;
    std::wstring text;
    DWORD style = 0;
    DWORD ex_style = 0;
    int x = 0;  // parent client coordinates for a child, screen coordinates otherwise
    int y = 0;
    int width = 0;
    int height = 0;
    HWND parent = nullptr;  // children only
    HWND owner = nullptr;   // top-level windows only
    int id = 0;
    HFONT font = nullptr;
    HANDLE image = nullptr;      // bitmap shown by an SS_BITMAP static
    LONG_PTR user_data = 0;      // GWLP_USERDATA, the application's own value
    UINT check = BST_UNCHECKED;  // a radio button's state (BM_GETCHECK)
    ComboList list;              // a combo box's
    bool visible = false;
    bool destroying = false;
    std::vector<HWND> children;  // in creation order
};

// The live window of a handle, or nullptr. The pointer is valid until the window is gone.
Window* find_window(HWND handle);
// The top-level window that a window belongs to (itself for a top-level window).
HWND top_level_of(HWND handle);
// Every live top-level window, in creation order.
std::vector<HWND> top_level_windows();

// Drops the posted messages of a window that is going away.
void discard_messages(HWND handle);

// Fixed frame metrics: a top-level window's size includes its frame and caption. These are
// the metrics of a fixed-size captioned window at 96 dots per inch (frame 3 plus padding 4).
inline constexpr int FRAME_WIDTH = 7;
inline constexpr int CAPTION_HEIGHT = 23;
// The client size of a window from its outer size and style.
void client_size(const Window& window, int& width, int& height);

// The colour message a control sends its parent before painting: read-only and disabled
// edits paint as statics, as on Windows.
UINT colour_message_for(const Window& control);

// The user changed an edit control's text on screen (UTF-8, lines broken by LF): the edit takes
// it, with CR LF line breaks in a multi-line edit as the system keeps them, and posts EN_CHANGE
// to its parent as the system's edit does after a keystroke. With combo_box_chosen, the
// presenter's only ways to change the model besides the Windows API.
void edit_typed(HWND edit, std::string_view utf8);

// A control of the button class with the BS_AUTORADIOBUTTON style.
bool is_auto_radio(const Window& window);

// The procedures of the system classes "STATIC", "EDIT" and "BUTTON".
LRESULT CALLBACK static_procedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK edit_procedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK button_procedure(HWND, UINT, WPARAM, LPARAM);

// ---- Combo boxes (win32/combo_box.cpp) ----------------------------------------------------

// The procedure of the system class "COMBOBOX".
LRESULT CALLBACK combo_box_procedure(HWND, UINT, WPARAM, LPARAM);
// The height of a drop-down list's field in a font (the system's default for none): the font's
// cell height and the field's frame and padding, 23 pixels for 9-point Segoe UI at 96 dots per
// inch.
int combo_field_height(HFONT font);
// The user chose an item of a drop-down list on screen: the list selects it and posts
// CBN_SELCHANGE to its parent, whether or not it was selected before, as the system's does after
// the click. Nothing happens for a disabled list or an index it does not hold.
void combo_box_chosen(HWND combo_box, int index);

// ---- GDI model ----------------------------------------------------------------------------

// A font as CreateFontW described it; the height is a character height when negative and a
// cell height when positive.
struct Font {
    LOGFONTW description{};
};

// Pixels as 0x00RRGGBB, top row first; in memory each is blue, green, red, unused.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;
};

struct DeviceContext {
    HWND window = nullptr;
    COLORREF text_colour = 0x000000;
    COLORREF background_colour = 0xFFFFFF;
    int background_mode = OPAQUE;
};

const Font* find_font(HFONT font);
// The colour of a live brush, or false when the handle names none.
bool brush_colour(HBRUSH brush, COLORREF& colour);
const Pixels* find_bitmap(HBITMAP bitmap);
// A fresh device context for a window, and its end; GetDC and ReleaseDC (user32) use them.
HDC create_dc(HWND window);
bool delete_dc(HDC dc);
DeviceContext* find_dc(HDC dc);
// The brush that DefWindowProcW answers the colour messages with (never deleted).
HBRUSH system_brush(UINT colour_message);

// ---- BMP files ----------------------------------------------------------------------------

// Decodes a BMP file (1-, 4-, 8-bit palette, 24-bit, 32-bit plain or bit-field; bottom-up or
// top-down). False when the data is not such a file or is cut short.
bool decode_bmp(const std::vector<std::uint8_t>& bytes, Pixels& out);
// Resamples to the given size (bilinear; the same size gives a copy).
Pixels stretch(const Pixels& source, int width, int height);

}  // namespace win32::detail
