#include "win_app/project_files.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/files.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/record_tables.h"
#include "win_app/folders.h"
#include "win_app/form.h"
#include "win_app/version.h"


namespace win_app {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view LOAD_HINT = "The project name must match a saved project file.";

// A member that must be present; its absence reads "'flow_gpm'" to the user.
const Json& member(const Json& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    if (found == object.end()) throw std::runtime_error("'" + std::string(key) + "'");
    return *found;
}

// The field text of a JSON value: reals in round-trip text, integers as digits, strings as
// their content, anything else as its JSON text.
std::string value_text(const Json& value) {
    switch (value.type()) {
    case Json::value_t::number_float:
        return core::round_trip_text(value.get<double>());
    case Json::value_t::number_integer:
        return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::string:
        return value.get<std::string>();
    default:
        return value.dump();
    }
}

double nozzle_size(const Json& element) {
    if (element.is_number()) return element.get<double>();
    if (element.is_string()) {
        if (const auto size = core::read_real(element.get<std::string>())) return *size;
    }
    throw std::runtime_error("The nozzle size " + element.dump() + " in the project file is not a number.");
}

// The reader's message without its "[json.exception.parse_error.101] " prefix.
std::string reader_message(const std::exception& error) {
    std::string_view text = error.what();
    if (text.starts_with("[json.exception.")) {
        const auto end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return "The project file is not valid JSON: " + std::string(text);
}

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

namespace detail {

ProjectFieldTexts project_field_texts(std::string_view json_text, std::string_view fallback_name) {
    if (core::trimmed(json_text).empty()) throw std::runtime_error("The project file is empty.");
    Json project;
    try {
        project = Json::parse(json_text);
    } catch (const Json::exception& error) {
        throw std::runtime_error(reader_message(error));
    }
    if (!project.is_object()) throw std::runtime_error("The project file does not hold a JSON object.");

    ProjectFieldTexts texts;
    const Json& inputs = member(project, "inputs");
    if (!inputs.is_object()) throw std::runtime_error("The 'inputs' member of the project file is not an object.");
    const Json& nozzles = member(inputs, core::NOZZLE_SIZES_KEY);
    if (!nozzles.is_array()) throw std::runtime_error("The 'nozzle_sizes_32' member of the project file is not a list.");
    for (const auto& element : nozzles) {
        if (!texts[0].empty()) texts[0] += ",";
        texts[0] += core::general_text(nozzle_size(element));
    }
    // The real fields follow the nozzle list in the form as in the record.
    std::size_t field = 1;
    for (const core::RealInputField& real : core::REAL_INPUT_FIELDS) texts[field++] = value_text(member(inputs, real.key));
    texts[10] = value_text(member(project, "sensitivity_minimum_32"));
    texts[11] = value_text(member(project, "sensitivity_maximum_32"));
    const auto name = project.find("project_name");
    texts[12] = name == project.end() ? std::string(fallback_name) : value_text(*name);
    return texts;
}

}  // namespace detail

ProjectFieldTexts read_project_file(const std::filesystem::path& path, std::string_view fallback_name) {
    return detail::project_field_texts(read_project_text(path), fallback_name);
}

std::string load_failure_text(std::string_view failure) {
    return std::string(failure) + "\n\n" + std::string(LOAD_HINT);
}

std::optional<std::filesystem::path> save_project(bool show_message,
                                                  const std::optional<std::filesystem::path>& destination) {
    try {
        const FormInputs form = read_form();
        const std::filesystem::path path =
            destination ? *destination : projects_directory() / (safe_name(form.project_name) + ".json");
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
