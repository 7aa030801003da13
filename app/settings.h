// The user's settings file: what belongs to the person rather than to a project, such as the unit
// set the windows show. It lives in the user's configuration folder, is written atomically, and
// is one JSON object whose members this program reads by name:
//   { "units": "metric", "recent_projects": ["/home/me/Well A.json"] }
// Members it does not know are kept, in their order, and written back after its own, so a file
// that a later version extended (its "recent_projects", say) keeps what that version wrote when
// this one saves the unit set. A later version adds a member by giving Settings a field, reading
// it in read_settings and writing it in settings_json after "units"; files stay readable both
// ways. The command line never reads this file: it works in US oilfield units unless told.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/units.h"
#include "core/json.h"

namespace app {

inline constexpr std::string_view UNITS_MEMBER = "units";
// The project files last opened or saved, newest first, at most MAXIMUM_RECENT_PROJECTS; written
// only when there is one, so a file without it stays as it was.
inline constexpr std::string_view RECENT_PROJECTS_MEMBER = "recent_projects";
inline constexpr std::size_t MAXIMUM_RECENT_PROJECTS = 5;

// A settings file larger than this is refused unread; lists and objects nested deeper are refused
// as they open, before their values are built.
inline constexpr std::uintmax_t MAXIMUM_SETTINGS_FILE_BYTES = 1024 * 1024;
inline constexpr std::size_t MAXIMUM_SETTINGS_NESTING = 64;

struct Settings {
    core::UnitSet units = core::UnitSet::oilfield;
    std::vector<std::filesystem::path> recent_projects;
    // The members this program does not know, as read.
    core::json::Object other_members;
};

// What reading gave: the settings, US oilfield for a missing or unreadable file, and for an
// unreadable one a warning for a box: "The settings file {path} could not be read: {reason}.
// The windows show US oilfield units, and the file is left as it is until a unit set is chosen."
// Reading never writes; the caller writes only when the user chooses a set.
struct SettingsRead {
    Settings settings;
    std::string warning;  // empty when the file was read or does not exist
};

// $XDG_CONFIG_HOME/orifexa/settings.json when XDG_CONFIG_HOME is an absolute path (a relative
// one is ignored, as the XDG base directories have it), else ~/.config/orifexa/settings.json;
// %APPDATA%\Orifexa\settings.json on Windows (the home folder's AppData\Roaming without APPDATA).
// Throws std::runtime_error with a sentence when there is no home folder to start from.
[[nodiscard]] std::filesystem::path settings_path();

[[nodiscard]] SettingsRead read_settings(const std::filesystem::path& file);
// read_settings at settings_path(); without a home folder the defaults and the warning "The home
// folder could not be found, so there is no settings file to read. The windows show US oilfield
// units."
[[nodiscard]] SettingsRead read_user_settings();

// The recent projects with path first: an earlier entry of the same file leaves its place, and
// only the newest MAXIMUM_RECENT_PROJECTS stay.
void remember_recent_project(Settings& settings, const std::filesystem::path& path);

// The file's text in the house JSON form: "units", "recent_projects" when there is one, then the
// other members.
[[nodiscard]] std::string settings_json(const Settings& settings);
// Writes the file atomically, making its folder and the missing parents; failures are
// core::FileError sentences.
void write_settings(const std::filesystem::path& file, const Settings& settings);
// write_settings at settings_path().
void write_user_settings(const Settings& settings);

}  // namespace app
