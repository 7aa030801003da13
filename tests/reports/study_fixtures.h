// Studies the report tests share: the study window's example on the main form's example
// (uniform nozzle size 10:16:1 first, flow 400:600:50 second) and small variants of it.
#pragma once

#include <vector>

#include "study/study.h"

namespace reports_test {

inline std::vector<study::SweepSpec> example_specs() {
    return {{"nozzle_uniform_32", {10, 11, 12, 13, 14, 15, 16}}, {"flow_gpm", {400, 450, 500, 550, 600}}};
}

inline std::vector<study::StudyCase> example_cases() { return study::run_study({}, example_specs()); }

}  // namespace reports_test
