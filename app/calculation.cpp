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

// A result figure's member and value in the set; one without a unit as it is.
void add_figure(core::json::Object& object, core::UnitSet set, std::string_view key, std::optional<double> value) {
    const std::optional<core::Quantity> quantity = core::record_quantity(key);
    if (!quantity) {
        object.emplace_back(key, core::json::optional_real(value));
        return;
    }
    if (value && set != core::UnitSet::oilfield) value = core::shown_value(set, *quantity, *value);
    object.emplace_back(core::name_in_set(set, *quantity, key), core::json::optional_real(value));
}

core::json::Value result_json(const core::NozzleResult& result, core::UnitSet set) {
    core::json::Object object;
    object.reserve(core::RESULT_FIGURES.size() + 3);
    object.emplace_back("configuration", result.configuration);
    object.emplace_back("nozzle_count", result.nozzle_count);
    for (const core::ResultFigure& figure : core::RESULT_FIGURES) {
        add_figure(object, set, figure.key, result.*figure.member);
    }
    add_figure(object, set, core::MAX_FLOW_KEY, result.max_flow_at_spp_gpm);
    return object;
}

}  // namespace

Calculation calculate(const FormInputs& form) {
    Calculation calculation{form.inputs, core::calculate_case(form.inputs), {}, std::nullopt, std::nullopt};
    calculation.rows = core::sensitivity(form.inputs, form.minimum_32, form.maximum_32);
    return calculation;
}

Calculation calculate(const FormInputs& form, const circulation::CirculatingSystem& model, core::UnitSet units) {
    const core::EngineeringInputs inputs = with_model_losses(form.inputs, model, units);
    Calculation calculation{
        inputs, core::calculate_case(inputs), {}, model_losses_note(inputs, model), model.mud.model};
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

std::optional<std::string> losses_note(const Calculation& calculation, core::UnitSet set) {
    if (calculation.losses_model && calculation.losses_note) {
        return model_losses_note(set, calculation.inputs, *calculation.losses_model);
    }
    return calculation.losses_note;
}

std::vector<std::string> review_notes(const Calculation& calculation, core::UnitSet set) {
    std::vector<std::string> notes = reports::review_notes(calculation.result, calculation.inputs, set);
    if (const auto note = losses_note(calculation, set)) notes.push_back(*note);
    return notes;
}

std::string review_notes_text(const Calculation& calculation, core::UnitSet set) {
    std::string text = reports::review_notes_text(calculation.result, calculation.inputs, set);
    if (const auto note = losses_note(calculation, set)) text += "\r\n\u2022 " + *note;
    return text;
}

std::string calculation_json(const FormInputs& form, const Calculation& calculation,
                             const std::optional<circulation::CirculatingSystem>& circulating_system,
                             LossesSource losses_source, core::UnitSet set) {
    core::json::Array sweep;
    for (const auto& row : calculation.rows) sweep.push_back(result_json(row, set));
    core::json::Array notes;
    for (auto& note : review_notes(calculation, set)) notes.emplace_back(std::move(note));
    core::json::Object object;
    object.emplace_back("project_name", form.project_name);
    object.emplace_back("sensitivity_minimum_32", form.minimum_32);
    object.emplace_back("sensitivity_maximum_32", form.maximum_32);
    object.emplace_back("inputs", calculation.inputs.to_json());
    if (circulating_system) object.emplace_back(CIRCULATING_SYSTEM_KEY, circulating_system_json(*circulating_system));
    if (circulating_system && losses_source == LossesSource::circulating_system) {
        object.emplace_back(LOSSES_SOURCE_KEY, std::string(CIRCULATING_SYSTEM_SOURCE));
    }
    object.emplace_back("result", result_json(calculation.result, set));
    object.emplace_back("sensitivity", std::move(sweep));
    object.emplace_back("notes", std::move(notes));
    return core::json::write(core::json::Value(std::move(object)));
}

}  // namespace app
