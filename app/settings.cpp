#include "app/settings.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/folders.h"
#include "core/files.h"
#include "core/paths.h"

namespace app {

namespace {

using Json = nlohmann::json;

// Builds the file's value in the house JSON record, members in file order, so that the members
// this program does not know can be written back as they came. Appending a member costs the same
// however many there are; a list or object nested too deep stops the parse as it opens.
class SettingsBuilder final : public nlohmann::json_sax<Json> {
public:
    [[nodiscard]] core::json::Value take() { return std::move(root_); }
    [[nodiscard]] bool too_deep() const { return too_deep_; }

    bool null() override { return place(nullptr); }
    bool boolean(bool value) override { return place(value); }
    bool number_integer(number_integer_t value) override { return place(static_cast<long long>(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        // The house record holds whole numbers as signed 64-bit ones.
        if (value > static_cast<number_unsigned_t>(std::numeric_limits<long long>::max())) {
            return place(static_cast<double>(value));
        }
        return place(static_cast<long long>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return place(value); }
    bool string(string_t& value) override { return place(std::move(value)); }
    bool binary(binary_t&) override { return place(nullptr); }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool key(string_t& name) override {
        levels_.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        throw std::runtime_error(error.what());
    }

private:
    struct Level {
        bool object = false;
        core::json::Array elements;
        core::json::Object members;
        std::string key;
    };

    bool open(bool object) {
        if (levels_.size() == MAXIMUM_SETTINGS_NESTING) {
            too_deep_ = true;
            return false;
        }
        levels_.push_back(Level{object, {}, {}, {}});
        return true;
    }

    bool close() {
        Level level = std::move(levels_.back());
        levels_.pop_back();
        if (level.object) return place(core::json::Value(std::move(level.members)));
        return place(core::json::Value(std::move(level.elements)));
    }

    bool place(core::json::Value value) {
        if (levels_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Level& level = levels_.back();
        if (level.object) {
            level.members.emplace_back(std::move(level.key), std::move(value));
        } else {
            level.elements.push_back(std::move(value));
        }
        return true;
    }

    std::vector<Level> levels_;
    core::json::Value root_;
    bool too_deep_ = false;
};

// The first MAXIMUM_RECENT_PROJECTS paths of a list of them; false for anything else.
bool read_recent_projects(const core::json::Value& value, std::vector<std::filesystem::path>& recent) {
    const auto* list = std::get_if<core::json::Array>(&value.variant());
    if (list == nullptr) return false;
    for (const core::json::Value& entry : *list) {
        const auto* path = std::get_if<std::string>(&entry.variant());
        if (path == nullptr || path->empty()) return false;
        if (recent.size() < MAXIMUM_RECENT_PROJECTS) recent.push_back(core::utf8_path(*path));
    }
    return true;
}

// Why a file's text is no settings file, or nothing when it is one.
std::optional<std::string> read_text(std::string_view text, Settings& settings) {
    if (text.empty()) return "it is empty";
    SettingsBuilder builder;
    try {
        if (!Json::sax_parse(text, &builder, Json::input_format_t::json, true)) {
            if (builder.too_deep()) {
                return "it nests lists or objects more than " + std::to_string(MAXIMUM_SETTINGS_NESTING) + " deep";
            }
            return "it is not valid JSON";
        }
    } catch (const std::exception& error) {
        // The reader's own words without their "[json.exception.parse_error.101] " prefix.
        std::string_view reason = error.what();
        if (const auto end = reason.find("] "); reason.starts_with("[json.exception.") && end != reason.npos) {
            reason.remove_prefix(end + 2);
        }
        return "it is not valid JSON (" + std::string(reason) + ")";
    }
    const core::json::Value root = builder.take();
    const auto* members = std::get_if<core::json::Object>(&root.variant());
    if (members == nullptr) return "it does not hold a JSON object";
    Settings read;
    for (const auto& [name, value] : *members) {
        if (name == RECENT_PROJECTS_MEMBER) {
            if (!read_recent_projects(value, read.recent_projects)) {
                return "its \"recent_projects\" member is not a list of paths";
            }
            continue;
        }
        if (name != UNITS_MEMBER) {
            read.other_members.emplace_back(name, value);
            continue;
        }
        const auto* set_name = std::get_if<std::string>(&value.variant());
        const std::optional<core::UnitSet> set = set_name == nullptr ? std::nullopt : core::unit_set_named(*set_name);
        if (!set) return "its \"units\" member is not \"oilfield\", \"metric\" or \"si\"";
        read.units = *set;
    }
    settings = std::move(read);
    return std::nullopt;
}

constexpr std::string_view NO_HOME_FOLDER =
    "The home folder could not be found, so there is no settings file to read. The windows show US oilfield units.";

SettingsRead unreadable(const std::filesystem::path& file, std::string_view reason) {
    return {Settings{}, "The settings file " + core::path_text(file) + " could not be read: " + std::string(reason) +
                            ". The windows show US oilfield units, and the file is left as it is until a unit set is "
                            "chosen."};
}

// The list's value.
core::json::Value recent_projects_json(const std::vector<std::filesystem::path>& recent) {
    core::json::Array paths;
    for (const std::filesystem::path& path : recent) paths.emplace_back(core::path_text(path));
    return core::json::Value(std::move(paths));
}

}  // namespace

std::filesystem::path settings_path() {
#ifdef _WIN32
    if (const wchar_t* roaming = _wgetenv(L"APPDATA"); roaming != nullptr && *roaming != L'\0') {
        return std::filesystem::path(roaming) / "Orifexa" / "settings.json";
    }
    return home_directory() / "AppData" / "Roaming" / "Orifexa" / "settings.json";
#else
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != '\0') {
        const std::filesystem::path folder = core::utf8_path(config);
        if (folder.is_absolute()) return folder / "orifexa" / "settings.json";
    }
    return home_directory() / ".config" / "orifexa" / "settings.json";
#endif
}

SettingsRead read_settings(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (error) return unreadable(file, error.message());
    std::optional<std::string> text;
    try {
        text = core::read_file_up_to(file, MAXIMUM_SETTINGS_FILE_BYTES);
    } catch (const core::FileError& failure) {
        return unreadable(file, failure.code().message());
    }
    if (!text) return unreadable(file, "it is larger than 1 MB, which no settings file is");
    SettingsRead read;
    if (const std::optional<std::string> reason = read_text(*text, read.settings)) return unreadable(file, *reason);
    return read;
}

SettingsRead read_user_settings() {
    std::filesystem::path file;
    try {
        file = settings_path();
    } catch (const std::runtime_error&) {
        return {Settings{}, std::string(NO_HOME_FOLDER)};
    }
    return read_settings(file);
}

std::string settings_json(const Settings& settings) {
    core::json::Object object{{std::string(UNITS_MEMBER), core::json::Value(core::unit_set_name(settings.units))}};
    if (!settings.recent_projects.empty()) {
        // Inserted from a list of its own: an emplace_back here makes GCC 12 warn, wrongly, that the
        // builder's values may be used uninitialised.
        const core::json::Object recent{
            {std::string(RECENT_PROJECTS_MEMBER), recent_projects_json(settings.recent_projects)}};
        object.insert(object.end(), recent.begin(), recent.end());
    }
    object.insert(object.end(), settings.other_members.begin(), settings.other_members.end());
    return core::json::write(core::json::Value(std::move(object)));
}

void remember_recent_project(Settings& settings, const std::filesystem::path& path) {
    std::vector<std::filesystem::path>& recent = settings.recent_projects;
    std::erase(recent, path);
    recent.insert(recent.begin(), path);
    if (recent.size() > MAXIMUM_RECENT_PROJECTS) recent.resize(MAXIMUM_RECENT_PROJECTS);
}

void write_settings(const std::filesystem::path& file, const Settings& settings) {
    core::create_folders(file.parent_path());
    core::write_text_file(file, settings_json(settings));
}

void write_user_settings(const Settings& settings) { write_settings(settings_path(), settings); }

}  // namespace app
