#include "win_app/form.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <utility>
#include <stdexcept>
#include <string>

#include "app/calculation.h"
#include "app/circulating_system_lab.h"
#include "core/numbers.h"
#include "core/units.h"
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

namespace {

// An oilfield text of a field as its box shows it in the set: a number in the set's unit ("500"
// gpm as "1892.705892" L/min), anything else as it is.
std::string box_text_in(core::UnitSet set, const app::FormField& field, const std::string& oilfield_text) {
    if (set == core::UnitSet::oilfield || !field.quantity) return oilfield_text;
    const std::optional<double> value = core::read_real(oilfield_text);
    return value ? core::box_text(set, *field.quantity, *value) : oilfield_text;
}

// What a box holds as its oilfield text: a number typed in the set converted exactly, the text
// the document holds where it is that same number (so "10.0" ppg shown as "1.19826427" SG is
// still "10.0"), and text that is no number as typed, for the reader to refuse.
std::string oilfield_text_of(core::UnitSet set, const app::FormField& field, const std::string& typed,
                             const std::string& held) {
    if (set == core::UnitSet::oilfield || !field.quantity) return typed;
    const std::optional<double> value = core::read_typed(set, *field.quantity, typed);
    if (!value) return typed;
    if (core::read_real(held) == value) return held;
    return core::box_text(core::UnitSet::oilfield, *field.quantity, *value);
}

}  // namespace

std::string field_box_text(std::size_t index, const std::string& oilfield_text) {
    return box_text_in(app().main_window.units, app::FORM_FIELDS.at(index), oilfield_text);
}

app::FormTexts form_texts() {
    const core::UnitSet set = app().main_window.units;
    const app::FormTexts& held = app().document.project().form;
    app::FormTexts texts;
    for (std::size_t i = 0; i < app::FORM_FIELDS.size(); ++i) {
        const app::FormField& field = app::FORM_FIELDS[i];
        texts.*field.text = oilfield_text_of(set, field, field_text(form_field_id(i)), held.*field.text);
    }
    return texts;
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

namespace {

bool is_loss_field(int id) {
    return std::any_of(LOSS_FIELDS.begin(), LOSS_FIELDS.end(), [id](const auto& loss) { return loss.first == id; });
}

// A model's loss as its greyed field shows it: one decimal, in the set.
std::string model_loss_text(double psi) {
    return core::figure_text(app().main_window.units, core::Quantity::pressure, psi, 1);
}

}  // namespace

void show_form_texts(const app::FormTexts& texts) {
    const bool model = losses_from_model();
    for (std::size_t i = 0; i < app::FORM_FIELDS.size(); ++i) {
        const int id = form_field_id(i);
        if (model && is_loss_field(id)) continue;
        const app::FormField& field = app::FORM_FIELDS[i];
        const std::string text = box_text_in(app().main_window.units, field, texts.*field.text);
        if (field_text(id) != text) set_field_text(id, text);
    }
}

app::FormTexts entered_form_texts() {
    app::FormTexts texts = form_texts();
    if (losses_from_model()) {
        for (const auto& [id, text] : LOSS_FIELDS) texts.*text = app().document.project().form.*text;
    }
    return texts;
}

app::FormTexts form_texts_into_document() {
    app().document.set_form(entered_form_texts(), &app().main_window);
    return app().document.project().form;
}

bool project_changed_since_saved() {
    return app().document.changed_since_saved() || entered_form_texts() != app().document.project().form;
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
        if (!model) {
            const app::FormField& form_field = app::FORM_FIELDS[static_cast<std::size_t>(id - NOZZLE_SIZES_ID)];
            set_window_text(field,
                            box_text_in(app().main_window.units, form_field, app().document.project().form.*text));
        }
    }
}

app::FormInputs read_form() { return app::read_form_texts(form_texts_into_document()); }

namespace {

// The three panes show a calculation in the main window's set; it is kept to be shown again in
// another.
void show_result_panes(const app::Calculation& calculation) {
    MainWindowState& state = app().main_window;
    // The texts are all made before any pane changes.
    const std::string summary = reports::selected_case_text(calculation.result, calculation.inputs, state.units);
    const std::string table = reports::nozzle_sweep_table_text(calculation.rows, calculation.inputs, state.units);
    const std::string notes = app::review_notes_text(calculation, state.units);
    set_field_text(RESULT_SUMMARY_ID, summary);
    set_field_text(RESULT_TABLE_ID, table);
    set_field_text(REVIEW_NOTES_ID, notes);
    state.shown_calculation = calculation;
}

// The model's losses of a calculation in the three greyed loss fields.
void show_model_losses(const core::EngineeringInputs& inputs) {
    set_field_text(SURFACE_LOSS_ID, model_loss_text(inputs.surface_loss_psi));
    set_field_text(DRILLSTRING_LOSS_ID, model_loss_text(inputs.drillstring_loss_psi));
    set_field_text(ANNULAR_LOSS_ID, model_loss_text(inputs.annular_loss_psi));
}

// The form calculated with the model's losses: the whole calculation first, then the last
// calculation, the loss fields and the panes.
void calculate_with_model(const app::FormInputs& form) {
    const app::Calculation calculation =
        app::calculate(form, *app().document.project().circulating_system, app().document.units());
    app().calculation = {app().document.revision(), calculation.inputs,      calculation.result,
                         calculation.rows,          calculation.losses_note, calculation.losses_model};
    show_model_losses(calculation.inputs);
    show_result_panes(calculation);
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
        last.losses_model.reset();
        last.inputs = form.inputs;
        last.result = core::calculate_case(last.inputs);
        last.rows = core::sensitivity(last.inputs, form.minimum_32, form.maximum_32);
        show_result_panes({last.inputs, *last.result, last.rows, std::nullopt, std::nullopt});
    } catch (const std::exception& failure) {
        throw CommandFailure(failure.what(), INPUT_ERROR_CAPTION, MessageIcon::error, main_window_handle());
    }
}

void show_form_in_units(core::UnitSet set) {
    MainWindowState& state = app().main_window;
    const core::UnitSet from = std::exchange(state.units, set);
    if (from == set) return;
    const app::FormTexts& held = app().document.project().form;
    const bool model = losses_from_model();
    for (std::size_t i = 0; i < app::FORM_FIELDS.size(); ++i) {
        const app::FormField& field = app::FORM_FIELDS[i];
        if (!field.quantity) continue;
        if (i < state.field_labels.size()) {
            set_window_text(state.field_labels[i], core::text_in_set(set, *field.quantity, field.label));
        }
        const int id = form_field_id(i);
        if (model && is_loss_field(id)) continue;
        // A box that still shows the document's number shows it as Load would; one the user has
        // typed into keeps its number, converted.
        const std::string typed = field_text(id);
        if (oilfield_text_of(from, field, typed, held.*field.text) == held.*field.text) {
            set_field_text(id, box_text_in(set, field, held.*field.text));
        } else if (const auto converted = core::typed_text_in_set(from, set, *field.quantity, typed)) {
            set_field_text(id, *converted);
        }
    }
    if (model && state.shown_calculation && state.shown_calculation->losses_note) {
        show_model_losses(state.shown_calculation->inputs);
    } else if (model) {
        for (const auto& [id, text] : LOSS_FIELDS) {
            if (const auto converted = core::typed_text_in_set(from, set, core::Quantity::pressure, field_text(id))) {
                set_field_text(id, *converted);
            }
        }
    }
    if (state.shown_calculation) show_result_panes(*state.shown_calculation);
}

void replace_project(const app::Project& project) {
    static_cast<void>(form_texts_into_document());
    app().document.replace(project);
}

void reset_example() {
    replace_project(app::Project{});
    static_cast<void>(succeeded(calculate_and_display));
    // The built-in example, as at start: no file, nothing to save.
    app().document.mark_saved(std::nullopt);
}

}  // namespace win_app
