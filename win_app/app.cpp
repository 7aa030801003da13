#include "win_app/app.h"

namespace win_app {

App& app() {
    static App the_app;
    return the_app;
}

MainWindowState* main_window_state(HWND window) {
    return reinterpret_cast<MainWindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

StudyWindowState* study_window_state(HWND window) {
    auto* const state = reinterpret_cast<StudyWindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // A state that a fresh App has forgotten is no longer there to find.
    const std::optional<StudyWindowState>& current = app().study_window;
    if (state == nullptr || !current || &*current != state) return nullptr;
    return state;
}

void attach_state(HWND window, void* state) {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
}

}  // namespace win_app
