#include "win_app/project_files.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/files.h"
#include "core/json.h"
#include "core/numbers.h"
#include "win_app/form.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace win_app {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view LOAD_HINT = "The project name must match a saved project file.";

bool is_safe_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == ' ' || c == '-';
}

std::string two_digits(int value) {
    return std::string{static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::string four_digits(int value) { return two_digits(value / 100) + two_digits(value % 100); }

// A member that must be present; its absence reads "'flow_gpm'" to the user.
const Json& member(const Json& object, const char* key) {
    const auto found = object.find(key);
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

std::string _safe_name(std::string_view value) {
    std::string kept;
    for (const char c : value) {
        if (is_safe_character(c)) kept += c;
    }
    const auto first = kept.find_first_not_of(' ');
    if (first == std::string::npos) return "bit-hydraulics-project";
    kept = kept.substr(first, kept.find_last_not_of(' ') - first + 1);
    for (char& c : kept) {
        if (c == ' ') c = '-';
    }
    if (kept.size() > 80) kept.resize(80);
    return kept;
}

std::tm local_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return local;
}

std::string package_time_stamp(const std::tm& time) {
    return four_digits(time.tm_year + 1900) + two_digits(time.tm_mon + 1) + two_digits(time.tm_mday) + "-" +
           two_digits(time.tm_hour) + two_digits(time.tm_min) + two_digits(time.tm_sec);
}

std::string package_time_stamp() { return package_time_stamp(local_now()); }

std::string iso_local_time(const std::tm& time) {
    return four_digits(time.tm_year + 1900) + "-" + two_digits(time.tm_mon + 1) + "-" + two_digits(time.tm_mday) + "T" +
           two_digits(time.tm_hour) + ":" + two_digits(time.tm_min) + ":" + two_digits(time.tm_sec);
}

std::filesystem::path home_directory() {
#ifdef _WIN32
    if (const wchar_t* profile = _wgetenv(L"USERPROFILE"); profile != nullptr && *profile != L'\0') {
        return std::filesystem::path(profile);
    }
#else
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return std::filesystem::path(home);
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr) {
        return std::filesystem::path(account->pw_dir);
    }
#endif
    throw std::runtime_error("The home folder could not be found, so there is no Documents folder to use.");
}

std::filesystem::path projects_directory() {
    return home_directory() / "Documents" / "Brevanto Bit Hydraulics Projects";
}

std::filesystem::path reports_directory() { return home_directory() / "Documents" / "Brevanto Bit Hydraulics Reports"; }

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

ProjectFieldTexts _project_field_texts(std::string_view json_text, std::string_view fallback_name) {
    if (_trimmed(json_text).empty()) throw std::runtime_error("The project file is empty.");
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
    const Json& nozzles = member(inputs, "nozzle_sizes_32");
    if (!nozzles.is_array()) throw std::runtime_error("The 'nozzle_sizes_32' member of the project file is not a list.");
    for (const auto& element : nozzles) {
        if (!texts[0].empty()) texts[0] += ",";
        texts[0] += core::general_text(nozzle_size(element));
    }
    static constexpr const char* REAL_MEMBERS[] = {"flow_gpm",         "mud_weight_ppg",       "discharge_coefficient",
                                                   "bit_diameter_in",  "surface_loss_psi",     "drillstring_loss_psi",
                                                   "motor_loss_psi",   "annular_loss_psi",     "max_spp_psi"};
    std::size_t field = 1;
    for (const char* key : REAL_MEMBERS) texts[field++] = value_text(member(inputs, key));
    texts[10] = value_text(member(project, "sensitivity_minimum_32"));
    texts[11] = value_text(member(project, "sensitivity_maximum_32"));
    const auto name = project.find("project_name");
    texts[12] = name == project.end() ? std::string(fallback_name) : value_text(*name);
    return texts;
}

ProjectFieldTexts read_project_file(const std::filesystem::path& path, std::string_view fallback_name) {
    return _project_field_texts(read_project_text(path), fallback_name);
}

std::string load_failure_text(std::string_view failure) {
    return std::string(failure) + "\n\n" + std::string(LOAD_HINT);
}

std::optional<std::filesystem::path> save_project(bool show_message,
                                                  const std::optional<std::filesystem::path>& destination) {
    try {
        const FormInputs form = _read_inputs();
        const std::filesystem::path path =
            destination ? *destination : projects_directory() / (_safe_name(form.project_name) + ".json");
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
        std::string name(_trimmed(field_text(PROJECT_NAME_ID)));
        if (name.empty()) name = DEFAULT_PROJECT_NAME;
        const std::filesystem::path path = source ? *source : projects_directory() / (_safe_name(name) + ".json");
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
