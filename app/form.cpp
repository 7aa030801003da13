#include "app/form.h"

#include "core/numbers.h"

namespace app {

namespace {

double read_real_text(std::string_view text, std::string_view name) {
    if (const auto value = core::read_real(text)) return *value;
    throw core::ValidationError(std::string(name) + " must be a valid number.");
}

long long read_whole_text(std::string_view text, std::string_view name) {
    if (const auto value = core::read_whole(text)) return *value;
    throw core::ValidationError(std::string(name) + " must be a valid whole number.");
}

}  // namespace

std::string project_name_of(std::string_view text) {
    const std::string name(core::trimmed(text));
    return name.empty() ? std::string(DEFAULT_PROJECT_NAME) : name;
}

FormInputs read_form_texts(const FormTexts& texts) {
    FormInputs form;
    // The nozzle list goes untrimmed to its parser, whose messages are the ones reported.
    form.inputs.nozzle_sizes_32 = core::parse_nozzle_sizes(texts.nozzle_sizes);
    for (const FormField& field : FORM_FIELDS) {
        if (field.input != nullptr) form.inputs.*field.input = read_real_text(texts.*field.text, field.message_name);
    }
    form.minimum_32 = read_whole_text(texts.sweep_minimum, FORM_FIELDS[10].message_name);
    form.maximum_32 = read_whole_text(texts.sweep_maximum, FORM_FIELDS[11].message_name);
    form.project_name = project_name_of(texts.project_name);
    return form;
}

}  // namespace app
