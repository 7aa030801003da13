#include "win_app/form.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/numbers.h"
#include "win_app/app.h"
#include "win_app/panes.h"
#include "win_app/shell.h"

namespace win_app {

namespace {

std::string valid_number_message(std::string_view name, bool whole) {
    return std::string(name) + (whole ? " must be a valid whole number." : " must be a valid number.");
}

HWND field_handle(int control_id) {
    const std::map<int, HWND>& controls = app().main_window.controls;
    const auto found = controls.find(control_id);
    if (found == controls.end()) {
        throw std::runtime_error("The main window has no field " + std::to_string(control_id) + "; open it first.");
    }
    return found->second;
}

}  // namespace

const FieldSpec& field_spec(int control_id) {
    for (const FieldSpec& spec : FIELD_SPECS) {
        if (spec.control_id == control_id) return spec;
    }
    throw std::invalid_argument("The form has no field " + std::to_string(control_id) + ".");
}

HWND main_window_handle() { return app().main_window.window; }

std::string field_text(int control_id) { return window_text(field_handle(control_id)); }

void set_field_text(int control_id, std::string_view text) { set_window_text(field_handle(control_id), text); }

void show_error(std::string_view text, std::string_view caption) {
    message_box(main_window_handle(), text, caption, MessageIcon::error);
}

void show_information(std::string_view text, std::string_view caption) {
    message_box(main_window_handle(), text, caption, MessageIcon::information);
}

namespace {

double read_real_text(std::string_view text, std::string_view name) {
    if (const auto value = core::read_real(text)) return *value;
    throw core::ValidationError(valid_number_message(name, false));
}

long long read_whole_text(std::string_view text, std::string_view name) {
    if (const auto value = core::read_whole(text)) return *value;
    throw core::ValidationError(valid_number_message(name, true));
}

// The trimmed project name, or the default name when nothing is left.
std::string project_name_of(std::string_view text) {
    const std::string name(core::trimmed(text));
    return name.empty() ? std::string(DEFAULT_PROJECT_NAME) : name;
}

}  // namespace

double read_real_field(int control_id, std::string_view name) { return read_real_text(field_text(control_id), name); }

long long read_whole_field(int control_id, std::string_view name) {
    return read_whole_text(field_text(control_id), name);
}

std::string project_name_field() { return project_name_of(field_text(PROJECT_NAME_ID)); }

FormTexts default_form_texts() {
    FormTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = FIELD_SPECS[i].default_text;
    return texts;
}

FormInputs read_form_texts(const FormTexts& texts) {
    FormInputs form;
    // The nozzle list goes untrimmed to its parser, whose messages are the ones reported.
    form.inputs.nozzle_sizes_32 = core::parse_nozzle_sizes(texts[0]);
    for (std::size_t i = 0; i < FIELD_SPECS.size(); ++i) {
        const FieldSpec& spec = FIELD_SPECS[i];
        if (spec.member != nullptr) form.inputs.*spec.member = read_real_text(texts[i], spec.message_name);
    }
    form.minimum_32 = read_whole_text(texts[10], FIELD_SPECS[10].message_name);
    form.maximum_32 = read_whole_text(texts[11], FIELD_SPECS[11].message_name);
    form.project_name = project_name_of(texts[12]);
    return form;
}

FormInputs read_form() {
    FormTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = field_text(FIELD_SPECS[i].control_id);
    return read_form_texts(texts);
}

bool calculate_and_display(bool show_errors) {
    try {
        const FormInputs form = read_form();
        LastCalculation& last = app().calculation;
        last.inputs = form.inputs;
        last.result = core::calculate_case(last.inputs);
        last.rows = core::sensitivity(last.inputs, form.minimum_32, form.maximum_32);
        // The texts are all made before any pane changes.
        const std::string summary = selected_case_text(*last.result, last.inputs);
        const std::string table = sensitivity_table_text(last.rows, last.inputs);
        const std::string review = review_notes_text(*last.result, last.inputs);
        set_field_text(RESULT_SUMMARY_ID, summary);
        set_field_text(RESULT_TABLE_ID, table);
        set_field_text(RECOMMENDATIONS_ID, review);
        return true;
    } catch (const std::exception& error) {
        if (show_errors) show_error(error.what(), INPUT_ERROR_CAPTION);
        return false;
    }
}

void reset_example() {
    for (const FieldSpec& spec : FIELD_SPECS) set_field_text(spec.control_id, spec.default_text);
    static_cast<void>(calculate_and_display(false));
}

}  // namespace win_app
