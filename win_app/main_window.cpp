#include "win_app/main_window.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "win_app/form.h"
#include "win_app/optimiser_lab.h"
#include "win_app/optimiser_window.h"
#include "win_app/project_files.h"
#include "win_app/quick_package.h"
#include "win_app/shell.h"
#include "win_app/study_window.h"
#include "win_app/wide_text.h"

namespace win_app {

namespace {

constexpr DWORD PANEL_STYLE = WS_CHILD | WS_VISIBLE;
constexpr DWORD BITMAP_STYLE = WS_CHILD | WS_VISIBLE | SS_BITMAP;
constexpr DWORD FIELD_STYLE = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD BUTTON_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD SUMMARY_PANE_STYLE = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;
constexpr DWORD REVIEW_PANE_STYLE =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;
constexpr DWORD TABLE_PANE_STYLE = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                   ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_READONLY;

constexpr LabelRole HEADER_ROLE{.header = true};
constexpr LabelRole ACCENT_ROLE{.accent = true};
constexpr LabelRole MUTED_ROLE{.muted = true};

// Why building the controls failed, kept for create_main_window: the failure cannot travel
// through the Windows callback, so WM_CREATE refuses the window and leaves the reason here.
std::optional<std::string> CREATE_FAILURE;

// The banner, stretched to 270 x 75, into the bitmap holder; an absent or unreadable file
// leaves the holder empty. The bitmap lives for the whole process, so a main window made
// again (as the tests do) shows the one already loaded.
void load_brand_banner(HWND holder) {
    if (LOGO_BITMAP == nullptr) {
        const std::filesystem::path path = resource_path(BRAND_BITMAP);
        std::error_code error;
        if (!std::filesystem::exists(path, error)) return;
        const std::wstring wide_path = to_wide(path_text(path));
        LOGO_BITMAP =
            static_cast<HBITMAP>(LoadImageW(nullptr, wide_path.c_str(), IMAGE_BITMAP, 270, 75, LR_LOADFROMFILE));
    }
    if (LOGO_BITMAP != nullptr) {
        SendMessageW(holder, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(LOGO_BITMAP));
    }
}

void create_header(HWND window) {
    const HWND panel = _control("STATIC", "", PANEL_STYLE, 0, 0, 1240, 96, window, HEADER_PANEL_ID, "body");
    HANDLES[HEADER_PANEL_ID] = panel;
    HEADER_HANDLES.insert(panel);
    load_brand_banner(_control("STATIC", "", BITMAP_STYLE, 20, 11, 280, 76, window, 0, "body"));
    _label("ORIFEXA", 330, 17, 470, 35, window, "title", HEADER_ROLE);
    _label("Nozzle configuration \u00b7 pressure budget \u00b7 sensitivity \u00b7 auditable reports", 330, 55, 560, 24,
           window, "body", HEADER_ROLE);
}

void create_form(HWND window) {
    _label("ENGINEERING INPUTS", 20, 114, 450, 25, window, "section", ACCENT_ROLE);
    _label("Use comma-separated 32nds for mixed nozzles, for example 10,12,14.", 20, 140, 465, 20, window, "small",
           MUTED_ROLE);
    int top = 170;
    for (const FieldSpec& spec : FIELD_SPECS) {
        _label(spec.label, 20, top + 4, 260, 22, window, "small");
        HANDLES[spec.control_id] =
            _control("EDIT", spec.default_text, FIELD_STYLE, 282, top, 192, 27, window, spec.control_id, "body");
        top += 36;
    }
}

void create_buttons(HWND window) {
    _control("BUTTON", "Calculate & review", BUTTON_STYLE, 20, 652, 140, 36, window, CALCULATE_ID, "body");
    _control("BUTTON", "Export report package", BUTTON_STYLE, 170, 652, 170, 36, window, EXPORT_ID, "body");
    _control("BUTTON", "Save project", BUTTON_STYLE, 350, 652, 124, 36, window, SAVE_PROJECT_ID, "body");
    _control("BUTTON", "Load", BUTTON_STYLE, 20, 696, 90, 32, window, LOAD_PROJECT_ID, "body");
    _control("BUTTON", "Reset example", BUTTON_STYLE, 120, 696, 115, 32, window, RESET_ID, "body");
    _control("BUTTON", "Advanced study + reports", BUTTON_STYLE, 245, 696, 195, 32, window, ADVANCED_ID, "body");
    _control("BUTTON", "Nozzle optimiser", BUTTON_STYLE, 20, 740, 160, 32, window, NOZZLE_OPTIMISER_ID, "body");
}

void create_panes(HWND window) {
    _label("SELECTED CASE", 500, 114, 365, 25, window, "section", ACCENT_ROLE);
    _label("ENGINEERING REVIEW", 880, 114, 335, 25, window, "section", ACCENT_ROLE);
    HANDLES[RESULT_SUMMARY_ID] =
        _control("EDIT", "", SUMMARY_PANE_STYLE, 500, 143, 365, 300, window, RESULT_SUMMARY_ID, "mono");
    HANDLES[RECOMMENDATIONS_ID] =
        _control("EDIT", "", REVIEW_PANE_STYLE, 880, 143, 335, 300, window, RECOMMENDATIONS_ID, "body");
    _label("NOZZLE-SIZE SENSITIVITY", 500, 458, 715, 25, window, "section", ACCENT_ROLE);
    HANDLES[RESULT_TABLE_ID] =
        _control("EDIT", "", TABLE_PANE_STYLE, 500, 487, 715, 325, window, RESULT_TABLE_ID, "mono");
}

LRESULT main_on_create(HWND window) {
    HANDLES[std::string("main")] = window;
    try {
        _create_ui(window);
        return 0;
    } catch (const std::exception& error) {
        CREATE_FAILURE = error.what();
        return -1;
    }
}

void main_on_command(int command) {
    switch (command) {
    case CALCULATE_ID:
        static_cast<void>(calculate_and_display(true));
        break;
    case SAVE_PROJECT_ID:
        static_cast<void>(save_project(true));
        break;
    case LOAD_PROJECT_ID:
        static_cast<void>(load_project(true));
        break;
    case EXPORT_ID:
        static_cast<void>(export_package(true));
        break;
    case RESET_ID:
        reset_example();
        break;
    case ADVANCED_ID:
        open_advanced_window();  // the study lab window
        break;
    case NOZZLE_OPTIMISER_ID:
        open_optimiser_window();
        break;
    default:
        break;
    }
}

}  // namespace

void _create_ui(HWND window) {
    create_header(window);
    create_form(window);
    create_buttons(window);
    create_panes(window);
    static_cast<void>(calculate_and_display(false));
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE:
        return main_on_create(window);
    case WM_COMMAND:
        main_on_command(LOWORD(wparam));
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        return _control_colour(message, wparam, lparam);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

HWND create_main_window(bool show) {
    _initialize_graphics();
    _register_class(MAIN_WINDOW_CLASS, window_proc);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring class_name = to_wide(MAIN_WINDOW_CLASS);
    const std::wstring title = to_wide(APP_TITLE);
    CREATE_FAILURE.reset();
    const HWND window = CreateWindowExW(0, class_name.c_str(), title.c_str(), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                        CW_USEDEFAULT, CW_USEDEFAULT, MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT, nullptr,
                                        nullptr, instance, nullptr);
    if (window == nullptr) {
        if (CREATE_FAILURE) throw std::runtime_error(*CREATE_FAILURE);
        throw WindowsError::last();
    }
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
    UpdateWindow(window);
    return window;
}

void run_gui() {
    create_main_window(true);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace win_app
