// Chief header of the multi-parameter study engine: the parameter catalogue, range
// parsing, the study runner, the ranking and the summary. Pure functions, no state.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/core.h"

namespace study {

// Ordered key -> label catalogue of the ten sweepable parameters.
extern const std::vector<std::pair<std::string, std::string>> PARAMETER_LABELS;

// The label of a catalogue key; throws std::out_of_range for a key outside it.
[[nodiscard]] const std::string& parameter_label(std::string_view key);

// One swept parameter; an empty value list marks an inactive spec.
struct SweepSpec {
    std::string parameter;
    std::vector<double> values;

    [[nodiscard]] const std::string& label() const { return parameter_label(parameter); }
    [[nodiscard]] bool active() const { return !values.empty(); }
};

// Blank text gives no values; otherwise 1 to 50 values or a core::ValidationError.
[[nodiscard]] std::vector<double> parse_range(std::string_view text,
                                              std::optional<double> minimum = std::nullopt,
                                              std::optional<double> maximum = std::nullopt);

// Parameter key -> value, in the order of the active specs.
using ParameterValues = std::vector<std::pair<std::string, double>>;

struct StudyCase {
    int case_number = 0;
    ParameterValues parameters;
    core::NozzleResult result;
    bool feasible = false;
};

struct StudySummary {
    int case_count = 0;
    int feasible_count = 0;
    int infeasible_count = 0;
    int best_case_number = 0;
    double best_hsi = 0.0;
    double best_margin_psi = 0.0;
    double minimum_spp_psi = 0.0;
    double maximum_spp_psi = 0.0;
};

[[nodiscard]] std::vector<StudyCase> run_study(const core::EngineeringInputs& base,
                                               const std::vector<SweepSpec>& specs,
                                               long long maximum_cases = 500);
[[nodiscard]] std::vector<StudyCase> ranked_cases(const std::vector<StudyCase>& cases, std::size_t limit = 10);
[[nodiscard]] StudySummary study_summary(const std::vector<StudyCase>& cases);

// The value a case holds for a key, or nullopt.
[[nodiscard]] std::optional<double> parameter_value(const StudyCase& study_case, std::string_view key);

namespace detail {
// Applies one combination to the base record (private to run_study; exposed for tests).
[[nodiscard]] core::EngineeringInputs _apply(const core::EngineeringInputs& base, const ParameterValues& values);
}  // namespace detail

}  // namespace study
