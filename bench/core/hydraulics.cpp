// Speed of the hydraulics engine on the built-in example: one case (with its configuration
// text) and the default nozzle-size sweep of seven rows.
#include <benchmark/benchmark.h>

#include "core/hydraulics.h"

namespace {

void calculate_case_default(benchmark::State& state) {
    const core::EngineeringInputs inputs;
    for (auto _ : state) {
        core::NozzleResult result = core::calculate_case(inputs);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(calculate_case_default);

void sensitivity_10_to_16(benchmark::State& state) {
    const core::EngineeringInputs inputs;
    for (auto _ : state) {
        std::vector<core::NozzleResult> rows = core::sensitivity(inputs, 10, 16);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(sensitivity_10_to_16);

void recommendations_default(benchmark::State& state) {
    const core::EngineeringInputs inputs;
    const core::NozzleResult result = core::calculate_case(inputs);
    for (auto _ : state) {
        std::vector<std::string> notes = core::recommendations(result, inputs);
        benchmark::DoNotOptimize(notes);
    }
}
BENCHMARK(recommendations_default);

}  // namespace
