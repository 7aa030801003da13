// The system control classes "STATIC", "EDIT" and "BUTTON": what each adds to the default
// window procedure.
#include "win32/internal.h"
#include "win32/screen.h"

namespace win32::detail {
namespace {

void notify_parent(const Window& control, UINT code) {
    SendMessageW(control.parent, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(control.id), code),
                 reinterpret_cast<LPARAM>(control.handle));
}

}  // namespace

UINT colour_message_for(const Window& control) {
    switch (control.kind) {
        case ControlKind::edit:
            return (control.style & (ES_READONLY | WS_DISABLED)) != 0 ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
        case ControlKind::button:
            return WM_CTLCOLORBTN;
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
// BN_CLICKED to the parent.
LRESULT CALLBACK button_procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == BM_CLICK) {
        if (const Window* window = find_window(handle)) notify_parent(*window, BN_CLICKED);
        return 0;
    }
    return DefWindowProcW(handle, message, wparam, lparam);
}

}  // namespace win32::detail
