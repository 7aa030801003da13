#include "app/project_file.h"

#include <optional>
#include <string>
#include <utility>

#include "app/circulating_system_file.h"
#include "app/folders.h"
#include "app/project_reader.h"
#include "app/names.h"
#include "core/errors.h"
#include "core/files.h"
#include "core/json.h"
#include "core/paths.h"

namespace app {

namespace {

using core::path_text;

constexpr std::string_view LOAD_HINT = "The project name must match a saved project file.";

std::string read_project_text(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw core::ValidationError("No project file was found at " + path_text(path) + ".");
    }
    // Read with a bound rather than by the size the file claims: some claim none (/proc/self/pagemap).
    std::optional<std::string> text = core::read_file_up_to(path, MAXIMUM_PROJECT_FILE_BYTES);
    if (!text) {
        throw core::ValidationError("The file " + path_text(path) +
                                 " is too large to be a project file (a project file holds less than 1 MB).");
    }
    return std::move(*text);
}

// Names that share a safe name share one file, which is meant for finding a project, not for
// replacing one: a derived path whose file holds a different project is refused. A file that
// cannot be read as a project file, or has no name, is replaced as before.
void refuse_other_project(const std::filesystem::path& path, std::string_view project_name) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    std::optional<std::string> saved;
    try {
        const std::optional<std::string> text = core::read_file_up_to(path, MAXIMUM_PROJECT_FILE_BYTES);
        if (!text) return;
        saved = saved_project_name(*text);
    } catch (const std::exception&) {
        return;
    }
    if (saved && *saved != project_name) {
        throw core::ValidationError("The file " + path_text(path) + " already holds the project \"" + *saved +
                                 "\"; give \"" + std::string(project_name) +
                                 "\" a name that differs from it in its ASCII letters or digits, so that saving does "
                                 "not replace that project.");
    }
}

}  // namespace

std::string project_json(const FormInputs& form,
                         const std::optional<circulation::CirculatingSystem>& circulating_system,
                         LossesSource losses_source) {
    core::json::Object project;
    project.emplace_back("app", std::string(APP_TITLE));
    project.emplace_back("project_name", form.project_name);
    project.emplace_back("sensitivity_minimum_32", form.minimum_32);
    project.emplace_back("sensitivity_maximum_32", form.maximum_32);
    project.emplace_back("inputs", form.inputs.to_json());
    if (circulating_system) project.emplace_back(CIRCULATING_SYSTEM_KEY, circulating_system_json(*circulating_system));
    if (circulating_system && losses_source == LossesSource::circulating_system) {
        project.emplace_back(LOSSES_SOURCE_KEY, std::string(CIRCULATING_SYSTEM_SOURCE));
    }
    return core::json::write(core::json::Value(std::move(project)));
}

void write_project(const std::filesystem::path& path, const FormInputs& form,
                   const std::optional<circulation::CirculatingSystem>& circulating_system,
                   LossesSource losses_source) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_text_file(path, project_json(form, circulating_system, losses_source));
}

ProjectContents read_project_file(const std::filesystem::path& path, std::string_view fallback_name) {
    return project_contents(read_project_text(path), fallback_name);
}

std::string load_failure_text(std::string_view failure) {
    return std::string(failure) + "\n\n" + std::string(LOAD_HINT);
}

std::filesystem::path project_path(std::string_view project_name) {
    return projects_directory() / (safe_name(project_name) + ".json");
}

std::filesystem::path save_project(const FormInputs& form,
                                   const std::optional<circulation::CirculatingSystem>& circulating_system,
                                   const std::optional<std::filesystem::path>& destination,
                                   LossesSource losses_source) {
    std::filesystem::path path;
    if (destination) {
        path = *destination;
    } else {
        path = project_path(form.project_name);
        refuse_other_project(path, form.project_name);
    }
    write_project(path, form, circulating_system, losses_source);
    return path;
}

LoadedProject load_project(std::string_view project_field, const std::optional<std::filesystem::path>& source) {
    try {
        const std::string name = project_name_of(project_field);
        const std::filesystem::path path = source ? *source : project_path(name);
        ProjectContents contents = read_project_file(path, name);
        return {std::move(contents.texts), path, std::move(contents.circulating_system), contents.losses_source};
    } catch (const std::exception& failure) {
        throw core::ValidationError(load_failure_text(failure.what()));
    }
}

}  // namespace app
