// The main window's input form as texts and as a record: the thirteen texts with their
// labels, the reading of those texts into the engine's inputs, and the built-in example they
// start from. The windows fill FormTexts from their fields, the project file and the command
// line from what they read; all of them read it here.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/hydraulics.h"
#include "core/numbers.h"

namespace app {

// The thirteen texts of the form. Default-constructed, they are the built-in example, which
// reads into the default EngineeringInputs with the nozzle sweep 10 to 16.
struct FormTexts {
    std::string nozzle_sizes = "12,12,12";
    std::string flow = "500";
    std::string mud_weight = "10.0";
    std::string discharge_coefficient = "0.95";
    std::string bit_diameter = "8.5";
    std::string surface_loss = "350";
    std::string drillstring_loss = "1250";
    std::string motor_loss = "650";
    std::string annular_loss = "250";
    std::string max_spp = "5000";
    std::string sweep_minimum = "10";
    std::string sweep_maximum = "16";
    std::string project_name = "Example well - 8.5in section";

    bool operator==(const FormTexts&) const = default;
};

// One field of the form: its text, the label beside it, the name that reading messages give it,
// and the real field of the input record it fills (nullptr for the nozzle list, the sweep
// bounds and the project name, which are read their own ways).
struct FormField {
    std::string FormTexts::*text;
    std::string_view label;
    std::string_view message_name;
    double core::EngineeringInputs::*input;
};

// In screen order, which is also the order of the main window's control IDs.
inline constexpr std::array<FormField, 13> FORM_FIELDS{{
    {&FormTexts::nozzle_sizes, "Nozzle sizes (32nds, comma separated)", "", nullptr},
    {&FormTexts::flow, "Circulating flow (gpm)", "Circulating flow", &core::EngineeringInputs::flow_gpm},
    {&FormTexts::mud_weight, "Mud weight (ppg)", "Mud weight", &core::EngineeringInputs::mud_weight_ppg},
    {&FormTexts::discharge_coefficient, "Discharge coefficient Cd", "Discharge coefficient",
     &core::EngineeringInputs::discharge_coefficient},
    {&FormTexts::bit_diameter, "Bit diameter (in)", "Bit diameter", &core::EngineeringInputs::bit_diameter_in},
    {&FormTexts::surface_loss, "Surface equipment loss (psi)", "Surface equipment loss",
     &core::EngineeringInputs::surface_loss_psi},
    {&FormTexts::drillstring_loss, "Drillstring / BHA loss (psi)", "Drillstring / BHA loss",
     &core::EngineeringInputs::drillstring_loss_psi},
    {&FormTexts::motor_loss, "Motor differential (psi)", "Motor differential",
     &core::EngineeringInputs::motor_loss_psi},
    {&FormTexts::annular_loss, "Annular loss (psi)", "Annular loss", &core::EngineeringInputs::annular_loss_psi},
    {&FormTexts::max_spp, "Maximum standpipe pressure (psi)", "Maximum SPP", &core::EngineeringInputs::max_spp_psi},
    {&FormTexts::sweep_minimum, "Sensitivity minimum (32nds)", "Sensitivity minimum", nullptr},
    {&FormTexts::sweep_maximum, "Sensitivity maximum (32nds)", "Sensitivity maximum", nullptr},
    {&FormTexts::project_name, "Project name", "", nullptr},
}};

// A blank project field reads as this name.
inline constexpr std::string_view DEFAULT_PROJECT_NAME = "Bit hydraulics project";

// The whole form as read by read_form_texts.
struct FormInputs {
    core::EngineeringInputs inputs;
    long long minimum_32 = 0;
    long long maximum_32 = 0;
    std::string project_name;
};

// Reads the texts in field order, the first failure ending the read with its sentence:
// "{name} must be a valid number.", "{name} must be a valid whole number." or the nozzle
// list's own. The project name is trimmed, and the default name when nothing is left.
[[nodiscard]] FormInputs read_form_texts(const FormTexts& texts);

// The trimmed project name, or the default name when nothing is left.
[[nodiscard]] std::string project_name_of(std::string_view text);

// A number as a field shows it (core::exact_text).
using core::exact_text;

}  // namespace app
