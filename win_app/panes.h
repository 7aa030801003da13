// The three result texts of the main window: the selected-case block, the nozzle-size
// sensitivity table and the review notes. Pure text, CR LF line ends as the multi-line
// edit controls need them.
#pragma once

#include <string>
#include <vector>

#include "core/hydraulics.h"

namespace win_app {

// Fourteen lines; every value starts at the 24th character; no line end after the last.
[[nodiscard]] std::string selected_case_text(const core::NozzleResult& result, const core::EngineeringInputs& inputs);
// Header, divider and one line per row, every line (the last included) ended by CR LF.
[[nodiscard]] std::string sensitivity_table_text(const std::vector<core::NozzleResult>& rows, const core::EngineeringInputs& inputs);
// The review notes, each behind a bullet, joined by CR LF.
[[nodiscard]] std::string review_notes_text(const core::NozzleResult& result, const core::EngineeringInputs& inputs);

}  // namespace win_app
