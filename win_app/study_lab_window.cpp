#include "win_app/study_lab_window.h"

#include "app/names.h"
#include "app/study_lab.h"
#include "study/study.h"
#include "win_app/control_ids.h"
#include "win_app/study_lab_commands.h"

namespace win_app {

namespace {

constexpr std::array<std::string_view, study::PARAMETERS.size()> BOX_LABELS = [] {
    std::array<std::string_view, study::PARAMETERS.size()> labels{};
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = study::PARAMETERS[i].box_label;
    return labels;
}();

constexpr auto CONTROLS = join(
    std::array{section("PARAMETER RANGES", {20, 95, 350, 24}),
               hint("Use start:end:step or comma-separated values. Leave blank to hold the current baseline.",
                    {20, 121, 360, 42})},
    labelled_boxes(BOX_LABELS, NOZZLE_RANGE_ID, app::STUDY_BOX_QUANTITIES),
    std::array{button(RUN_STUDY_ID, "Run sensitivity study", {20, 522, 165, 36}),
               button(EXPORT_STUDY_ID, "Export Word + PDF", {195, 522, 150, 36}),
               button(OPEN_STUDY_FOLDER_ID, "Open report folder", {20, 567, 150, 32}),
               button(CLOSE_STUDY_ID, "Close", {180, 567, 80, 32}), section("GRAPH DASHBOARD", {405, 95, 690, 24}),
               preview(STUDY_PREVIEW_ID, "Run the study to generate pressure, HSI, heatmap and ranked-case graphs.",
                       {405, 124, 690, 420}),
               section("STUDY SUMMARY", {405, 556, 690, 24}),
               pane(STUDY_SUMMARY_ID, ControlKind::pane,
                    "Ready. Adjust any combination of parameter ranges and run the study.", {405, 584, 690, 120})},
    // The choice of losses takes the free corner under the buttons: every control above it
    // keeps its place. The exponent's box ends the radio group.
    std::array{label("Losses", {20, 616, 60, 22}),
               radio(STUDY_ENTERED_LOSSES_ID, "as entered", {85, 612, 295, 24}, true),
               radio(STUDY_SCALED_LOSSES_ID, "scaled by (Q/Q0)^m", {85, 638, 165, 24}, false),
               radio(STUDY_MODEL_LOSSES_ID, "from the circulating system", {85, 664, 295, 24}, false),
               label("m", {258, 642, 24, 22}), box(STUDY_LOSS_EXPONENT_ID, {290, 637, 90, 26}, NO_TEXT, WS_GROUP)});
static_assert(ids_within(CONTROLS, STUDY_LAB_FIRST_ID, STUDY_LAB_LAST_ID), "the study lab's IDs are its own");

constexpr std::array<CommandDescription, 4> COMMANDS{{
    {RUN_STUDY_ID, STUDY_FAILED_CAPTION, [] { run_study(); }},
    {EXPORT_STUDY_ID, EXPORT_FAILED_CAPTION, [] { show_study_package_exported(export_study_package()); }},
    {OPEN_STUDY_FOLDER_ID, FOLDER_NOT_OPENED_CAPTION, open_study_report_folder},
    {CLOSE_STUDY_ID, {}, nullptr},
}};
static_assert(ids_within(COMMANDS, STUDY_LAB_FIRST_ID, STUDY_LAB_LAST_ID), "the study lab's IDs are its own");

// A new window holds the lab's default ranges and the losses as entered; nothing is
// calculated and no study runs.
void opened(OwnedWindow& window) {
    show_box_texts(window, app::StudyBoxes{}, study_box_texts);
    window.set_text(STUDY_LOSS_EXPONENT_ID, app::DEFAULT_STUDY_LOSS_EXPONENT_TEXT);
    show_study_loss_choice(window, false);
}

// The losses from the circulating system are offered while the project has one. In another
// unit set the stored study's summary and dashboard are shown again in it, without a run.
void project_changed(OwnedWindow& window, const app::ProjectChange& change) {
    if (change.touches(app::ProjectPart::circulating_system)) show_study_loss_choice(window, true);
    if (change.touches(app::ProjectPart::units)) show_stored_study(window);
}

}  // namespace

// The stored study and the report folder stay for the next study window.
const WindowDescription STUDY_LAB_WINDOW{
    .class_name = STUDY_LAB_CLASS_NAME,
    .title = app::STUDY_LAB_TITLE,
    .closed_text = "The study window is not open.",
    .width = STUDY_LAB_WIDTH,
    .height = STUDY_LAB_HEIGHT,
    .header = {"MULTI-PARAMETER SENSITIVITY LAB",
               "Up to 500 combinations \u00B7 ranked feasibility \u00B7 Word \u00B7 PDF \u00B7 CSV \u00B7 graph "
               "dashboard",
               650},
    .controls = CONTROLS,
    .commands = COMMANDS,
    .preview_id = STUDY_PREVIEW_ID,
    .opened = opened,
    .project_changed = project_changed,
};

HWND create_study_lab_window(bool show) { return show_or_create_owned_window(STUDY_LAB_WINDOW, show); }

}  // namespace win_app
