// The maximum flow at the entered SPP with the circulating system's losses at every flow it
// tries, as "Calculate & review" finds it for the form's set: at most 100 µs on the example well.
// And the whole calculation of the form with the model's losses (the case, the seven sweep rows
// and each row's maximum flow).
#include <benchmark/benchmark.h>

#include "app/calculation.h"
#include "app/model_losses.h"
#include "optimiser/optimiser.h"
#include "circulation/circulation.h"

namespace {

void model_max_flow(benchmark::State& state) {
    const circulation::CirculatingSystem well = circulation::example_system();
    const core::EngineeringInputs inputs;
    for (auto _ : state) benchmark::DoNotOptimize(optimiser::model_max_flow_gpm(inputs, well));
}
BENCHMARK(model_max_flow)->Unit(benchmark::kMicrosecond);

void calculation_with_model_losses(benchmark::State& state) {
    const circulation::CirculatingSystem well = circulation::example_system();
    const app::FormInputs form = app::read_form_texts({});
    for (auto _ : state) benchmark::DoNotOptimize(app::calculate(form, well));
}
BENCHMARK(calculation_with_model_losses)->Unit(benchmark::kMicrosecond);

}  // namespace
