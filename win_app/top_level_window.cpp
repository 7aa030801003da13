#include "win_app/top_level_window.h"

#include <algorithm>
#include <set>
#include <exception>
#include <string>
#include <utility>

#include "win_app/shell.h"
#include "core/wide_text.h"
#include "win_app/window_styles.h"

namespace win_app {

LRESULT handle_window_message(const WindowHandlers& handlers, HWND window, UINT message, WPARAM w_param,
                              LPARAM l_param) {
    switch (message) {
        case WM_CREATE:
            return handlers.on_create(window, *reinterpret_cast<const CREATESTRUCTW*>(l_param));
        case WM_COMMAND:
            handlers.on_command(window, w_param);
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
            return control_colour(app().theme, message, w_param, l_param);
        case WM_DESTROY:
            handlers.on_destroy(window);
            return 0;
        default:
            return DefWindowProcW(window, message, w_param, l_param);
    }
}

namespace {

// Room the system's default placement may take from the work area's top left (it cascades new
// windows); a window larger than the area less this is placed at the area's top instead.
constexpr int CASCADE_ROOM = 80;

// Where a window of the size goes: the system's default place, unless that would put part of
// it off the work area.
POINT top_level_position(int width, int height) {
    RECT work{};
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) == FALSE) return {CW_USEDEFAULT, CW_USEDEFAULT};
    const int work_width = work.right - work.left;
    const int work_height = work.bottom - work.top;
    if (width + CASCADE_ROOM <= work_width && height + CASCADE_ROOM <= work_height) {
        return {CW_USEDEFAULT, CW_USEDEFAULT};
    }
    return {work.left + std::max(0, (work_width - width) / 2), work.top};
}

}  // namespace

HWND create_top_level_window(const TopLevelWindow& window, bool show) {
    register_window_class(app().theme, window.class_name, window.procedure);
    const std::wstring class_name = to_wide(window.class_name);
    const std::wstring title = to_wide(window.title);
    app().build_failure = nullptr;
    // The layout scale (fit_layout_to_screen) sizes the window as it sizes every control in it.
    const int width = scaled(app().theme, window.width);
    const int height = scaled(app().theme, window.height);
    const POINT position = window.place != nullptr ? window.place(width, height) : top_level_position(width, height);
    const HWND created =
        CreateWindowExW(0, class_name.c_str(), title.c_str(), TOP_LEVEL_STYLE, position.x, position.y, width, height,
                        window.owner, nullptr, GetModuleHandleW(nullptr), window.parameter);
    if (created == nullptr) {
        if (app().build_failure) std::rethrow_exception(std::exchange(app().build_failure, nullptr));
        throw WindowsError::last();
    }
    ShowWindow(created, show ? SW_SHOW : SW_HIDE);
    UpdateWindow(created);
    return created;
}

void release_preview(HBITMAP& preview) {
    if (preview != nullptr) {
        DeleteObject(preview);
        preview = nullptr;
    }
}

void release_colour_roles(HWND window) {
    ColourRoles& roles = app().theme.roles;
    for (std::set<HWND>* set : {&roles.header, &roles.accent, &roles.muted}) {
        std::erase_if(*set, [&](HWND control) { return control == window || GetParent(control) == window; });
    }
}

void build_header_band(HWND window, std::string_view title, std::string_view subtitle, int subtitle_width,
                       int band_width) {
    app().theme.roles.header.insert(
        create_control(app().theme, "STATIC", "", PANEL_STYLE, 0, 0, band_width, 78, window));
    const HWND banner = create_control(app().theme, "STATIC", "", BITMAP_STYLE, 18, 8, 270, 62, window);
    if (app().logo != nullptr) {
        SendMessageW(banner, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(app().logo));
    }
    create_label(app().theme, title, 310, 15, 520, 30, window, Font::title, HEADER_ROLE);
    create_label(app().theme, subtitle, 310, 48, subtitle_width, 21, window, Font::small, HEADER_ROLE);
}

}  // namespace win_app
