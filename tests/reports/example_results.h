// Results the report tests draw from the built-in example: the nozzle optimiser's with the
// window's defaults, and the circulating-system chart of the example well.
#pragma once

#include <vector>

#include "circulation/circulation.h"
#include "core/core.h"
#include "optimiser/optimiser.h"
#include "reports/circulation_report.h"

namespace reports_test {

// The optimiser window's defaults on the built-in example, maximising bit HHP.
inline const optimiser::OptimiserResult& example_optimisation() {
    static const optimiser::OptimiserResult result =
        optimiser::optimise(core::EngineeringInputs{}, optimiser::Settings{});
    return result;
}

// The chart the circulating-system window draws for the example well on the built-in example:
// 21 flows from half to one and a half times the form's 500 gpm, each with the form's nozzles
// and motor and the well's losses at that flow.
inline const reports::CirculationChartData& example_well_chart() {
    static const reports::CirculationChartData data = [] {
        const core::EngineeringInputs form;
        const circulation::CirculatingSystem well = circulation::example_system();
        std::vector<double> flows;
        for (int i = 0; i <= 20; ++i) flows.push_back(form.flow_gpm * (50 + 5 * i) / 100.0);
        reports::CirculationChartData chart;
        for (const circulation::Totals& totals : circulation::evaluate_flows(well, form.mud_weight_ppg, flows)) {
            core::EngineeringInputs inputs = form;
            inputs.flow_gpm = totals.flow_gpm;
            inputs.surface_loss_psi = totals.surface_loss_psi;
            inputs.drillstring_loss_psi = totals.drillstring_loss_psi;
            inputs.annular_loss_psi = totals.annular_loss_psi;
            const core::NozzleResult bit = core::calculate_case(inputs);
            chart.flows_gpm.push_back(totals.flow_gpm);
            chart.spp_psi.push_back(bit.estimated_spp_psi);
            chart.ecd_ppg.push_back(totals.ecd_ppg);
            if (totals.flow_gpm == form.flow_gpm) chart.nozzles = bit.configuration;
        }
        chart.form_flow_gpm = form.flow_gpm;
        chart.motor_loss_psi = form.motor_loss_psi;
        chart.max_spp_psi = form.max_spp_psi;
        chart.max_ecd_ppg = well.max_ecd_ppg;
        return chart;
    }();
    return data;
}

}  // namespace reports_test
