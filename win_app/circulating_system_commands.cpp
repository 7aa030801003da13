/*
 * Moves a circulating system between its window's boxes, the calculation made from them and the
 * project state in App. Calculating and exporting share one path: the main form is read, then the
 * boxes, the model runs on both, files are written, and only then is the system stored. The losses
 * carried into the main form come from the calculation kept by calculate_losses, so that has to
 * succeed first. A system set from elsewhere goes the other way: set_project_circulating_system
 * drops the kept calculation and rewrites the boxes of an open window. Both ways end by telling
 * the optimiser.
 */
#include "win_app/circulating_system_commands.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/folders.h"
#include "core/paths.h"
#include "reports/circulation_report.h"
#include "win_app/app.h"
#include "win_app/circulating_system_window.h"
#include "win_app/command_failures.h"
#include "win_app/form.h"
#include "win_app/optimiser_commands.h"
#include "win_app/shell.h"
#include "win_app/top_level_window.h"

namespace win_app {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view NOT_OPEN = "The circulating-system window is not open.";

// The rheology buttons in the order of circulation::RheologyModel.
constexpr std::array<circulation::RheologyModel, 3> MODELS{circulation::RheologyModel::herschel_bulkley,
                                                            circulation::RheologyModel::power_law,
                                                            circulation::RheologyModel::bingham_plastic};
// Paired with MODELS by index, so the two lists must change together: a checked POWER_LAW_ID is
// entry 1 and reads back as MODELS[1], power_law.
constexpr std::array<int, 3> MODEL_BUTTON_IDS{HERSCHEL_BULKLEY_ID, POWER_LAW_ID, BINGHAM_PLASTIC_ID};

CirculatingSystemWindowState& current_window() { return open_window_state(app().circulating_system_window, NOT_OPEN); }

HWND control_of(const CirculatingSystemWindowState& window, int control_id) {
    return win_app::control_of(window, control_id, NOT_OPEN);
}

// The string row's four texts and the hole row's three, in column order.
std::array<std::string*, 4> string_texts(app::StringRowTexts& row) {
    // The pointers lead into the caller's row, which must outlive them. Their order is the column
    // number given to string_box_id for both reading and showing: row 1, column 2 is the id_in of
    // the second string row. Reordering them here without the boxes would swap values silently.
    return {&row.name, &row.od_in, &row.id_in, &row.length_ft};
}
std::array<std::string*, 3> hole_texts(app::HoleRowTexts& row) { return {&row.name, &row.id_in, &row.bottom_md_ft}; }

// The form and the boxes read, the model run over the chart's flows.
app::CirculationCalculation calculate_from_windows() {
    // The main form first, as the other windows read it before their own boxes.
    const app::FormInputs form = read_form();
    return app::calculate_circulation(form, app::read_circulating_system_boxes(circulating_system_window_boxes()));
}

}  // namespace

HWND circulating_system_box_owner() {
    const std::optional<CirculatingSystemWindowState>& window = app().circulating_system_window;
    return window ? window->window : main_window_handle();
}

// Collects raw texts only; app::read_circulating_system_boxes turns them into a system, so text
// that is no number is still returned from here.
app::CirculatingSystemBoxes circulating_system_window_boxes() {
    const CirculatingSystemWindowState& window = current_window();
    app::CirculatingSystemBoxes boxes;
    for (std::size_t i = 0; i < MODELS.size(); ++i) {
        // With no button checked, boxes.model keeps the value it was constructed with; were
        // several checked, the last in MODELS order would win.
        if (SendMessageW(control_of(window, MODEL_BUTTON_IDS[i]), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            boxes.model = MODELS[i];
        }
    }
    for (std::size_t i = 0; i < boxes.fann.size(); ++i) boxes.fann[i] = window_text(control_of(window, fann_box_id(i)));
    boxes.surface_length_ft = window_text(control_of(window, SURFACE_LENGTH_ID));
    boxes.surface_id_in = window_text(control_of(window, SURFACE_ID_ID));
    for (std::size_t row = 0; row < boxes.string.size(); ++row) {
        const auto texts = string_texts(boxes.string[row]);
        for (std::size_t column = 0; column < texts.size(); ++column) {
            *texts[column] = window_text(control_of(window, string_box_id(row, column)));
        }
    }
    for (std::size_t row = 0; row < boxes.hole.size(); ++row) {
        const auto texts = hole_texts(boxes.hole[row]);
        for (std::size_t column = 0; column < texts.size(); ++column) {
            *texts[column] = window_text(control_of(window, hole_box_id(row, column)));
        }
    }
    boxes.tvd_ft = window_text(control_of(window, TVD_ID));
    boxes.max_ecd_ppg = window_text(control_of(window, MAX_ECD_ID));
    return boxes;
}

void show_circulating_system(const circulation::CirculatingSystem& system) {
    const CirculatingSystemWindowState& window = current_window();
    // Not const, because string_texts and hole_texts hand out pointers to modifiable strings.
    app::CirculatingSystemBoxes boxes = app::circulating_system_boxes(system);
    for (std::size_t i = 0; i < MODELS.size(); ++i) {
        // Each button is set or cleared explicitly, since BM_SETCHECK does not clear the other
        // radio buttons of a group as a user's click does.
        SendMessageW(control_of(window, MODEL_BUTTON_IDS[i]), BM_SETCHECK,
                     MODELS[i] == boxes.model ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    for (std::size_t i = 0; i < boxes.fann.size(); ++i) set_window_text(control_of(window, fann_box_id(i)), boxes.fann[i]);
    set_window_text(control_of(window, SURFACE_LENGTH_ID), boxes.surface_length_ft);
    set_window_text(control_of(window, SURFACE_ID_ID), boxes.surface_id_in);
    for (std::size_t row = 0; row < boxes.string.size(); ++row) {
        const auto texts = string_texts(boxes.string[row]);
        for (std::size_t column = 0; column < texts.size(); ++column) {
            set_window_text(control_of(window, string_box_id(row, column)), *texts[column]);
        }
    }
    for (std::size_t row = 0; row < boxes.hole.size(); ++row) {
        const auto texts = hole_texts(boxes.hole[row]);
        for (std::size_t column = 0; column < texts.size(); ++column) {
            set_window_text(control_of(window, hole_box_id(row, column)), *texts[column]);
        }
    }
    set_window_text(control_of(window, TVD_ID), boxes.tvd_ft);
    set_window_text(control_of(window, MAX_ECD_ID), boxes.max_ecd_ppg);
}

void calculate_losses(const std::optional<fs::path>& output_folder) {
    // Whatever can fail comes first: reading, calculating, finding both controls, composing the
    // pane text, writing the files and loading the image. An exception from any of these leaves
    // the shown preview, the pane and App as they were, though chart files may already be on disk.
    app::CirculationCalculation calculation = calculate_from_windows();
    CirculatingSystemWindowState& window = current_window();
    const HWND preview_control = control_of(window, CIRCULATION_PREVIEW_ID);
    const HWND result_control = control_of(window, CIRCULATION_RESULT_ID);
    const std::string pane = app::circulation_pane_text(calculation);
    const reports::ChartFiles files = reports::write_circulation_chart_and_preview(
        output_folder ? *output_folder : app::preview_folder(app::CIRCULATION_PREVIEW_FOLDER_NAME),
        app::circulation_chart_data(calculation));
    const std::wstring preview_file = to_wide(core::path_text(files.preview));
    // LR_LOADFROMFILE makes the name a file path, and the bitmap is stretched to the scaled size,
    // so at a scale of 1.5 it is 1.5 times the preview's nominal width and height. The handle
    // belongs to this code, which keeps it in window.preview.
    HANDLE image =
        LoadImageW(nullptr, preview_file.c_str(), IMAGE_BITMAP, scaled(reports::CIRCULATION_PREVIEW_WIDTH),
                   scaled(reports::CIRCULATION_PREVIEW_HEIGHT), LR_LOADFROMFILE);
    if (image == nullptr) throw std::runtime_error(std::string(CIRCULATION_PREVIEW_LOAD_FAILED));

    // Nothing else changes before this point. The new bitmap is shown before the old one goes.
    SendMessageW(preview_control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image));
    release_preview(window.preview);
    window.preview = static_cast<HBITMAP>(image);
    set_window_text(result_control, pane);
    // Copied before the move below, which leaves calculation's contents unspecified.
    const circulation::CirculatingSystem system = calculation.system;
    app().circulation_calculation = std::move(calculation);
    // Stores without touching the window: set_project_circulating_system would discard the
    // calculation and preview just put in place.
    store_circulating_system(system);
}

void use_these_losses() {
    const std::optional<app::CirculationCalculation>& calculation = app().circulation_calculation;
    if (!calculation) {
        throw CommandFailure(std::string(NO_CIRCULATION_TEXT), NO_CIRCULATION_CAPTION, MessageIcon::warning);
    }
    // Takes the totals at the main form's flow as it was when the losses were calculated; the form
    // is not read again until calculate_and_display, which runs after all three fields are filled.
    const app::LossTexts texts = app::loss_texts(calculation->at_form_flow().result.totals);
    set_field_text(SURFACE_LOSS_ID, texts.surface_loss);
    set_field_text(DRILLSTRING_LOSS_ID, texts.drillstring_loss);
    set_field_text(ANNULAR_LOSS_ID, texts.annular_loss);
    calculate_and_display();
}

ExportedCirculationFiles export_circulation_files(const std::optional<fs::path>& destination) {
    // Calculates afresh from the current boxes instead of using the kept calculation, and does not
    // replace it: "Use these losses" still refers to the last "Calculate losses".
    const app::CirculationCalculation calculation = calculate_from_windows();
    // A relative destination is made absolute, so the message box can show the full folder.
    const fs::path folder = destination ? fs::absolute(*destination)
                                        : app::create_export_folder(calculation.form.project_name,
                                                                    app::ExportKind::circulating_system);
    ExportedCirculationFiles exported{folder, app::write_circulation_files(folder, calculation)};
    // Comes after the writing, so a failed export leaves the project's system unchanged.
    store_circulating_system(calculation.system);
    return exported;
}

void show_circulation_files_exported(const ExportedCirculationFiles& exported) {
    const std::string text = "Circulating-system files saved to:\n" + core::path_text(exported.folder) +
                             "\n\nCSV: " + core::path_text(exported.files.csv.filename()) +
                             "\nChart: " + core::path_text(exported.files.chart.filename());
    message_box(circulating_system_box_owner(), text, CIRCULATING_SYSTEM_EXPORTED_CAPTION, MessageIcon::information);
}

std::optional<circulation::CirculatingSystem> project_circulating_system() {
    // Without a window App holds the only copy. With one, the boxes may have been edited since the
    // last command, so they take precedence; what they give is returned but not stored.
    if (!app().circulating_system_window) return app().circulating_system;
    try {
        return app::read_circulating_system_boxes(circulating_system_window_boxes());
    } catch (const std::exception& failure) {
        // Rewrapped to carry the caption and the owner window, because the caller may be a command
        // of another window.
        throw CommandFailure(failure.what(), CIRCULATING_SYSTEM_FAILED_CAPTION, MessageIcon::error,
                             app().circulating_system_window->window);
    }
}

void set_project_circulating_system(const std::optional<circulation::CirculatingSystem>& system) {
    app().circulating_system = system;
    if (app().circulating_system_window) {
        // What the window calculated belonged to the system it showed before.
        app().circulation_calculation.reset();
        CirculatingSystemWindowState& window = current_window();
        // The control lets go of the bitmap before it is released, so it never paints from a
        // deleted handle.
        SendMessageW(control_of(window, CIRCULATION_PREVIEW_ID), STM_SETIMAGE, IMAGE_BITMAP, 0);
        release_preview(window.preview);
        set_window_text(control_of(window, CIRCULATION_RESULT_ID), CIRCULATION_READY_TEXT);
        // For no system the boxes show the example while App::circulating_system stays empty.
        show_circulating_system(app::system_or_example(system));
    }
    // Sent whether or not the circulating-system window is open, and after App has the new value.
    optimiser_circulating_system_changed();
}

void store_circulating_system(const circulation::CirculatingSystem& system) {
    app().circulating_system = system;
    optimiser_circulating_system_changed();
}

}  // namespace win_app
