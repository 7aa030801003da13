// Wording that the Word and PDF reports share, and the one lookup of a case's value that the
// tables and the dashboard use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "circulation/circulation.h"
#include "core/units.h"
#include "study/study.h"

namespace reports {

inline constexpr std::string_view REPORT_TITLE = "Bit Hydraulics Multi-Parameter Sensitivity Report";
inline constexpr std::string_view REPORT_AUTHOR = "Quennet | Brevanto";
// The section headings, in the order both reports show them.
inline constexpr std::string_view SUMMARY_HEADING = "Executive summary";
inline constexpr std::string_view INPUTS_HEADING = "Base engineering inputs";
inline constexpr std::string_view DEFINITIONS_HEADING = "Sensitivity definitions";
inline constexpr std::string_view GRAPHS_HEADING = "Graphical results";
inline constexpr std::string_view CASE_TABLE_HEADING = "Complete sensitivity table";
inline constexpr std::string_view NOTICE_HEADING = "Engineering notice";
// After the notice, for a project with a circulating system only.
inline constexpr std::string_view WELL_AND_MUD_HEADING = "Well and mud";
inline constexpr std::string_view NOTICE =
    "Screening and training aid only. Confirm the complete hydraulics model, current pump curves, motor and bit "
    "limits, ECD, hole cleaning and the approved drilling program before field use.";

// The document title in the file's properties: "{project} - Bit Hydraulics Sensitivity Report".
[[nodiscard]] std::string document_title(std::string_view shown_project);

// The value of a case for a parameter; a case without one is refused with
// "Case {number} has no value for {label}." (std::invalid_argument).
[[nodiscard]] double required_value(const study::StudyCase& study_case, std::string_view key);

// The "Well and mud" table's rows below its header ("Item", "Value"): the rheology model, the
// Fann readings, the string and hole sections, and the TVD of the bit; diameters and lengths in
// the unit set.
[[nodiscard]] std::vector<std::pair<std::string, std::string>> well_and_mud_rows(
    const circulation::CirculatingSystem& system, core::UnitSet units = core::UnitSet::oilfield);

// A value with its unit, as the reports' tables and sentences write one: in oilfield its
// general text and " " and the symbol ("500 gpm"), in another set its figure ("1893 L/min").
[[nodiscard]] std::string value_with_unit(core::UnitSet units, core::Quantity quantity, double oilfield_value);
// A value of the study parameter key as the reports, the dashboard and the summary write it:
// general text in oilfield and for a parameter without a unit, else the set's figure.
[[nodiscard]] std::string parameter_figure(core::UnitSet units, std::string_view key, double oilfield_value);

// The values of a sweep of the parameter key in their given order, each as parameter_figure
// writes it (general number text in oilfield), joined by ", ".
[[nodiscard]] std::string values_text(const std::vector<double>& values, core::UnitSet units = core::UnitSet::oilfield,
                                      std::string_view key = {});

}  // namespace reports
