// What the application's top-level windows share: creating one (its class registered on first
// use, shown or hidden, a failure inside WM_CREATE carried out to the caller), and for the
// study lab, optimiser and circulating-system windows, whose state App holds only while they
// exist, the WM_CREATE and WM_DESTROY halves of that state and the navy header band with its
// box column.
#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "win_app/app.h"
#include "win_app/platform.h"

namespace win_app {

struct TopLevelWindow {
    std::string_view class_name;
    WNDPROC procedure;
    std::string_view title;
    int width;  // outer size, frame and caption included
    int height;
    HWND owner;  // nullptr for none
};

// A window's own answers to the messages every top-level window handles.
struct WindowHandlers {
    LRESULT (*on_create)(HWND window);
    void (*on_command)(HWND window, WPARAM w_param);
    void (*on_destroy)(HWND window);
};

// The window procedure's body, the same for every top-level window: WM_CREATE, WM_COMMAND and
// WM_DESTROY go to the window's handlers, the control colour messages to the shared colour
// rule, every other message to the default procedure.
LRESULT handle_window_message(const WindowHandlers& handlers, HWND window, UINT message, WPARAM w_param,
                              LPARAM l_param);

// Registers the window's class (again is harmless) and creates the window, shown or hidden by
// the flag. Fails with the failure that stopped WM_CREATE building the controls, else with the
// Windows error.
HWND create_top_level_window(const TopLevelWindow& window, bool show);

// The window whose state App holds while it exists: an existing one shown or hidden by the
// flag and brought to the foreground as it is, else a new one.
template <typename State>
HWND show_or_create_window(const std::optional<State>& existing, const TopLevelWindow& window, bool show) {
    if (existing) {
        ShowWindow(existing->window, show ? SW_SHOW : SW_HIDE);
        SetForegroundWindow(existing->window);
        return existing->window;
    }
    return create_top_level_window(window, show);
}

// A main-window button's opening of another window: shown, or when it cannot be made nothing
// at all, and the main window carries on.
void open_window_quietly(HWND (*create)(bool show));

// WM_CREATE's answer once build has run: 0, or -1 with build's failure left in
// App::build_failure for the creating call (it cannot travel through the Windows callback;
// CreateWindowExW then destroys the window and returns nullptr).
template <typename Build>
LRESULT build_or_keep_failure(Build&& build) {
    try {
        build();
        return 0;
    } catch (...) {
        app().build_failure = std::current_exception();
        return -1;
    }
}

// WM_CREATE of a window whose state App holds while it exists (`slot`): the state is made and
// attached to the window, then build(window, state) makes the controls. A window whose
// controls could not be built has no state.
template <typename State, typename Build>
LRESULT create_window_state(HWND window, std::optional<State>& slot, Build&& build) {
    State& state = slot.emplace(State{window, {}, nullptr});
    attach_state(window, &state);
    return build_or_keep_failure([&] {
        try {
            build(window, state);
        } catch (...) {
            attach_state(window, nullptr);
            slot.reset();
            throw;
        }
    });
}

// The state of a window whose commands need it open; fails with `closed` (a sentence naming
// the window) when it is not.
template <typename State>
State& open_window_state(std::optional<State>& slot, std::string_view closed) {
    if (!slot) throw std::runtime_error(std::string(closed));
    return *slot;
}

// One of that window's controls by control ID; fails with `closed` when it has none.
template <typename State>
HWND control_of(const State& state, int control_id, std::string_view closed) {
    const auto found = state.controls.find(control_id);
    if (found == state.controls.end() || found->second == nullptr) throw std::runtime_error(std::string(closed));
    return found->second;
}

// Deletes a window's preview bitmap, if any; call only once its control no longer shows it.
void release_preview(HBITMAP& preview);

// WM_DESTROY of such a window: the preview control goes away with the window, so its bitmap
// goes too, and the state is cleared. What the window stored elsewhere in App stays.
template <typename State>
void destroy_window_state(HWND window, State* state, std::optional<State>& slot) {
    if (state == nullptr) return;
    release_preview(state->preview);
    attach_state(window, nullptr);
    slot.reset();
}

// The navy band across the top of those windows: the brand banner the main window loaded (no
// file is read here), the title and the subtitle of subtitle_width beneath it, across
// band_width (the study lab's and optimiser's client width unless a wider window says). Then
// the section heading and its muted hint above the column of boxes.
void build_header_band(HWND window, std::string_view title, std::string_view subtitle, int subtitle_width,
                       int band_width = 1120);
void build_box_column_heading(HWND window, std::string_view heading, std::string_view hint);

// The distance between the tops of two rows of boxes; a column with more boxes sets them closer.
inline constexpr int BOX_ROW_PITCH = 34;

// One row of the column of boxes under that heading, from row 0: its label and its edit box,
// which is returned.
HWND create_labelled_box(HWND window, std::size_t row, std::string_view label, std::string_view text, int control_id,
                         int row_pitch = BOX_ROW_PITCH);

}  // namespace win_app
