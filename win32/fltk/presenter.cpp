// The FLTK presenter: the screen of the window model. A shown top-level window gets an FLTK
// window whose widgets mirror its controls (widgets.h); the close box goes back to the model
// as WM_CLOSE. Windows that are never shown, or shown without a display, are never presented.
// The presenter installs itself in the model before main() runs.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Native_File_Chooser.H>

#include <cstdlib>
#include <map>
#include <string_view>

#include "win32/fltk/message_dialog.h"
#include "win32/fltk/widgets.h"
#include "win32/fltk/x11_display.h"
#include "win32/internal.h"
#include "win32/screen.h"

namespace win32::presenter {
namespace {

using detail::find_window;

// The windows' class (WM_CLASS "orifexa", "Orifexa") is the program's own name, by which a
// dock groups them and finds the desktop entry.
constexpr const char* WINDOW_CLASS = "orifexa";

class TopWindow : public Fl_Double_Window {
public:
    TopWindow(HWND handle, int w, int h) : Fl_Double_Window(w, h), handle_(handle) {
        callback([](Fl_Widget* widget, void*) {
            // Escape closes no ordinary window on Windows; only the close box does.
            if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
            PostMessageW(static_cast<TopWindow*>(widget)->handle_, WM_CLOSE, 0, 0);
        });
    }

    // A window that accepts files takes the desktop's drops itself, wherever they land on it,
    // and hands the files to the model; the drop's text comes as FL_PASTE after the release.
    int handle(int event) override {
        const detail::Window* window = find_window(handle_);
        const bool accepts = window != nullptr && (window->ex_style & WS_EX_ACCEPTFILES) != 0;
        if (accepts) {
            switch (event) {
                case FL_DND_ENTER:
                case FL_DND_DRAG:
                case FL_DND_RELEASE:
                    Fl::belowmouse(this);
                    return 1;
                case FL_DND_LEAVE:
                    return 1;
                case FL_PASTE:
                    detail::files_dropped(
                        handle_, detail::dropped_paths(std::string_view(Fl::event_text(), Fl::event_length())));
                    return 1;
                default:
                    break;
            }
        }
        return Fl_Double_Window::handle(event);
    }

private:
    HWND handle_;
};

class FltkScreen final : public detail::Screen {
public:
    bool open() override {
        if (display_ < 0) {
            const char* name = std::getenv("DISPLAY");
            display_ = name != nullptr && name[0] != '\0' && open_x_display() ? 1 : 0;
            if (display_ == 1) Fl_Window::default_xclass(WINDOW_CLASS);
        }
        return display_ == 1;
    }

    bool work_area(RECT& area) override {
        if (!open()) return false;
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        Fl::screen_work_area(x, y, w, h, 0);
        area = RECT{x, y, x + w, y + h};
        return true;
    }

    bool active() override {
        for (const auto& [handle, window] : windows_) {
            if (window->shown()) return true;
        }
        return false;
    }

    void show(HWND top_level) override {
        TopWindow* top = presented_top(top_level);
        if (top == nullptr) top = build_window(top_level);
        top->show();
        const detail::Window* window = find_window(top_level);
        TopWindow* owner = window == nullptr ? nullptr : presented_top(window->owner);
        if (owner != nullptr && owner->shown()) keep_above_owner(top, owner);
        Fl::flush();
    }

    void hide(HWND top_level) override {
        if (TopWindow* top = presented_top(top_level)) top->hide();
    }

    void raise(HWND top_level) override {
        TopWindow* top = presented_top(top_level);
        if (top != nullptr && top->shown()) top->show();
    }

    void changed(HWND handle) override {
        const detail::Window* window = find_window(handle);
        if (window == nullptr) return;
        if (window->parent == nullptr) {
            if (TopWindow* top = presented_top(handle)) top->copy_label(text_of(handle, true).c_str());
            return;
        }
        const auto found = widgets_.find(handle);
        if (found != widgets_.end()) update_widget(handle, found->second);
    }

    void control_created(HWND control) override {
        const detail::Window* window = find_window(control);
        if (window == nullptr || window->parent == nullptr) return;
        // Controls of controls are not mirrored; the application places every control directly.
        TopWindow* top = presented_top(control);
        if (top != nullptr && window->parent == detail::top_level_of(control)) add_control(top, control);
    }

    void destroyed(HWND handle) override {
        const auto top = windows_.find(handle);
        if (top != windows_.end()) {
            top->second->hide();
            forget_controls(handle);
            Fl::delete_widget(top->second);  // deferred: we may be inside one of its callbacks
            windows_.erase(top);
            return;
        }
        const auto widget = widgets_.find(handle);
        if (widget == widgets_.end()) return;
        Fl_Widget* doomed = widget->second;
        forget_controls(handle);
        if (doomed->parent() != nullptr) doomed->parent()->remove(doomed);
        Fl::delete_widget(doomed);
    }

    void flush() override {
        if (!windows_.empty()) Fl::flush();
    }

    void wait() override { Fl::wait(); }

    void check() override {
        if (!windows_.empty()) Fl::check();
    }

    int message_box(HWND owner, const std::string& text, const std::string& caption, UINT type) override {
        return presenter::message_box(owner, text, caption, type);
    }

    int task_dialog(HWND owner, const detail::TaskDialogRequest& request) override {
        return presenter::task_dialog(owner, request);
    }

    // FLTK's native chooser: the desktop's own where FLTK finds one, else FLTK's chooser.
    bool file_dialog(HWND /*owner*/, const detail::FileDialogRequest& request, std::string& path) override {
        Fl_Native_File_Chooser chooser(request.save ? Fl_Native_File_Chooser::BROWSE_SAVE_FILE
                                                    : Fl_Native_File_Chooser::BROWSE_FILE);
        if (!request.title.empty()) chooser.title(request.title.c_str());
        chooser.filter(request.filter.c_str());
        if (!request.folder.empty()) chooser.directory(request.folder.c_str());
        if (!request.name.empty()) chooser.preset_file(request.name.c_str());
        chooser.options(request.confirm_replace ? Fl_Native_File_Chooser::SAVEAS_CONFIRM
                                                : Fl_Native_File_Chooser::NO_OPTIONS);
        if (chooser.show() != 0 || chooser.filename() == nullptr || chooser.filename()[0] == '\0') return false;
        path = chooser.filename();
        return true;
    }

private:
    void add_control(TopWindow* top, HWND handle) {
        top->begin();
        Fl_Widget* widget = make_widget(handle);
        top->end();
        widgets_[handle] = widget;
        widget->redraw();
    }

    void forget_controls(HWND handle) {
        const detail::Window* window = find_window(handle);
        if (window == nullptr) return;
        for (const HWND child : window->children) forget_controls(child);
        widgets_.erase(handle);
    }

    TopWindow* presented_top(HWND handle) {
        const auto found = windows_.find(detail::top_level_of(handle));
        return found == windows_.end() ? nullptr : found->second;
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
        windows_[handle] = top;
        for (const HWND child : window->children) add_control(top, child);
        return top;
    }

    int display_ = -1;                    // -1 not tried yet, 0 none, 1 open
    std::map<HWND, TopWindow*> windows_;  // presented top-level windows
    std::map<HWND, Fl_Widget*> widgets_;  // their controls
};

// Installed before main() runs, so the model shows its windows through FLTK from the start.
struct Installer {
    Installer() {
        static FltkScreen screen;
        detail::install_screen(screen);
    }
} const installer;

}  // namespace
}  // namespace win32::presenter
