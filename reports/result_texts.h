// The three result texts of the main window: the selected-case block, the nozzle sweep table
// and the review notes. Pure text, CR LF line ends as the multi-line edit controls need them.
// The text report and the command line print them too, with plain line ends.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/hydraulics.h"
#include "core/units.h"

namespace reports {

// A column of the compact tables that show a result in a few characters: the main window's
// nozzle sweep table and the Word and PDF reports' case table. Each names the column its own way.
struct CompactColumn {
    double core::NozzleResult::*member;
    int decimals;
    std::string_view pane_header;    // the main window's nozzle sweep table
    int pane_width;                  // right-aligned in this many characters
    bool pane_grouped;               // with "," between groups of three digits
    std::string_view report_header;  // the Word and PDF case table
};

inline constexpr std::array<CompactColumn, 6> COMPACT_COLUMNS{{
    {&core::NozzleResult::tfa_in2, 4, "TFA", 9, false, "TFA"},
    {&core::NozzleResult::velocity_fts, 0, "VEL", 9, false, "Velocity"},
    {&core::NozzleResult::nozzle_dp_psi, 0, "BIT dP", 10, true, "Bit \u0394P"},
    {&core::NozzleResult::estimated_spp_psi, 0, "SPP", 10, true, "SPP"},
    {&core::NozzleResult::pressure_margin_psi, 0, "MARGIN", 10, true, "Margin"},
    {&core::NozzleResult::hsi, 2, "HSI", 9, false, "HSI"},
}};

// Each text writes its figures and units in the unit set: the set's decimals and symbols, and in
// US oilfield exactly today's texts. The values are always the engine's oilfield ones.

// Fourteen lines; every value starts at the 24th character; no line end after the last.
[[nodiscard]] std::string selected_case_text(const core::NozzleResult& result, const core::EngineeringInputs& inputs,
                                             core::UnitSet units = core::UnitSet::oilfield);
// Header, divider and one line per row, every line (the last included) ended by CR LF.
[[nodiscard]] std::string nozzle_sweep_table_text(const std::vector<core::NozzleResult>& rows,
                                                  const core::EngineeringInputs& inputs,
                                                  core::UnitSet units = core::UnitSet::oilfield);
// The engine's review notes (core::recommendations), their pressures in the set.
[[nodiscard]] std::vector<std::string> review_notes(const core::NozzleResult& result,
                                                    const core::EngineeringInputs& inputs,
                                                    core::UnitSet units = core::UnitSet::oilfield);
// The review notes, each behind a bullet, joined by CR LF.
[[nodiscard]] std::string review_notes_text(const core::NozzleResult& result, const core::EngineeringInputs& inputs,
                                            core::UnitSet units = core::UnitSet::oilfield);

// A pane text with its CR LF line ends as plain line breaks, as the text report and the
// command line write it.
[[nodiscard]] std::string plain_lines(std::string_view pane_text);

}  // namespace reports
