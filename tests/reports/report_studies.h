// Studies the report tests share: the worked example (uniform nozzle size 10:16:1 and flow
// 400:600:50 on the built-in example), the same with no feasible case, and a 500-case study.
#pragma once

#include <string>
#include <vector>

#include "core/core.h"
#include "study/study.h"

namespace report_test {

struct Study {
    core::EngineeringInputs inputs;
    std::vector<study::SweepSpec> specs;
    std::vector<study::StudyCase> cases;
};

inline Study make_study(const core::EngineeringInputs& inputs, std::vector<study::SweepSpec> specs) {
    Study s{inputs, std::move(specs), {}};
    s.cases = study::run_study(s.inputs, s.specs);
    return s;
}

inline Study worked_example() {
    return make_study({},
                      {{"nozzle_uniform_32", {10, 11, 12, 13, 14, 15, 16}}, {"flow_gpm", {400, 450, 500, 550, 600}}});
}

// A maximum SPP equal to the other losses leaves no case feasible.
inline Study no_feasible_case() {
    core::EngineeringInputs inputs;
    inputs.max_spp_psi = 2500;
    return make_study(inputs,
                      {{"nozzle_uniform_32", {10, 11, 12, 13, 14, 15, 16}}, {"flow_gpm", {400, 450, 500, 550, 600}}});
}

// Four parameters, 5 x 5 x 5 x 4 = 500 cases.
inline Study five_hundred_cases() {
    return make_study({}, {{"nozzle_uniform_32", {10, 11, 12, 13, 14}},
                           {"flow_gpm", {400, 450, 500, 550, 600}},
                           {"mud_weight_ppg", {9, 10, 11, 12, 13}},
                           {"max_spp_psi", {4500, 5000, 5500, 6000}}});
}

}  // namespace report_test
