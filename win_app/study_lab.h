// The study lab's commands and the state they share: the table of the ten range fields,
// reading them into sweep specs, running a study against the main form's baseline (with
// its dashboard preview and summary text), exporting the comprehensive report package and
// opening the last package's folder. The commands run on the user-interface thread and
// use the range boxes, the summary box and the preview control of the study window. The
// stored study and the last package's folder live in App (app.h).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/core.h"
#include "reports/reports.h"
#include "study/study.h"
#include "win_app/app.h"
#include "win_app/control_ids.h"
#include "win_app/platform.h"

namespace win_app {

// One range field of the study window: its box, label and default text, the parameter it
// sweeps and the inclusive bounds handed to the range parser.
struct AdvancedField {
    int control_id;
    std::string_view label;
    std::string_view default_text;
    std::string_view parameter;
    double minimum;
    double maximum;
};

// In screen order, which is also the order of the specs a run produces.
inline constexpr std::array<AdvancedField, 10> ADVANCED_FIELDS{{
    {NOZZLE_RANGE_ID, "Uniform nozzle size (32nds)", "10:16:1", "nozzle_uniform_32", 4.0, 64.0},
    {FLOW_RANGE_ID, "Circulating flow (gpm)", "400:600:50", "flow_gpm", 1.0, 5000.0},
    {MUD_WEIGHT_RANGE_ID, "Mud weight (ppg)", "", "mud_weight_ppg", 1.0, 30.0},
    {DISCHARGE_COEFFICIENT_RANGE_ID, "Discharge coefficient", "", "discharge_coefficient", 0.01, 1.0},
    {BIT_DIAMETER_RANGE_ID, "Bit diameter (in)", "", "bit_diameter_in", 1.0, 40.0},
    {SURFACE_LOSS_RANGE_ID, "Surface loss (psi)", "", "surface_loss_psi", 0.0, 20000.0},
    {DRILLSTRING_LOSS_RANGE_ID, "Drillstring / BHA loss (psi)", "", "drillstring_loss_psi", 0.0, 20000.0},
    {MOTOR_LOSS_RANGE_ID, "Motor differential (psi)", "", "motor_loss_psi", 0.0, 10000.0},
    {ANNULAR_LOSS_RANGE_ID, "Annular loss (psi)", "", "annular_loss_psi", 0.0, 10000.0},
    {MAX_SPP_RANGE_ID, "Maximum SPP (psi)", "", "max_spp_psi", 0.0, 30000.0},
}};

// The most cases one study may hold.
inline constexpr long long ADV_MAXIMUM_CASES = 500;
// The dashboard preview is shown stretched to this size.
inline constexpr int ADV_PREVIEW_WIDTH = 680;
inline constexpr int ADV_PREVIEW_HEIGHT = 410;
// Folder under TEMP that every run rewrites with the dashboard and its preview.
inline constexpr std::string_view ADV_PREVIEW_FOLDER_NAME = "Brevanto-Bit-Hydraulics-preview";

inline constexpr std::string_view STUDY_FAILED_CAPTION = "Sensitivity study failed";
inline constexpr std::string_view EXPORT_FAILED_CAPTION = "Comprehensive report export failed";
inline constexpr std::string_view EXPORTED_CAPTION = "Word, PDF and graphs exported";
inline constexpr std::string_view FOLDER_NOT_OPENED_CAPTION = "Report folder not opened";
inline constexpr std::string_view PREVIEW_LOAD_FAILED =
    "The chart dashboard was created but could not be loaded into the preview panel.";

// The texts of the ten range boxes, in ADVANCED_FIELDS order.
using RangeTexts = std::array<std::string, ADVANCED_FIELDS.size()>;
// One spec per non-blank text, in table order, each parsed with its box's bounds; fails
// with the range parser's message. The command line reads its ranges through this too.
[[nodiscard]] std::vector<study::SweepSpec> read_range_texts(const RangeTexts& texts);
// The study window's boxes through read_range_texts.
[[nodiscard]] std::vector<study::SweepSpec> read_range_specs();

// The "Run sensitivity study" command. With show_errors off nothing is shown and failure is
// reported only through the result. The preview goes to output_folder when given, else to
// the default preview folder.
bool run_advanced_study(bool show_errors = true,
                        const std::optional<std::filesystem::path>& output_folder = std::nullopt);

// The nine-or-fewer-line summary of a study, lines joined with CR LF.
[[nodiscard]] std::string study_summary_text(const std::vector<study::StudyCase>& cases);

// The "Export Word + PDF" command: the package folder, or nullopt on failure.
std::optional<std::filesystem::path> export_advanced_package(
    bool show_message = true, const std::optional<std::filesystem::path>& destination = std::nullopt);

// The "Open report folder" command. A file manager that cannot be started is named in a
// warning box together with the folder.
void open_advanced_report_folder();

// TEMP (the working folder when unset or empty) joined with the preview folder name.
[[nodiscard]] std::filesystem::path default_preview_folder();

}  // namespace win_app
