/*
 * Holds the process-wide application object and keeps a window's state pointer in the user-data
 * slot of its handle.
 */
#include "win_app/app.h"

namespace win_app {

App::App() = default;

App& app() {
    static App the_app;
    return the_app;
}

MainWindowState* main_window_state(HWND window) {
    return reinterpret_cast<MainWindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void attach_state(HWND window, void* state) {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
}

}  // namespace win_app
