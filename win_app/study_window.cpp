#include "win_app/study_window.h"

#include "win_app/app.h"
#include "win_app/control_ids.h"
#include "win_app/shell.h"
#include "win_app/study_lab.h"
#include "win_app/top_level_window.h"
#include "win_app/version.h"
#include "win_app/window_styles.h"

namespace win_app {

namespace {

// Builds every control of the new window; nothing is calculated and no study runs.
void build_controls(HWND window, StudyWindowState& state) {
    build_header_band(
        window, "MULTI-PARAMETER SENSITIVITY LAB",
        "Up to 500 combinations \u00B7 ranked feasibility \u00B7 Word \u00B7 PDF \u00B7 CSV \u00B7 graph dashboard",
        650);
    build_box_column_heading(window, "PARAMETER RANGES",
                             "Use start:end:step or comma-separated values. Leave blank to hold the current baseline.");
    for (std::size_t i = 0; i < ADVANCED_FIELDS.size(); ++i) {
        const AdvancedField& field = ADVANCED_FIELDS[i];
        state.controls[field.control_id] =
            create_labelled_box(window, i, field.label, field.default_text, field.control_id);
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

LRESULT on_create(HWND window) { return create_window_state(window, app().study_window, build_controls); }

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

// The stored study and the report folder stay for the next study window.
void on_destroy(HWND window) { destroy_window_state(window, study_window_state(window), app().study_window); }

}  // namespace

LRESULT CALLBACK advanced_window_proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
    return handle_window_message({on_create, on_command, on_destroy}, window, message, w_param, l_param);
}

HWND create_advanced_window(bool show) {
    return show_or_create_window(app().study_window,
                                 {ADVANCED_CLASS_NAME, advanced_window_proc, STUDY_WINDOW_TITLE, ADVANCED_WIDTH,
                                  ADVANCED_HEIGHT, app().main_window.window},
                                 show);
}

void open_advanced_window() { open_window_quietly(create_advanced_window); }

}  // namespace win_app
