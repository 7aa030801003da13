// shell32's dropped files: the drop handles that WM_DROPFILES carries and the calls that read
// and release them. The presenter turns the desktop's drop into files_dropped.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "win32/internal.h"

namespace win32::detail {
namespace {

// The live drops and the paths each holds.
std::map<HDROP, std::vector<std::wstring>>& drops() {
    // An entry lives from files_dropped until DragFinish erases it, so a handler that never calls
    // DragFinish leaves its paths here.
    static std::map<HDROP, std::vector<std::wstring>> live;
    return live;
}

}  // namespace

// Splits the text at line ends and keeps file URIs, percent-decoded, and lines that are already
// absolute paths; other lines are dropped. The results are copies, so they outlive the text.
std::vector<std::string> dropped_paths(std::string_view text) {
    std::vector<std::string> paths;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        // Without the npos case, end + 1 would wrap to 0 and the loop would never finish. A CR LF
        // pair yields an empty line between the two, which matches neither prefix below.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.starts_with("file://")) {
            line.remove_prefix(7);
            const std::size_t slash = line.find('/');
            if (slash == std::string_view::npos) continue;
            line.remove_prefix(slash);
            std::string path;
            for (std::size_t i = 0; i < line.size(); ++i) {
                const auto hex = [](char c) {
                    return c >= '0' && c <= '9'   ? c - '0'
                           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : -1;
                };
                // An escape needs two hex digits within the line: "%41" becomes 4 * 16 + 1 = 65,
                // "A", while a cut-off "%4" stays as written.
                if (line[i] == '%' && i + 2 < line.size() && hex(line[i + 1]) >= 0 && hex(line[i + 2]) >= 0) {
                    path += static_cast<char>(hex(line[i + 1]) * 16 + hex(line[i + 2]));
                    i += 2;
                } else {
                    path += line[i];
                }
            }
            paths.push_back(path);
        } else if (line.starts_with('/')) {
            paths.emplace_back(line);
        }
    }
    return paths;
}

bool files_dropped(HWND top_level, const std::vector<std::string>& paths) {
    const Window* window = find_window(top_level);
    if (window == nullptr || window->parent != nullptr || (window->ex_style & WS_EX_ACCEPTFILES) == 0 ||
        paths.empty()) {
        return false;
    }
    const auto drop = static_cast<HDROP>(new_handle());
    // The paths are stored before the message is posted, so the handle can already be queried when
    // it arrives; a failed post takes them out again.
    std::vector<std::wstring>& files = drops()[drop];
    for (const std::string& path : paths) files.push_back(to_wide(path));
    if (PostMessageW(top_level, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0) == FALSE) {
        drops().erase(drop);
        return false;
    }
    return true;
}

}  // namespace win32::detail

void WINAPI DragAcceptFiles(HWND window, BOOL accept) {
    win32::detail::Window* found = win32::detail::find_window(window);
    if (found == nullptr) return;
    if (accept != FALSE) {
        found->ex_style |= WS_EX_ACCEPTFILES;
    } else {
        found->ex_style &= ~WS_EX_ACCEPTFILES;
    }
}

UINT WINAPI DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size) {
    const auto found = win32::detail::drops().find(drop);
    if (found == win32::detail::drops().end()) return 0;
    const std::vector<std::wstring>& files = found->second;
    // This must come before the range check, which would answer 0 for it.
    if (index == 0xFFFFFFFF) return static_cast<UINT>(files.size());
    if (index >= files.size()) return 0;
    const std::wstring& path = files[index];
    if (file == nullptr) return static_cast<UINT>(path.size());
    if (size == 0) return 0;
    // One place is kept for the terminator: with size 4, a path of 10 characters is cut to 3.
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    path.copy(file, copied);
    file[copied] = L'\0';
    return static_cast<UINT>(copied);
}

void WINAPI DragFinish(HDROP drop) { win32::detail::drops().erase(drop); }
