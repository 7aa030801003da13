#include "win_app/study_window.h"

#include <exception>
#include <string>
#include <utility>

#include "win_app/app.h"
#include "win_app/control_ids.h"
#include "win_app/shell.h"
#include "win_app/study_lab.h"
#include "win_app/version.h"
#include "win_app/wide_text.h"
#include "win_app/window_styles.h"

namespace win_app {

namespace {

// Builds every control of the new window; nothing is calculated and no study runs.
void build_controls(HWND window, StudyWindowState& state) {
    app().roles.header.insert(create_control("STATIC", "", PANEL_STYLE, 0, 0, 1120, 78, window));
    const HWND banner = create_control("STATIC", "", BITMAP_STYLE, 18, 8, 270, 62, window);
    // The banner the main window loaded; no file is read here.
    if (app().logo != nullptr) {
        SendMessageW(banner, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(app().logo));
    }
    create_label("MULTI-PARAMETER SENSITIVITY LAB", 310, 15, 520, 30, window, Font::title, HEADER_ROLE);
    create_label("Up to 500 combinations \u00B7 ranked feasibility \u00B7 Word \u00B7 PDF \u00B7 CSV \u00B7 graph dashboard",
                 310, 48, 650, 21, window, Font::small, HEADER_ROLE);
    create_label("PARAMETER RANGES", 20, 95, 350, 24, window, Font::section, ACCENT_ROLE);
    create_label("Use start:end:step or comma-separated values. Leave blank to hold the current baseline.", 20, 121,
                 360, 42, window, Font::small, MUTED_ROLE);
    for (std::size_t i = 0; i < ADVANCED_FIELDS.size(); ++i) {
        const AdvancedField& field = ADVANCED_FIELDS[i];
        const int top = 166 + 34 * static_cast<int>(i);
        create_label(field.label, 20, top + 4, 230, 22, window, Font::small);
        state.controls[field.control_id] =
            create_control("EDIT", field.default_text, FIELD_STYLE, 250, top, 130, 26, window, field.control_id);
    }
    create_control("BUTTON", "Run sensitivity study", BUTTON_STYLE, 20, 522, 165, 36, window, RUN_STUDY_ID);
    create_control("BUTTON", "Export Word + PDF", BUTTON_STYLE, 195, 522, 150, 36, window, EXPORT_STUDY_ID);
    create_control("BUTTON", "Open report folder", BUTTON_STYLE, 20, 567, 150, 32, window, OPEN_STUDY_FOLDER_ID);
    create_control("BUTTON", "Close", BUTTON_STYLE, 180, 567, 80, 32, window, CLOSE_STUDY_ID);
    create_label("GRAPH DASHBOARD", 405, 95, 690, 24, window, Font::section, ACCENT_ROLE);
    state.controls[ADV_PREVIEW_ID] =
        create_control("STATIC", "Run the study to generate pressure, HSI, heatmap and ranked-case graphs.",
                       BITMAP_STYLE, 405, 124, 690, 420, window, ADV_PREVIEW_ID);
    create_label("STUDY SUMMARY", 405, 556, 690, 24, window, Font::section, ACCENT_ROLE);
    state.controls[ADV_SUMMARY_ID] =
        create_control("EDIT", "Ready. Adjust any combination of parameter ranges and run the study.",
                       SCROLLING_PANE_STYLE, 405, 584, 690, 120, window, ADV_SUMMARY_ID, Font::mono);
}

LRESULT on_create(HWND window) {
    StudyWindowState& state = app().study_window.emplace(StudyWindowState{window, {}, nullptr});
    attach_state(window, &state);
    try {
        build_controls(window, state);
        return 0;
    } catch (...) {
        // A window whose controls could not be built has no state.
        attach_state(window, nullptr);
        app().study_window.reset();
        app().build_failure = std::current_exception();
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

// The preview control goes away with the window, so its bitmap can go too; the stored study
// and the report folder stay for the next study window.
void on_destroy(HWND window) {
    if (StudyWindowState* state = study_window_state(window)) {
        release_study_preview(*state);
        attach_state(window, nullptr);
        app().study_window.reset();
    }
}

}  // namespace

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
        return control_colour(message, w_param, l_param);
    case WM_DESTROY:
        on_destroy(window);
        return 0;
    default:
        return DefWindowProcW(window, message, w_param, l_param);
    }
}

HWND create_advanced_window(bool show) {
    const int show_command = show ? SW_SHOW : SW_HIDE;
    if (const std::optional<StudyWindowState>& existing = app().study_window) {
        ShowWindow(existing->window, show_command);
        SetForegroundWindow(existing->window);
        return existing->window;
    }
    register_window_class(ADVANCED_CLASS_NAME, advanced_window_proc);
    const std::wstring class_name = to_wide(ADVANCED_CLASS_NAME);
    const std::wstring title = to_wide(STUDY_WINDOW_TITLE);
    app().build_failure = nullptr;
    const HWND window = CreateWindowExW(0, class_name.c_str(), title.c_str(), TOP_LEVEL_STYLE, CW_USEDEFAULT,
                                        CW_USEDEFAULT, ADVANCED_WIDTH, ADVANCED_HEIGHT, app().main_window.window,
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        if (app().build_failure) std::rethrow_exception(std::exchange(app().build_failure, nullptr));
        throw WindowsError::last();
    }
    ShowWindow(window, show_command);
    UpdateWindow(window);
    return window;
}

void open_advanced_window() {
    try {
        create_advanced_window(true);
    } catch (const std::exception&) {
        // The main window carries on without the study window; nothing is shown.
    }
}

}  // namespace win_app
