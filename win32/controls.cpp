// The system control classes "STATIC", "EDIT" and "BUTTON": what each adds to the default
// window procedure. A "BUTTON" is a push button or, with BS_AUTORADIOBUTTON, a radio button
// that keeps a check state and checks itself when clicked.
#include <algorithm>
#include <vector>

#include "win32/internal.h"
#include "win32/screen.h"

namespace win32::detail {
namespace {

void notify_parent(const Window& control, UINT code) {
    SendMessageW(control.parent, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(control.id), code),
                 reinterpret_cast<LPARAM>(control.handle));
}

// The siblings in the group of a control, in creation order: from the nearest control at or
// before it that has WS_GROUP (or the parent's first control) up to the next one that has it.
std::vector<HWND> group_of(const Window& control) {
    const Window* parent = find_window(control.parent);
    if (parent == nullptr) return {control.handle};
    const std::vector<HWND>& siblings = parent->children;
    const auto self = std::find(siblings.begin(), siblings.end(), control.handle);
    auto first = self;
    while (first != siblings.begin() && (find_window(*first)->style & WS_GROUP) == 0) --first;
    auto last = self + 1;
    while (last != siblings.end() && (find_window(*last)->style & WS_GROUP) == 0) ++last;
    return {first, last};
}

void set_check(Window& button, UINT state) {
    if (button.check == state) return;
    button.check = state;
    screen().changed(button.handle);
}

// What a click does to an auto radio button before the parent hears of it: the button is
// checked and the other auto radio buttons of its group are cleared.
void check_in_group(Window& radio) {
    for (const HWND sibling : group_of(radio)) {
        Window* other = find_window(sibling);
        if (other != nullptr && other != &radio && is_auto_radio(*other)) set_check(*other, BST_UNCHECKED);
    }
    set_check(radio, BST_CHECKED);
}

}  // namespace

bool is_auto_radio(const Window& window) {
    return window.kind == ControlKind::button && (window.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

UINT colour_message_for(const Window& control) {
    switch (control.kind) {
        case ControlKind::edit:
            return (control.style & (ES_READONLY | WS_DISABLED)) != 0 ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
        case ControlKind::combo_box:
            // A drop-down list's field paints as an edit, and as a static while disabled.
            return (control.style & WS_DISABLED) != 0 ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
        case ControlKind::button:
            // Radio buttons paint on their parent's background and ask as statics, as on Windows.
            return is_auto_radio(control) ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN;
        case ControlKind::static_text:
        case ControlKind::application:
            return WM_CTLCOLORSTATIC;
    }
    return WM_CTLCOLORSTATIC;
}

// A bitmap static shows the image last set on it; STM_SETIMAGE answers the one it replaces.
LRESULT CALLBACK static_procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* window = find_window(handle);
    if (window == nullptr) return 0;
    const bool bitmap_static = (window->style & SS_TYPEMASK) == SS_BITMAP;
    switch (message) {
        case STM_SETIMAGE: {
            if (wparam != IMAGE_BITMAP || !bitmap_static) return 0;
            const HANDLE previous = window->image;
            window->image = reinterpret_cast<HANDLE>(lparam);
            // The control takes the bitmap's size, as the system's bitmap static does.
            if (const Pixels* bitmap = find_bitmap(static_cast<HBITMAP>(window->image))) {
                window->width = bitmap->width;
                window->height = bitmap->height;
            }
            screen().changed(handle);
            return reinterpret_cast<LRESULT>(previous);
        }
        case STM_GETIMAGE:
            return wparam == IMAGE_BITMAP && bitmap_static ? reinterpret_cast<LRESULT>(window->image) : 0;
        default:
            return DefWindowProcW(handle, message, wparam, lparam);
    }
}

void edit_typed(HWND edit, std::string_view utf8) {
    Window* window = find_window(edit);
    if (window == nullptr || window->kind != ControlKind::edit) return;
    std::wstring text = to_wide(utf8);
    if ((window->style & ES_MULTILINE) != 0) {
        std::wstring with_returns;
        for (const wchar_t c : text) {
            if (c == L'\n') with_returns += L'\r';
            with_returns += c;
        }
        text = std::move(with_returns);
    }
    window->text = std::move(text);
    PostMessageW(window->parent, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(window->id), EN_CHANGE),
                 reinterpret_cast<LPARAM>(edit));
}

// A single-line edit tells its parent of every text change, as the system's does; a
// multi-line one does not for texts set by the program.
LRESULT CALLBACK edit_procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    const LRESULT result = DefWindowProcW(handle, message, wparam, lparam);
    const Window* window = find_window(handle);
    if (message == WM_SETTEXT && window != nullptr && (window->style & ES_MULTILINE) == 0) {
        notify_parent(*window, EN_CHANGE);
    }
    return result;
}

// A click, whether pressed on screen or sent as BM_CLICK, becomes WM_COMMAND with
// BN_CLICKED to the parent; a disabled button takes none. BM_SETCHECK sets a radio button's
// own state only (any state other than unchecked checks it), without telling the parent; push
// buttons have no state.
LRESULT CALLBACK button_procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* window = find_window(handle);
    if (window == nullptr) return 0;
    switch (message) {
        case BM_CLICK:
            if ((window->style & WS_DISABLED) != 0) return 0;
            if (is_auto_radio(*window)) check_in_group(*window);
            notify_parent(*window, BN_CLICKED);
            return 0;
        case BM_GETCHECK:
            return static_cast<LRESULT>(is_auto_radio(*window) ? window->check : BST_UNCHECKED);
        case BM_SETCHECK:
            if (is_auto_radio(*window)) set_check(*window, wparam != BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED);
            return 0;
        default:
            return DefWindowProcW(handle, message, wparam, lparam);
    }
}

}  // namespace win32::detail
