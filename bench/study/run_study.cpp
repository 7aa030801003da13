// Running studies of the sizes the study window allows, and refusing larger ones.
#include <benchmark/benchmark.h>

#include <vector>

#include "study/study.h"

namespace {

std::vector<double> steps(double first, double step, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(first + step * i);
    return values;
}

// The study window's defaults: 7 nozzle sizes x 5 flows around the built-in example.
void worked_example(benchmark::State& state) {
    const core::EngineeringInputs base;
    const std::vector<study::SweepSpec> specs{{"nozzle_uniform_32", steps(10, 1, 7)}, {"flow_gpm", steps(400, 50, 5)}};
    for (auto _ : state) benchmark::DoNotOptimize(study::run_study(base, specs));
}
BENCHMARK(worked_example)->Unit(benchmark::kMicrosecond);

// The largest study allowed: 10 x 10 x 5 = 500 cases.
void five_hundred_cases(benchmark::State& state) {
    const core::EngineeringInputs base;
    const std::vector<study::SweepSpec> specs{{"nozzle_uniform_32", steps(10, 1, 10)},
                                              {"flow_gpm", steps(400, 25, 10)},
                                              {"mud_weight_ppg", steps(9, 0.5, 5)}};
    for (auto _ : state) benchmark::DoNotOptimize(study::run_study(base, specs));
}
BENCHMARK(five_hundred_cases)->Unit(benchmark::kMicrosecond);

// The same 500 cases with each case's losses from the example well at its flow and mud weight:
// 50 distinct (flow, mud weight) pairs, the model evaluated once per mud weight, and the maximum
// flow where the model's SPP meets the limit found once for each of the 50 (nozzle set, mud
// weight) pairs.
void five_hundred_cases_model_losses(benchmark::State& state) {
    const core::EngineeringInputs base;
    const std::vector<study::SweepSpec> specs{{"nozzle_uniform_32", steps(10, 1, 10)},
                                              {"flow_gpm", steps(400, 25, 10)},
                                              {"mud_weight_ppg", steps(9, 0.5, 5)}};
    const study::StudyLosses losses{study::LossesSource::circulating_system, optimiser::DEFAULT_LOSS_EXPONENT,
                                    circulation::example_system()};
    for (auto _ : state) benchmark::DoNotOptimize(study::run_study(base, specs, losses));
}
BENCHMARK(five_hundred_cases_model_losses)->Unit(benchmark::kMicrosecond);

// The same 500 cases with the entered losses scaled to each case's flow, and the maximum flow
// where the SPP with the scaled losses meets the limit.
void five_hundred_cases_scaled_losses(benchmark::State& state) {
    const core::EngineeringInputs base;
    const std::vector<study::SweepSpec> specs{{"nozzle_uniform_32", steps(10, 1, 10)},
                                              {"flow_gpm", steps(400, 25, 10)},
                                              {"mud_weight_ppg", steps(9, 0.5, 5)}};
    const study::StudyLosses losses{study::LossesSource::scaled, optimiser::DEFAULT_LOSS_EXPONENT, std::nullopt};
    for (auto _ : state) benchmark::DoNotOptimize(study::run_study(base, specs, losses));
}
BENCHMARK(five_hundred_cases_scaled_losses)->Unit(benchmark::kMicrosecond);

// Ranking and summarising the largest study.
void rank_and_summarise_five_hundred(benchmark::State& state) {
    const core::EngineeringInputs base;
    const auto cases = study::run_study(base, {{"nozzle_uniform_32", steps(10, 1, 10)},
                                               {"flow_gpm", steps(400, 25, 10)},
                                               {"mud_weight_ppg", steps(9, 0.5, 5)}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(study::ranked_cases(cases, 10));
        benchmark::DoNotOptimize(study::study_summary(cases));
    }
}
BENCHMARK(rank_and_summarise_five_hundred)->Unit(benchmark::kMicrosecond);

// Four ranges of 50 values each, 6,250,000 combinations, refused before any case is computed.
void refuse_fifty_to_the_fourth(benchmark::State& state) {
    const core::EngineeringInputs base;
    const std::vector<study::SweepSpec> specs{{"flow_gpm", steps(400, 5, 50)},
                                              {"mud_weight_ppg", steps(8, 0.1, 50)},
                                              {"surface_loss_psi", steps(100, 10, 50)},
                                              {"motor_loss_psi", steps(100, 10, 50)}};
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(study::run_study(base, specs));
        } catch (const core::ValidationError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}
BENCHMARK(refuse_fifty_to_the_fourth);

// The floor under any refusal: throwing and catching the same sentence, with nothing judged.
void throw_and_catch_alone(benchmark::State& state) {
    for (auto _ : state) {
        try {
            throw core::ValidationError(
                "Sensitivity contains 6,250,000 cases; reduce the ranges to 500 cases or fewer.");
        } catch (const core::ValidationError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}
BENCHMARK(throw_and_catch_alone);

}  // namespace
