// The FLTK widgets that mirror the system controls. Each paints with the colours its
// parent's window procedure answers to the WM_CTLCOLOR* messages, as on Windows, and turns a
// press or an edit back into the messages Windows would produce.
#include "win32/fltk/widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "win32/internal.h"

namespace win32::presenter {
namespace {

using detail::find_window;

// ---- Colours and fonts --------------------------------------------------------------------

// What a parent's procedure answered for painting one control.
struct Paint {
    Fl_Color text = FL_BLACK;
    Fl_Color text_background = FL_WHITE;
    bool opaque = true;
    Fl_Color brush = FL_WHITE;
};

// The answer to one colour message about a control.
Paint ask_parent(HWND control, UINT message) {
    Paint paint;
    const detail::Window* window = find_window(control);
    if (window == nullptr) return paint;
    const HDC dc = GetDC(control);
    const LRESULT answer =
        SendMessageW(window->parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    COLORREF brush = 0;
    // A procedure that answers no brush leaves the painting to the system's defaults.
    if (!detail::brush_colour(reinterpret_cast<HBRUSH>(answer), brush)) {
        DefWindowProcW(window->parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
        detail::brush_colour(detail::system_brush(message), brush);
    }
    if (const detail::DeviceContext* context = detail::find_dc(dc)) {
        paint.text = to_fl(context->text_colour);
        paint.text_background = to_fl(context->background_colour);
        paint.opaque = context->background_mode == OPAQUE;
    }
    paint.brush = to_fl(brush);
    ReleaseDC(control, dc);
    return paint;
}

// The answer to the colour message the control sends before painting itself.
Paint ask_parent(HWND control) {
    const detail::Window* window = find_window(control);
    return window == nullptr ? Paint{} : ask_parent(control, detail::colour_message_for(*window));
}

bool monospaced(const std::wstring& face) {
    static const std::vector<std::wstring> faces = {L"CONSOLAS",       L"COURIER",       L"COURIER NEW",
                                                    L"LUCIDA CONSOLE", L"CASCADIA MONO", L"MONOSPACE"};
    const std::wstring folded = detail::fold_case(face);
    for (const auto& known : faces) {
        if (folded == known) return true;
    }
    return false;
}

// A face matched to the fonts installed here.
struct Match {
    Fl_Font index = FL_HELVETICA;
    bool installed = false;
    bool mono = false;
};

// The installed font of that face name, or the system's sans or monospaced family when the
// face is not installed ("Segoe UI" and "Consolas" are seldom found outside Windows). As on
// Windows, a font asked for with a fixed pitch or the modern family falls back to a
// monospaced face whatever its name.
Match match_face(const std::wstring& face, bool bold, BYTE pitch_and_family) {
    static const int installed = Fl::set_fonts(nullptr);
    static std::map<std::tuple<std::wstring, bool, bool>, Match> matched;
    const bool fixed = (pitch_and_family & 0x03) == FIXED_PITCH || (pitch_and_family & 0xF0) == FF_MODERN;
    const auto key = std::make_tuple(face, bold, fixed);
    if (const auto found = matched.find(key); found != matched.end()) return found->second;
    // FLTK names an installed font by a style letter (' ' regular, 'B' bold) and its family.
    const std::string wanted = (bold ? "B" : " ") + detail::to_utf8(face);
    Match match;
    if (fixed || monospaced(face)) {
        match.mono = true;
        match.index = bold ? FL_COURIER_BOLD : FL_COURIER;
    } else if (bold) {
        match.index = FL_HELVETICA_BOLD;
    }
    for (int i = 0; i < installed; ++i) {
        const char* name = Fl::get_font(static_cast<Fl_Font>(i));
        if (name != nullptr && wanted == name) {
            match = Match{static_cast<Fl_Font>(i), true};
            break;
        }
    }
    matched.emplace(key, match);
    return match;
}

struct FlFont {
    Fl_Font face = FL_HELVETICA;
    Fl_Fontsize size = 13;
};

// The fallback families (DejaVu as a rule) set wider than the Windows faces that the layouts
// were made for: the sans by about a fifth against Segoe UI, the monospaced by about a tenth
// against Consolas, whose 44-character lines must fit the selected-case pane. Scaling them
// down keeps button captions and pane lines within their boxes.
constexpr double FALLBACK_SANS_SCALE = 0.82;
constexpr double FALLBACK_MONO_SCALE = 0.84;

FlFont font_of(HWND handle) {
    FlFont out;
    const detail::Window* window = find_window(handle);
    const detail::Font* font = window == nullptr ? nullptr : detail::find_font(window->font);
    if (font == nullptr) return out;  // the system's default control font
    const LOGFONTW& d = font->description;
    const Match match = match_face(d.lfFaceName, d.lfWeight >= 600, d.lfPitchAndFamily);
    out.face = match.index;
    // A negative height is the character height; a positive one the cell height.
    const double height = d.lfHeight < 0 ? -d.lfHeight : d.lfHeight * 0.8;
    const double size = match.installed ? height : height * (match.mono ? FALLBACK_MONO_SCALE : FALLBACK_SANS_SCALE);
    out.size = size >= 1 ? static_cast<Fl_Fontsize>(size + 0.5) : 13;
    return out;
}

// Enter means nothing to a push button or a single-line edit outside a dialog box on Windows.
// FLTK would move the focus to a neighbour instead, where a following Space presses the wrong
// button; the widgets take the key and do nothing with it.
bool enter_key(int event) {
    return event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter);
}

// What a disabled control is drawn with instead of its colours, as the system greys it.
const Fl_Color DISABLED_TEXT = fl_rgb_color(109, 109, 109);
const Fl_Color DISABLED_MARK = fl_rgb_color(188, 188, 188);

// Text drawn literally: no FLTK symbols, no shortcut underlines.
void draw_text(const std::string& text, int x, int y, int w, int h, Fl_Align align) {
    fl_draw(text.c_str(), x, y, w, h, align | FL_ALIGN_INSIDE | FL_ALIGN_CLIP, nullptr, 0);
}

// ---- Control widgets ----------------------------------------------------------------------

class StaticWidget : public Fl_Widget {
public:
    StaticWidget(HWND handle, int x, int y, int w, int h) : Fl_Widget(x, y, w, h), handle_(handle) {}

    void draw() override {
        const detail::Window* window = find_window(handle_);
        if (window == nullptr) return;
        const Paint paint = ask_parent(handle_);
        fl_push_clip(x(), y(), w(), h());
        fl_rectf(x(), y(), w(), h(), paint.brush);
        if ((window->style & SS_TYPEMASK) == SS_BITMAP) {
            draw_bitmap(static_cast<HBITMAP>(window->image));
        } else {
            const FlFont font = font_of(handle_);
            const std::string text = text_of(handle_, true);
            fl_font(font.face, font.size);
            if (paint.opaque && !text.empty()) {
                int tw = w();
                int th = 0;
                fl_measure(text.c_str(), tw, th, 0);
                fl_rectf(x(), y(), std::min(tw, w()), std::min(th, h()), paint.text_background);
            }
            fl_color(active_r() ? paint.text : DISABLED_TEXT);
            draw_text(text, x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
        }
        fl_pop_clip();
    }

private:
    void draw_bitmap(HBITMAP bitmap) {
        const detail::Pixels* pixels = detail::find_bitmap(bitmap);
        if (pixels == nullptr) return;  // no image, or one already deleted
        // The bitmap is drawn from the top left, cut to the control.
        std::vector<unsigned char> rgb(pixels->data.size() * 3);
        for (std::size_t i = 0; i < pixels->data.size(); ++i) {
            rgb[3 * i] = static_cast<unsigned char>(pixels->data[i] >> 16);
            rgb[3 * i + 1] = static_cast<unsigned char>(pixels->data[i] >> 8);
            rgb[3 * i + 2] = static_cast<unsigned char>(pixels->data[i]);
        }
        fl_draw_image(rgb.data(), x(), y(), std::min(pixels->width, w()), std::min(pixels->height, h()), 3,
                      pixels->width * 3);
    }

    HWND handle_;
};

class ButtonWidget : public Fl_Button {
public:
    ButtonWidget(HWND handle, int x, int y, int w, int h) : Fl_Button(x, y, w, h), handle_(handle) {
        callback([](Fl_Widget* widget, void*) {
            PostMessageW(static_cast<ButtonWidget*>(widget)->handle_, BM_CLICK, 0, 0);
        });
    }

    void draw() override {
        // Push buttons keep the system's face and text colours; the answered brush paints the
        // area around the face.
        const Paint paint = ask_parent(handle_);
        fl_rectf(x(), y(), w(), h(), paint.brush);
        draw_box(value() ? FL_DOWN_BOX : FL_UP_BOX, x() + 1, y() + 1, w() - 2, h() - 2, fl_rgb_color(225, 225, 225));
        // The stand-in faces run wider than the Windows ones the layout was made for, so a
        // caption that would not fit its button is set a little smaller rather than cut.
        const FlFont font = font_of(handle_);
        const std::string text = text_of(handle_, true);
        Fl_Fontsize size = font.size;
        fl_font(font.face, size);
        while (size > 9 && fl_width(text.c_str()) > w() - 8) fl_font(font.face, --size);
        fl_color(active_r() ? FL_BLACK : DISABLED_TEXT);
        draw_text(text, x() + 4, y(), w() - 8, h(), FL_ALIGN_CENTER);
        if (Fl::focus() == this) draw_focus();
    }

    // Space presses a focused button, as FLTK's own button already does.
    int handle(int event) override { return enter_key(event) ? 1 : Fl_Button::handle(event); }

private:
    HWND handle_;
};

// A round mark with the caption on its right, on the parent's background and in the text
// colour the parent answers, so that it takes the window's theme as the labels do. The check
// state lives in the model; a press becomes BM_CLICK, which checks the button in its group.
class RadioWidget : public Fl_Button {
public:
    RadioWidget(HWND handle, int x, int y, int w, int h) : Fl_Button(x, y, w, h), handle_(handle) {
        callback(
            [](Fl_Widget* widget, void*) { PostMessageW(static_cast<RadioWidget*>(widget)->handle_, BM_CLICK, 0, 0); });
    }

    void draw() override {
        const detail::Window* window = find_window(handle_);
        if (window == nullptr) return;
        const Paint paint = ask_parent(handle_);
        const bool enabled = active_r() != 0;
        fl_push_clip(x(), y(), w(), h());
        fl_rectf(x(), y(), w(), h(), paint.brush);
        // The system's mark at 96 dots per inch: a 13-pixel ring with a 5-pixel dot.
        constexpr int MARK = 13;
        constexpr int DOT = 5;
        const int mark_y = y() + (h() - MARK) / 2;
        fl_color(FL_WHITE);
        fl_pie(x(), mark_y, MARK, MARK, 0, 360);
        fl_color(enabled ? paint.text : DISABLED_MARK);
        fl_arc(x(), mark_y, MARK, MARK, 0, 360);
        if (window->check == BST_CHECKED) {
            fl_color(enabled ? paint.text : DISABLED_TEXT);
            fl_pie(x() + (MARK - DOT) / 2, mark_y + (MARK - DOT) / 2, DOT, DOT, 0, 360);
        }
        const FlFont font = font_of(handle_);
        const std::string text = text_of(handle_, true);
        fl_font(font.face, font.size);
        const int text_x = x() + MARK + 5;
        const int text_w = std::max(0, std::min(static_cast<int>(fl_width(text.c_str())) + 2, x() + w() - text_x));
        if (paint.opaque && !text.empty()) fl_rectf(text_x, y(), text_w, h(), paint.text_background);
        fl_color(enabled ? paint.text : DISABLED_TEXT);
        draw_text(text, text_x, y(), x() + w() - text_x, h(), FL_ALIGN_LEFT);
        if (Fl::focus() == this) draw_focus(FL_FLAT_BOX, text_x - 1, y() + 1, text_w + 2, h() - 2);
        fl_pop_clip();
    }

    // Space checks a focused radio button, as it presses a push button.
    int handle(int event) override { return enter_key(event) ? 1 : Fl_Button::handle(event); }

private:
    HWND handle_;
};

class LineEditWidget : public Fl_Input {
public:
    LineEditWidget(HWND handle, int x, int y, int w, int h) : Fl_Input(x, y, w, h), handle_(handle) {
        when(FL_WHEN_CHANGED);
        callback([](Fl_Widget* widget, void*) {
            auto* self = static_cast<LineEditWidget*>(widget);
            detail::edit_typed(self->handle_, self->value());
        });
    }

    int handle(int event) override { return enter_key(event) ? 1 : Fl_Input::handle(event); }

    void draw() override {
        const Paint paint = ask_parent(handle_);
        color(paint.brush);
        textcolor(paint.text);
        Fl_Input::draw();
    }

private:
    HWND handle_;
};

template <typename Base>
class MultiEditWidget : public Base {
public:
    MultiEditWidget(HWND handle, int x, int y, int w, int h) : Base(x, y, w, h), handle_(handle) {
        this->buffer(&buffer_);
        buffer_.add_modify_callback(
            [](int, int inserted, int deleted, int, const char*, void* self) {
                auto* widget = static_cast<MultiEditWidget*>(self);
                if ((inserted != 0 || deleted != 0) && !widget->updating_) {
                    char* text = widget->buffer_.text();
                    detail::edit_typed(widget->handle_, text);
                    std::free(text);
                }
            },
            this);
    }
    ~MultiEditWidget() override { this->buffer(nullptr); }

    // Replaces the shown text only when it differs, so that a font or visibility change keeps
    // the reader's scroll position. A new text is shown from its start, as Windows shows an
    // edit control's new text: a pane read at its end shows the next result from the top.
    void set_text(const std::string& text) {
        char* shown = buffer_.text();
        const bool same = text == shown;
        std::free(shown);
        if (same) return;
        updating_ = true;
        buffer_.text(text.c_str());
        this->insert_position(0);
        this->scroll(0, 0);
        updating_ = false;
    }

    void draw() override {
        const Paint paint = ask_parent(handle_);
        this->color(paint.brush);
        this->textcolor(paint.text);
        Base::draw();
    }

private:
    HWND handle_;
    Fl_Text_Buffer buffer_;
    bool updating_ = false;
};

// ---- Drop-down lists ----------------------------------------------------------------------

// The system's frame of a drop-down list's field, the width of its arrow, and the highlight of
// the item under the pointer in the dropped list.
const Fl_Color FIELD_FRAME = fl_rgb_color(122, 122, 122);
const Fl_Color DISABLED_FIELD_FRAME = fl_rgb_color(204, 204, 204);
const Fl_Color LIST_HIGHLIGHT = fl_rgb_color(0, 120, 215);
constexpr int ARROW_WIDTH = 17;

// FLTK draws a menu item's label with its symbols ("@") and shortcut marks ("&"); doubled, they
// are drawn as themselves.
std::string literal_label(std::string_view text) {
    std::string label;
    for (const char c : text) {
        if (c == '@' || c == '&') label += c;
        label += c;
    }
    return label;
}

// A drop-down list. The field shows the model's selected text beside the arrow, in the colours
// the parent answers for it (WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC while disabled); a click drops
// the items below it in the colours answered to WM_CTLCOLORLISTBOX, and an item chosen goes to
// the model (combo_box_chosen), which tells the parent. As on Windows, Up, Down, Home and End
// choose another item without dropping the list, and F4 or Alt with Up or Down drops it.
class ComboWidget : public Fl_Choice {
public:
    ComboWidget(HWND handle, int x, int y, int w, int h) : Fl_Choice(x, y, w, h), handle_(handle) {}

    // Takes the model's items, and its font for the dropped list.
    void sync() {
        const detail::Window* window = find_window(handle_);
        if (window == nullptr) return;
        std::vector<std::string> labels;
        for (const std::wstring& item : window->list.items) labels.push_back(literal_label(detail::to_utf8(item)));
        if (labels != labels_ || items_.empty()) {
            labels_ = std::move(labels);
            items_.assign(labels_.size() + 1, Fl_Menu_Item{});  // the last one ends the menu
            for (std::size_t i = 0; i < labels_.size(); ++i) items_[i].text = labels_[i].c_str();
            menu(items_.data());
        }
        const FlFont font = font_of(handle_);
        textfont(font.face);
        textsize(font.size);
    }

    void draw() override {
        const Paint paint = ask_parent(handle_);
        const bool enabled = active_r() != 0;
        fl_push_clip(x(), y(), w(), h());
        fl_rectf(x(), y(), w(), h(), paint.brush);
        const int arrow_x = x() + w() - ARROW_WIDTH;
        const int middle = y() + h() / 2;
        fl_color(enabled ? paint.text : DISABLED_TEXT);
        fl_polygon(arrow_x + 4, middle - 2, arrow_x + 12, middle - 2, arrow_x + 8, middle + 2);
        const FlFont font = font_of(handle_);
        const std::string text = text_of(handle_, true);
        fl_font(font.face, font.size);
        const int text_x = x() + 4;
        const int text_w = std::max(0, arrow_x - text_x - 2);
        if (paint.opaque && !text.empty()) {
            fl_rectf(text_x, y() + 2, std::min(static_cast<int>(fl_width(text.c_str())) + 2, text_w), h() - 4,
                     paint.text_background);
        }
        fl_color(enabled ? paint.text : DISABLED_TEXT);
        draw_text(text, text_x, y(), text_w, h(), FL_ALIGN_LEFT);
        fl_color(enabled ? FIELD_FRAME : DISABLED_FIELD_FRAME);
        fl_rect(x(), y(), w(), h());
        if (Fl::focus() == this) draw_focus(FL_FLAT_BOX, x() + 2, y() + 2, arrow_x - x() - 3, h() - 4);
        fl_pop_clip();
    }

    int handle(int event) override {
        switch (event) {
            case FL_PUSH:
                if (Fl::visible_focus()) Fl::focus(this);
                drop();
                return 1;
            case FL_KEYBOARD:
                return key();
            default:
                return Fl_Choice::handle(event);
        }
    }

private:
    // Drops the list below the field and hands the item chosen, if any, to the model.
    void drop() {
        if (labels_.empty()) return;
        // The system's list asks its combo box's parent for its colours; the list is no window of
        // its own here, so the combo box stands for it.
        const Paint paint = ask_parent(handle_, WM_CTLCOLORLISTBOX);
        color(paint.brush);
        textcolor(paint.text);
        selection_color(LIST_HIGHLIGHT);
        const Fl_Menu_Item* chosen = menu()->pulldown(x(), y(), w(), h(), nullptr, this);
        redraw();
        if (chosen != nullptr) detail::combo_box_chosen(handle_, static_cast<int>(chosen - menu()));
    }

    int key() {
        const detail::Window* window = find_window(handle_);
        if (window == nullptr) return 0;
        const int key = Fl::event_key();
        if (key == FL_F + 4 || ((key == FL_Down || key == FL_Up) && Fl::event_state(FL_ALT) != 0)) {
            drop();
            return 1;
        }
        const int count = static_cast<int>(window->list.items.size());
        const int selected = window->list.selection;
        int wanted = selected;
        if (key == FL_Down) {
            wanted = std::min(selected + 1, count - 1);
        } else if (key == FL_Up) {
            wanted = std::max(selected - 1, 0);
        } else if (key == FL_Home) {
            wanted = 0;
        } else if (key == FL_End) {
            wanted = count - 1;
        } else {
            return enter_key(FL_KEYBOARD) ? 1 : 0;
        }
        if (wanted != selected) detail::combo_box_chosen(handle_, wanted);
        return 1;
    }

    HWND handle_;
    std::vector<std::string> labels_;
    std::vector<Fl_Menu_Item> items_;
};

void apply_text(HWND handle, Fl_Widget* widget) {
    const detail::Window* window = find_window(handle);
    if (window == nullptr) return;
    if (window->kind == detail::ControlKind::combo_box) {
        static_cast<ComboWidget*>(widget)->sync();
        return;
    }
    if (window->kind == detail::ControlKind::edit && (window->style & ES_MULTILINE) != 0) {
        const std::string text = text_of(handle, true);
        if ((window->style & ES_READONLY) != 0) {
            static_cast<MultiEditWidget<Fl_Text_Display>*>(widget)->set_text(text);
        } else {
            static_cast<MultiEditWidget<Fl_Text_Editor>*>(widget)->set_text(text);
        }
    } else if (window->kind == detail::ControlKind::edit) {
        auto* input = static_cast<Fl_Input*>(widget);
        const std::string text = text_of(handle, false);
        if (text != input->value()) {
            input->value(text.c_str());
            input->position(0);  // shows the start of the text, as a fresh edit box does
        }
    }
}

void apply_font(HWND handle, Fl_Widget* widget) {
    const detail::Window* window = find_window(handle);
    if (window == nullptr || window->kind != detail::ControlKind::edit) return;
    const FlFont font = font_of(handle);
    if ((window->style & ES_MULTILINE) != 0) {
        auto* display = static_cast<Fl_Text_Display*>(widget);
        display->textfont(font.face);
        display->textsize(font.size);
    } else {
        auto* input = static_cast<Fl_Input*>(widget);
        input->textfont(font.face);
        input->textsize(font.size);
    }
}

// FLTK sends no mouse or key events to an inactive widget, and its own widgets (the edits)
// draw themselves greyed when inactive.
void apply_enabled(HWND handle, Fl_Widget* widget) {
    const detail::Window* window = find_window(handle);
    if (window == nullptr) return;
    if ((window->style & WS_DISABLED) != 0) {
        widget->deactivate();
    } else {
        widget->activate();
    }
}

Fl_Widget* make_multi_edit(HWND handle, const detail::Window& window) {
    Fl_Text_Display* display = nullptr;
    if ((window.style & ES_READONLY) != 0) {
        display = new MultiEditWidget<Fl_Text_Display>(handle, window.x, window.y, window.width, window.height);
    } else {
        display = new MultiEditWidget<Fl_Text_Editor>(handle, window.x, window.y, window.width, window.height);
    }
    // Without ES_AUTOHSCROLL a multi-line edit wraps its lines at the box's edge.
    if ((window.style & ES_AUTOHSCROLL) == 0) display->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
    if ((window.style & (WS_VSCROLL | WS_HSCROLL)) == 0) display->scrollbar_width(0);
    return display;
}

}  // namespace

Fl_Widget* make_widget(HWND handle) {
    const detail::Window* window = find_window(handle);
    Fl_Widget* widget = nullptr;
    switch (window->kind) {
        case detail::ControlKind::button:
            if (detail::is_auto_radio(*window)) {
                widget = new RadioWidget(handle, window->x, window->y, window->width, window->height);
            } else {
                widget = new ButtonWidget(handle, window->x, window->y, window->width, window->height);
            }
            break;
        case detail::ControlKind::edit:
            if ((window->style & ES_MULTILINE) != 0) {
                widget = make_multi_edit(handle, *window);
            } else {
                auto* input = new LineEditWidget(handle, window->x, window->y, window->width, window->height);
                input->readonly((window->style & ES_READONLY) != 0 ? 1 : 0);
                widget = input;
            }
            break;
        case detail::ControlKind::combo_box:
            widget = new ComboWidget(handle, window->x, window->y, window->width, window->height);
            break;
        case detail::ControlKind::static_text:
        case detail::ControlKind::application:
            widget = new StaticWidget(handle, window->x, window->y, window->width, window->height);
            break;
    }
    if (window->kind == detail::ControlKind::edit) {
        widget->box((window->style & WS_BORDER) != 0 ? FL_BORDER_BOX : FL_FLAT_BOX);
    }
    apply_font(handle, widget);
    apply_text(handle, widget);
    apply_enabled(handle, widget);
    if (!window->visible) widget->hide();
    return widget;
}

Fl_Color to_fl(COLORREF colour) { return fl_rgb_color(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

std::string text_of(HWND handle, bool drop_carriage_returns) {
    const detail::Window* window = find_window(handle);
    if (window == nullptr) return {};
    std::string text = detail::to_utf8(window->text);
    if (drop_carriage_returns) std::erase(text, '\r');
    return text;
}

void update_widget(HWND handle, Fl_Widget* widget) {
    const detail::Window* window = find_window(handle);
    if (window == nullptr) return;
    if (widget->w() != window->width || widget->h() != window->height) {
        // Uncover what the old size showed before taking the new one.
        if (widget->parent() != nullptr) {
            widget->parent()->damage(FL_DAMAGE_ALL, widget->x(), widget->y(), widget->w(), widget->h());
        }
        widget->size(window->width, window->height);
    }
    apply_font(handle, widget);
    apply_text(handle, widget);
    apply_enabled(handle, widget);
    if (window->visible) {
        widget->show();
    } else {
        widget->hide();
    }
    widget->redraw();
}

}  // namespace win32::presenter
