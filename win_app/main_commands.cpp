#include "win_app/main_commands.h"

#include "app/calculation.h"
#include "app/project_file.h"
#include "app/quick_package.h"
#include "win_app/app.h"
#include "win_app/circulating_system_commands.h"
#include "win_app/command_failures.h"
#include "win_app/form.h"

namespace win_app {

std::filesystem::path save_project(const std::optional<std::filesystem::path>& destination) {
    // With the circulating-system window open, its boxes are the project's system.
    const std::optional<circulation::CirculatingSystem> system = project_circulating_system();
    const std::filesystem::path saved = app::save_project(read_form(), system, destination);
    if (system != app().circulating_system) store_circulating_system(*system);
    return saved;
}

std::filesystem::path load_project(const std::optional<std::filesystem::path>& source) {
    const app::LoadedProject loaded = app::load_project(field_text(PROJECT_NAME_ID), source);
    show_form_texts(loaded.texts);
    set_project_circulating_system(loaded.circulating_system);
    static_cast<void>(succeeded(calculate_and_display));
    return loaded.path;
}

std::filesystem::path export_report_package(const std::optional<std::filesystem::path>& destination) {
    calculate_and_display();
    const LastCalculation& last = app().calculation;
    return app::write_quick_package(read_form(), app().circulating_system,
                                    {last.inputs, last.result.value(), last.rows}, destination);
}

}  // namespace win_app
