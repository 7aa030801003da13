#include "win_app/form.h"

#include <array>
#include <exception>
#include <utility>
#include <stdexcept>
#include <string>

#include "app/calculation.h"
#include "app/circulating_system_lab.h"
#include "reports/result_texts.h"
#include "win_app/app.h"
#include "win_app/command_failures.h"
#include "win_app/shell.h"

namespace win_app {

namespace {

HWND field_handle(int control_id) {
    const std::map<int, HWND>& controls = app().main_window.controls;
    const auto found = controls.find(control_id);
    if (found == controls.end()) {
        throw std::runtime_error("The main window has no field " + std::to_string(control_id) + "; open it first.");
    }
    return found->second;
}

}  // namespace

HWND main_window_handle() { return app().main_window.window; }

std::string field_text(int control_id) { return window_text(field_handle(control_id)); }

void set_field_text(int control_id, std::string_view text) { set_window_text(field_handle(control_id), text); }

void show_information(std::string_view text, std::string_view caption) {
    message_box(main_window_handle(), text, caption, MessageIcon::information);
}

app::FormTexts form_texts() {
    app::FormTexts texts;
    for (std::size_t i = 0; i < app::FORM_FIELDS.size(); ++i)
        texts.*app::FORM_FIELDS[i].text = field_text(form_field_id(i));
    return texts;
}

void show_form_texts(const app::FormTexts& texts) {
    for (std::size_t i = 0; i < app::FORM_FIELDS.size(); ++i) {
        const std::string& text = texts.*app::FORM_FIELDS[i].text;
        if (field_text(form_field_id(i)) != text) set_field_text(form_field_id(i), text);
    }
}

namespace {

// The three loss fields, which the model fills while it gives the losses; disabled, they take
// no typing and are greyed.
constexpr std::array<std::pair<int, std::string app::FormTexts::*>, 3> LOSS_FIELDS{{
    {SURFACE_LOSS_ID, &app::FormTexts::surface_loss},
    {DRILLSTRING_LOSS_ID, &app::FormTexts::drillstring_loss},
    {ANNULAR_LOSS_ID, &app::FormTexts::annular_loss},
}};

}  // namespace

bool losses_from_model() {
    const app::Project& project = app().document.project();
    return project.circulating_system && project.losses_source == app::LossesSource::circulating_system;
}

app::FormTexts form_texts_into_document() {
    app::FormTexts texts = form_texts();
    if (losses_from_model()) {
        for (const auto& [id, text] : LOSS_FIELDS) texts.*text = app().document.project().form.*text;
    }
    app().document.set_form(texts, &app().main_window);
    return app().document.project().form;
}

void show_losses_source() {
    const bool has_system = app().document.project().circulating_system.has_value();
    const bool model = losses_from_model();
    for (const auto& [id, checked] : {std::pair{LOSSES_ENTERED_ID, !model}, std::pair{LOSSES_FROM_SYSTEM_ID, model}}) {
        const HWND radio = field_handle(id);
        SendMessageW(radio, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
        EnableWindow(radio, has_system ? TRUE : FALSE);
    }
    for (const auto& [id, text] : LOSS_FIELDS) {
        const HWND field = field_handle(id);
        EnableWindow(field, model ? FALSE : TRUE);
        // Entered again: the fields show what the user entered.
        if (!model) set_window_text(field, app().document.project().form.*text);
    }
}

app::FormInputs read_form() { return app::read_form_texts(form_texts_into_document()); }

namespace {

// The form calculated with the model's losses: the whole calculation first, then the last
// calculation, the loss fields and the panes.
void calculate_with_model(const app::FormInputs& form) {
    const app::Calculation calculation = app::calculate(form, *app().document.project().circulating_system);
    const std::string summary = reports::selected_case_text(calculation.result, calculation.inputs);
    const std::string table = reports::nozzle_sweep_table_text(calculation.rows, calculation.inputs);
    const std::string notes = app::review_notes_text(calculation);
    app().calculation = {app().document.revision(), calculation.inputs, calculation.result, calculation.rows,
                         calculation.losses_note};
    const app::LossTexts losses = app::loss_texts(calculation.inputs);
    set_field_text(SURFACE_LOSS_ID, losses.surface_loss);
    set_field_text(DRILLSTRING_LOSS_ID, losses.drillstring_loss);
    set_field_text(ANNULAR_LOSS_ID, losses.annular_loss);
    set_field_text(RESULT_SUMMARY_ID, summary);
    set_field_text(RESULT_TABLE_ID, table);
    set_field_text(REVIEW_NOTES_ID, notes);
}

}  // namespace

void calculate_and_display() {
    try {
        const app::FormInputs form = read_form();
        if (losses_from_model()) {
            calculate_with_model(form);
            return;
        }
        // Each part of the last calculation is replaced as soon as its own step succeeds.
        LastCalculation& last = app().calculation;
        last.revision = app().document.revision();
        last.losses_note.reset();
        last.inputs = form.inputs;
        last.result = core::calculate_case(last.inputs);
        last.rows = core::sensitivity(last.inputs, form.minimum_32, form.maximum_32);
        // The texts are all made before any pane changes.
        const std::string summary = reports::selected_case_text(*last.result, last.inputs);
        const std::string table = reports::nozzle_sweep_table_text(last.rows, last.inputs);
        const std::string notes = reports::review_notes_text(*last.result, last.inputs);
        set_field_text(RESULT_SUMMARY_ID, summary);
        set_field_text(RESULT_TABLE_ID, table);
        set_field_text(REVIEW_NOTES_ID, notes);
    } catch (const std::exception& failure) {
        throw CommandFailure(failure.what(), INPUT_ERROR_CAPTION, MessageIcon::error, main_window_handle());
    }
}

void replace_project(const app::Project& project) {
    static_cast<void>(form_texts_into_document());
    app().document.replace(project);
}

void reset_example() {
    replace_project(app::Project{});
    static_cast<void>(succeeded(calculate_and_display));
}

}  // namespace win_app
