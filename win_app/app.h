// Everything the desktop application holds while it runs, owned by one App: the theme, the
// colour roles, the state of each window, the project document, and the results derived from
// it (the last calculation, the stored study, the stored optimisation, the circulating-system
// calculation). A window's state is also reachable from its handle (GWLP_USERDATA), so a window
// procedure finds its own state the way it finds its own window. One user-interface
// thread reads and writes all of it; nothing is locked.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/calculation.h"
#include "app/circulating_system_lab.h"
#include "app/optimiser_lab.h"
#include "app/project_document.h"
#include "app/study_lab.h"
#include "app/trip_speeds_lab.h"
#include "app/well_path_lab.h"
#include "circulation/circulation.h"
#include "core/hydraulics.h"
#include "win_app/platform.h"

namespace win_app {

// ---- Theme --------------------------------------------------------------------------------

enum class Font { body, small, section, title, mono };
enum class Brush { navy, background, white };

// The colour roles of labels and header bands, shared by every window; a control in no set
// is painted plain. A window's controls leave the sets when the window is destroyed
// (release_colour_roles).
struct ColourRoles {
    std::set<HWND> header;
    std::set<HWND> accent;
    std::set<HWND> muted;
};

// The five fonts and three brushes, made once by initialize_theme and kept until the process
// ends (until then every handle is nullptr), and the colour roles of the windows' labels. The
// window shell (shell.h) is handed the theme; it reads no global.
struct Theme {
    std::array<HFONT, 5> fonts{};
    std::array<HBRUSH, 3> brushes{};
    ColourRoles roles;
    // The windows' sizes, positions and font heights are 96-DPI pixels times this
    // (fit_layout_to_screen); 1 unless the screen asks for another.
    double scale = 1.0;

    [[nodiscard]] bool created() const { return fonts[0] != nullptr; }
    [[nodiscard]] HFONT font(Font key) const { return fonts[static_cast<std::size_t>(key)]; }
    [[nodiscard]] HBRUSH brush(Brush key) const { return brushes[static_cast<std::size_t>(key)]; }
};

// ---- Windows ------------------------------------------------------------------------------

struct WindowDescription;
struct ControlDescription;

// An owned window while it exists: its description, handle, controls by ID, the preview
// bitmaps it holds and its subscription to the project document.
struct OwnedWindow {
    const WindowDescription* description = nullptr;
    HWND window = nullptr;
    std::map<int, HWND> controls;
    std::map<int, HBITMAP> previews;  // by preview control; none while a control shows nothing
    app::ProjectDocument::Subscription subscription = 0;
    // The unit set its captions and boxes show, and the captions that name a unit, by handle.
    core::UnitSet units = core::UnitSet::oilfield;
    std::vector<std::pair<HWND, const ControlDescription*>> unit_captions;

    // One of its controls by ID; fails with the description's closed_text when it has none.
    [[nodiscard]] HWND control(int id) const;
    [[nodiscard]] std::string text(int id) const;
    void set_text(int id, std::string_view text) const;
    [[nodiscard]] bool checked(int id) const;
    void check(int id, bool checked) const;
};

// The main window and its controls by control ID: the input fields, the result panes and the
// header band. Set when the window is created; entries are replaced by a new main window but
// never removed, so the form can be read for as long as the process runs.
struct MainWindowState {
    HWND window = nullptr;
    std::map<int, HWND> controls;
    app::ProjectDocument::Subscription subscription = 0;  // 0 once the window is gone
    // The recent projects as the list shows them, newest first.
    std::vector<std::filesystem::path> recent_projects;
    // The labels beside the form's fields, in form order, which name their units.
    std::vector<HWND> field_labels;
    // The unit set the labels, boxes and panes show, and the calculation the panes show, which
    // they show again in another set.
    core::UnitSet units = core::UnitSet::oilfield;
    std::optional<app::Calculation> shown_calculation;
    // The warning of an unreadable settings file, until the new window has shown it.
    std::string settings_warning;
};

// ---- Results ------------------------------------------------------------------------------

// The last calculation of the main form. Each part is replaced as soon as its own step
// succeeds; the panes are written only after all three.
struct LastCalculation {
    std::uint64_t revision = 0;  // of the project it was computed from
    core::EngineeringInputs inputs;
    std::optional<core::NozzleResult> result;
    std::vector<core::NozzleResult> rows;    // the sweep, ascending size
    std::optional<std::string> losses_note;  // with the model's losses, the review's line naming them
    std::optional<circulation::RheologyModel> losses_model;  // and the model that gave them
};

// A window's last calculation, which its panes and previews show, and the folder its previews
// were drawn into: a change of unit set draws them again from it, in the new set, without
// calculating anew.
template <typename Calculation>
struct ShownCalculation {
    Calculation calculation;
    std::filesystem::path preview_folder;
};

// ---- The application ----------------------------------------------------------------------

struct App {
    // Made out of line: a fresh App is assigned over the one instance (tests start afresh so).
    App();

    Theme theme;
    // The brand banner, loaded once at 270 x 75 by the first main window, shared with the other
    // windows' headers and never released. nullptr while none is loaded.
    HBITMAP logo = nullptr;
    MainWindowState main_window;
    // The owned windows that exist (study lab, optimiser, circulating system, well path), in
    // the order they were opened.
    std::vector<std::unique_ptr<OwnedWindow>> owned_windows;
    // The project: everything a project file holds. Every window shows it and follows its
    // notifications; commands change it.
    app::ProjectDocument document;
    LastCalculation calculation;
    std::optional<app::StoredStudy> stored_study;                // absent until a study has been computed
    std::optional<std::filesystem::path> report_folder;          // the last package exported
    std::optional<app::StoredOptimisation> stored_optimisation;  // absent until an optimisation succeeds
    // The circulating-system window's last calculation, for "Use these losses"; absent before
    // one, once the window closes and once the project's system changes.
    std::optional<app::CirculationCalculation> circulation_calculation;
    // What the well-path and trip-speeds windows show; absent before a calculation, once the
    // window closes and once its panes go back to their ready text.
    std::optional<ShownCalculation<app::WellPathCalculation>> well_path_shown;
    std::optional<ShownCalculation<app::TripCalculation>> trip_shown;
    // Whether closing the main window, "Reset example", "Load" and "Open…" ask first when the
    // project has unsaved changes. The self-check turns it off, and so do the tests that drive
    // the windows, unless they test the question.
    bool ask_about_unsaved_changes = true;
    // Whether the windows use the user's settings file: the unit set read when the main window
    // is made and written when the user chooses one, and the projects opened and saved kept as
    // the recent projects. The self-check and the tests turn it off, so that the user's own file
    // is never read or touched (unless a test gives the settings file a folder of its own); the
    // windows then start in US oilfield units.
    bool keep_recent_projects = true;
    // A failure while WM_CREATE built a window's controls. It cannot travel through the
    // Windows callback, so the procedure leaves it here for the call that creates the window.
    std::exception_ptr build_failure;
};

// The one App of the process. `app() = App{}` starts everything afresh (tests do this
// after destroying their windows).
[[nodiscard]] App& app();

// The main window's state when the window procedure attached it, or nullptr before WM_CREATE.
[[nodiscard]] MainWindowState* main_window_state(HWND window);
// Attaches a state to its window (nullptr detaches).
void attach_state(HWND window, void* state);

}  // namespace win_app
