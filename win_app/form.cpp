#include "win_app/form.h"

#include <exception>
#include <stdexcept>
#include <string>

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

app::FormTexts form_texts_into_document() {
    app().document.set_form(form_texts(), &app().main_window);
    return app().document.project().form;
}

app::FormInputs read_form() { return app::read_form_texts(form_texts_into_document()); }

void calculate_and_display() {
    try {
        const app::FormInputs form = read_form();
        // Each part of the last calculation is replaced as soon as its own step succeeds.
        LastCalculation& last = app().calculation;
        last.revision = app().document.revision();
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
