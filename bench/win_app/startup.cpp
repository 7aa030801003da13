// Whole-process start: from launching orifexa to its main window shown on the X display
// (the controls built and the example already calculated before the window is mapped).
// Needs a display; run it under xvfb-run.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace {

constexpr const char* TITLE = "Brevanto - Orifexa v2.1.0";

// The top-level window with the title, once it is viewable; 0 before.
Window shown_main_window(Display* display) {
    Window root_return = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count) == 0) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            XWindowAttributes attributes;
            if (std::strcmp(name, TITLE) == 0 && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
            XFree(name);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

void close_window(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void BM_StartToShownWindow(benchmark::State& state) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        state.SkipWithError("needs an X display (run under xvfb-run)");
        return;
    }
    std::string home = (std::filesystem::temp_directory_path() / "orifexa-bench-XXXXXX").string();
    if (mkdtemp(home.data()) != nullptr) setenv("HOME", home.c_str(), 1);
    char* const arguments[] = {const_cast<char*>(ORIFEXA_PROGRAM), nullptr};
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, ORIFEXA_PROGRAM, nullptr, nullptr, arguments, environ) != 0) {
            state.SkipWithError("cannot start orifexa");
            break;
        }
        Window window = 0;
        while ((window = shown_main_window(display)) == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.PauseTiming();
        close_window(display, window);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("orifexa did not end with status 0");
        state.ResumeTiming();
    }
    XCloseDisplay(display);
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
