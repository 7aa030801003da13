// What the window model asks of whatever puts its windows on screen. The model owns this
// interface and never knows who implements it: an on-screen presenter (the FLTK one in
// win32/fltk/) installs itself at start-up, and without one every call does nothing, so the
// model runs headless. The presenter reads the model through internal.h and changes it only
// through the Windows API and the model functions meant for it (edit_typed,
// combo_box_chosen).
#pragma once

#include <string>

#include "win32/win32.h"

namespace win32::detail {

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

    // A modal box with the caption, the text, the icon of the type's icon flag and an OK button;
    // returns once the user has dismissed it.
    virtual int message_box(HWND /*owner*/, const std::string& /*text*/, const std::string& /*caption*/,
                            UINT /*type*/) {
        return IDOK;
    }
};

// Makes the screen the one the model uses from now on; it must outlive the model's use of it.
void install_screen(Screen& screen);
// The installed screen, or the one that does nothing.
Screen& screen();
// True when the display is allowed (win32::set_display_allowed) and the screen could open it.
bool display_available();

}  // namespace win32::detail
