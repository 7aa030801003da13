// The optimiser's largest request, with scaled losses, with the model's and with the model's
// inside the pressure window at every depth (target: at most 30 ms), and the built-in example.
#include <benchmark/benchmark.h>

#include <cmath>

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

// The same on the example well surveyed every 50 ft along an S-shaped path (200 stations), with
// a fracture gradient over the whole depth kept with a margin of 0.5 ppg at every judged point.
void largest_request_fracture_margin(benchmark::State& state) {
    const core::EngineeringInputs base;
    optimiser::Settings settings = largest_settings();
    circulation::CirculatingSystem system = circulation::example_system();
    for (int k = 0; k < 200; ++k) {
        const double md = 50.0 * k;
        const double inclination = md < 2000 ? 0.0 : md < 4000 ? (md - 2000) / 50 : 40.0;
        system.survey.push_back({md, inclination, 45.0 + 5.0 * std::sin(md / 700)});
    }
    system.pressure_window.fracture = {{0.0, 11.5}, {5000.0, 13.0}, {9000.0, 14.2}};
    settings.circulating_system = system;
    settings.fracture_margin_ppg = 0.5;
    for (auto _ : state) benchmark::DoNotOptimize(optimiser::optimise(base, settings));
    state.counters["cases"] = 36050;
}
BENCHMARK(largest_request_fracture_margin)->Unit(benchmark::kMillisecond);

// The window's defaults on the built-in example: 37 sets at the baseline flow.
void built_in_example(benchmark::State& state) {
    const core::EngineeringInputs base;
    const optimiser::Settings settings;
    for (auto _ : state) benchmark::DoNotOptimize(optimiser::optimise(base, settings));
}
BENCHMARK(built_in_example)->Unit(benchmark::kMicrosecond);

}  // namespace
