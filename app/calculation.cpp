#include "app/calculation.h"

#include <utility>

#include "app/circulating_system_file.h"
#include "app/model_losses.h"
#include "core/json.h"
#include "optimiser/optimiser.h"
#include "core/record_tables.h"
#include "reports/result_texts.h"

namespace app {

namespace {

core::json::Value result_json(const core::NozzleResult& result) {
    core::json::Object object;
    object.reserve(core::RESULT_FIGURES.size() + 3);
    object.emplace_back("configuration", result.configuration);
    object.emplace_back("nozzle_count", result.nozzle_count);
    for (const core::ResultFigure& figure : core::RESULT_FIGURES)
        object.emplace_back(figure.key, result.*figure.member);
    object.emplace_back(core::MAX_FLOW_KEY, result.max_flow_at_spp_gpm ? core::json::Value(*result.max_flow_at_spp_gpm)
                                                                       : core::json::Value(nullptr));
    return object;
}

}  // namespace

Calculation calculate(const FormInputs& form) {
    Calculation calculation{form.inputs, core::calculate_case(form.inputs), {}, std::nullopt};
    calculation.rows = core::sensitivity(form.inputs, form.minimum_32, form.maximum_32);
    return calculation;
}

Calculation calculate(const FormInputs& form, const circulation::CirculatingSystem& model) {
    const core::EngineeringInputs inputs = with_model_losses(form.inputs, model);
    Calculation calculation{inputs, core::calculate_case(inputs), {}, model_losses_note(inputs, model)};
    calculation.result.max_flow_at_spp_gpm = optimiser::model_max_flow_gpm(inputs, model);
    calculation.rows = core::sensitivity(inputs, form.minimum_32, form.maximum_32);
    // Each row's maximum flow is its own nozzles' with the model's losses at every flow tried.
    core::EngineeringInputs row_inputs = inputs;
    for (std::size_t i = 0; i < calculation.rows.size(); ++i) {
        row_inputs.nozzle_sizes_32.assign(inputs.nozzle_sizes_32.size(),
                                          static_cast<double>(form.minimum_32 + static_cast<long long>(i)));
        calculation.rows[i].max_flow_at_spp_gpm = optimiser::model_max_flow_gpm(row_inputs, model);
    }
    return calculation;
}

std::vector<std::string> review_notes(const Calculation& calculation) {
    std::vector<std::string> notes = core::recommendations(calculation.result, calculation.inputs);
    if (calculation.losses_note) notes.push_back(*calculation.losses_note);
    return notes;
}

std::string review_notes_text(const Calculation& calculation) {
    std::string text = reports::review_notes_text(calculation.result, calculation.inputs);
    if (calculation.losses_note) text += "\r\n\u2022 " + *calculation.losses_note;
    return text;
}

std::string calculation_json(const FormInputs& form, const Calculation& calculation,
                             const std::optional<circulation::CirculatingSystem>& circulating_system,
                             LossesSource losses_source) {
    core::json::Array sweep;
    for (const auto& row : calculation.rows) sweep.push_back(result_json(row));
    core::json::Array notes;
    for (auto& note : review_notes(calculation)) notes.emplace_back(std::move(note));
    core::json::Object object;
    object.emplace_back("project_name", form.project_name);
    object.emplace_back("sensitivity_minimum_32", form.minimum_32);
    object.emplace_back("sensitivity_maximum_32", form.maximum_32);
    object.emplace_back("inputs", calculation.inputs.to_json());
    if (circulating_system) object.emplace_back(CIRCULATING_SYSTEM_KEY, circulating_system_json(*circulating_system));
    if (circulating_system && losses_source == LossesSource::circulating_system) {
        object.emplace_back(LOSSES_SOURCE_KEY, std::string(CIRCULATING_SYSTEM_SOURCE));
    }
    object.emplace_back("result", result_json(calculation.result));
    object.emplace_back("sensitivity", std::move(sweep));
    object.emplace_back("notes", std::move(notes));
    return core::json::write(core::json::Value(std::move(object)));
}

}  // namespace app
