// What the window model asks of whatever puts its windows on screen. The model owns this
// interface and never knows who implements it: an on-screen presenter (the FLTK one in
// win32/fltk/) installs itself at start-up, and without one every call does nothing, so the
// model runs headless. The presenter reads the model through internal.h and changes it only
// through the Windows API and the model functions meant for it (edit_typed,
// combo_box_chosen).
#pragma once

#include <string>
#include <vector>

#include "win32/win32.h"

namespace win32::detail {

// What a file dialog asks, in UTF-8.
struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string filter;
    std::string folder;
    std::string name;
    bool confirm_replace = false;  // OFN_OVERWRITEPROMPT
};

// What a task dialog shows, in UTF-8: icon is the message box's flag for the same icon (0 for
// none), buttons in the order shown; close_answer is what Escape and the close box answer, 0
// when they do nothing.
struct TaskDialogRequest {
    struct Button {
        int id = 0;
        std::string text;
    };
    std::string title;
    std::string main_instruction;
    std::string content;
    UINT icon = 0;
    std::vector<Button> buttons;
    int default_button = 0;
    int close_answer = 0;
};

class Screen {
public:
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual ~Screen() = default;

    // Opens the display on first need; true when windows can be shown on it.
    virtual bool open() { return false; }
    // True while at least one top-level window is on screen.
    virtual bool active() { return false; }

    // A shown top-level window goes on screen with all its controls.
    virtual void show(HWND /*top_level*/) {}
    virtual void hide(HWND /*top_level*/) {}
    virtual void raise(HWND /*top_level*/) {}
    // A top-level window or control changed its text, font, image, size or visibility.
    virtual void changed(HWND /*window*/) {}
    // A control was created under a window that may be on screen.
    virtual void control_created(HWND /*control*/) {}
    // A window is about to leave the model; whatever shows it goes with it.
    virtual void destroyed(HWND /*window*/) {}

    // The desktop's work area in screen pixels (the primary screen less its panels); false
    // when there is no display.
    virtual bool work_area(RECT& /*area*/) { return false; }

    // Draws whatever is pending.
    virtual void flush() {}
    // Waits for the next on-screen event and handles it.
    virtual void wait() {}
    // Handles on-screen events that are pending, without waiting.
    virtual void check() {}

    // A modal box with the caption, the text, the icon of the type's icon flag and the buttons of
    // its button flag (OK; or Yes, No and Cancel); returns the button chosen once the user has
    // dismissed it.
    virtual int message_box(HWND /*owner*/, const std::string& /*text*/, const std::string& /*caption*/, UINT type) {
        return (type & MB_TYPEMASK) == MB_YESNOCANCEL ? IDCANCEL : IDOK;
    }

    // A modal task dialog; returns the ID of the button chosen once the user has dismissed it.
    virtual int task_dialog(HWND /*owner*/, const TaskDialogRequest& request) {
        return request.close_answer != 0 ? request.close_answer : request.default_button;
    }

    // A modal file dialog for opening (or saving) a file: false when cancelled, else true with
    // the chosen path. The filter is FLTK's ("Project files\t*.json\nAll files\t*").
    virtual bool file_dialog(HWND /*owner*/, const FileDialogRequest& /*request*/, std::string& /*path*/) {
        return false;
    }
};

// Makes the screen the one the model uses from now on; it must outlive the model's use of it.
void install_screen(Screen& screen);
// The installed screen, or the one that does nothing.
Screen& screen();
// True when the display is allowed (win32::set_display_allowed) and the screen could open it.
bool display_available();

}  // namespace win32::detail
