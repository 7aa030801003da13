// The range grammar shared by every box that takes a list of values: "start:end:step" or
// comma-separated values, 1 to 50 of them, within inclusive bounds.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace core {

// The bounds of every list of flows, in gpm: the study lab's flow range, the optimiser's flows
// and the circulating system's flows.
inline constexpr double MIN_FLOW_GPM = 1.0;
inline constexpr double MAX_FLOW_GPM = 5000.0;

// Blank text gives no values. Otherwise "start:end:step" (any text with a colon) or a
// comma-separated list gives 1 to 50 values, each within the inclusive bounds, or throws a
// ValidationError with the sentence for the user. A range's count is judged before any
// value is made, so no text makes the parser build more than 50 values.
[[nodiscard]] std::vector<double> parse_range(std::string_view text, std::optional<double> minimum = std::nullopt,
                                              std::optional<double> maximum = std::nullopt);

// The checks parse_range makes on the values it has read, in its order and with its
// sentences: 1 to 50 values, none below the minimum, none above the maximum.
void check_range_values(const std::vector<double>& values, std::optional<double> minimum = std::nullopt,
                        std::optional<double> maximum = std::nullopt);
// Refuses a list that names one value twice, for lists whose values each stand for one case
// (a flow given twice would rank each of its cases twice): "500 is given more than once."
void refuse_repeated_values(const std::vector<double>& values);

}  // namespace core
