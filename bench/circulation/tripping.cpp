// Trip speeds: the schedule of a 20,000 ft well in 100 ft steps (target: at most 20 ms), and
// the trip at one speed with the fastest safe speeds of the whole string.
#include <benchmark/benchmark.h>

#include <cmath>

#include "circulation/tripping.h"

namespace {

// A 20,000 ft S-shaped well surveyed every 100 ft (200 stations): 5½ in drill pipe, heavy-weight
// pipe, collars and a steerable assembly in 13⅜ in casing to 6,000 ft, a 9⅝ in liner to 14,000 ft
// and 8½ in open hole, with a pore and a fracture line over the whole depth.
circulation::CirculatingSystem deep_well() {
    circulation::CirculatingSystem system = circulation::example_system();
    system.string = {{"5-1/2 in drill pipe", 5.5, 4.778, 18700.0},
                     {"Heavy-weight drill pipe", 5.5, 3.375, 900.0},
                     {"Drill collars", 6.75, 2.8125, 300.0},
                     {"MWD and motor", 6.75, 3.25, 100.0}};
    system.hole = {
        {"13-3/8 in casing", 12.415, 6000.0}, {"9-5/8 in liner", 8.681, 14000.0}, {"8-1/2 in open hole", 8.5, 20100.0}};
    for (int k = 0; k < 200; ++k) {
        const double md = 100.0 * k;
        const double inclination = md < 3000 ? 0.0 : md < 5000 ? (md - 3000) / 50 : md < 12000 ? 40.0 : 25.0;
        system.survey.push_back({md, inclination, 60.0 + 4.0 * std::sin(md / 900)});
    }
    system.pressure_window.pore = {{0.0, 8.6}, {6000.0, 8.9}, {12000.0, 9.6}, {17500.0, 10.1}};
    system.pressure_window.fracture = {{1000.0, 11.6}, {6000.0, 12.8}, {12000.0, 13.9}, {17500.0, 14.6}};
    return system;
}

circulation::TripSettings every_100_ft() {
    circulation::TripSettings settings;
    settings.schedule_step_ft = 100.0;
    return settings;
}

void schedule_20000_ft_in_100_ft_steps(benchmark::State& state) {
    const circulation::CirculatingSystem system = deep_well();
    const circulation::TripSettings settings = every_100_ft();
    for (auto _ : state) benchmark::DoNotOptimize(circulation::trip_schedule(system, 10.6, settings));
}
BENCHMARK(schedule_20000_ft_in_100_ft_steps)->Unit(benchmark::kMillisecond);

void trip_of_the_whole_string(benchmark::State& state) {
    const circulation::CirculatingSystem system = deep_well();
    const circulation::TripSettings settings = every_100_ft();
    for (auto _ : state) benchmark::DoNotOptimize(circulation::trip(system, 10.6, settings));
}
BENCHMARK(trip_of_the_whole_string)->Unit(benchmark::kMicrosecond);

}  // namespace
