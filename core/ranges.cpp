// Turning the text typed for a range of values (a swept parameter, the optimiser's flows)
// into its list of values.
#include "core/ranges.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "core/hydraulics.h"
#include "core/numbers.h"

namespace core {
namespace {

constexpr std::size_t MAXIMUM_VALUES = 50;
// A quotient a few units in the last place short of a whole number of steps still counts
// its last step.
constexpr double STEP_TOLERANCE = 1e-09;
// A last generated value this close to the end (in the parameter's own unit) is the end.
constexpr double END_TOLERANCE = 1e-08;

const char* const USAGE_MESSAGE = "Use start:end:step (for example 400:600:50) or comma-separated values.";
const char* const COUNT_MESSAGE = "Each parameter must contain between 1 and 50 values.";

double read_range_part(std::string_view part) {
    const auto value = read_real(part);
    if (!value) throw ValidationError(USAGE_MESSAGE);
    return *value;
}

// The value rounded to ten decimals exactly as its fixed text with ten decimals reads back,
// which removes the error that start + index * step accumulates (0.1 + 2 * 0.1 is just
// above 0.3).
double rounded_to_ten_decimals(double value) { return read_real(fixed_text(value, 10)).value_or(value); }

std::vector<double> stepped_values(std::string_view text) {
    double parts[3] = {};
    std::size_t part_count = 0;
    std::size_t begin = 0;
    while (true) {
        const auto colon = text.find(':', begin);
        const double value =
            read_range_part(text.substr(begin, colon == std::string_view::npos ? colon : colon - begin));
        if (part_count == 3) throw ValidationError(USAGE_MESSAGE);
        parts[part_count++] = value;
        if (colon == std::string_view::npos) break;
        begin = colon + 1;
    }
    if (part_count != 3) throw ValidationError(USAGE_MESSAGE);
    const double start = parts[0];
    const double end = parts[1];
    const double step = parts[2];
    if (step <= 0.0 || start > end) throw ValidationError(USAGE_MESSAGE);

    // The count is judged before anything is generated, so no span or step can make the
    // parser build more than the allowed number of values.
    const double quotient = (end - start) / step;
    if (!std::isfinite(quotient)) throw ValidationError(COUNT_MESSAGE);
    const double count = std::floor(quotient + STEP_TOLERANCE) + 1.0;
    if (count > static_cast<double>(MAXIMUM_VALUES)) throw ValidationError(COUNT_MESSAGE);

    std::vector<double> values;
    const auto whole_count = static_cast<std::size_t>(count);
    values.reserve(whole_count + 1);
    for (std::size_t index = 0; index < whole_count; ++index) {
        const double product = static_cast<double>(index) * step;
        values.push_back(rounded_to_ten_decimals(start + product));
    }
    if (values.back() < end - END_TOLERANCE) values.push_back(end);
    return values;
}

std::vector<double> listed_values(std::string_view text) {
    std::vector<double> values;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        auto comma = text.find(',', begin);
        if (comma == std::string_view::npos) comma = text.size();
        const auto piece = core::trimmed(text.substr(begin, comma - begin));
        if (!piece.empty()) values.push_back(read_range_part(piece));
        begin = comma + 1;
    }
    return values;
}

}  // namespace

std::vector<double> parse_range(std::string_view text, std::optional<double> minimum, std::optional<double> maximum) {
    const auto trimmed = core::trimmed(text);
    if (trimmed.empty()) return {};
    auto values = trimmed.find(':') != std::string_view::npos ? stepped_values(trimmed) : listed_values(trimmed);
    check_range_values(values, minimum, maximum);
    return values;
}

void refuse_repeated_values(const std::vector<double>& values) {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const auto repeated = std::adjacent_find(sorted.begin(), sorted.end());
    if (repeated != sorted.end()) throw ValidationError(general_text(*repeated) + " is given more than once.");
}

void check_range_values(const std::vector<double>& values, std::optional<double> minimum,
                        std::optional<double> maximum) {
    if (values.empty() || values.size() > MAXIMUM_VALUES) throw ValidationError(COUNT_MESSAGE);
    if (minimum) {
        for (const double value : values) {
            if (value < *minimum) {
                throw ValidationError("Values cannot be below " + general_text(*minimum) + ".");
            }
        }
    }
    if (maximum) {
        for (const double value : values) {
            if (value > *maximum) {
                throw ValidationError("Values cannot exceed " + general_text(*maximum) + ".");
            }
        }
    }
}

}  // namespace core
