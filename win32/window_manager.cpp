// user32's window manager: window classes, windows with their texts, geometry, owner and
// parent links, creation and destruction, the default window procedure and the device
// contexts handed out for painting. This model is the source of truth; the screen
// (win32/screen.h) only mirrors it.
#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "win32/internal.h"
#include "win32/screen.h"

namespace win32::detail {
namespace {

struct WindowClass {
    std::wstring name;
    WNDPROC procedure = nullptr;
    HBRUSH background = nullptr;
    ControlKind kind = ControlKind::application;
};

struct Registry {
    std::map<std::wstring, WindowClass> classes;  // by folded name
    std::map<HWND, std::unique_ptr<Window>> windows;
    std::vector<HWND> top_levels;  // creation order
    ATOM next_atom = 0xC000;
    HWND foreground = nullptr;
    bool dpi_aware = false;
    int cascade = 0;  // places windows that ask for the default position
};

Registry& registry() {
    static Registry instance = [] {
        Registry r;
        const auto add = [&r](std::wstring name, WNDPROC procedure, ControlKind kind) {
            r.classes[fold_case(name)] = WindowClass{name, procedure, nullptr, kind};
        };
        add(L"STATIC", static_procedure, ControlKind::static_text);
        add(L"EDIT", edit_procedure, ControlKind::edit);
        add(L"BUTTON", button_procedure, ControlKind::button);
        add(L"COMBOBOX", combo_box_procedure, ControlKind::combo_box);
        return r;
    }();
    return instance;
}

const WindowClass* find_class(LPCWSTR name) {
    if (name == nullptr || IS_INTRESOURCE(name)) return nullptr;
    auto& classes = registry().classes;
    const auto found = classes.find(fold_case(name));
    return found == classes.end() ? nullptr : &found->second;
}

// Chooses a position and size for a top-level window that asked for the defaults.
void place_top_level(Window& window, int x, int y, int width, int height) {
    auto& r = registry();
    if (x == CW_USEDEFAULT) {
        const int step = 26 * (r.cascade++ % 8);
        window.x = 40 + step;
        window.y = 40 + step;
    } else {
        window.x = x;
        window.y = y;
    }
    window.width = width == CW_USEDEFAULT ? 800 : width;
    window.height = width == CW_USEDEFAULT ? 600 : height;
}

// Sends WM_DESTROY to a window and then to its children, WM_NCDESTROY the other way round,
// and takes them out of the model.
void destroy_tree(HWND handle) {
    Window* window = find_window(handle);
    if (window == nullptr) return;
    window->destroying = true;
    SendMessageW(handle, WM_DESTROY, 0, 0);
    window = find_window(handle);
    if (window == nullptr) return;
    const std::vector<HWND> children = window->children;
    for (const HWND child : children) destroy_tree(child);
    SendMessageW(handle, WM_NCDESTROY, 0, 0);
    window = find_window(handle);
    if (window == nullptr) return;
    if (Window* parent = find_window(window->parent)) {
        std::erase(parent->children, handle);
    }
    discard_messages(handle);
    auto& r = registry();
    std::erase(r.top_levels, handle);
    if (r.foreground == handle) r.foreground = window->owner;
    r.windows.erase(handle);
}

}  // namespace

Window* find_window(HWND handle) {
    if (handle == nullptr) return nullptr;
    auto& windows = registry().windows;
    const auto found = windows.find(handle);
    return found == windows.end() ? nullptr : found->second.get();
}

HWND top_level_of(HWND handle) {
    Window* window = find_window(handle);
    while (window != nullptr && window->parent != nullptr) {
        handle = window->parent;
        window = find_window(handle);
    }
    return window == nullptr ? nullptr : handle;
}

std::vector<HWND> top_level_windows() { return registry().top_levels; }

void client_size(const Window& window, int& width, int& height) {
    int horizontal = 0;
    int vertical = 0;
    if ((window.style & WS_CAPTION) == WS_CAPTION) {
        horizontal = 2 * FRAME_WIDTH;
        vertical = 2 * FRAME_WIDTH + CAPTION_HEIGHT;
    } else if ((window.style & WS_BORDER) != 0) {
        horizontal = vertical = 2;
    }
    width = std::max(0, window.width - horizontal);
    height = std::max(0, window.height - vertical);
}

}  // namespace win32::detail

using namespace win32::detail;

BOOL WINAPI SetProcessDPIAware() {
    registry().dpi_aware = true;
    return TRUE;
}

BOOL WINAPI IsProcessDPIAware() { return registry().dpi_aware ? TRUE : FALSE; }

BOOL WINAPI SystemParametersInfoW(UINT action, UINT, LPVOID parameter, UINT) {
    if (action != SPI_GETWORKAREA || parameter == nullptr) {
        set_last_error(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!display_available() || !screen().work_area(*static_cast<RECT*>(parameter))) {
        set_last_error(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    return TRUE;
}

ATOM WINAPI RegisterClassW(const WNDCLASSW* window_class) {
    if (window_class == nullptr || window_class->lpfnWndProc == nullptr || window_class->lpszClassName == nullptr ||
        window_class->lpszClassName[0] == L'\0') {
        set_last_error(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& r = registry();
    const std::wstring key = fold_case(window_class->lpszClassName);
    if (r.classes.contains(key)) {
        set_last_error(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    r.classes[key] = WindowClass{window_class->lpszClassName, window_class->lpfnWndProc, window_class->hbrBackground,
                                 ControlKind::application};
    return r.next_atom++;
}

HWND WINAPI CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR window_name, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    const WindowClass* window_class = find_class(class_name);
    if (window_class == nullptr) {
        set_last_error(class_name == nullptr ? ERROR_INVALID_PARAMETER : ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    if (parent != nullptr && find_window(parent) == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (child && parent == nullptr) {
        set_last_error(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }

    auto window = std::make_unique<Window>();
    const HWND handle = static_cast<HWND>(new_handle());
    window->handle = handle;
    window->kind = window_class->kind;
    window->procedure = window_class->procedure;
    window->class_background = window_class->background;
    window->style = child ? style : style & ~WS_VISIBLE;
    window->visible = child && (style & WS_VISIBLE) != 0;
    window->ex_style = ex_style;
    if (child) {
        window->parent = parent;
        window->id = static_cast<int>(reinterpret_cast<INT_PTR>(menu));
        window->x = x == CW_USEDEFAULT ? 0 : x;
        window->y = y == CW_USEDEFAULT ? 0 : y;
        window->width = width == CW_USEDEFAULT ? 0 : width;
        window->height = height == CW_USEDEFAULT ? 0 : height;
    } else {
        // An owner is always a top-level window.
        window->owner = top_level_of(parent);
        place_top_level(*window, x, y, width, height);
    }

    auto& r = registry();
    r.windows.emplace(handle, std::move(window));
    if (child) {
        find_window(parent)->children.push_back(handle);
    } else {
        r.top_levels.push_back(handle);
    }

    CREATESTRUCTW create{param,       instance,   menu,    parent, height, width, y, x, static_cast<LONG>(style),
                         window_name, class_name, ex_style};
    const LPARAM create_param = reinterpret_cast<LPARAM>(&create);
    if (SendMessageW(handle, WM_NCCREATE, 0, create_param) == FALSE) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (find_window(handle) == nullptr || SendMessageW(handle, WM_CREATE, 0, create_param) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (find_window(handle) == nullptr) return nullptr;  // the procedure destroyed it
    if (child) {
        screen().control_created(handle);
    } else if ((style & WS_VISIBLE) != 0) {
        ShowWindow(handle, SW_SHOW);
    }
    return handle;
}

LRESULT WINAPI DefWindowProcW(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* window = find_window(handle);
    if (window == nullptr) return 0;
    switch (message) {
        case WM_NCCREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
            if (create != nullptr) window->text = from_api(create->lpszName);
            return TRUE;
        }
        case WM_SETTEXT:
            window->text = from_api(reinterpret_cast<LPCWSTR>(lparam));
            screen().changed(handle);
            return TRUE;
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<LPWSTR>(lparam);
            if (buffer == nullptr || wparam == 0) return 0;
            const std::size_t count = std::min<std::size_t>(window->text.size(), wparam - 1);
            std::copy_n(window->text.begin(), count, buffer);
            buffer[count] = L'\0';
            return static_cast<LRESULT>(count);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(window->text.size());
        case WM_SETFONT:
            window->font = reinterpret_cast<HFONT>(wparam);
            if (LOWORD(lparam) != 0) screen().changed(handle);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(window->font);
        case WM_CLOSE:
            DestroyWindow(handle);
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
            SetTextColor(reinterpret_cast<HDC>(wparam), RGB(0, 0, 0));
            SetBkColor(reinterpret_cast<HDC>(wparam), message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX
                                                          ? RGB(255, 255, 255)
                                                          : RGB(240, 240, 240));
            return reinterpret_cast<LRESULT>(system_brush(message));
        default:
            return 0;
    }
}

LRESULT WINAPI SendMessageW(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    const Window* window = find_window(handle);
    if (window == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return window->procedure(handle, message, wparam, lparam);
}

BOOL WINAPI SetWindowTextW(HWND handle, LPCWSTR text) {
    if (find_window(handle) == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return SendMessageW(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int WINAPI GetWindowTextLengthW(HWND handle) {
    if (find_window(handle) == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(SendMessageW(handle, WM_GETTEXTLENGTH, 0, 0));
}

int WINAPI GetWindowTextW(HWND handle, LPWSTR buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) return 0;
    buffer[0] = L'\0';
    if (find_window(handle) == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return static_cast<int>(
        SendMessageW(handle, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(buffer)));
}

BOOL WINAPI ShowWindow(HWND handle, int command) {
    Window* window = find_window(handle);
    if (window == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const bool was_visible = window->visible;
    const bool visible = command != SW_HIDE;
    window->visible = visible;
    window->style = visible ? (window->style | WS_VISIBLE) : (window->style & ~WS_VISIBLE);
    if (was_visible != visible) SendMessageW(handle, WM_SHOWWINDOW, visible ? TRUE : FALSE, 0);
    if (find_window(handle) == nullptr) return was_visible ? TRUE : FALSE;
    if (window->parent != nullptr) {
        screen().changed(handle);
    } else if (!visible) {
        screen().hide(handle);
    } else if (display_available()) {
        screen().show(handle);
    }
    return was_visible ? TRUE : FALSE;
}

BOOL WINAPI UpdateWindow(HWND handle) {
    if (find_window(handle) == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    screen().flush();
    return TRUE;
}

BOOL WINAPI SetForegroundWindow(HWND handle) {
    const HWND top = top_level_of(handle);
    if (top == nullptr) return FALSE;
    registry().foreground = top;
    screen().raise(top);
    return TRUE;
}

HWND WINAPI GetForegroundWindow() { return registry().foreground; }

BOOL WINAPI DestroyWindow(HWND handle) {
    Window* window = find_window(handle);
    if (window == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (window->destroying) return TRUE;
    window->destroying = true;
    // Owned windows go first, as the system destroys them before their owner.
    for (const HWND other : top_level_windows()) {
        const Window* candidate = find_window(other);
        if (candidate != nullptr && candidate->owner == handle) DestroyWindow(other);
    }
    screen().destroyed(handle);
    destroy_tree(handle);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND handle) { return find_window(handle) != nullptr ? TRUE : FALSE; }

BOOL WINAPI IsWindowVisible(HWND handle) {
    for (const Window* window = find_window(handle); window != nullptr; window = find_window(window->parent)) {
        if (!window->visible) return FALSE;
        if (window->parent == nullptr) return TRUE;
    }
    return FALSE;
}

BOOL WINAPI EnableWindow(HWND handle, BOOL enable) {
    Window* window = find_window(handle);
    if (window == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const bool was_disabled = (window->style & WS_DISABLED) != 0;
    if (was_disabled == (enable == FALSE)) return was_disabled ? TRUE : FALSE;
    window->style = enable != FALSE ? window->style & ~WS_DISABLED : window->style | WS_DISABLED;
    SendMessageW(handle, WM_ENABLE, enable != FALSE ? TRUE : FALSE, 0);
    if (find_window(handle) != nullptr) screen().changed(handle);
    return was_disabled ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND handle) {
    const Window* window = find_window(handle);
    if (window == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

HWND WINAPI GetParent(HWND handle) {
    const Window* window = find_window(handle);
    if (window == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (window->parent != nullptr) return window->parent;
    return (window->style & WS_POPUP) != 0 ? window->owner : nullptr;
}

HWND WINAPI GetWindow(HWND handle, UINT relation) {
    const Window* window = find_window(handle);
    if (window == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (relation != GW_OWNER) {
        set_last_error(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return window->owner;
}

namespace win32::detail {
namespace {

// The user-data slot of a window, or nullptr (with the last error set) for a window that is
// gone or a slot that is not modelled: only the application's own slot exists here.
LONG_PTR* user_data_slot(HWND handle, int index) {
    Window* window = find_window(handle);
    if (window == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (index != GWLP_USERDATA) {
        set_last_error(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return &window->user_data;
}

}  // namespace
}  // namespace win32::detail

LONG_PTR WINAPI SetWindowLongPtrW(HWND handle, int index, LONG_PTR value) {
    LONG_PTR* slot = win32::detail::user_data_slot(handle, index);
    if (slot == nullptr) return 0;
    win32::detail::set_last_error(0);
    return std::exchange(*slot, value);
}

LONG_PTR WINAPI GetWindowLongPtrW(HWND handle, int index) {
    if (index == GWL_STYLE) {
        const Window* window = find_window(handle);
        if (window != nullptr) return static_cast<LONG_PTR>(window->style);
    }
    const LONG_PTR* slot = win32::detail::user_data_slot(handle, index);
    return slot == nullptr ? 0 : *slot;
}

HWND WINAPI GetDlgItem(HWND parent, int control_id) {
    const Window* window = find_window(parent);
    if (window == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    for (const HWND child : window->children) {
        if (find_window(child)->id == control_id) return child;
    }
    set_last_error(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND handle) {
    const Window* window = find_window(handle);
    if (window == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return window->parent != nullptr ? window->id : 0;
}

BOOL WINAPI GetWindowRect(HWND handle, RECT* rect) {
    const Window* window = find_window(handle);
    if (window == nullptr || rect == nullptr) {
        set_last_error(window == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Screen position: add up the client origins of the parents.
    int left = window->x;
    int top = window->y;
    for (const Window* parent = find_window(window->parent); parent != nullptr; parent = find_window(parent->parent)) {
        int client_width = 0;
        int client_height = 0;
        client_size(*parent, client_width, client_height);
        const int frame_x = (parent->width - client_width) / 2;
        const int frame_y = parent->height - client_height - frame_x;
        left += parent->x + frame_x;
        top += parent->y + frame_y;
    }
    *rect = RECT{left, top, left + window->width, top + window->height};
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND handle, RECT* rect) {
    const Window* window = find_window(handle);
    if (window == nullptr || rect == nullptr) {
        set_last_error(window == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int width = 0;
    int height = 0;
    client_size(*window, width, height);
    *rect = RECT{0, 0, width, height};
    return TRUE;
}

// A device context that records the colours a window procedure sets on it (gdi32 keeps the
// record); a null window asks for the screen's.
HDC WINAPI GetDC(HWND window) {
    if (window != nullptr && find_window(window) == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return create_dc(window);
}

int WINAPI ReleaseDC(HWND, HDC dc) { return delete_dc(dc) ? 1 : 0; }

// The system's own icon and cursor are the only ones there are: the program carries no
// resources of its own.
HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name) {
    static const auto application_icon = static_cast<HICON>(new_handle());
    if (instance == nullptr && name == IDI_APPLICATION) return application_icon;
    set_last_error(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    static const auto arrow = static_cast<HCURSOR>(new_handle());
    if (instance == nullptr && name == IDC_ARROW) return arrow;
    set_last_error(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}
