#include "win_app/circulating_system_window.h"

#include <array>
#include <string>

#include "app/circulating_system_lab.h"
#include "app/names.h"
#include "win_app/app.h"
#include "win_app/circulating_system_commands.h"
#include "win_app/command_failures.h"
#include "win_app/control_ids.h"
#include "win_app/shell.h"
#include "win_app/top_level_window.h"
#include "win_app/window_styles.h"

namespace win_app {

namespace {

// The client width of a window of the main window's size.
constexpr int CLIENT_WIDTH = CIRCULATING_SYSTEM_WIDTH - 14;

struct Column {
    const char* heading;
    int x;
    int width;
};
// The string's columns (name, OD, ID, length) and the hole's (name, ID, bottom MD).
constexpr std::array<Column, 4> STRING_COLUMNS{{
    {"String section", 350, 185}, {"OD (in)", 540, 70}, {"ID (in)", 615, 70}, {"Length (ft)", 690, 80}}};
constexpr std::array<Column, 3> HOLE_COLUMNS{{
    {"Hole section", 350, 185}, {"ID (in)", 540, 70}, {"Bottom MD (ft)", 615, 100}}};
constexpr int ROW_PITCH = 30;
constexpr int STRING_TOP = 166;
constexpr int HOLE_TOP = 372;

HWND box(HWND window, int x, int y, int width, int control_id, DWORD extra_style = 0) {
    return create_control("EDIT", "", FIELD_STYLE | extra_style, x, y, width, 26, window, control_id);
}

void build_mud(HWND window, CirculatingSystemWindowState& state) {
    create_label("MUD", 20, 95, 310, 24, window, Font::section, ACCENT_ROLE);
    constexpr std::array<const char*, 3> MODEL_LABELS{"Herschel\u2013Bulkley (API)", "Power law (API 1995)",
                                                     "Bingham plastic"};
    constexpr std::array<int, 3> MODEL_IDS{HERSCHEL_BULKLEY_ID, POWER_LAW_ID, BINGHAM_PLASTIC_ID};
    for (std::size_t i = 0; i < MODEL_IDS.size(); ++i) {
        // The first button starts the group that the three make.
        const DWORD style = i == 0 ? FIRST_RADIO_BUTTON_STYLE : RADIO_BUTTON_STYLE;
        state.controls[MODEL_IDS[i]] = create_control("BUTTON", MODEL_LABELS[i], style, 20,
                                                      124 + 26 * static_cast<int>(i), 300, 24, window, MODEL_IDS[i]);
    }
    create_label("Fann 35 readings (dial degrees) at rpm", 20, 206, 310, 20, window, Font::small, MUTED_ROLE);
    for (std::size_t i = 0; i < app::FANN_SPEEDS_RPM.size(); ++i) {
        const int x = 20 + 52 * static_cast<int>(i);
        create_label(std::to_string(app::FANN_SPEEDS_RPM[i]), x + 2, 228, 46, 18, window, Font::small);
        // The first box after the rheology buttons ends their group.
        state.controls[fann_box_id(i)] = box(window, x, 248, 48, fann_box_id(i), i == 0 ? WS_GROUP : 0);
    }
}

void build_surface_and_depth(HWND window, CirculatingSystemWindowState& state) {
    create_label("SURFACE AND DEPTH", 20, 292, 310, 24, window, Font::section, ACCENT_ROLE);
    struct Field {
        const char* label;
        int id;
    };
    constexpr std::array<Field, 4> FIELDS{{{"Surface length (ft)", SURFACE_LENGTH_ID},
                                           {"Surface ID (in)", SURFACE_ID_ID},
                                           {"TVD of the bit (ft)", TVD_ID},
                                           {"Maximum ECD (ppg)", MAX_ECD_ID}}};
    for (std::size_t i = 0; i < FIELDS.size(); ++i) {
        const int top = 322 + 34 * static_cast<int>(i);
        create_label(FIELDS[i].label, 20, top + 4, 175, 22, window, Font::small);
        state.controls[FIELDS[i].id] = box(window, 200, top, 120, FIELDS[i].id);
    }
}

void build_well(HWND window, CirculatingSystemWindowState& state) {
    create_label("STRING AND HOLE", 350, 95, 420, 24, window, Font::section, ACCENT_ROLE);
    create_label("Top down; blank rows are skipped. A blank TVD is the bit's MD.", 350, 121, 420, 20, window,
                 Font::small, MUTED_ROLE);
    for (const Column& column : STRING_COLUMNS) {
        create_label(column.heading, column.x, STRING_TOP - 20, column.width, 18, window, Font::small);
    }
    for (std::size_t row = 0; row < circulation::MAX_STRING_SECTIONS; ++row) {
        for (std::size_t c = 0; c < STRING_COLUMNS.size(); ++c) {
            const int id = string_box_id(row, c);
            state.controls[id] = box(window, STRING_COLUMNS[c].x, STRING_TOP + ROW_PITCH * static_cast<int>(row),
                                     STRING_COLUMNS[c].width, id);
        }
    }
    for (const Column& column : HOLE_COLUMNS) {
        create_label(column.heading, column.x, HOLE_TOP - 20, column.width, 18, window, Font::small);
    }
    for (std::size_t row = 0; row < circulation::MAX_HOLE_SECTIONS; ++row) {
        for (std::size_t c = 0; c < HOLE_COLUMNS.size(); ++c) {
            const int id = hole_box_id(row, c);
            state.controls[id] = box(window, HOLE_COLUMNS[c].x, HOLE_TOP + ROW_PITCH * static_cast<int>(row),
                                     HOLE_COLUMNS[c].width, id);
        }
    }
}

void build_commands(HWND window) {
    create_control("BUTTON", "Calculate losses", BUTTON_STYLE, 20, 470, 150, 36, window, CALCULATE_LOSSES_ID);
    create_control("BUTTON", "Use these losses", BUTTON_STYLE, 180, 470, 150, 36, window, USE_LOSSES_ID);
    create_control("BUTTON", "Export CSV", BUTTON_STYLE, 20, 514, 110, 32, window, EXPORT_CIRCULATION_ID);
    create_control("BUTTON", "Close", BUTTON_STYLE, 140, 514, 80, 32, window, CLOSE_CIRCULATION_ID);
    create_label("Losses are computed at the main form's flow and mud weight; the SPP uses its nozzles and "
                 "motor differential. \"Use these losses\" writes the surface, drillstring/BHA and annular "
                 "losses into the main form and recalculates.",
                 20, 562, 310, 110, window, Font::small, MUTED_ROLE);
}

void build_results(HWND window, CirculatingSystemWindowState& state) {
    create_label("SPP AND ECD AGAINST FLOW", 790, 95, 420, 24, window, Font::section, ACCENT_ROLE);
    state.controls[CIRCULATION_PREVIEW_ID] =
        create_control("STATIC", "", BITMAP_STYLE, 790, 124, reports::CIRCULATION_PREVIEW_WIDTH,
                       reports::CIRCULATION_PREVIEW_HEIGHT, window, CIRCULATION_PREVIEW_ID);
    create_label("LOSSES AT THE MAIN FORM'S FLOW", 350, 496, 860, 24, window, Font::section, ACCENT_ROLE);
    state.controls[CIRCULATION_RESULT_ID] = create_control("EDIT", CIRCULATION_READY_TEXT, TABLE_PANE_STYLE, 350,
                                                           524, 860, 302, window, CIRCULATION_RESULT_ID, Font::mono);
}

// Builds every control of the new window and shows the project's system in it; nothing is
// calculated.
void build_controls(HWND window, CirculatingSystemWindowState& state) {
    build_header_band(window, "CIRCULATING SYSTEM",
                      "Well and mud \u00B7 losses from the rheology \u00B7 ECD and hole cleaning \u00B7 SPP and ECD "
                      "against flow",
                      760, CLIENT_WIDTH);
    build_mud(window, state);
    build_surface_and_depth(window, state);
    build_well(window, state);
    build_commands(window);
    build_results(window, state);
    show_circulating_system(app::system_or_example(app().circulating_system));
}

LRESULT on_create(HWND window) {
    return create_window_state(window, app().circulating_system_window, build_controls);
}

void on_command(HWND window, WPARAM w_param) {
    switch (LOWORD(w_param)) {
        case CALCULATE_LOSSES_ID:
            run_command(circulating_system_box_owner(), CIRCULATING_SYSTEM_FAILED_CAPTION, [] { calculate_losses(); });
            break;
        case USE_LOSSES_ID:
            run_command(circulating_system_box_owner(), CIRCULATING_SYSTEM_FAILED_CAPTION, use_these_losses);
            break;
        case EXPORT_CIRCULATION_ID:
            run_command(circulating_system_box_owner(), CIRCULATING_SYSTEM_FAILED_CAPTION,
                        [] { show_circulation_files_exported(export_circulation_files()); });
            break;
        case CLOSE_CIRCULATION_ID:
            DestroyWindow(window);
            break;
        default:
            break;
    }
}

// The project's system stays; the calculation goes with the window that showed it.
void on_destroy(HWND window) {
    destroy_window_state(window, circulating_system_window_state(window), app().circulating_system_window);
    app().circulation_calculation.reset();
}

}  // namespace

LRESULT CALLBACK circulating_system_window_proc(HWND window, UINT message, WPARAM w_param, LPARAM l_param) {
    return handle_window_message({on_create, on_command, on_destroy}, window, message, w_param, l_param);
}

HWND create_circulating_system_window(bool show) {
    return show_or_create_window(app().circulating_system_window,
                                 {CIRCULATING_SYSTEM_CLASS_NAME, circulating_system_window_proc,
                                  app::CIRCULATING_SYSTEM_TITLE, CIRCULATING_SYSTEM_WIDTH,
                                  CIRCULATING_SYSTEM_HEIGHT, app().main_window.window},
                                 show);
}

void open_circulating_system_window() { open_window_quietly(create_circulating_system_window); }

}  // namespace win_app
