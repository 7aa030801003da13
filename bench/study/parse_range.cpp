// Parsing the range texts that users type into the study window.
#include <benchmark/benchmark.h>

#include "study/study.h"

namespace {

void typical_text(benchmark::State& state, const char* text) {
    for (auto _ : state) benchmark::DoNotOptimize(study::parse_range(text, 0.0, 30000.0));
}

BENCHMARK_CAPTURE(typical_text, nozzle_range, "10:16:1");
BENCHMARK_CAPTURE(typical_text, flow_range, "400:600:50");
BENCHMARK_CAPTURE(typical_text, fractional_range, "0.80:1.00:0.05");
BENCHMARK_CAPTURE(typical_text, fifty_values, "1:50:1");
BENCHMARK_CAPTURE(typical_text, list, "350, 500, 650, 800");

// A refused count is judged before any value is made, however large the span.
void huge_range_refused(benchmark::State& state) {
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(study::parse_range("0:1e9:1"));
        } catch (const core::ValidationError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}
BENCHMARK(huge_range_refused);

}  // namespace
