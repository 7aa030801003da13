#include "win_app/file_dialogs.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/paths.h"
#include "core/wide_text.h"

namespace win_app {

namespace {

// Pairs of a description and its patterns, each ended by a null; the literal's own null ends
// the list.
constexpr wchar_t FILTER[] = L"Project files (*.json)\0*.json\0All files (*.*)\0*.*\0";
// Room for the longest path Windows takes with its long-path prefix.
constexpr DWORD PATH_ROOM = 32768;

std::optional<std::filesystem::path> ask(HWND owner, const std::filesystem::path& folder, std::string_view name,
                                         bool save) {
    std::vector<wchar_t> file(PATH_ROOM, L'\0');
    const std::wstring offered = core::to_wide(name);
    offered.copy(file.data(), std::min<std::size_t>(offered.size(), PATH_ROOM - 1));
    const std::wstring start = core::to_wide(core::path_text(folder));
    OPENFILENAMEW request{};
    request.lStructSize = sizeof(request);
    request.hwndOwner = owner;
    request.lpstrFilter = FILTER;
    request.nFilterIndex = 1;
    request.lpstrFile = file.data();
    request.nMaxFile = PATH_ROOM;
    request.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
    request.lpstrDefExt = L"json";
    // The working folder stays where it was, whatever folder the user browses to.
    request.Flags =
        OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request);
    if (chosen == FALSE) {
        // 0 after a cancel; anything else is the dialog's own failure.
        if (const DWORD failure = CommDlgExtendedError(); failure != 0) {
            throw std::runtime_error("The file dialog could not be shown (error " + std::to_string(failure) + ").");
        }
        return std::nullopt;
    }
    return core::utf8_path(core::to_utf8(file.data()));
}

}  // namespace

std::optional<std::filesystem::path> ask_file_to_open(HWND owner, const std::filesystem::path& folder) {
    return ask(owner, folder, "", false);
}

std::optional<std::filesystem::path> ask_file_to_save(HWND owner, const std::filesystem::path& folder,
                                                      std::string_view name) {
    return ask(owner, folder, name, true);
}

}  // namespace win_app
