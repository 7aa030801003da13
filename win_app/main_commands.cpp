#include "win_app/main_commands.h"

#include "app/calculation.h"
#include "app/project_file.h"
#include "app/quick_package.h"
#include "win_app/app.h"
#include "win_app/owned_window.h"
#include "win_app/command_failures.h"
#include "win_app/form.h"

namespace win_app {

std::filesystem::path save_project(const std::optional<std::filesystem::path>& destination) {
    // What the open windows' boxes show is the project saved (the circulating-system window's
    // well, for one).
    commit_owned_windows();
    const app::FormInputs form = read_form();
    const app::Project& project = app().document.project();
    return app::save_project(form, project.circulating_system, destination, project.losses_source);
}

std::filesystem::path load_project(const std::optional<std::filesystem::path>& source) {
    const app::LoadedProject loaded = app::load_project(field_text(PROJECT_NAME_ID), source);
    replace_project({loaded.texts, loaded.circulating_system, loaded.losses_source});
    static_cast<void>(succeeded(calculate_and_display));
    return loaded.path;
}

std::filesystem::path export_report_package(const std::optional<std::filesystem::path>& destination) {
    calculate_and_display();
    const LastCalculation& last = app().calculation;
    return app::write_quick_package(read_form(), app().document.project().circulating_system,
                                    {last.inputs, last.result.value(), last.rows, last.losses_note}, destination);
}

}  // namespace win_app
