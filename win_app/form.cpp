#include "win_app/form.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "core/numbers.h"
#include "win_app/panes.h"
#include "win_app/shell.h"

namespace win_app {

core::EngineeringInputs CURRENT_INPUTS{};
std::optional<core::NozzleResult> CURRENT_RESULT;
std::vector<core::NozzleResult> CURRENT_ROWS;

namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

std::string valid_number_message(std::string_view name, bool whole) {
    return std::string(name) + (whole ? " must be a valid whole number." : " must be a valid number.");
}

double read_real_text(std::string_view text, std::string_view name) {
    if (const auto value = core::read_real(text)) return *value;
    throw core::ValidationError(valid_number_message(name, false));
}

long long read_whole_text(std::string_view text, std::string_view name) {
    if (const auto value = core::read_whole(text)) return *value;
    throw core::ValidationError(valid_number_message(name, true));
}

HWND field_handle(int control_id) {
    const auto found = HANDLES.find(HandleKey{control_id});
    if (found == HANDLES.end()) {
        throw std::runtime_error("The main window has no field " + std::to_string(control_id) + "; open it first.");
    }
    return found->second;
}

}  // namespace

HWND main_window_handle() {
    const auto found = HANDLES.find(HandleKey{std::string("main")});
    return found == HANDLES.end() ? nullptr : found->second;
}

std::string field_text(int control_id) {
    return _get_text(field_handle(control_id));
}

void set_field_text(int control_id, std::string_view text) { _set_text(field_handle(control_id), text); }

void show_error(std::string_view text, std::string_view caption) {
    message_box(main_window_handle(), text, caption, MessageIcon::error);
}

void show_information(std::string_view text, std::string_view caption) {
    message_box(main_window_handle(), text, caption, MessageIcon::information);
}

std::string_view _trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
}

template <>
double _number<double>(int control_id, std::string_view name) {
    return read_real_text(field_text(control_id), name);
}

template <>
long long _number<long long>(int control_id, std::string_view name) {
    return read_whole_text(field_text(control_id), name);
}

FormTexts default_form_texts() {
    FormTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = FIELD_SPECS[i].default_text;
    return texts;
}

FormInputs read_form_texts(const FormTexts& texts) {
    FormInputs form;
    core::EngineeringInputs& inputs = form.inputs;
    inputs.nozzle_sizes_32 = core::parse_nozzle_sizes(texts[0]);
    double* const reals[] = {&inputs.flow_gpm,         &inputs.mud_weight_ppg,       &inputs.discharge_coefficient,
                             &inputs.bit_diameter_in,  &inputs.surface_loss_psi,     &inputs.drillstring_loss_psi,
                             &inputs.motor_loss_psi,   &inputs.annular_loss_psi,     &inputs.max_spp_psi};
    for (std::size_t i = 0; i < std::size(reals); ++i) {
        *reals[i] = read_real_text(texts[i + 1], FIELD_SPECS[i + 1].message_name);
    }
    form.minimum_32 = read_whole_text(texts[10], FIELD_SPECS[10].message_name);
    form.maximum_32 = read_whole_text(texts[11], FIELD_SPECS[11].message_name);
    form.project_name = _trimmed(texts[12]);
    if (form.project_name.empty()) form.project_name = DEFAULT_PROJECT_NAME;
    return form;
}

FormInputs _read_inputs() {
    FormTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = field_text(FIELD_SPECS[i].control_id);
    return read_form_texts(texts);
}

bool calculate_and_display(bool show_errors) {
    try {
        const FormInputs form = _read_inputs();
        CURRENT_INPUTS = form.inputs;
        CURRENT_RESULT = core::calculate_case(CURRENT_INPUTS);
        CURRENT_ROWS = core::sensitivity(CURRENT_INPUTS, form.minimum_32, form.maximum_32);
        // The texts are all made before any pane changes.
        const std::string summary = _summary(*CURRENT_RESULT, CURRENT_INPUTS);
        const std::string table = _table(CURRENT_ROWS, CURRENT_INPUTS);
        const std::string review = _review_text(*CURRENT_RESULT, CURRENT_INPUTS);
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
