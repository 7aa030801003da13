// The on-screen message box and task dialog of the FLTK presenter.
#pragma once

#include <string>

#include "win32/screen.h"
#include "win32/win32.h"

namespace win32::presenter {

// A modal box with the caption, the text, the icon of the type's icon flag and an OK button
// (Yes, No and Cancel for MB_YESNOCANCEL), centred over its owner; returns the button's ID once
// dismissed.
int message_box(HWND owner, const std::string& text, const std::string& caption, UINT type);

// A modal task dialog: the title, the icon, the main instruction over the content and the
// buttons in their order, the default one pressed by Return, centred over its owner; returns the
// ID of the button pressed, or the close answer for Escape and the close box.
int task_dialog(HWND owner, const detail::TaskDialogRequest& request);

}  // namespace win32::presenter
