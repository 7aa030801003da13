// The on-screen message box: a modal FLTK dialog with the caption, an icon for the type's
// icon flag, the text and an OK button (or Yes, No and Cancel), centred over its owner.
#include "win32/fltk/message_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace win32::presenter {
namespace {

// The text is drawn literally: no FLTK symbols, no shortcut underlines.
class MessageText : public Fl_Widget {
public:
    MessageText(int x, int y, int w, int h, std::string text) : Fl_Widget(x, y, w, h), text_(std::move(text)) {}
    void draw() override {
        fl_font(FL_HELVETICA, 14);
        fl_color(FL_BLACK);
        fl_draw(text_.c_str(), x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP, nullptr, 0);
    }

private:
    std::string text_;
};

struct Icon {
    const char* glyph;
    Fl_Color colour;
};

Icon icon_for(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONERROR:
            return {"X", fl_rgb_color(200, 40, 40)};
        case MB_ICONWARNING:
            return {"!", fl_rgb_color(230, 170, 0)};
        case MB_ICONQUESTION:
            return {"?", fl_rgb_color(30, 100, 200)};
        case MB_ICONINFORMATION:
            return {"i", fl_rgb_color(30, 100, 200)};
        default:
            return {nullptr, FL_BLACK};
    }
}

}  // namespace

int message_box(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    constexpr int margin = 18;
    constexpr int icon_size = 36;
    constexpr int max_text_width = 460;
    fl_font(FL_HELVETICA, 14);
    int text_width = max_text_width;
    int text_height = 0;
    fl_measure(text.c_str(), text_width, text_height, 0);
    text_width = std::max(text_width, 160);
    text_height = std::max(text_height, icon_size);

    const Icon icon = icon_for(type);
    const int text_x = icon.glyph != nullptr ? margin + icon_size + margin : margin;
    const bool question = (type & MB_TYPEMASK) == MB_YESNOCANCEL;
    const int buttons_width = question ? 3 * 90 + 2 * 8 : 90;
    const int width = std::max(text_x + text_width + margin, buttons_width + 2 * margin);
    const int height = margin + text_height + margin + 30 + margin;

    Fl_Double_Window dialog(width, height);
    dialog.copy_label(caption.c_str());
    dialog.color(fl_rgb_color(240, 240, 240));
    if (icon.glyph != nullptr) {
        auto* badge = new Fl_Box(FL_OVAL_BOX, margin, margin, icon_size, icon_size, icon.glyph);
        badge->color(icon.colour);
        badge->labelcolor(FL_WHITE);
        badge->labelfont(FL_HELVETICA_BOLD);
        badge->labelsize(20);
    }
    new MessageText(text_x, margin, text_width, text_height, text);
    // The button pressed; Escape and the close box answer Cancel, or OK in a box with only OK,
    // as on Windows, and Y and N press Yes and No.
    int answer = question ? IDCANCEL : IDOK;
    // The answer lives in the dialog's user data, each button's ID in its argument.
    const auto answer_with = [](Fl_Widget* button, void*) {
        *static_cast<int*>(button->window()->user_data()) = static_cast<int>(button->argument());
        button->window()->hide();
    };
    if (question) {
        struct Choice {
            const char* label;
            int id;
        };
        int x = width - margin - buttons_width;
        for (const Choice& choice : {Choice{"&Yes", IDYES}, Choice{"&No", IDNO}, Choice{"Cancel", IDCANCEL}}) {
            Fl_Button* button = choice.id == IDYES ? new Fl_Return_Button(x, height - margin - 30, 90, 30, choice.label)
                                                   : new Fl_Button(x, height - margin - 30, 90, 30, choice.label);
            button->callback(answer_with);
            button->argument(choice.id);
            x += 98;
        }
    } else {
        auto* ok = new Fl_Return_Button(width - margin - 90, height - margin - 30, 90, 30, "OK");
        ok->callback(answer_with);
        ok->argument(IDOK);
    }
    dialog.end();
    dialog.set_modal();
    dialog.callback([](Fl_Widget* window, void*) { window->hide(); });
    dialog.user_data(&answer);

    RECT area{};
    if (owner != nullptr && GetWindowRect(owner, &area)) {
        dialog.position(std::max(0, static_cast<int>(area.left + area.right) / 2 - width / 2),
                        std::max(0, static_cast<int>(area.top + area.bottom) / 2 - height / 2));
    } else {
        dialog.position(std::max(0, (Fl::w() - width) / 2), std::max(0, (Fl::h() - height) / 2));
    }
    dialog.show();
    while (dialog.shown()) Fl::wait();
    return answer;
}

}  // namespace win32::presenter
