#include "win_app/project_files.h"

#include <stdexcept>
#include <utility>

#include "core/files.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/record_tables.h"
#include "win_app/folders.h"
#include "win_app/form.h"
#include "win_app/project_reader.h"
#include "win_app/version.h"

namespace win_app {

namespace {

constexpr std::string_view LOAD_HINT = "The project name must match a saved project file.";

std::string read_project_text(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw std::runtime_error("No project file was found at " + path_text(path) + ".");
    }
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > MAXIMUM_PROJECT_FILE_BYTES) {
        throw std::runtime_error("The file " + path_text(path) +
                                 " is too large to be a project file (a project file holds less than 1 MB).");
    }
    return core::read_file(path);
}

// Names that share a safe name share one file, which is meant for finding a project, not for
// replacing one: a derived path whose file holds a different project is refused. A file that
// cannot be read as a project file, or has no name, is replaced as before.
void refuse_other_project(const std::filesystem::path& path, std::string_view project_name) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > MAXIMUM_PROJECT_FILE_BYTES) return;
    std::optional<std::string> saved;
    try {
        saved = saved_project_name(core::read_file(path));
    } catch (const std::exception&) {
        return;
    }
    if (saved && *saved != project_name) {
        throw std::runtime_error("The file " + path_text(path) + " already holds the project \"" + *saved +
                                 "\"; give \"" + std::string(project_name) +
                                 "\" a name that differs from it in its ASCII letters or digits, so that saving does "
                                 "not replace that project.");
    }
}

}  // namespace

std::string project_json(const core::EngineeringInputs& inputs, long long minimum, long long maximum,
                         std::string_view project_name) {
    core::json::Object project;
    project.emplace_back("app", std::string(APP_TITLE));
    project.emplace_back("project_name", std::string(project_name));
    project.emplace_back("sensitivity_minimum_32", minimum);
    project.emplace_back("sensitivity_maximum_32", maximum);
    project.emplace_back("inputs", inputs.to_dict());
    return core::json::write(core::json::Value(std::move(project)));
}

void write_project(const std::filesystem::path& path, const core::EngineeringInputs& inputs, long long minimum,
                   long long maximum, std::string_view project_name) {
    if (path.has_parent_path()) core::create_folders(path.parent_path());
    core::write_text_file(path, project_json(inputs, minimum, maximum, project_name));
}

ProjectFieldTexts read_project_file(const std::filesystem::path& path, std::string_view fallback_name) {
    return project_field_texts(read_project_text(path), fallback_name);
}

std::string load_failure_text(std::string_view failure) {
    return std::string(failure) + "\n\n" + std::string(LOAD_HINT);
}

std::optional<std::filesystem::path> save_project(bool show_message,
                                                  const std::optional<std::filesystem::path>& destination) {
    try {
        const FormInputs form = read_form();
        std::filesystem::path path = destination.value_or(std::filesystem::path());
        if (!destination) {
            path = projects_directory() / (safe_name(form.project_name) + ".json");
            refuse_other_project(path, form.project_name);
        }
        write_project(path, form.inputs, form.minimum_32, form.maximum_32, form.project_name);
        if (show_message) show_information("Project saved to:\n" + path_text(path), "Project saved");
        return path;
    } catch (const std::exception& error) {
        if (show_message) show_error(error.what(), "Project save failed");
        return std::nullopt;
    }
}

bool load_project(bool show_message, const std::optional<std::filesystem::path>& source) {
    try {
        const std::string name = project_name_field();
        const std::filesystem::path path = source ? *source : projects_directory() / (safe_name(name) + ".json");
        const ProjectFieldTexts texts = read_project_file(path, name);
        for (std::size_t i = 0; i < texts.size(); ++i) set_field_text(FIELD_SPECS[i].control_id, texts[i]);
        // A file whose values the calculation refuses still loads; the panes keep their texts.
        static_cast<void>(calculate_and_display(false));
        if (show_message) show_information("Project loaded from:\n" + path_text(path), "Project loaded");
        return true;
    } catch (const std::exception& error) {
        if (show_message) show_error(load_failure_text(error.what()), "Project load failed");
        return false;
    }
}

}  // namespace win_app
