// The FLTK presenter. A shown top-level window gets an FLTK window whose widgets mirror its
// controls (win32/widgets.h); the close box goes back to the model as WM_CLOSE. Windows that
// are never shown, or shown without a display, are never presented.
#include "win32/presenter.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include <cstdlib>
#include <map>

#include "win32/internal.h"
#include "win32/testing.h"
#include "win32/widgets.h"

namespace win32::presenter {

bool open_x_display();
void keep_above_owner(Fl_Window* owned, Fl_Window* owner);

namespace {

using detail::find_window;

constexpr const char* WINDOW_CLASS = "orifexa";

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
    // The windows' class (WM_CLASS "orifexa", "Orifexa") is the program's own name, by which a
    // dock groups them and finds the desktop entry.
    Fl_Window::default_xclass(WINDOW_CLASS);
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
  const detail::Window* window = find_window(top_level);
  TopWindow* owner = window == nullptr ? nullptr : presented_top(window->owner);
  if (owner != nullptr && owner->shown()) keep_above_owner(top, owner);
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
  if (found != state().widgets.end()) update_widget(handle, found->second);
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
