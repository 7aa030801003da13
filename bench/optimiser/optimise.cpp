// The optimiser's largest request, with scaled losses and with the model's, and the built-in
// example.
#include <benchmark/benchmark.h>

#include "circulation/circulation.h"
#include "optimiser/optimiser.h"

namespace {

// 12 nozzles, sizes 4 to 64 and 50 flows: 721 sets x 50 flows = 36,050 cases.
optimiser::Settings largest_settings() {
    optimiser::Settings settings;
    settings.nozzle_count = 12;
    settings.smallest_32 = 4;
    settings.largest_32 = 64;
    settings.flows_gpm = core::parse_range("100:1080:20");
    return settings;
}

void largest_request(benchmark::State& state) {
    const core::EngineeringInputs base;
    const optimiser::Settings settings = largest_settings();
    for (auto _ : state) benchmark::DoNotOptimize(optimiser::optimise(base, settings));
    state.counters["cases"] = 36050;
}
BENCHMARK(largest_request)->Unit(benchmark::kMillisecond);

// The same with the losses at each flow from the example well, within an ECD limit.
void largest_request_model_losses(benchmark::State& state) {
    const core::EngineeringInputs base;
    optimiser::Settings settings = largest_settings();
    settings.circulating_system = circulation::example_system();
    settings.max_ecd_ppg = 10.5;
    for (auto _ : state) benchmark::DoNotOptimize(optimiser::optimise(base, settings));
    state.counters["cases"] = 36050;
}
BENCHMARK(largest_request_model_losses)->Unit(benchmark::kMillisecond);

// The window's defaults on the built-in example: 37 sets at the baseline flow.
void built_in_example(benchmark::State& state) {
    const core::EngineeringInputs base;
    const optimiser::Settings settings;
    for (auto _ : state) benchmark::DoNotOptimize(optimiser::optimise(base, settings));
}
BENCHMARK(built_in_example)->Unit(benchmark::kMicrosecond);

}  // namespace
