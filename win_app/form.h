// The main window's input form and the "Calculate & review" command: the field table, the
// reading of the thirteen fields, field access and message boxes on the main window, and
// "Reset example". The last calculation lives in App (app.h).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/hydraulics.h"
#include "win_app/control_ids.h"
#include "win_app/platform.h"

namespace win_app {

// One input field: its control ID, the label beside it, its default text, the name that
// reading messages give it, and the real field of the input record it fills (nullptr for the
// nozzle list, the sweep bounds and the project name, which are read their own ways).
struct FieldSpec {
    int control_id;
    std::string_view label;
    std::string_view default_text;
    std::string_view message_name;
    double core::EngineeringInputs::*member;
};

// The defaults are the built-in example: they read into the default EngineeringInputs with
// the sweep 10 to 16.
inline constexpr std::array<FieldSpec, 13> FIELD_SPECS{{
    {NOZZLE_SIZES_ID, "Nozzle sizes (32nds, comma separated)", "12,12,12", "", nullptr},
    {FLOW_ID, "Circulating flow (gpm)", "500", "Circulating flow", &core::EngineeringInputs::flow_gpm},
    {MUD_WEIGHT_ID, "Mud weight (ppg)", "10.0", "Mud weight", &core::EngineeringInputs::mud_weight_ppg},
    {DISCHARGE_COEFFICIENT_ID, "Discharge coefficient Cd", "0.95", "Discharge coefficient",
     &core::EngineeringInputs::discharge_coefficient},
    {BIT_DIAMETER_ID, "Bit diameter (in)", "8.5", "Bit diameter", &core::EngineeringInputs::bit_diameter_in},
    {SURFACE_LOSS_ID, "Surface equipment loss (psi)", "350", "Surface equipment loss",
     &core::EngineeringInputs::surface_loss_psi},
    {DRILLSTRING_LOSS_ID, "Drillstring / BHA loss (psi)", "1250", "Drillstring / BHA loss",
     &core::EngineeringInputs::drillstring_loss_psi},
    {MOTOR_LOSS_ID, "Motor differential (psi)", "650", "Motor differential", &core::EngineeringInputs::motor_loss_psi},
    {ANNULAR_LOSS_ID, "Annular loss (psi)", "250", "Annular loss", &core::EngineeringInputs::annular_loss_psi},
    {MAX_SPP_ID, "Maximum standpipe pressure (psi)", "5000", "Maximum SPP", &core::EngineeringInputs::max_spp_psi},
    {SWEEP_MINIMUM_ID, "Sensitivity minimum (32nds)", "10", "Sensitivity minimum", nullptr},
    {SWEEP_MAXIMUM_ID, "Sensitivity maximum (32nds)", "16", "Sensitivity maximum", nullptr},
    {PROJECT_NAME_ID, "Project name", "Example well - 8.5in section", "", nullptr},
}};

// The entry of a control ID; every ID of the form has one.
[[nodiscard]] const FieldSpec& field_spec(int control_id);

// A blank project field reads as this name.
inline constexpr std::string_view DEFAULT_PROJECT_NAME = "Bit hydraulics project";
inline constexpr std::string_view INPUT_ERROR_CAPTION = "Check the engineering inputs";

// The whole form as read by read_form.
struct FormInputs {
    core::EngineeringInputs inputs;
    long long minimum_32 = 0;
    long long maximum_32 = 0;
    std::string project_name;
};

// The main window, or nullptr before it exists.
[[nodiscard]] HWND main_window_handle();

// Field access by control ID on the main window. A field that does not exist (no main
// window yet) fails with a sentence saying so.
[[nodiscard]] std::string field_text(int control_id);
void set_field_text(int control_id, std::string_view text);

// Message boxes owned by the main window, or by no window before it exists.
void show_error(std::string_view text, std::string_view caption);
void show_information(std::string_view text, std::string_view caption);

// Reads one field, trimmed, as a real or a whole number; fails with "{name} must be a valid
// number." or "{name} must be a valid whole number.".
[[nodiscard]] double read_real_field(int control_id, std::string_view name);
[[nodiscard]] long long read_whole_field(int control_id, std::string_view name);

// The thirteen texts of the form, in FIELD_SPECS order (IDs 100 to 112).
using FormTexts = std::array<std::string, 13>;
// The default texts: the built-in example.
[[nodiscard]] FormTexts default_form_texts();

// Reads the thirteen texts as the form's fields are read: in field order, the first failure
// ending the read with its message. The command line reads project files through this too.
[[nodiscard]] FormInputs read_form_texts(const FormTexts& texts);
// Reads the main window's form through read_form_texts.
[[nodiscard]] FormInputs read_form();

// The project field trimmed, or the default name when nothing is left.
[[nodiscard]] std::string project_name_field();

// "Calculate & review": reads the form, calculates, fills panes 300 to 302. On failure the
// panes keep their texts and, with show_errors, one error box tells the user why.
bool calculate_and_display(bool show_errors = true);
// "Reset example": the default texts back in every field, then a silent calculation.
void reset_example();

}  // namespace win_app
