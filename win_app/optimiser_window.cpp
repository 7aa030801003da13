#include "win_app/optimiser_window.h"

#include <exception>
#include <string>

#include "app/names.h"
#include "win_app/app.h"
#include "win_app/command_failures.h"
#include "win_app/form.h"
#include "win_app/optimiser_commands.h"
#include "win_app/shell.h"
#include "win_app/top_level_window.h"
#include "win_app/window_styles.h"

namespace win_app {

namespace {

// The main form's nozzle count, or the last calculation's when the field does not read.
std::size_t main_form_nozzle_count() {
    try {
        return core::parse_nozzle_sizes(field_text(NOZZLE_SIZES_ID)).size();
    } catch (const std::exception&) {
        return app().calculation.inputs.nozzle_sizes_32.size();
    }
}

// Nine boxes and the choice of losses fill the column down to the preview's commands.
constexpr int BOX_ROW_PITCH_OPTIMISER = 30;

// Builds every control of the new window; nothing is calculated and no optimisation runs.
void build_controls(HWND window, OptimiserWindowState& state) {
    build_header_band(
        window, "NOZZLE OPTIMISER",
        "Buyable nozzle sets \u00B7 the flows the pumps can give \u00B7 bit HHP or jet impact force within "
        "the pressure budget",
        760);
    build_box_column_heading(window, "OPTIMISER SETTINGS",
                             "Whole 32nds for sizes. Flows as start:end:step or comma-separated values; blank for the "
                             "main form's flow.");
    const app::OptimiserBoxes defaults =
        app::default_optimiser_boxes(main_form_nozzle_count(), app().circulating_system);
    for (std::size_t i = 0; i < app::OPTIMISER_BOXES.size(); ++i) {
        const app::OptimiserBox& box = app::OPTIMISER_BOXES[i];
        state.controls[optimiser_box_id(i)] =
            create_labelled_box(window, i, box.label, defaults.*box.text, optimiser_box_id(i), BOX_ROW_PITCH_OPTIMISER);
    }
    create_label("Losses", 20, 444, 60, 22, window, Font::small);
    state.controls[OPTIMISER_MODEL_LOSSES_ID] =
        create_control("BUTTON", "from the circulating system", FIRST_RADIO_BUTTON_STYLE, 85, 440, 295, 24, window,
                       OPTIMISER_MODEL_LOSSES_ID, Font::body);
    state.controls[OPTIMISER_SCALED_LOSSES_ID] =
        create_control("BUTTON", "scaled by (Q/Q0)^m", RADIO_BUTTON_STYLE, 85, 466, 295, 24, window,
                       OPTIMISER_SCALED_LOSSES_ID, Font::body);
    show_loss_choice(state, false);
    // The commands in one row beneath the preview, as the box column reaches lower than it.
    create_control("BUTTON", "Maximise bit HHP", BUTTON_STYLE, 405, 494, 175, 36, window, MAXIMISE_HHP_ID, Font::body);
    create_control("BUTTON", "Maximise impact force", BUTTON_STYLE, 588, 494, 175, 36, window, MAXIMISE_IMPACT_ID,
                   Font::body);
    create_control("BUTTON", "Use best set", BUTTON_STYLE, 771, 496, 120, 32, window, USE_BEST_SET_ID, Font::body);
    create_control("BUTTON", "Export CSV", BUTTON_STYLE, 899, 496, 110, 32, window, EXPORT_OPTIMISER_ID, Font::body);
    create_control("BUTTON", "Close", BUTTON_STYLE, 1017, 496, 80, 32, window, CLOSE_OPTIMISER_ID, Font::body);
    create_label("OBJECTIVE AGAINST FLOW AREA", 405, 95, 690, 24, window, Font::section, ACCENT_ROLE);
    state.controls[OPTIMISER_PREVIEW_ID] =
        create_control("STATIC", "", BITMAP_STYLE, 405, 124, 600, 360, window, OPTIMISER_PREVIEW_ID, Font::body);
    create_label("BEST NOZZLE SETS", 20, 542, 1080, 24, window, Font::section, ACCENT_ROLE);
    state.controls[OPTIMISER_RESULT_ID] =
        create_control("EDIT", "Ready. Set the search and press \"Maximise bit HHP\" or \"Maximise impact force\".",
                       TABLE_PANE_STYLE, 20, 570, 1080, 256, window, OPTIMISER_RESULT_ID, Font::mono);
}

LRESULT on_create(HWND window) { return create_window_state(window, app().optimiser_window, build_controls); }

void on_command(HWND window, WPARAM w_param) {
    switch (LOWORD(w_param)) {
        case MAXIMISE_HHP_ID:
            run_command(optimiser_box_owner(), OPTIMISER_FAILED_CAPTION,
                        [] { run_optimiser(optimiser::Objective::hhp); });
            break;
        case MAXIMISE_IMPACT_ID:
            run_command(optimiser_box_owner(), OPTIMISER_FAILED_CAPTION,
                        [] { run_optimiser(optimiser::Objective::impact); });
            break;
        case USE_BEST_SET_ID:
            run_command(optimiser_box_owner(), OPTIMISER_FAILED_CAPTION, use_best_set);
            break;
        case EXPORT_OPTIMISER_ID:
            run_command(optimiser_box_owner(), OPTIMISER_FAILED_CAPTION,
                        [] { show_optimiser_files_exported(export_optimiser_files()); });
            break;
        case CLOSE_OPTIMISER_ID:
            DestroyWindow(window);
            break;
        default:
            break;
    }
}

// The stored optimisation stays for the next optimiser window.
void on_destroy(HWND window) { destroy_window_state(window, optimiser_window_state(window), app().optimiser_window); }

}  // namespace

LRESULT CALLBACK optimiser_window_proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
    return handle_window_message({on_create, on_command, on_destroy}, window, message, w_param, l_param);
}

HWND create_optimiser_window(bool show) {
    return show_or_create_window(app().optimiser_window,
                                 {OPTIMISER_CLASS_NAME, optimiser_window_proc, app::OPTIMISER_TITLE, OPTIMISER_WIDTH,
                                  OPTIMISER_HEIGHT, app().main_window.window},
                                 show);
}

void open_optimiser_window() { open_window_quietly(create_optimiser_window); }

}  // namespace win_app
