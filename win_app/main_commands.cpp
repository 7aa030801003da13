#include "win_app/main_commands.h"

#include <system_error>

#include "app/calculation.h"
#include "app/folders.h"
#include "app/project_file.h"
#include "app/settings.h"
#include "app/quick_package.h"
#include "win_app/app.h"
#include "win_app/owned_window.h"
#include "win_app/command_failures.h"
#include "win_app/file_dialogs.h"
#include "win_app/form.h"
#include "win_app/shell.h"

namespace win_app {

namespace {

// The user's settings with the recent projects changed by `change`, written back; an unreadable
// file is left as it is, and a failed write costs only the list.
template <typename Change>
void change_recent_projects(Change&& change) {
    if (!app().keep_recent_projects) return;
    app::SettingsRead read = app::read_user_settings();
    if (!read.warning.empty()) return;
    change(read.settings);
    static_cast<void>(succeeded([&] { app::write_user_settings(read.settings); }));
}

void remember(const std::filesystem::path& path) {
    change_recent_projects([&](app::Settings& settings) { app::remember_recent_project(settings, path); });
}

}  // namespace

std::vector<std::filesystem::path> recent_projects() {
    if (!app().keep_recent_projects) return {};
    return app::read_user_settings().settings.recent_projects;
}

std::string forget_recent_project(const std::filesystem::path& path) {
    change_recent_projects([&](app::Settings& settings) { std::erase(settings.recent_projects, path); });
    return "The project file " + core::path_text(path) + " is no longer there, so it has left the recent projects.";
}

std::filesystem::path save_project(const std::optional<std::filesystem::path>& destination) {
    // What the open windows' boxes show is the project saved (the circulating-system window's
    // well, for one).
    commit_owned_windows();
    const app::FormInputs form = read_form();
    const app::Project& project = app().document.project();
    const std::filesystem::path written =
        app::save_project(form, project.circulating_system, destination, project.losses_source);
    app().document.mark_saved(written);
    remember(written);
    return written;
}

std::filesystem::path load_project(const std::optional<std::filesystem::path>& source) {
    const app::LoadedProject loaded = app::load_project(field_text(PROJECT_NAME_ID), source);
    replace_project({loaded.texts, loaded.circulating_system, loaded.losses_source});
    static_cast<void>(succeeded(calculate_and_display));
    app().document.mark_saved(loaded.path);
    remember(loaded.path);
    return loaded.path;
}

namespace {

// Where the dialogs start: the folder of the project's file while it is there, else that of
// the newest recent project that is there, else the projects folder.
std::filesystem::path start_folder() {
    std::vector<std::filesystem::path> candidates;
    if (app().document.file()) candidates.push_back(*app().document.file());
    for (const std::filesystem::path& recent : recent_projects()) candidates.push_back(recent);
    for (const std::filesystem::path& file : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(file.parent_path(), error)) return file.parent_path();
    }
    return app::projects_directory();
}

// The name the project is saved under: its file's, else the one "Save project" gives it.
std::filesystem::path file_name() {
    const std::optional<std::filesystem::path>& file = app().document.file();
    if (file) return file->filename();
    return app::project_path(app::project_name_of(entered_form_texts().project_name)).filename();
}

}  // namespace

std::optional<std::filesystem::path> open_project() {
    const std::optional<std::filesystem::path> chosen = ask_file_to_open(main_window_handle(), start_folder());
    if (!chosen) return std::nullopt;
    return load_project(*chosen);
}

std::optional<std::filesystem::path> save_project_as() {
    const std::optional<std::filesystem::path> chosen =
        ask_file_to_save(main_window_handle(), start_folder(), core::path_text(file_name()));
    if (!chosen) return std::nullopt;
    return save_project(*chosen);
}

std::string project_file_line() {
    const std::optional<std::filesystem::path>& file = app().document.file();
    std::string line =
        "Project file: " + (file ? core::path_text(file->filename()) : std::string("none (not saved yet)"));
    if (project_changed_since_saved()) line += "  \u2022  changed since it was opened or saved";
    return line;
}

bool may_replace_project(HWND owner) {
    if (!app().ask_about_unsaved_changes || !project_changed_since_saved()) return true;
    const std::string question = "Save changes to " + core::path_text(file_name()) + "?";
    switch (ask_save_dont_save_cancel(owner, question, UNSAVED_CHANGES_CAPTION)) {
        case Answer::save:
            return run_command(owner, SAVE_FAILED_CAPTION, [] {
                const std::optional<std::filesystem::path>& file = app().document.file();
                static_cast<void>(file ? save_project(*file) : save_project());
            });
        case Answer::dont_save:
            return true;
        case Answer::cancel:
            break;
    }
    return false;
}

std::filesystem::path export_report_package(const std::optional<std::filesystem::path>& destination) {
    calculate_and_display();
    const LastCalculation& last = app().calculation;
    return app::write_quick_package(read_form(), app().document.project().circulating_system,
                                    {last.inputs, last.result.value(), last.rows, last.losses_note}, destination);
}

}  // namespace win_app
