// The system control class "COMBOBOX" as the drop-down list (CBS_DROPDOWNLIST): a list of texts
// of which one or none is selected and shown in the field, CB_* messages with the system's
// answers, and CBN_SELCHANGE to the parent when the user chooses an item, never when the program
// sets the selection.
#include <algorithm>
#include <cmath>

#include "win32/internal.h"
#include "win32/screen.h"

namespace win32::detail {
namespace {

// The cell height of the system's default control font, and what the field adds to a font's
// cell: its frame and padding.
constexpr int DEFAULT_CELL_HEIGHT = 16;
constexpr int FIELD_FRAME = 7;
// A character height asks for the cell that Segoe UI, the desktop's face, gives it: its ascent
// and descent come to 1.33 of its em.
constexpr double CELL_PER_CHARACTER_HEIGHT = 1.33;

// The index that a WPARAM carries: (WPARAM)-1 is -1.
int index_of(WPARAM wparam) { return static_cast<int>(static_cast<INT_PTR>(wparam)); }

bool holds(const Window& combo_box, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < combo_box.list.items.size();
}

// Selects an item, or none for an index the list does not hold; the field shows its text.
void select(Window& combo_box, int index) {
    combo_box.list.selection = holds(combo_box, index) ? index : -1;
    combo_box.text = holds(combo_box, index) ? combo_box.list.items[static_cast<std::size_t>(index)] : L"";
    screen().changed(combo_box.handle);
}

}  // namespace

int combo_field_height(HFONT font) {
    const Font* found = find_font(font);
    if (found == nullptr) return DEFAULT_CELL_HEIGHT + FIELD_FRAME;
    const LONG height = found->description.lfHeight;
    // A negative height is the character height; a positive one the cell height.
    const int cell = height < 0 ? static_cast<int>(std::lround(-height * CELL_PER_CHARACTER_HEIGHT))
                                : (height == 0 ? DEFAULT_CELL_HEIGHT : static_cast<int>(height));
    return cell + FIELD_FRAME;
}

void combo_box_chosen(HWND handle, int index) {
    Window* combo_box = find_window(handle);
    if (combo_box == nullptr || combo_box->kind != ControlKind::combo_box) return;
    if ((combo_box->style & WS_DISABLED) != 0 || !holds(*combo_box, index)) return;
    select(*combo_box, index);
    PostMessageW(combo_box->parent, WM_COMMAND, MAKEWPARAM(static_cast<UINT>(combo_box->id), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(handle));
}

LRESULT CALLBACK combo_box_procedure(HWND handle, UINT message, WPARAM wparam, LPARAM lparam) {
    Window* combo_box = find_window(handle);
    if (combo_box == nullptr) return 0;
    ComboList& list = combo_box->list;
    switch (message) {
        case WM_CREATE:
            // The window name does not show: a new list has no selection.
            combo_box->text.clear();
            combo_box->height = combo_field_height(combo_box->font);
            return 0;
        case WM_SETFONT: {
            const LRESULT result = DefWindowProcW(handle, message, wparam, lparam);
            combo_box->height = combo_field_height(combo_box->font);
            screen().changed(handle);
            return result;
        }
        case WM_SETTEXT:
            return CB_ERR;
        case CB_ADDSTRING: {
            if (lparam == 0) return CB_ERR;
            list.items.push_back(from_api(reinterpret_cast<LPCWSTR>(lparam)));
            screen().changed(handle);
            return static_cast<LRESULT>(list.items.size() - 1);
        }
        case CB_GETCOUNT:
            return static_cast<LRESULT>(list.items.size());
        case CB_GETCURSEL:
            return list.selection;
        case CB_SETCURSEL: {
            const int index = index_of(wparam);
            select(*combo_box, index);
            return holds(*combo_box, index) ? index : CB_ERR;
        }
        case CB_GETLBTEXTLEN: {
            const int index = index_of(wparam);
            if (!holds(*combo_box, index)) return CB_ERR;
            return static_cast<LRESULT>(list.items[static_cast<std::size_t>(index)].size());
        }
        case CB_GETLBTEXT: {
            const int index = index_of(wparam);
            auto* buffer = reinterpret_cast<LPWSTR>(lparam);
            if (!holds(*combo_box, index) || buffer == nullptr) return CB_ERR;
            // The buffer must hold the text and its NUL (CB_GETLBTEXTLEN tells how long it is).
            const std::wstring& text = list.items[static_cast<std::size_t>(index)];
            std::copy(text.begin(), text.end(), buffer);
            buffer[text.size()] = L'\0';
            return static_cast<LRESULT>(text.size());
        }
        case CB_RESETCONTENT:
            list.items.clear();
            select(*combo_box, -1);
            return CB_OKAY;
        default:
            return DefWindowProcW(handle, message, wparam, lparam);
    }
}

}  // namespace win32::detail
