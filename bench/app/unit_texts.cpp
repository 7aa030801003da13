// The texts a change of unit set rewrites in the main window: the nine real boxes of the form
// again by the shortest-text rule, and the example's result figures and its nozzle sweep (seven
// cases, eleven figures each) as pane figures. The whole change of set with every window open
// must redraw in at most 100 ms; these texts should take at most 1 ms of it.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "core/units.h"
#include "core/hydraulics.h"

namespace {

using core::Quantity;

void change_of_set_texts(benchmark::State& state) {
    const auto set = static_cast<core::UnitSet>(state.range(0));
    const core::EngineeringInputs inputs;
    const std::vector<std::pair<Quantity, double>> boxes{
        {Quantity::flow_rate, inputs.flow_gpm},
        {Quantity::density, inputs.mud_weight_ppg},
        {Quantity::diameter, inputs.bit_diameter_in},
        {Quantity::pressure, inputs.surface_loss_psi},
        {Quantity::pressure, inputs.drillstring_loss_psi},
        {Quantity::pressure, inputs.motor_loss_psi},
        {Quantity::pressure, inputs.annular_loss_psi},
        {Quantity::pressure, inputs.max_spp_psi},
        {Quantity::flow_rate, 612.25},
    };
    std::vector<std::pair<Quantity, double>> figures;
    for (const core::NozzleResult& result : core::sensitivity(inputs, 10, 16)) {
        figures.insert(figures.end(), {{Quantity::flow_area, result.tfa_in2},
                                       {Quantity::jet_velocity, result.velocity_fts},
                                       {Quantity::pressure, result.nozzle_dp_psi},
                                       {Quantity::power, result.hhp},
                                       {Quantity::power_per_area, result.hsi},
                                       {Quantity::pressure, result.estimated_spp_psi},
                                       {Quantity::pressure, result.pressure_margin_psi},
                                       {Quantity::power, result.system_hhp},
                                       {Quantity::flow_rate, result.max_flow_at_spp_gpm.value_or(0.0)},
                                       {Quantity::flow_rate, inputs.flow_gpm},
                                       {Quantity::density, inputs.mud_weight_ppg}});
    }
    for (auto _ : state) {
        std::size_t characters = 0;
        for (const auto& [quantity, value] : boxes) characters += core::box_text(set, quantity, value).size();
        for (const auto& [quantity, value] : figures) {
            characters += core::grouped_figure_text(set, quantity, value, 1).size();
        }
        benchmark::DoNotOptimize(characters);
    }
    state.counters["texts"] = static_cast<double>(boxes.size() + figures.size());
}
BENCHMARK(change_of_set_texts)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
