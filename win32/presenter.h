// The on-screen presenter: mirrors shown top-level windows and their controls with FLTK.
// The window model calls these whenever something visible changes; each call does nothing
// for a window that is not presented, so hidden windows never need a display.
#pragma once

#include <string>

#include "win32/win32.h"

namespace win32::presenter {

// True when a display is allowed and could be opened (tried once, on first need).
bool display_available();
// True while at least one top-level window is on screen.
bool active();

// Puts a shown top-level window on screen with all its controls (no-op without a display).
void show(HWND top_level);
void hide(HWND top_level);
void raise(HWND top_level);
// A top-level window or control changed its text, font, image or visibility.
void changed(HWND window);
// A control was created under a presented window.
void control_created(HWND control);
// A window is about to leave the model; its widgets go with it.
void destroyed(HWND window);

// Draws whatever is pending.
void flush();
// Waits for the next on-screen event and handles it.
void wait();
// Handles on-screen events that are pending, without waiting.
void check();

// A modal box with the caption, the text, the icon of the type's icon flag and an OK button.
int message_box(HWND owner, const std::string& text, const std::string& caption, UINT type);

}  // namespace win32::presenter
