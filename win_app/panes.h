// The three result texts of the main window: the selected-case block, the nozzle-size
// sensitivity table and the review notes. Pure text, CR LF line ends as the multi-line
// edit controls need them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/hydraulics.h"

namespace win_app {

// Fourteen lines; every value starts at the 24th character; no line end after the last.
[[nodiscard]] std::string selected_case_text(const core::NozzleResult& result, const core::EngineeringInputs& inputs);
// Header, divider and one line per row, every line (the last included) ended by CR LF.
[[nodiscard]] std::string sensitivity_table_text(const std::vector<core::NozzleResult>& rows,
                                                 const core::EngineeringInputs& inputs);
// The review notes, each behind a bullet, joined by CR LF.
[[nodiscard]] std::string review_notes_text(const core::NozzleResult& result, const core::EngineeringInputs& inputs);

// A pane text with its CR LF line ends as plain line breaks, as the text report and the
// command line write it.
[[nodiscard]] std::string plain_lines(std::string_view pane_text);

}  // namespace win_app
