#include "win_app/study_window.h"

#include <exception>
#include <string>
#include <utility>

#include "win_app/main_window.h"
#include "win_app/project_files.h"
#include "win_app/shell.h"
#include "win_app/study_lab.h"
#include "win_app/wide_text.h"

namespace win_app {

namespace {

// The control styles that the study window shares with the main window's layout.
constexpr DWORD PANEL_STYLE = WS_CHILD | WS_VISIBLE;
constexpr DWORD BITMAP_STYLE = WS_CHILD | WS_VISIBLE | SS_BITMAP;
constexpr DWORD FIELD_STYLE = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL;
constexpr DWORD BUTTON_STYLE = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD SUMMARY_BOX_STYLE =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;
constexpr DWORD ADVANCED_WINDOW_STYLE = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

constexpr LabelRole HEADER_ROLE{.header = true};
constexpr LabelRole ACCENT_ROLE{.accent = true};
constexpr LabelRole MUTED_ROLE{.muted = true};

// A failure while WM_CREATE builds the controls; handed to create_advanced_window, since it
// must never escape through the Windows callback.
std::exception_ptr BUILD_FAILURE;

LRESULT on_create(HWND window) {
    ADV_WINDOW = window;
    try {
        _create_advanced_ui(window);
        return 0;
    } catch (...) {
        BUILD_FAILURE = std::current_exception();
        return -1;  // CreateWindowExW then destroys the window and returns 0
    }
}

void on_command(HWND window, WPARAM w_param) {
    switch (LOWORD(w_param)) {
    case RUN_STUDY_ID:
        run_advanced_study(true);
        break;
    case EXPORT_STUDY_ID:
        export_advanced_package(true);
        break;
    case OPEN_STUDY_FOLDER_ID:
        open_advanced_report_folder();
        break;
    case CLOSE_STUDY_ID:
        DestroyWindow(window);
        break;
    default:
        break;
    }
}

void on_destroy() {
    _release_advanced_preview();
    ADV_HANDLES.clear();
    ADV_WINDOW = nullptr;
}

}  // namespace

std::string advanced_title() {
    return "Brevanto - Multi-Parameter Sensitivity Lab v" + std::string(VERSION);
}

void _create_advanced_ui(HWND window) {
    HWND header = _control("STATIC", "", PANEL_STYLE, 0, 0, 1120, 78, window, 0, "body");
    HEADER_HANDLES.insert(header);
    HWND banner = _control("STATIC", "", BITMAP_STYLE, 18, 8, 270, 62, window, 0, "body");
    if (LOGO_BITMAP != nullptr) {
        SendMessageW(banner, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(LOGO_BITMAP));
    }
    _label("MULTI-PARAMETER SENSITIVITY LAB", 310, 15, 520, 30, window, "title", HEADER_ROLE);
    _label("Up to 500 combinations \u00B7 ranked feasibility \u00B7 Word \u00B7 PDF \u00B7 CSV \u00B7 graph dashboard",
           310, 48, 650, 21, window, "small", HEADER_ROLE);
    _label("PARAMETER RANGES", 20, 95, 350, 24, window, "section", ACCENT_ROLE);
    _label("Use start:end:step or comma-separated values. Leave blank to hold the current baseline.", 20, 121,
           360, 42, window, "small", MUTED_ROLE);
    for (std::size_t i = 0; i < ADVANCED_FIELDS.size(); ++i) {
        const AdvancedField& field = ADVANCED_FIELDS[i];
        const int top = 166 + 34 * static_cast<int>(i);
        _label(field.label, 20, top + 4, 230, 22, window, "small");
        ADV_HANDLES[field.control_id] = _control("EDIT", field.default_text, FIELD_STYLE, 250, top,
                                                 130, 26, window, field.control_id, "body");
    }
    _control("BUTTON", "Run sensitivity study", BUTTON_STYLE, 20, 522, 165, 36, window, RUN_STUDY_ID, "body");
    _control("BUTTON", "Export Word + PDF", BUTTON_STYLE, 195, 522, 150, 36, window, EXPORT_STUDY_ID, "body");
    _control("BUTTON", "Open report folder", BUTTON_STYLE, 20, 567, 150, 32, window, OPEN_STUDY_FOLDER_ID, "body");
    _control("BUTTON", "Close", BUTTON_STYLE, 180, 567, 80, 32, window, CLOSE_STUDY_ID, "body");
    _label("GRAPH DASHBOARD", 405, 95, 690, 24, window, "section", ACCENT_ROLE);
    ADV_HANDLES[ADV_PREVIEW_ID] =
        _control("STATIC", "Run the study to generate pressure, HSI, heatmap and ranked-case graphs.", BITMAP_STYLE,
                 405, 124, 690, 420, window, ADV_PREVIEW_ID, "body");
    _label("STUDY SUMMARY", 405, 556, 690, 24, window, "section", ACCENT_ROLE);
    ADV_HANDLES[ADV_SUMMARY_ID] =
        _control("EDIT", "Ready. Adjust any combination of parameter ranges and run the study.", SUMMARY_BOX_STYLE,
                 405, 584, 690, 120, window, ADV_SUMMARY_ID, "mono");
}

LRESULT CALLBACK advanced_window_proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
    switch (message) {
    case WM_CREATE:
        return on_create(window);
    case WM_COMMAND:
        on_command(window, w_param);
        return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        return _control_colour(message, w_param, l_param);
    case WM_DESTROY:
        on_destroy();
        return 0;
    default:
        return DefWindowProcW(window, message, w_param, l_param);
    }
}

HWND create_advanced_window(bool show) {
    const int show_command = show ? SW_SHOW : SW_HIDE;
    if (ADV_WINDOW != nullptr) {
        ShowWindow(ADV_WINDOW, show_command);
        SetForegroundWindow(ADV_WINDOW);
        return ADV_WINDOW;
    }
    _register_class(ADVANCED_CLASS_NAME, advanced_window_proc);
    const auto main = HANDLES.find(std::string("main"));
    const HWND owner = main == HANDLES.end() ? nullptr : main->second;
    const std::wstring class_name = to_wide(ADVANCED_CLASS_NAME);
    const std::wstring title = to_wide(advanced_title());
    BUILD_FAILURE = nullptr;
    const HWND window = CreateWindowExW(0, class_name.c_str(), title.c_str(), ADVANCED_WINDOW_STYLE, CW_USEDEFAULT,
                                        CW_USEDEFAULT, ADVANCED_WIDTH, ADVANCED_HEIGHT, owner, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    ADV_WINDOW = window;
    if (window == nullptr) {
        ADV_HANDLES.clear();
        if (BUILD_FAILURE) std::rethrow_exception(std::exchange(BUILD_FAILURE, nullptr));
        throw WindowsError::last();
    }
    ShowWindow(window, show_command);
    UpdateWindow(window);
    return ADV_WINDOW;
}

void open_advanced_window() {
    try {
        create_advanced_window(true);
    } catch (const std::exception&) {
        // The main window carries on without the study window; nothing is shown.
    }
}

}  // namespace win_app
