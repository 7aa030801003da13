// user32's MessageBoxW. Every box is recorded for tests; a test's answer is given at once, else
// the box is shown as a modal dialog when a display exists, and otherwise answered at once, since
// no one could dismiss it: OK, or Cancel for a question, which leaves everything as it was.
#include <deque>

#include "win32/internal.h"
#include "win32/screen.h"
#include "win32/testing.h"

namespace win32 {
namespace {

std::vector<MessageBoxRecord>& records() {
    static std::vector<MessageBoxRecord> list;
    return list;
}

std::deque<int>& answers() {
    static std::deque<int> queue;
    return queue;
}

}  // namespace

void answer_next_message_box(int answer) { answers().push_back(answer); }

const std::vector<MessageBoxRecord>& message_boxes() { return records(); }

void clear_message_boxes() { records().clear(); }

}  // namespace win32

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    using namespace win32::detail;
    if (owner != nullptr && find_window(owner) == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const std::string utf8_text = to_utf8(from_api(text));
    // A box without a caption is titled "Error", as the system titles it.
    const std::string utf8_caption = caption == nullptr ? "Error" : to_utf8(caption);
    win32::records().push_back(win32::MessageBoxRecord{owner, utf8_text, utf8_caption, type});
    if (!win32::answers().empty()) {
        const int answer = win32::answers().front();
        win32::answers().pop_front();
        return answer;
    }
    if (!display_available()) return (type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDCANCEL : IDOK;
    return screen().message_box(owner, utf8_text, utf8_caption, type);
}
