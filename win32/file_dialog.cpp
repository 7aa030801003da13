// comdlg32's open and save dialogs. Every call is recorded for tests; a test's answer is given at
// once, else the screen presents the dialog when a display exists, and otherwise the dialog is
// cancelled at once, since no one could choose a file.
#include <deque>
#include <optional>
#include <string>

#include "win32/internal.h"
#include "win32/screen.h"
#include "win32/testing.h"

namespace win32 {
namespace {

DWORD dialog_error = 0;

std::vector<FileDialogRecord>& records() {
    static std::vector<FileDialogRecord> list;
    return list;
}

std::deque<std::optional<std::string>>& answers() {
    static std::deque<std::optional<std::string>> queue;
    return queue;
}

// The filter's null-separated pairs, as FLTK's "description\tpatterns" lines.
std::string fltk_filter(LPCWSTR filter, FileDialogRecord& record) {
    std::string lines;
    if (filter == nullptr) return lines;
    for (const wchar_t* at = filter; *at != L'\0';) {
        const std::wstring description = at;
        at += description.size() + 1;
        const std::wstring patterns = at;
        at += patterns.size() + 1;
        if (record.first_filter.empty()) {
            record.first_filter = detail::to_utf8(description);
            record.first_patterns = detail::to_utf8(patterns);
        }
        if (!lines.empty()) lines += '\n';
        // FLTK lists several patterns as "{a,b}" where Windows separates them with ";".
        std::string fltk_patterns = detail::to_utf8(patterns);
        if (fltk_patterns.find(';') != std::string::npos) {
            for (char& c : fltk_patterns) {
                if (c == ';') c = ',';
            }
            fltk_patterns = "{" + fltk_patterns + "}";
        }
        // FLTK's choosers show the patterns after the description themselves.
        std::string shown = detail::to_utf8(description);
        const std::string named = " (" + detail::to_utf8(patterns) + ")";
        if (shown.ends_with(named)) shown.resize(shown.size() - named.size());
        lines += shown + "\t" + fltk_patterns;
    }
    return lines;
}

// The dialog's answer: the chosen path, or nullopt for a cancel.
std::optional<std::string> ask(const OPENFILENAMEW& request, bool save) {
    FileDialogRecord record;
    record.save = save;
    const std::string filter = fltk_filter(request.lpstrFilter, record);
    record.initial_folder = detail::to_utf8(detail::from_api(request.lpstrInitialDir));
    record.initial_name = request.lpstrFile == nullptr ? std::string() : detail::to_utf8(request.lpstrFile);
    record.flags = request.Flags;
    records().push_back(record);
    if (!answers().empty()) {
        std::optional<std::string> answer = answers().front();
        answers().pop_front();
        return answer;
    }
    if (!detail::display_available()) return std::nullopt;
    // Untitled, the dialogs are titled as the system's are.
    const std::string title = request.lpstrTitle != nullptr ? detail::to_utf8(request.lpstrTitle)
                              : save                        ? "Save As"
                                                            : "Open";
    const detail::FileDialogRequest shown{
        save, title, filter, record.initial_folder, record.initial_name, (request.Flags & OFN_OVERWRITEPROMPT) != 0};
    std::string path;
    if (!detail::screen().file_dialog(request.hwndOwner, shown, path)) return std::nullopt;
    return path;
}

BOOL file_dialog(LPOPENFILENAMEW request, bool save) {
    dialog_error = 0;
    if (request == nullptr || request->lStructSize != sizeof(OPENFILENAMEW) || request->lpstrFile == nullptr ||
        request->nMaxFile == 0) {
        dialog_error = CDERR_STRUCTSIZE;
        return FALSE;
    }
    const std::optional<std::string> answer = ask(*request, save);
    if (!answer) return FALSE;
    const std::wstring chosen = detail::to_wide(*answer);
    if (chosen.size() + 1 > request->nMaxFile) {
        dialog_error = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    chosen.copy(request->lpstrFile, chosen.size());
    request->lpstrFile[chosen.size()] = L'\0';
    // Where the name starts and where its extension starts, as offsets into the path.
    const std::size_t slash = chosen.find_last_of(L'/');
    const std::size_t name = slash == std::wstring::npos ? 0 : slash + 1;
    const std::size_t dot = chosen.find_last_of(L'.');
    request->nFileOffset = static_cast<WORD>(name);
    request->nFileExtension = static_cast<WORD>(dot == std::wstring::npos || dot < name ? chosen.size() : dot + 1);
    return TRUE;
}

}  // namespace

const std::vector<FileDialogRecord>& file_dialogs() { return records(); }

void clear_file_dialogs() { records().clear(); }

void answer_next_file_dialog(std::optional<std::string> path) { answers().push_back(std::move(path)); }

}  // namespace win32

BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW request) { return win32::file_dialog(request, false); }

BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW request) { return win32::file_dialog(request, true); }

DWORD WINAPI CommDlgExtendedError() { return win32::dialog_error; }
