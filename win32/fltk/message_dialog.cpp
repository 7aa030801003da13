// The on-screen message box and task dialog: a modal FLTK dialog with the caption, an icon,
// the texts and the buttons, centred over its owner. A message box is a task dialog with its
// content alone and the buttons of its type.
#include "win32/fltk/message_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <vector>

namespace win32::presenter {
namespace {

constexpr int CONTENT_SIZE = 14;
constexpr int INSTRUCTION_SIZE = 17;

// The text is drawn literally: no FLTK symbols, no shortcut underlines.
class MessageText : public Fl_Widget {
public:
    MessageText(int x, int y, int w, int h, std::string text, int size, Fl_Color colour)
        : Fl_Widget(x, y, w, h), text_(std::move(text)), size_(size), colour_(colour) {}
    void draw() override {
        fl_font(FL_HELVETICA, size_);
        fl_color(colour_);
        fl_draw(text_.c_str(), x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP, nullptr, 0);
    }

private:
    std::string text_;
    int size_;
    Fl_Color colour_;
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
    detail::TaskDialogRequest request;
    request.title = caption;
    request.content = text;
    request.icon = type & MB_ICONMASK;
    // Escape and the close box answer Cancel, or OK in a box with only OK, as on Windows; Y and N
    // press Yes and No.
    if ((type & MB_TYPEMASK) == MB_YESNOCANCEL) {
        request.buttons = {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        request.default_button = IDYES;
        request.close_answer = IDCANCEL;
    } else {
        request.buttons = {{IDOK, "OK"}};
        request.default_button = IDOK;
        request.close_answer = IDOK;
    }
    return task_dialog(owner, request);
}

int task_dialog(HWND owner, const detail::TaskDialogRequest& request) {
    constexpr int margin = 18;
    constexpr int icon_size = 36;
    constexpr int max_text_width = 460;
    constexpr int button_height = 30;
    constexpr int button_gap = 8;
    constexpr int gap = 10;
    int text_width = 160;
    // The main instruction, larger and in the system's blue, above the content.
    int instruction_height = 0;
    if (!request.main_instruction.empty()) {
        fl_font(FL_HELVETICA, INSTRUCTION_SIZE);
        int width = max_text_width;
        fl_measure(request.main_instruction.c_str(), width, instruction_height, 0);
        text_width = std::max(text_width, width);
    }
    int content_height = 0;
    if (!request.content.empty()) {
        fl_font(FL_HELVETICA, CONTENT_SIZE);
        int width = max_text_width;
        fl_measure(request.content.c_str(), width, content_height, 0);
        text_width = std::max(text_width, width);
    }
    const int texts_gap = instruction_height > 0 && content_height > 0 ? gap : 0;
    const int text_height = std::max(instruction_height + texts_gap + content_height, icon_size);

    // Buttons at least 90 wide, wider for a longer caption.
    fl_font(FL_HELVETICA, CONTENT_SIZE);
    std::vector<int> button_widths;
    int buttons_width = 0;
    for (const detail::TaskDialogRequest::Button& button : request.buttons) {
        button_widths.push_back(std::max(90, static_cast<int>(fl_width(button.text.c_str())) + 24));
        buttons_width += button_widths.back() + (buttons_width > 0 ? button_gap : 0);
    }

    const Icon icon = icon_for(request.icon);
    const int text_x = icon.glyph != nullptr ? margin + icon_size + margin : margin;
    const int width = std::max(text_x + text_width + margin, buttons_width + 2 * margin);
    const int height = margin + text_height + margin + button_height + margin;

    Fl_Double_Window dialog(width, height);
    dialog.copy_label(request.title.c_str());
    dialog.color(fl_rgb_color(240, 240, 240));
    if (icon.glyph != nullptr) {
        auto* badge = new Fl_Box(FL_OVAL_BOX, margin, margin, icon_size, icon_size, icon.glyph);
        badge->color(icon.colour);
        badge->labelcolor(FL_WHITE);
        badge->labelfont(FL_HELVETICA_BOLD);
        badge->labelsize(20);
    }
    if (instruction_height > 0) {
        new MessageText(text_x, margin, text_width, instruction_height, request.main_instruction, INSTRUCTION_SIZE,
                        fl_rgb_color(0, 51, 153));
    }
    if (content_height > 0) {
        new MessageText(text_x, margin + instruction_height + texts_gap, text_width, content_height, request.content,
                        CONTENT_SIZE, FL_BLACK);
    }
    // The button pressed, or the close answer for Escape and the close box.
    int answer = request.close_answer;
    // The answer lives in the dialog's user data, each button's ID in its argument.
    const auto answer_with = [](Fl_Widget* button, void*) {
        *static_cast<int*>(button->window()->user_data()) = static_cast<int>(button->argument());
        button->window()->hide();
    };
    int x = width - margin - buttons_width;
    for (std::size_t at = 0; at < request.buttons.size(); ++at) {
        const detail::TaskDialogRequest::Button& choice = request.buttons[at];
        const int y = height - margin - button_height;
        Fl_Button* button = choice.id == request.default_button
                                ? new Fl_Return_Button(x, y, button_widths[at], button_height)
                                : new Fl_Button(x, y, button_widths[at], button_height);
        button->copy_label(choice.text.c_str());
        button->callback(answer_with);
        button->argument(choice.id);
        x += button_widths[at] + button_gap;
    }
    dialog.end();
    dialog.set_modal();
    // Escape and the close box leave the close answer; without one (a task dialog that cannot
    // be cancelled) they do nothing, as on Windows.
    dialog.callback([](Fl_Widget* window, void*) {
        if (*static_cast<int*>(window->user_data()) != 0) window->hide();
    });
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
