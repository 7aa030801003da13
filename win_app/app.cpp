#include "win_app/app.h"

namespace win_app {

App& app() {
    static App the_app;
    return the_app;
}

MainWindowState* main_window_state(HWND window) {
    return reinterpret_cast<MainWindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

namespace {

// The state attached to the window when it is the one App holds; a state that a fresh App
// has forgotten is no longer there to find.
template <typename State>
State* current_state(HWND window, std::optional<State>& current) {
    auto* const state = reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (state == nullptr || !current || &*current != state) return nullptr;
    return state;
}

}  // namespace

StudyLabWindowState* study_lab_window_state(HWND window) { return current_state(window, app().study_lab_window); }

OptimiserWindowState* optimiser_window_state(HWND window) { return current_state(window, app().optimiser_window); }

CirculatingSystemWindowState* circulating_system_window_state(HWND window) {
    return current_state(window, app().circulating_system_window);
}

void attach_state(HWND window, void* state) {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
}

}  // namespace win_app
