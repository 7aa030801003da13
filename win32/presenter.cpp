// The FLTK presenter. A shown top-level window gets an FLTK window whose widgets mirror its
// controls. Widgets paint with the colours the parent's window procedure answers to the
// WM_CTLCOLOR* messages, as on Windows; a button press, an edit and the close box go back to
// the model as the messages Windows would produce.
#include "win32/presenter.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Text_Editor.H>
#include <FL/fl_draw.H>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "win32/internal.h"
#include "win32/testing.h"

namespace win32::presenter {

bool open_x_display();

namespace {

using detail::find_window;

// ---- Colours and fonts --------------------------------------------------------------------

Fl_Color to_fl(COLORREF colour) {
  return fl_rgb_color(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// What a parent's procedure answered for painting one control.
struct Paint {
  Fl_Color text = FL_BLACK;
  Fl_Color text_background = FL_WHITE;
  bool opaque = true;
  Fl_Color brush = FL_WHITE;
};

Paint ask_parent(HWND control) {
  Paint paint;
  const detail::Window* window = find_window(control);
  if (window == nullptr) return paint;
  const UINT message = detail::colour_message_for(*window);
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

bool monospaced(const std::wstring& face) {
  static const std::vector<std::wstring> faces = {L"CONSOLAS", L"COURIER", L"COURIER NEW",
                                                  L"LUCIDA CONSOLE", L"CASCADIA MONO", L"MONOSPACE"};
  const std::wstring folded = detail::fold_case(face);
  for (const auto& known : faces) {
    if (folded == known) return true;
  }
  return false;
}

// Faces the system lacks fall back to its sans or monospaced family.
struct FlFont {
  Fl_Font face = FL_HELVETICA;
  Fl_Fontsize size = 13;
};

FlFont font_of(HWND handle) {
  FlFont out;
  const detail::Window* window = find_window(handle);
  const detail::Font* font = window == nullptr ? nullptr : detail::find_font(window->font);
  if (font == nullptr) return out;  // the system's default control font
  const LOGFONTW& d = font->description;
  const bool bold = d.lfWeight >= 600;
  if (monospaced(d.lfFaceName)) {
    out.face = bold ? FL_COURIER_BOLD : FL_COURIER;
  } else {
    out.face = bold ? FL_HELVETICA_BOLD : FL_HELVETICA;
  }
  // A negative height is the character height; a positive one the cell height.
  const int height = d.lfHeight < 0 ? -d.lfHeight : d.lfHeight * 4 / 5;
  out.size = height > 0 ? height : 13;
  return out;
}

std::string text_of(HWND handle, bool drop_carriage_returns) {
  const detail::Window* window = find_window(handle);
  if (window == nullptr) return {};
  std::string text = detail::to_utf8(window->text);
  if (drop_carriage_returns) std::erase(text, '\r');
  return text;
}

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
      fl_color(paint.text);
      draw_text(text, x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_WRAP);
    }
    fl_pop_clip();
  }

 private:
  void draw_bitmap(HBITMAP bitmap) {
    const detail::Pixels* pixels = detail::find_bitmap(bitmap);
    if (pixels == nullptr) return;  // no image, or one already deleted
    std::vector<unsigned char> rgb(pixels->data.size() * 3);
    for (std::size_t i = 0; i < pixels->data.size(); ++i) {
      rgb[3 * i] = static_cast<unsigned char>(pixels->data[i] >> 16);
      rgb[3 * i + 1] = static_cast<unsigned char>(pixels->data[i] >> 8);
      rgb[3 * i + 2] = static_cast<unsigned char>(pixels->data[i]);
    }
    fl_draw_image(rgb.data(), x(), y(), pixels->width, pixels->height, 3);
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
    draw_box(value() ? FL_DOWN_BOX : FL_UP_BOX, x() + 1, y() + 1, w() - 2, h() - 2,
             fl_rgb_color(225, 225, 225));
    const FlFont font = font_of(handle_);
    fl_font(font.face, font.size);
    fl_color(FL_BLACK);
    draw_text(text_of(handle_, true), x() + 4, y(), w() - 8, h(), FL_ALIGN_CENTER);
    if (Fl::focus() == this) draw_focus();
  }

 private:
  HWND handle_;
};

// Reports a change made on screen back into the model and to the parent as EN_CHANGE.
void edited_on_screen(HWND handle, std::string utf8) {
  detail::Window* window = find_window(handle);
  if (window == nullptr) return;
  if ((window->style & ES_MULTILINE) != 0) {
    std::string with_returns;
    for (const char c : utf8) {
      if (c == '\n') with_returns += '\r';
      with_returns += c;
    }
    utf8 = std::move(with_returns);
  }
  window->text = detail::to_wide(utf8);
  PostMessageW(window->parent, WM_COMMAND,
               MAKEWPARAM(static_cast<UINT>(window->id), EN_CHANGE), reinterpret_cast<LPARAM>(handle));
}

class LineEditWidget : public Fl_Input {
 public:
  LineEditWidget(HWND handle, int x, int y, int w, int h) : Fl_Input(x, y, w, h), handle_(handle) {
    when(FL_WHEN_CHANGED);
    callback([](Fl_Widget* widget, void*) {
      auto* self = static_cast<LineEditWidget*>(widget);
      edited_on_screen(self->handle_, self->value());
    });
  }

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
            edited_on_screen(widget->handle_, text);
            std::free(text);
          }
        },
        this);
  }
  ~MultiEditWidget() override { this->buffer(nullptr); }

  void set_text(const std::string& text) {
    updating_ = true;
    buffer_.text(text.c_str());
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

// ---- Presented windows --------------------------------------------------------------------

class TopWindow : public Fl_Double_Window {
 public:
  TopWindow(HWND handle, int w, int h) : Fl_Double_Window(w, h), handle_(handle) {
    callback([](Fl_Widget* widget, void*) {
      // Escape closes no ordinary window on Windows; only the close box does.
      if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
      PostMessageW(static_cast<TopWindow*>(widget)->handle_, WM_CLOSE, 0, 0);
    });
  }

 private:
  HWND handle_;
};

struct State {
  bool allowed = true;
  int display = -1;  // -1 not tried yet, 0 none, 1 open
  std::map<HWND, TopWindow*> windows;     // presented top-level windows
  std::map<HWND, Fl_Widget*> widgets;     // their controls
};

State& state() {
  static State instance;
  return instance;
}

void apply_text(HWND handle, Fl_Widget* widget) {
  const detail::Window* window = find_window(handle);
  if (window == nullptr) return;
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
    if (text != input->value()) input->value(text.c_str());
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

Fl_Widget* make_widget(HWND handle) {
  const detail::Window* window = find_window(handle);
  Fl_Widget* widget = nullptr;
  switch (window->kind) {
    case detail::ControlKind::button:
      widget = new ButtonWidget(handle, window->x, window->y, window->width, window->height);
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
  if (!window->visible) widget->hide();
  return widget;
}

void add_control(TopWindow* top, HWND handle) {
  top->begin();
  Fl_Widget* widget = make_widget(handle);
  top->end();
  state().widgets[handle] = widget;
  widget->redraw();
}

void forget_controls(HWND handle) {
  const detail::Window* window = find_window(handle);
  if (window == nullptr) return;
  for (const HWND child : window->children) forget_controls(child);
  state().widgets.erase(handle);
}

TopWindow* presented_top(HWND handle) {
  const auto found = state().windows.find(detail::top_level_of(handle));
  return found == state().windows.end() ? nullptr : found->second;
}

TopWindow* build_window(HWND handle) {
  const detail::Window* window = find_window(handle);
  int width = 0;
  int height = 0;
  detail::client_size(*window, width, height);
  auto* top = new TopWindow(handle, width, height);
  top->end();
  top->position(window->x + detail::FRAME_WIDTH, window->y + detail::FRAME_WIDTH + detail::CAPTION_HEIGHT);
  COLORREF background = RGB(240, 240, 240);
  detail::brush_colour(window->class_background, background);
  top->color(to_fl(background));
  top->copy_label(text_of(handle, true).c_str());
  state().windows[handle] = top;
  for (const HWND child : window->children) add_control(top, child);
  return top;
}

}  // namespace

bool display_available() {
  State& s = state();
  if (!s.allowed) return false;
  if (s.display < 0) {
    const char* name = std::getenv("DISPLAY");
    s.display = name != nullptr && name[0] != '\0' && open_x_display() ? 1 : 0;
  }
  return s.display == 1;
}

bool active() {
  for (const auto& [handle, window] : state().windows) {
    if (window->shown()) return true;
  }
  return false;
}

void show(HWND top_level) {
  if (!display_available()) return;
  TopWindow* top = presented_top(top_level);
  if (top == nullptr) top = build_window(top_level);
  top->show();
  Fl::flush();
}

void hide(HWND top_level) {
  if (TopWindow* top = presented_top(top_level)) top->hide();
}

void raise(HWND top_level) {
  TopWindow* top = presented_top(top_level);
  if (top != nullptr && top->shown()) top->show();
}

void changed(HWND handle) {
  const detail::Window* window = find_window(handle);
  if (window == nullptr) return;
  if (window->parent == nullptr) {
    if (TopWindow* top = presented_top(handle)) top->copy_label(text_of(handle, true).c_str());
    return;
  }
  const auto found = state().widgets.find(handle);
  if (found == state().widgets.end()) return;
  Fl_Widget* widget = found->second;
  apply_font(handle, widget);
  apply_text(handle, widget);
  if (window->visible) {
    widget->show();
  } else {
    widget->hide();
  }
  widget->redraw();
}

void control_created(HWND control) {
  const detail::Window* window = find_window(control);
  if (window == nullptr || window->parent == nullptr) return;
  // Controls of controls are not mirrored; the application places every control directly.
  TopWindow* top = presented_top(control);
  if (top != nullptr && window->parent == detail::top_level_of(control)) add_control(top, control);
}

void destroyed(HWND handle) {
  State& s = state();
  const auto top = s.windows.find(handle);
  if (top != s.windows.end()) {
    top->second->hide();
    forget_controls(handle);
    Fl::delete_widget(top->second);  // deferred: we may be inside one of its callbacks
    s.windows.erase(top);
    return;
  }
  const auto widget = s.widgets.find(handle);
  if (widget == s.widgets.end()) return;
  Fl_Widget* doomed = widget->second;
  forget_controls(handle);
  if (doomed->parent() != nullptr) doomed->parent()->remove(doomed);
  Fl::delete_widget(doomed);
}

void flush() {
  if (!state().windows.empty()) Fl::flush();
}

void wait() { Fl::wait(); }

void check() {
  if (!state().windows.empty()) Fl::check();
}

}  // namespace win32::presenter

namespace win32 {

void set_display_allowed(bool allowed) { presenter::state().allowed = allowed; }

bool display_available() { return presenter::display_available(); }

bool presenter_active() { return presenter::active(); }

}  // namespace win32
