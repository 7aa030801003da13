#include "app/folders.h"

#include <cstdlib>

#include "core/errors.h"
#include "core/files.h"
#include "core/time_stamps.h"
#include "core/paths.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace app {

namespace {

bool is_safe_character(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == ' ' || c == '-';
}

}  // namespace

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
    throw core::ValidationError("The home folder could not be found, so there is no Documents folder to use.");
}

std::filesystem::path projects_directory() {
    return home_directory() / "Documents" / "Brevanto Bit Hydraulics Projects";
}

std::filesystem::path reports_directory() { return home_directory() / "Documents" / "Brevanto Bit Hydraulics Reports"; }

std::string safe_name(std::string_view value) {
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

std::filesystem::path create_export_folder(std::string_view project_name, ExportKind kind) {
    std::string name = safe_name(project_name);
    switch (kind) {
        case ExportKind::quick_package:
            name += "-";
            break;
        case ExportKind::study_package:
            name += "-multi-parameter-";
            break;
        case ExportKind::optimiser_files:
            name += "-nozzle-optimiser-";
            break;
        case ExportKind::circulating_system:
            name += "-circulating-system-";
            break;
        case ExportKind::well_path:
            name += "-well-path-";
            break;
        case ExportKind::trip_speeds:
            name += "-trip-speeds-";
            break;
    }
    name += core::package_time_stamp();
    return core::create_new_folder(std::filesystem::absolute(reports_directory() / core::utf8_path(name)));
}

std::filesystem::path preview_folder(std::string_view name) {
    const char* temp = std::getenv("TEMP");
    const std::filesystem::path parent =
        (temp != nullptr && *temp != '\0') ? core::utf8_path(temp) : std::filesystem::current_path();
    return parent / core::utf8_path(name);
}

}  // namespace app
