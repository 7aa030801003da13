#include "win_app/optimiser_window.h"

#include <exception>
#include <string>
#include <utility>

#include "win_app/app.h"
#include "win_app/form.h"
#include "win_app/main_window.h"
#include "win_app/optimiser_lab.h"
#include "win_app/project_files.h"
#include "win_app/shell.h"
#include "win_app/version.h"
#include "win_app/wide_text.h"
#include "win_app/window_styles.h"

namespace win_app {

namespace {

// The main form's nozzle count, or the last calculation's when the field does not read.
std::string main_form_nozzle_count() {
    try {
        return std::to_string(core::parse_nozzle_sizes(field_text(NOZZLE_SIZES_ID)).size());
    } catch (const std::exception&) {
        return std::to_string(app().calculation.inputs.nozzle_sizes_32.size());
    }
}

// Builds every control of the new window; nothing is calculated and no optimisation runs.
void build_controls(HWND window, OptimiserWindowState& state) {
    app().roles.header.insert(create_control("STATIC", "", PANEL_STYLE, 0, 0, 1120, 78, window, 0, Font::body));
    HWND banner = create_control("STATIC", "", BITMAP_STYLE, 18, 8, 270, 62, window, 0, Font::body);
    if (app().logo != nullptr) {
        SendMessageW(banner, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(app().logo));
    }
    create_label("NOZZLE OPTIMISER", 310, 15, 520, 30, window, Font::title, HEADER_ROLE);
    create_label("Buyable nozzle sets \u00B7 the flows the pumps can give \u00B7 bit HHP or jet impact force within the "
           "pressure budget",
           310, 48, 760, 21, window, Font::small, HEADER_ROLE);
    create_label("OPTIMISER SETTINGS", 20, 95, 350, 24, window, Font::section, ACCENT_ROLE);
    create_label("Whole 32nds for sizes. Flows as start:end:step or comma-separated values; blank for the main form's "
           "flow.",
           20, 121, 360, 42, window, Font::small, MUTED_ROLE);
    for (std::size_t i = 0; i < OPTIMISER_FIELDS.size(); ++i) {
        const OptimiserField& field = OPTIMISER_FIELDS[i];
        const int top = 166 + 34 * static_cast<int>(i);
        const std::string text =
            field.control_id == OPT_NOZZLE_COUNT_ID ? main_form_nozzle_count() : std::string(field.default_text);
        create_label(field.label, 20, top + 4, 230, 22, window, Font::small);
        state.controls[field.control_id] =
            create_control("EDIT", text, FIELD_STYLE, 250, top, 130, 26, window, field.control_id, Font::body);
    }
    create_control("BUTTON", "Maximise bit HHP", BUTTON_STYLE, 20, 384, 175, 36, window, MAXIMISE_HHP_ID, Font::body);
    create_control("BUTTON", "Maximise impact force", BUTTON_STYLE, 205, 384, 175, 36, window, MAXIMISE_IMPACT_ID, Font::body);
    create_control("BUTTON", "Use best set", BUTTON_STYLE, 20, 428, 120, 32, window, USE_BEST_SET_ID, Font::body);
    create_control("BUTTON", "Export CSV", BUTTON_STYLE, 150, 428, 110, 32, window, EXPORT_OPTIMISER_ID, Font::body);
    create_control("BUTTON", "Close", BUTTON_STYLE, 270, 428, 80, 32, window, CLOSE_OPTIMISER_ID, Font::body);
    create_label("OBJECTIVE AGAINST FLOW AREA", 405, 95, 690, 24, window, Font::section, ACCENT_ROLE);
    state.controls[OPT_PREVIEW_ID] = create_control("STATIC", "", BITMAP_STYLE, 405, 124, 600, 360, window, OPT_PREVIEW_ID, Font::body);
    create_label("BEST NOZZLE SETS", 20, 498, 1080, 24, window, Font::section, ACCENT_ROLE);
    state.controls[OPT_RESULT_ID] =
        create_control("EDIT", "Ready. Set the search and press \"Maximise bit HHP\" or \"Maximise impact force\".",
                 TABLE_PANE_STYLE, 20, 526, 1080, 300, window, OPT_RESULT_ID, Font::mono);
}

LRESULT on_create(HWND window) {
    OptimiserWindowState& state = app().optimiser_window.emplace(OptimiserWindowState{window, {}, nullptr});
    attach_state(window, &state);
    try {
        build_controls(window, state);
        return 0;
    } catch (...) {
        // A window whose controls could not be built has no state.
        attach_state(window, nullptr);
        app().optimiser_window.reset();
        app().build_failure = std::current_exception();
        return -1;  // CreateWindowExW then destroys the window and returns 0
    }
}

void on_command(HWND window, WPARAM w_param) {
    switch (LOWORD(w_param)) {
    case MAXIMISE_HHP_ID:
        run_optimiser(optimiser::Objective::hhp, true);
        break;
    case MAXIMISE_IMPACT_ID:
        run_optimiser(optimiser::Objective::impact, true);
        break;
    case USE_BEST_SET_ID:
        use_best_set(true);
        break;
    case EXPORT_OPTIMISER_ID:
        export_optimiser_files(true);
        break;
    case CLOSE_OPTIMISER_ID:
        DestroyWindow(window);
        break;
    default:
        break;
    }
}

// The preview control goes away with the window, so its bitmap can go too; the stored
// optimisation stays for the next optimiser window.
void on_destroy(HWND window) {
    if (OptimiserWindowState* state = optimiser_window_state(window)) {
        release_optimiser_preview(*state);
        attach_state(window, nullptr);
        app().optimiser_window.reset();
    }
}

}  // namespace

std::string optimiser_title() { return "Brevanto - Nozzle Optimiser v" + std::string(VERSION); }

LRESULT CALLBACK optimiser_window_proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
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

HWND create_optimiser_window(bool show) {
    const int show_command = show ? SW_SHOW : SW_HIDE;
    if (const std::optional<OptimiserWindowState>& existing = app().optimiser_window) {
        ShowWindow(existing->window, show_command);
        SetForegroundWindow(existing->window);
        return existing->window;
    }
    register_window_class(OPTIMISER_CLASS_NAME, optimiser_window_proc);
    const std::wstring class_name = to_wide(OPTIMISER_CLASS_NAME);
    const std::wstring title = to_wide(optimiser_title());
    app().build_failure = nullptr;
    const HWND window = CreateWindowExW(0, class_name.c_str(), title.c_str(), TOP_LEVEL_STYLE, CW_USEDEFAULT,
                                        CW_USEDEFAULT, OPTIMISER_WIDTH, OPTIMISER_HEIGHT, main_window_handle(),
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        if (app().build_failure) std::rethrow_exception(std::exchange(app().build_failure, nullptr));
        throw WindowsError::last();
    }
    ShowWindow(window, show_command);
    UpdateWindow(window);
    return window;
}

void open_optimiser_window() {
    try {
        create_optimiser_window(true);
    } catch (const std::exception&) {
        // The main window carries on without the optimiser; nothing is shown.
    }
}

}  // namespace win_app
