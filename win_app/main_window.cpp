#include "win_app/main_window.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/resources.h"
#include "app/names.h"
#include "app/settings.h"
#include "core/units.h"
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
    state.field_labels.clear();
    for (std::size_t i = 0; i < app::FORM_FIELDS.size(); ++i) {
        const app::FormField& field = app::FORM_FIELDS[i];
        const std::string label =
            field.quantity ? core::text_in_set(state.units, *field.quantity, field.label) : std::string(field.label);
        state.field_labels.push_back(create_label(app().theme, label, 20, top + 4, 260, 22, window, Font::small));
        state.controls[form_field_id(i)] = create_control(app().theme, "EDIT", field_box_text(i, project.*field.text),
                                                          FIELD_STYLE, 282, top, 192, 27, window, form_field_id(i));
        top += 36;
    }
}

void create_buttons(HWND window) {
    struct Button {
        const char* text;
        int x, y, width, height, id;
    };
    static constexpr Button BUTTONS[] = {
        {"Calculate & review", 20, 652, 140, 36, CALCULATE_ID},
        {"Export report package", 170, 652, 170, 36, EXPORT_ID},
        {"Save project", 350, 652, 124, 36, SAVE_PROJECT_ID},
        {"Load", 20, 696, 90, 32, LOAD_PROJECT_ID},
        {"Reset example", 120, 696, 115, 32, RESET_ID},
        {"Open\u2026", 190, 784, 90, 32, OPEN_PROJECT_ID},
        {"Save as\u2026", 290, 784, 100, 32, SAVE_PROJECT_AS_ID},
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

// The project's file and whether it has changed, in a line of its own beneath the buttons.
void create_project_file_line(HWND window, MainWindowState& state) {
    const HWND line = create_control(app().theme, "STATIC", "", WS_CHILD | WS_VISIBLE, 20, 824, 454, 20, window,
                                     PROJECT_FILE_LINE_ID, Font::small);
    app().theme.roles.muted.insert(line);
    state.controls[PROJECT_FILE_LINE_ID] = line;
}

// The list of recent projects as the settings file has it; read after the commands that open
// or save, not at each keystroke.
void show_recent_projects() {
    const auto found = app().main_window.controls.find(RECENT_PROJECTS_ID);
    if (found == app().main_window.controls.end()) return;
    std::vector<std::filesystem::path>& shown_recent_projects = app().main_window.recent_projects;
    const std::vector<std::filesystem::path> recent = recent_projects();
    if (recent == shown_recent_projects &&
        SendMessageW(found->second, CB_GETCOUNT, 0, 0) == static_cast<LRESULT>(recent.size())) {
        return;
    }
    shown_recent_projects = recent;
    SendMessageW(found->second, CB_RESETCONTENT, 0, 0);
    for (const std::filesystem::path& path : recent) {
        const std::wstring item = to_wide(core::path_text(path));
        SendMessageW(found->second, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
}

void show_project_file_line() {
    if (app().main_window.controls.contains(PROJECT_FILE_LINE_ID)) {
        const std::string line = project_file_line();
        if (field_text(PROJECT_FILE_LINE_ID) != line) set_field_text(PROJECT_FILE_LINE_ID, line);
    }
}

// After a command that opened or saved a project: the line and the recent projects.
void show_project_files() {
    show_project_file_line();
    show_recent_projects();
}

// The recent projects in the header band, beside the banner's texts.
void create_recent_projects(HWND window, MainWindowState& state) {
    create_label(app().theme, "Recent projects", 905, 14, 315, 18, window, Font::small, HEADER_ROLE);
    state.controls[RECENT_PROJECTS_ID] =
        create_control(app().theme, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                       905, 36, 315, 200, window, RECENT_PROJECTS_ID);
    state.recent_projects.clear();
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

// The unit set the windows show, beside the losses' source, in the order of core::UNIT_SETS.
void create_units_choice(HWND window, const MainWindowState& state) {
    create_label(app().theme, "Units:", 930, 819, 45, 22, window, Font::small);
    // Found by its ID (GetDlgItem) rather than among the form's controls.
    const HWND list =
        create_control(app().theme, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                       978, 815, 237, 120, window, UNITS_ID, Font::small);
    for (const core::UnitSet set : core::UNIT_SETS) {
        const std::wstring item = to_wide(core::unit_set_label(set));
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(state.units), 0);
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

// Builds every control of the new window in the user's unit set, then calculates the built-in
// example silently.
void build_controls(HWND window, MainWindowState& state) {
    const app::SettingsRead settings = start_settings();
    if (app().keep_recent_projects) app().document.set_units(settings.settings.units);
    state.units = app().document.units();
    state.shown_calculation.reset();
    state.settings_warning = settings.warning;
    create_header(window, state);
    create_form(window, state);
    create_buttons(window);
    create_panes(window, state);
    create_losses_choice(window, state);
    create_units_choice(window, state);
    create_project_file_line(window, state);
    create_recent_projects(window, state);
    static_cast<void>(succeeded(calculate_and_display));
    show_project_files();
}

// The fields show the project's form: a change that another command made (Load, Reset, "Use
// best set") is shown; one the main window made is what the fields already show.
void main_on_project_changed(const app::ProjectChange& change) {
    if (change.touches(app::ProjectPart::units)) {
        const core::UnitSet set = app().document.units();
        SendMessageW(GetDlgItem(app().main_window.window, UNITS_ID), CB_SETCURSEL, static_cast<WPARAM>(set), 0);
        show_form_in_units(set);
    }
    if (change.touches(app::ProjectPart::form) && !change.made_by(&app().main_window)) {
        show_form_texts(app().document.project().form);
    }
    if (change.touches(app::ProjectPart::circulating_system) || change.touches(app::ProjectPart::losses_source)) {
        show_losses_source();
    }
    show_project_file_line();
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
        // A project file dropped on the window opens (WM_DROPFILES).
        DragAcceptFiles(window, TRUE);
    });
}

// A command that replaces the project, once the user has been asked about unsaved changes.
template <typename Command>
void replace_after_asking(HWND window, Command&& command) {
    if (may_replace_project(window)) command();
    show_project_files();
}

// A recent project chosen in the list opens as "Open…" opens a chosen file; one that has gone
// leaves the list with a sentence.
void open_recent_project(HWND window, HWND list) {
    const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    const std::vector<std::filesystem::path>& shown = app().main_window.recent_projects;
    if (index < 0 || static_cast<std::size_t>(index) >= shown.size()) return;
    const std::filesystem::path path = shown[static_cast<std::size_t>(index)];
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        const std::string sentence = forget_recent_project(path);
        show_recent_projects();
        message_box(window, sentence, RECENT_PROJECTS_CAPTION, MessageIcon::warning);
        return;
    }
    replace_after_asking(window, [window, &path] {
        run_command(window, LOAD_FAILED_CAPTION, [&path] {
            show_information("Project loaded from:\n" + core::path_text(load_project(path)), "Project loaded");
        });
    });
}

// A unit set chosen in the list: every window shows it, and the settings file keeps it.
void choose_units_in_list(HWND window, HWND list) {
    const LRESULT index = SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= core::UNIT_SETS.size()) return;
    const core::UnitSet set = core::UNIT_SETS[static_cast<std::size_t>(index)];
    if (set == app().document.units()) return;
    static_cast<void>(run_command(window, SETTINGS_FAILED_CAPTION, [set] { choose_units(set); }));
}

void main_on_command(HWND window, WPARAM wparam) {
    if (LOWORD(wparam) == UNITS_ID) {
        if (HIWORD(wparam) == CBN_SELCHANGE) choose_units_in_list(window, GetDlgItem(window, UNITS_ID));
        return;
    }
    if (LOWORD(wparam) == RECENT_PROJECTS_ID) {
        if (HIWORD(wparam) == CBN_SELCHANGE) {
            open_recent_project(window, app().main_window.controls.at(RECENT_PROJECTS_ID));
        }
        return;
    }
    // A field's edit shows at once in the line that tells whether the project has changed.
    if (HIWORD(wparam) == EN_CHANGE && LOWORD(wparam) >= NOZZLE_SIZES_ID && LOWORD(wparam) <= PROJECT_NAME_ID) {
        show_project_file_line();
        return;
    }
    switch (LOWORD(wparam)) {
        case CALCULATE_ID:
            run_command(window, INPUT_ERROR_CAPTION, calculate_and_display);
            break;
        case SAVE_PROJECT_ID:
            run_command(window, SAVE_FAILED_CAPTION, [] {
                show_information("Project saved to:\n" + core::path_text(save_project()), "Project saved");
            });
            show_project_files();
            break;
        case LOAD_PROJECT_ID:
            replace_after_asking(window, [window] {
                run_command(window, LOAD_FAILED_CAPTION, [] {
                    show_information("Project loaded from:\n" + core::path_text(load_project()), "Project loaded");
                });
            });
            break;
        case OPEN_PROJECT_ID:
            replace_after_asking(window, [window] {
                run_command(window, LOAD_FAILED_CAPTION, [] {
                    if (const auto path = open_project()) {
                        show_information("Project loaded from:\n" + core::path_text(*path), "Project loaded");
                    }
                });
            });
            break;
        case SAVE_PROJECT_AS_ID:
            run_command(window, SAVE_FAILED_CAPTION, [] {
                if (const auto path = save_project_as()) {
                    show_information("Project saved to:\n" + core::path_text(*path), "Project saved");
                }
            });
            show_project_files();
            break;
        case EXPORT_ID:
            run_command(window, EXPORT_PACKAGE_FAILED_CAPTION, [] {
                show_information("Report package saved to:\n" + core::path_text(export_report_package()),
                                 "Export complete");
            });
            break;
        case RESET_ID:
            replace_after_asking(window, [] { reset_example(); });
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

// Files dropped on the window: the first opens as "Open…" opens a chosen file (one project at a
// time), after the question about unsaved changes.
void main_on_drop(HWND window, HDROP drop) {
    std::wstring first;
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) > 0) {
        first.resize(DragQueryFileW(drop, 0, nullptr, 0) + 1);
        first.resize(DragQueryFileW(drop, 0, first.data(), static_cast<UINT>(first.size())));
    }
    DragFinish(drop);
    if (first.empty()) return;
    const std::filesystem::path path = core::utf8_path(to_utf8(first));
    replace_after_asking(window, [window, &path] {
        run_command(window, LOAD_FAILED_CAPTION, [&path] {
            show_information("Project loaded from:\n" + core::path_text(load_project(path)), "Project loaded");
        });
    });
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
    // Closing asks first about unsaved changes; Cancel keeps the window.
    if (message == WM_CLOSE && !may_replace_project(window)) return 0;
    if (message == WM_DROPFILES) {
        main_on_drop(window, reinterpret_cast<HDROP>(wparam));
        return 0;
    }
    return handle_window_message({main_on_create, main_on_command, main_on_destroy}, window, message, wparam, lparam);
}

HWND create_main_window(bool show) {
    // The main window is the largest; the others fit wherever it does.
    fit_layout_to_screen(app().theme, MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT);
    initialize_theme(app().theme);
    const HWND window = create_top_level_window(
        {MAIN_WINDOW_CLASS, main_window_proc, app::APP_TITLE, MAIN_WINDOW_WIDTH, MAIN_WINDOW_HEIGHT, nullptr}, show);
    // An unreadable settings file is said once, over the window that shows US oilfield units.
    if (const std::string warning = std::exchange(app().main_window.settings_warning, {}); !warning.empty()) {
        message_box(window, warning, SETTINGS_CAPTION, MessageIcon::warning);
    }
    return window;
}

std::optional<std::filesystem::path> project_argument(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        const std::filesystem::path path = core::utf8_path(argument);
        std::error_code error;
        if (argument.empty() || !std::filesystem::is_regular_file(path, error)) continue;
        // Whole, so that it names the same file whatever folder the program works in later.
        const std::filesystem::path whole = std::filesystem::absolute(path, error);
        return error ? path : whole;
    }
    return std::nullopt;
}

void open_start_project(const std::filesystem::path& path) {
    const HWND window = main_window_handle();
    run_command(window, LOAD_FAILED_CAPTION, [&] { static_cast<void>(load_project(path)); });
    show_project_files();
}

void run_gui(const std::optional<std::filesystem::path>& project) {
    create_main_window(true);
    if (project) open_start_project(*project);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace win_app
