// user32's message queue: posted messages, the quit message and the message loop calls.
// With nothing on screen nothing can ever arrive in an empty queue, so GetMessageW reports an
// error there instead of waiting for ever.
#include <algorithm>
#include <chrono>
#include <deque>

#include "win32/internal.h"
#include "win32/screen.h"

namespace win32::detail {
namespace {

struct Queue {
    std::deque<MSG> posted;
    bool quit_pending = false;
    int quit_code = 0;
};

Queue& queue() {
    static Queue instance;
    return instance;
}

DWORD tick_count() {
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

bool matches(const MSG& msg, HWND window, UINT filter_min, UINT filter_max) {
    if (window != nullptr && msg.hwnd != window) return false;
    if (filter_min == 0 && filter_max == 0) return true;
    return msg.message >= filter_min && msg.message <= filter_max;
}

// Takes (or copies) the first posted message that passes the filters; the quit message comes
// only once the queue holds nothing else, whatever the filters.
bool next_message(MSG& out, HWND window, UINT filter_min, UINT filter_max, bool remove) {
    auto& q = queue();
    const auto found = std::find_if(q.posted.begin(), q.posted.end(),
                                    [&](const MSG& msg) { return matches(msg, window, filter_min, filter_max); });
    if (found != q.posted.end()) {
        out = *found;
        if (remove) q.posted.erase(found);
        return true;
    }
    if (q.quit_pending && q.posted.empty()) {
        out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0, tick_count(), POINT{0, 0}};
        if (remove) q.quit_pending = false;
        return true;
    }
    return false;
}

}  // namespace

void discard_messages(HWND handle) {
    std::erase_if(queue().posted, [handle](const MSG& msg) { return msg.hwnd == handle; });
}

}  // namespace win32::detail

using namespace win32::detail;

BOOL WINAPI PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (window != nullptr && find_window(window) == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    queue().posted.push_back(MSG{window, message, wparam, lparam, tick_count(), POINT{0, 0}});
    return TRUE;
}

void WINAPI PostQuitMessage(int exit_code) {
    queue().quit_pending = true;
    queue().quit_code = exit_code;
}

BOOL WINAPI GetMessageW(LPMSG msg, HWND window, UINT filter_min, UINT filter_max) {
    if (msg == nullptr) {
        set_last_error(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (window != nullptr && find_window(window) == nullptr) {
        set_last_error(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    while (!next_message(*msg, window, filter_min, filter_max, true)) {
        if (!screen().active()) {
            // Nothing on screen and nothing queued: no message can ever come.
            set_last_error(ERROR_NOT_SUPPORTED);
            return -1;
        }
        screen().wait();
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL WINAPI PeekMessageW(LPMSG msg, HWND window, UINT filter_min, UINT filter_max, UINT remove) {
    if (msg == nullptr) {
        set_last_error(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    screen().check();
    return next_message(*msg, window, filter_min, filter_max, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL WINAPI TranslateMessage(const MSG*) {
    // Keys are turned into characters by the presenter's widgets themselves.
    return FALSE;
}

LRESULT WINAPI DispatchMessageW(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) return 0;
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
