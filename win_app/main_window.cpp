#include "win_app/main_window.h"

#include <filesystem>
#include <string>
#include <utility>

#include "app/resources.h"
#include "app/names.h"
#include "core/paths.h"
#include "win_app/app.h"
#include "win_app/command_failures.h"
#include "win_app/control_ids.h"
#include "win_app/form.h"
#include "win_app/main_commands.h"
#include "win_app/shell.h"
#include "win_app/top_level_window.h"
#include "win_app/window_registry.h"
#include "win_app/window_styles.h"

namespace win_app {

namespace {

// The banner, stretched to 270 x 75, into the bitmap holder; an absent or unreadable file
// leaves the holder empty. The bitmap lives for the whole process, so a main window made
// again (as the tests do) shows the one already loaded.
void load_brand_banner(HWND holder) {
    HBITMAP& logo = app().logo;
    if (logo == nullptr) {
        const std::filesystem::path path = app::resource_path(app::BRAND_BITMAP);
        std::error_code error;
        if (!std::filesystem::exists(path, error)) return;
        const std::wstring wide_path = to_wide(core::path_text(path));
        logo = static_cast<HBITMAP>(LoadImageW(nullptr, wide_path.c_str(), IMAGE_BITMAP, scaled(app().theme, 270),
                                               scaled(app().theme, 75), LR_LOADFROMFILE));
    }
    if (logo != nullptr) SendMessageW(holder, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo));
}

void create_header(HWND window, MainWindowState& state) {
    const HWND panel = create_control(app().theme, "STATIC", "", PANEL_STYLE, 0, 0, 1240, 96, window, HEADER_PANEL_ID);
    state.controls[HEADER_PANEL_ID] = panel;
    app().theme.roles.header.insert(panel);
    load_brand_banner(create_control(app().theme, "STATIC", "", BITMAP_STYLE, 20, 11, 280, 76, window));
    create_label(app().theme, "ORIFEXA", 330, 17, 470, 35, window, Font::title, HEADER_ROLE);
    create_label(app().theme, "Nozzle configuration \u00b7 pressure budget \u00b7 sensitivity \u00b7 auditable reports",
                 330, 55, 560, 24, window, Font::body, HEADER_ROLE);
}

void create_form(HWND window, MainWindowState& state) {
    create_label(app().theme, "ENGINEERING INPUTS", 20, 114, 450, 25, window, Font::section, ACCENT_ROLE);
    create_label(app().theme, "Use comma-separated 32nds for mixed nozzles, for example 10,12,14.", 20, 140, 465, 20,
                 window, Font::small, MUTED_ROLE);
    // A new window shows the project as it stands: the built-in example at start.
    const app::FormTexts& project = app().document.project().form;
    int top = 170;
    for (std::size_t i = 0; i < app::FORM_FIELDS.size(); ++i) {
        const app::FormField& field = app::FORM_FIELDS[i];
        create_label(app().theme, field.label, 20, top + 4, 260, 22, window, Font::small);
        state.controls[form_field_id(i)] = create_control(app().theme, "EDIT", project.*field.text, FIELD_STYLE, 282,
                                                          top, 192, 27, window, form_field_id(i));
        top += 36;
    }
}

void create_buttons(HWND window) {
    struct Button {
        const char* text;
        int x, y, width, height, id;
    };
    static constexpr Button BUTTONS[] = {
        {"Calculate & review", 20, 652, 140, 36, CALCULATE_ID}, {"Export report package", 170, 652, 170, 36, EXPORT_ID},
        {"Save project", 350, 652, 124, 36, SAVE_PROJECT_ID},   {"Load", 20, 696, 90, 32, LOAD_PROJECT_ID},
        {"Reset example", 120, 696, 115, 32, RESET_ID},
    };
    for (const Button& b : BUTTONS)
        create_control(app().theme, "BUTTON", b.text, BUTTON_STYLE, b.x, b.y, b.width, b.height, window, b.id);
    // Then one button for each window the main window opens.
    for (const RegisteredWindow& owned : registered_windows()) {
        const Place& at = owned.place;
        create_control(app().theme, "BUTTON", owned.caption, BUTTON_STYLE, at.x, at.y, at.width, at.height, window,
                       owned.button_id);
    }
}

// Where the losses come from, beneath the sensitivity table.
void create_losses_choice(HWND window, MainWindowState& state) {
    create_label(app().theme, "Losses:", 500, 819, 55, 22, window, Font::small);
    state.controls[LOSSES_ENTERED_ID] = create_control(app().theme, "BUTTON", "as entered", FIRST_RADIO_BUTTON_STYLE,
                                                       558, 816, 100, 24, window, LOSSES_ENTERED_ID);
    state.controls[LOSSES_FROM_SYSTEM_ID] =
        create_control(app().theme, "BUTTON", "from the circulating system", RADIO_BUTTON_STYLE, 662, 816, 240, 24,
                       window, LOSSES_FROM_SYSTEM_ID);
    show_losses_source();
}

void create_panes(HWND window, MainWindowState& state) {
    create_label(app().theme, "SELECTED CASE", 500, 114, 365, 25, window, Font::section, ACCENT_ROLE);
    create_label(app().theme, "ENGINEERING REVIEW", 880, 114, 335, 25, window, Font::section, ACCENT_ROLE);
    state.controls[RESULT_SUMMARY_ID] = create_control(app().theme, "EDIT", "", SUMMARY_PANE_STYLE, 500, 143, 365, 300,
                                                       window, RESULT_SUMMARY_ID, Font::mono);
    state.controls[REVIEW_NOTES_ID] =
        create_control(app().theme, "EDIT", "", SCROLLING_PANE_STYLE, 880, 143, 335, 300, window, REVIEW_NOTES_ID);
    create_label(app().theme, "NOZZLE-SIZE SENSITIVITY", 500, 458, 715, 25, window, Font::section, ACCENT_ROLE);
    state.controls[RESULT_TABLE_ID] = create_control(app().theme, "EDIT", "", TABLE_PANE_STYLE, 500, 487, 715, 325,
                                                     window, RESULT_TABLE_ID, Font::mono);
}

// Builds every control of the new window, then calculates the built-in example silently.
void build_controls(HWND window, MainWindowState& state) {
    create_header(window, state);
    create_form(window, state);
    create_buttons(window);
    create_panes(window, state);
    create_losses_choice(window, state);
    static_cast<void>(succeeded(calculate_and_display));
}

// The fields show the project's form: a change that another command made (Load, Reset, "Use
// best set") is shown; one the main window made is what the fields already show.
void main_on_project_changed(const app::ProjectChange& change) {
    if (change.touches(app::ProjectPart::form) && !change.made_by(&app().main_window)) {
        app::FormTexts shown = app().document.project().form;
        // The model's losses stay in their fields until the next calculation replaces them.
        if (losses_from_model()) {
            for (const int id : {SURFACE_LOSS_ID, DRILLSTRING_LOSS_ID, ANNULAR_LOSS_ID}) {
                shown.*app::FORM_FIELDS[static_cast<std::size_t>(id - NOZZLE_SIZES_ID)].text = field_text(id);
            }
        }
        show_form_texts(shown);
    }
    if (change.touches(app::ProjectPart::circulating_system) || change.touches(app::ProjectPart::losses_source)) {
        show_losses_source();
    }
}

// A radio button of the losses' source: the project's choice, then a silent calculation, so the
// loss fields show where the losses now come from.
void choose_losses_source(app::LossesSource source) {
    if (source == app().document.project().losses_source) return;
    app().document.set_losses_source(source, nullptr);
    static_cast<void>(succeeded(calculate_and_display));
}

LRESULT main_on_create(HWND window, const CREATESTRUCTW&) {
    MainWindowState& state = app().main_window;
    state.window = window;
    attach_state(window, &state);
    return build_or_keep_failure([&] {
        build_controls(window, state);
        if (state.subscription != 0) app().document.unsubscribe(state.subscription);
        state.subscription = app().document.subscribe(main_on_project_changed);
    });
}

void main_on_command(HWND window, WPARAM wparam) {
    switch (LOWORD(wparam)) {
        case CALCULATE_ID:
            run_command(window, INPUT_ERROR_CAPTION, calculate_and_display);
            break;
        case SAVE_PROJECT_ID:
            run_command(window, SAVE_FAILED_CAPTION, [] {
                show_information("Project saved to:\n" + core::path_text(save_project()), "Project saved");
            });
            break;
        case LOAD_PROJECT_ID:
            run_command(window, LOAD_FAILED_CAPTION, [] {
                show_information("Project loaded from:\n" + core::path_text(load_project()), "Project loaded");
            });
            break;
        case EXPORT_ID:
            run_command(window, EXPORT_PACKAGE_FAILED_CAPTION, [] {
                show_information("Report package saved to:\n" + core::path_text(export_report_package()),
                                 "Export complete");
            });
            break;
        case RESET_ID:
            reset_example();
            break;
        case LOSSES_ENTERED_ID:
            choose_losses_source(app::LossesSource::entered);
            break;
        case LOSSES_FROM_SYSTEM_ID:
            if (app().document.project().circulating_system) {
                choose_losses_source(app::LossesSource::circulating_system);
            }
            break;
        default:
            static_cast<void>(open_registered_window(LOWORD(wparam)));
            break;
    }
}

// Closing the main window ends the program; its entries stay readable, and it leaves the
// project document.
void main_on_destroy(HWND window) {
    MainWindowState& state = app().main_window;
    if (state.subscription != 0) app().document.unsubscribe(std::exchange(state.subscription, 0));
    release_colour_roles(window);
    PostQuitMessage(0);
}

}  // namespace

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return handle_window_message({main_on_create, main_on_command, main_on_destroy}, window, message, wparam, lparam);
}

HWND create_main_window(bool show) {
    // The main window is the largest; the others fit wherever it does.
    fit_layout_to_screen(app().theme, MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT);
    initialize_theme(app().theme);
    return create_top_level_window(
        {MAIN_WINDOW_CLASS, main_window_proc, app::APP_TITLE, MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT, nullptr}, show);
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
