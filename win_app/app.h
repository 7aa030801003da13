// Everything the desktop application holds while it runs, owned by one App: the theme, the
// colour roles, the state of each window, the last calculation, the stored study and the
// stored optimisation. A window's state is also reachable from its handle (GWLP_USERDATA), so
// a window procedure finds its own state the way it finds its own window. One user-interface
// thread reads and writes all of it; nothing is locked.
#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "app/circulating_system_lab.h"
#include "app/optimiser_lab.h"
#include "app/study_lab.h"
#include "circulation/circulation.h"
#include "core/hydraulics.h"
#include "win_app/platform.h"

namespace win_app {

// ---- Theme --------------------------------------------------------------------------------

enum class Font { body, small, section, title, mono };
enum class Brush { navy, background, white };

// The five fonts and three brushes, made once by initialize_theme and kept until the process
// ends. Until then every handle is nullptr.
struct Theme {
    std::array<HFONT, 5> fonts{};
    std::array<HBRUSH, 3> brushes{};
    // The windows' sizes, positions and font heights are 96-DPI pixels times this
    // (fit_layout_to_screen); 1 unless the screen asks for another.
    double scale = 1.0;

    [[nodiscard]] bool created() const { return fonts[0] != nullptr; }
    [[nodiscard]] HFONT font(Font key) const { return fonts[static_cast<std::size_t>(key)]; }
    [[nodiscard]] HBRUSH brush(Brush key) const { return brushes[static_cast<std::size_t>(key)]; }
};

// The colour roles of labels and header bands, shared by every window; a control in no set
// is painted plain. Handles of destroyed controls stay: a set is only asked about a control
// that is being painted.
struct ColourRoles {
    std::set<HWND> header;
    std::set<HWND> accent;
    std::set<HWND> muted;
};

// ---- Windows ------------------------------------------------------------------------------

// The main window and its controls by control ID: the input fields, the result panes and the
// header band. Set when the window is created; entries are replaced by a new main window but
// never removed, so the form can be read for as long as the process runs.
struct MainWindowState {
    HWND window = nullptr;
    std::map<int, HWND> controls;
};

// The study lab window while it exists: its controls by control ID (the range boxes, the
// summary box and the preview) and the preview bitmap it holds.
struct StudyLabWindowState {
    HWND window = nullptr;
    std::map<int, HWND> controls;
    HBITMAP preview = nullptr;  // the bitmap the preview control shows, nullptr for none
};

// The optimiser window while it exists: its boxes, result pane and preview by control ID,
// and the preview bitmap it holds.
struct OptimiserWindowState {
    HWND window = nullptr;
    std::map<int, HWND> controls;
    HBITMAP preview = nullptr;  // the bitmap the preview control shows, nullptr for none
};

// The circulating-system window while it exists: its buttons, boxes, pane and preview by
// control ID, and the preview bitmap it holds.
struct CirculatingSystemWindowState {
    HWND window = nullptr;
    std::map<int, HWND> controls;
    HBITMAP preview = nullptr;  // the bitmap the preview control shows, nullptr for none
};

// ---- Results ------------------------------------------------------------------------------

// The last calculation of the main form. Each part is replaced as soon as its own step
// succeeds; the panes are written only after all three.
struct LastCalculation {
    core::EngineeringInputs inputs;
    std::optional<core::NozzleResult> result;
    std::vector<core::NozzleResult> rows;  // the sweep, ascending size
};

// ---- The application ----------------------------------------------------------------------

struct App {
    Theme theme;
    ColourRoles roles;
    // The brand banner, loaded once at 270 x 75 by the first main window, shared with the other
    // windows' headers and never released. nullptr while none is loaded.
    HBITMAP logo = nullptr;
    MainWindowState main_window;
    std::optional<StudyLabWindowState> study_lab_window;   // absent while no study lab window exists
    std::optional<OptimiserWindowState> optimiser_window;  // absent while no optimiser window exists
    // Absent while no circulating-system window exists.
    std::optional<CirculatingSystemWindowState> circulating_system_window;
    LastCalculation calculation;
    std::optional<app::StoredStudy> stored_study;                // absent until a study has been computed
    std::optional<std::filesystem::path> report_folder;          // the last package exported
    std::optional<app::StoredOptimisation> stored_optimisation;  // absent until an optimisation succeeds
    // The project's circulating system: the one "Load" read, or the one the circulating-system
    // window's last successful command read from its boxes. "Save project" and the report
    // package write it; absent for the built-in example and for a project without one.
    std::optional<circulation::CirculatingSystem> circulating_system;
    // The circulating-system window's last calculation, for "Use these losses"; absent before
    // one and once the window closes.
    std::optional<app::CirculationCalculation> circulation_calculation;
    // A failure while WM_CREATE built a window's controls. It cannot travel through the
    // Windows callback, so the procedure leaves it here for the call that creates the window.
    std::exception_ptr build_failure;
};

// The one App of the process. `app() = App{}` starts everything afresh (tests do this
// after destroying their windows).
[[nodiscard]] App& app();

// The state a window procedure attached to its window, or nullptr before WM_CREATE and
// after WM_DESTROY.
[[nodiscard]] MainWindowState* main_window_state(HWND window);
[[nodiscard]] StudyLabWindowState* study_lab_window_state(HWND window);
[[nodiscard]] OptimiserWindowState* optimiser_window_state(HWND window);
[[nodiscard]] CirculatingSystemWindowState* circulating_system_window_state(HWND window);
// Attaches a state to its window (nullptr detaches).
void attach_state(HWND window, void* state);

}  // namespace win_app
