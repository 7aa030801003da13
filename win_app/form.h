// The main window's input form and the "Calculate & review" command: the field table, the
// reading of the thirteen fields, the last calculation and "Reset example".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/hydraulics.h"
#include "win_app/platform.h"

namespace win_app {

// One input field: its control ID, the label beside it, its default text and the name that
// reading messages give it (empty for the nozzle list and the project name).
struct FieldSpec {
    int control_id;
    std::string_view label;
    std::string_view default_text;
    std::string_view message_name;
};

inline constexpr int NOZZLE_SIZES_ID = 100;
inline constexpr int SWEEP_MINIMUM_ID = 110;
inline constexpr int SWEEP_MAXIMUM_ID = 111;
inline constexpr int PROJECT_NAME_ID = 112;

// The defaults are the built-in example: they read into the default EngineeringInputs with
// the sweep 10 to 16.
inline constexpr std::array<FieldSpec, 13> FIELD_SPECS{{
    {100, "Nozzle sizes (32nds, comma separated)", "12,12,12", ""},
    {101, "Circulating flow (gpm)", "500", "Circulating flow"},
    {102, "Mud weight (ppg)", "10.0", "Mud weight"},
    {103, "Discharge coefficient Cd", "0.95", "Discharge coefficient"},
    {104, "Bit diameter (in)", "8.5", "Bit diameter"},
    {105, "Surface equipment loss (psi)", "350", "Surface equipment loss"},
    {106, "Drillstring / BHA loss (psi)", "1250", "Drillstring / BHA loss"},
    {107, "Motor differential (psi)", "650", "Motor differential"},
    {108, "Annular loss (psi)", "250", "Annular loss"},
    {109, "Maximum standpipe pressure (psi)", "5000", "Maximum SPP"},
    {110, "Sensitivity minimum (32nds)", "10", "Sensitivity minimum"},
    {111, "Sensitivity maximum (32nds)", "16", "Sensitivity maximum"},
    {112, "Project name", "Example well - 8.5in section", ""},
}};

// The read-only result panes.
inline constexpr int RESULT_SUMMARY_ID = 300;
inline constexpr int RESULT_TABLE_ID = 301;
inline constexpr int RECOMMENDATIONS_ID = 302;

// A blank project field reads as this name.
inline constexpr std::string_view DEFAULT_PROJECT_NAME = "Bit hydraulics project";
inline constexpr std::string_view INPUT_ERROR_CAPTION = "Check the engineering inputs";

// The whole form as read by _read_inputs.
struct FormInputs {
    core::EngineeringInputs inputs;
    long long minimum_32 = 0;
    long long maximum_32 = 0;
    std::string project_name;
};

// White space at both ends removed.
[[nodiscard]] std::string_view _trimmed(std::string_view text);

// The main window (HANDLES "main"), or nullptr before it exists.
[[nodiscard]] HWND main_window_handle();

// Field access by control ID on the main window (through HANDLES). A field that does not
// exist (no main window yet) fails with a sentence saying so.
[[nodiscard]] std::string field_text(int control_id);
void set_field_text(int control_id, std::string_view text);

// Message boxes owned by the main window, or by no window before it exists.
void show_error(std::string_view text, std::string_view caption);
void show_information(std::string_view text, std::string_view caption);

// Reads one field as a real (double) or a whole number (long long); fails with
// "{name} must be a valid number." or "{name} must be a valid whole number.".
template <class Number = double>
[[nodiscard]] Number _number(int control_id, std::string_view name);
template <>
[[nodiscard]] double _number<double>(int control_id, std::string_view name);
template <>
[[nodiscard]] long long _number<long long>(int control_id, std::string_view name);

// The thirteen texts of the form, in FIELD_SPECS order (IDs 100 to 112).
using FormTexts = std::array<std::string, 13>;
// The default texts: the built-in example.
[[nodiscard]] FormTexts default_form_texts();

// Reads the thirteen texts as the form's fields are read: in field order, the first failure
// ending the read with its message. The command line reads project files through this too.
[[nodiscard]] FormInputs read_form_texts(const FormTexts& texts);
// Reads the main window's form through read_form_texts.
[[nodiscard]] FormInputs _read_inputs();

// The last successful calculation; each is replaced as soon as its own step succeeds.
extern core::EngineeringInputs CURRENT_INPUTS;
extern std::optional<core::NozzleResult> CURRENT_RESULT;
extern std::vector<core::NozzleResult> CURRENT_ROWS;

// "Calculate & review": reads the form, calculates, fills panes 300 to 302. On failure the
// panes keep their texts and, with show_errors, one error box tells the user why.
bool calculate_and_display(bool show_errors = true);
// "Reset example": the default texts back in every field, then a silent calculation.
void reset_example();

}  // namespace win_app
