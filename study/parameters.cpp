// Look-ups in the catalogue of sweepable parameters, and the parameters a study varies.
#include <algorithm>
#include <string>

#include "study/study.h"

namespace study {

bool is_parameter_key(std::string_view key) {
    return std::any_of(PARAMETERS.begin(), PARAMETERS.end(),
                       [key](const Parameter& parameter) { return parameter.key == key; });
}

std::string_view parameter_label(std::string_view key) {
    for (const Parameter& parameter : PARAMETERS) {
        if (parameter.key == key) return parameter.label;
    }
    throw unknown_parameter_error(key);
}

std::vector<const SweepSpec*> active_specs(const std::vector<SweepSpec>& specs) {
    std::vector<const SweepSpec*> active;
    for (const SweepSpec& spec : specs) {
        if (spec.active()) active.push_back(&spec);
    }
    return active;
}

}  // namespace study
