// The well path and the pressure profile: a 200-station survey's profile at its judged points
// (target: at most 200 µs), the same at the 50 flows of a chart, and the survey worked alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "circulation/pressure_profile.h"

namespace {

// The example well on an S-shaped path surveyed every 50 ft (200 stations to 9,950 ft), with a
// pore and a fracture line over the whole depth.
circulation::CirculatingSystem surveyed_well() {
    circulation::CirculatingSystem system = circulation::example_system();
    for (int k = 0; k < 200; ++k) {
        const double md = 50.0 * k;
        const double inclination = md < 2000 ? 0.0 : md < 4000 ? (md - 2000) / 50 : md < 7000 ? 40.0 : 20.0;
        system.survey.push_back({md, inclination, 45.0 + 5.0 * std::sin(md / 700)});
    }
    system.pressure_window.pore = {{0.0, 8.6}, {5000.0, 8.9}, {9000.0, 9.6}};
    system.pressure_window.fracture = {{0.0, 11.5}, {5000.0, 13.0}, {9000.0, 14.2}};
    return system;
}

void profile_200_stations(benchmark::State& state) {
    const circulation::CirculatingSystem system = surveyed_well();
    for (auto _ : state) benchmark::DoNotOptimize(circulation::pressure_profile(system, 10.0, 500.0));
}
BENCHMARK(profile_200_stations)->Unit(benchmark::kMicrosecond);

void profile_200_stations_50_flows(benchmark::State& state) {
    const circulation::CirculatingSystem system = surveyed_well();
    std::vector<double> flows;
    for (int i = 0; i < 50; ++i) flows.push_back(300.0 + 8.0 * i);
    for (auto _ : state) benchmark::DoNotOptimize(circulation::pressure_profiles(system, 10.0, flows));
}
BENCHMARK(profile_200_stations_50_flows)->Unit(benchmark::kMicrosecond);

void survey_200_stations(benchmark::State& state) {
    const circulation::CirculatingSystem system = surveyed_well();
    for (auto _ : state) benchmark::DoNotOptimize(circulation::WellPath(system.survey));
}
BENCHMARK(survey_200_stations)->Unit(benchmark::kMicrosecond);

}  // namespace
