#include "app/optimiser_lab.h"

#include "app/form.h"
#include "reports/optimiser_report.h"

namespace app {

using core::box_text;
using core::Quantity;
using core::UnitSet;

OptimiserBoxes default_optimiser_boxes(std::size_t nozzle_count,
                                       const std::optional<circulation::CirculatingSystem>& circulating_system,
                                       UnitSet units) {
    OptimiserBoxes boxes;
    for (const OptimiserBox& box : OPTIMISER_BOXES) boxes.*box.text = box.default_text;
    boxes.nozzle_count = std::to_string(nozzle_count);
    if (circulating_system && circulating_system->max_ecd_ppg) {
        boxes.max_ecd_ppg = box_text(units, Quantity::density, *circulating_system->max_ecd_ppg);
    }
    // The defaults 0 are 0 in every set.
    return boxes;
}

optimiser::Settings read_optimiser_settings(const OptimiserBoxes& boxes, optimiser::Objective objective,
                                            OptimiserLosses losses,
                                            const std::optional<circulation::CirculatingSystem>& circulating_system,
                                            UnitSet units) {
    if (losses == OptimiserLosses::scaled) return optimiser::read_settings(boxes, objective, std::nullopt, units);
    if (!circulating_system) throw core::ValidationError(std::string(NO_CIRCULATING_SYSTEM_MESSAGE));
    return optimiser::read_settings(boxes, objective, circulating_system, units);
}

BestSetTexts best_set_texts(const StoredOptimisation& stored) {
    const optimiser::OptimiserResult& result = stored.result;
    const optimiser::Case& best = result.best();
    // The very losses the best case was computed with, scaled or the model's.
    const optimiser::FlowLosses& losses = result.losses_of(best);
    return {result.set_of(best).size_list(), exact_text(best.flow_gpm), exact_text(losses.surface_loss_psi),
            exact_text(losses.drillstring_loss_psi), exact_text(losses.annular_loss_psi)};
}

FormTexts with_best_set(FormTexts form, const BestSetTexts& best) {
    form.nozzle_sizes = best.nozzle_sizes;
    form.flow = best.flow;
    form.surface_loss = best.surface_loss;
    form.drillstring_loss = best.drillstring_loss;
    form.annular_loss = best.annular_loss;
    return form;
}

OptimiserFiles write_optimiser_files(const std::filesystem::path& folder, const optimiser::OptimiserResult& result,
                                     UnitSet units) {
    OptimiserFiles files{folder / reports::OPTIMISER_CSV_NAME, {}};
    reports::export_optimiser_csv(files.csv, result, units);
    files.chart = reports::write_optimiser_chart(folder, result, units);
    return files;
}

}  // namespace app
