// The on-screen message box of the FLTK presenter.
#pragma once

#include <string>

#include "win32/win32.h"

namespace win32::presenter {

// A modal box with the caption, the text, the icon of the type's icon flag and an OK button
// (Yes, No and Cancel for MB_YESNOCANCEL), centred over its owner; returns the button's ID once
// dismissed.
int message_box(HWND owner, const std::string& text, const std::string& caption, UINT type);

}  // namespace win32::presenter
