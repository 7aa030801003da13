#include "win_app/optimiser_window.h"

#include <exception>
#include <string>

#include "app/names.h"
#include "app/optimiser_lab.h"
#include "win_app/control_ids.h"
#include "win_app/form.h"
#include "win_app/optimiser_commands.h"

namespace win_app {

namespace {

constexpr std::array<std::string_view, app::OPTIMISER_BOXES.size()> BOX_LABELS = [] {
    std::array<std::string_view, app::OPTIMISER_BOXES.size()> labels{};
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = app::OPTIMISER_BOXES[i].label;
    return labels;
}();

// Ten boxes and the choice of losses fill the column down to the best sets' section.
constexpr int BOX_ROW_PITCH_OPTIMISER = 30;

// The commands sit in one row beneath the preview, as the box column reaches lower than it.
constexpr auto CONTROLS =
    join(std::array{section("OPTIMISER SETTINGS", {20, 95, 350, 24}),
                    hint("Whole 32nds for sizes. Flows as start:end:step or comma-separated values; blank for the "
                         "main form's flow.",
                         {20, 121, 360, 42})},
         labelled_boxes(BOX_LABELS, OPTIMISER_NOZZLE_COUNT_ID, app::OPTIMISER_BOX_QUANTITIES, BOX_ROW_PITCH_OPTIMISER),
         std::array{label("Losses", {20, 474, 60, 22}),
                    radio(OPTIMISER_MODEL_LOSSES_ID, "from the circulating system", {85, 470, 295, 24}, true),
                    radio(OPTIMISER_SCALED_LOSSES_ID, "scaled by (Q/Q0)^m", {85, 496, 295, 24}, false),
                    button(MAXIMISE_HHP_ID, "Maximise bit HHP", {405, 494, 175, 36}),
                    button(MAXIMISE_IMPACT_ID, "Maximise impact force", {588, 494, 175, 36}),
                    button(USE_BEST_SET_ID, "Use best set", {771, 496, 120, 32}),
                    button(EXPORT_OPTIMISER_ID, "Export CSV", {899, 496, 110, 32}),
                    button(CLOSE_OPTIMISER_ID, "Close", {1017, 496, 80, 32}),
                    section("OBJECTIVE AGAINST FLOW AREA", {405, 95, 690, 24}),
                    preview(OPTIMISER_PREVIEW_ID, "", {405, 124, 600, 360}),
                    section("BEST NOZZLE SETS", {20, 542, 1080, 24}),
                    pane(OPTIMISER_RESULT_ID, ControlKind::table, OPTIMISER_READY_TEXT, {20, 570, 1080, 256})});
static_assert(ids_within(CONTROLS, OPTIMISER_FIRST_ID, OPTIMISER_LAST_ID), "the optimiser's IDs are its own");

constexpr std::array<CommandDescription, 5> COMMANDS{{
    {MAXIMISE_HHP_ID, OPTIMISER_FAILED_CAPTION, [] { run_optimiser(optimiser::Objective::hhp); }},
    {MAXIMISE_IMPACT_ID, OPTIMISER_FAILED_CAPTION, [] { run_optimiser(optimiser::Objective::impact); }},
    {USE_BEST_SET_ID, OPTIMISER_FAILED_CAPTION, use_best_set},
    {EXPORT_OPTIMISER_ID, OPTIMISER_FAILED_CAPTION, [] { show_optimiser_files_exported(export_optimiser_files()); }},
    {CLOSE_OPTIMISER_ID, {}, nullptr},
}};
static_assert(ids_within(COMMANDS, OPTIMISER_FIRST_ID, OPTIMISER_LAST_ID), "the optimiser's IDs are its own");

// The main form's nozzle count, or the last calculation's when the field does not read.
std::size_t main_form_nozzle_count() {
    try {
        return core::parse_nozzle_sizes(field_text(NOZZLE_SIZES_ID)).size();
    } catch (const std::exception&) {
        return app().calculation.inputs.nozzle_sizes_32.size();
    }
}

// A new window: the default boxes, the choice of losses the project allows, and the stored
// optimisation when the buttons would apply it; nothing is calculated.
void opened(OwnedWindow& window) {
    // What the form shows is the project the stored optimisation is judged against.
    static_cast<void>(form_texts_into_document());
    show_box_texts(window,
                   app::default_optimiser_boxes(main_form_nozzle_count(), app().document.project().circulating_system),
                   optimiser_box_texts);
    show_loss_choice(window, false);
    show_stored_optimisation(window);
}

// The choice of losses and the ECD box follow the project's circulating system; the pane and
// chart show the stored optimisation only while the project is the one it was computed from,
// in the set the window shows (the scaffold has converted the boxes and captions already).
void project_changed(OwnedWindow& window, const app::ProjectChange& change) {
    if (change.touches(app::ProjectPart::circulating_system)) {
        show_loss_choice(window, true);
        window.set_text(
            OPTIMISER_MAX_ECD_ID,
            app::default_optimiser_boxes(0, app().document.project().circulating_system, window.units).max_ecd_ppg);
    }
    show_stored_optimisation(window);
}

}  // namespace

// The stored optimisation stays for the next optimiser window.
const WindowDescription OPTIMISER_WINDOW{
    .class_name = OPTIMISER_CLASS_NAME,
    .title = app::OPTIMISER_TITLE,
    .closed_text = "The nozzle optimiser window is not open.",
    .width = OPTIMISER_WIDTH,
    .height = OPTIMISER_HEIGHT,
    .header = {"NOZZLE OPTIMISER",
               "Buyable nozzle sets \u00B7 the flows the pumps can give \u00B7 bit HHP or jet impact force within "
               "the pressure budget",
               760},
    .controls = CONTROLS,
    .commands = COMMANDS,
    .preview_id = OPTIMISER_PREVIEW_ID,
    .opened = opened,
    .project_changed = project_changed,
};

HWND create_optimiser_window(bool show) { return show_or_create_owned_window(OPTIMISER_WINDOW, show); }

}  // namespace win_app
