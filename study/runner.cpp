// Running a study: every combination of the active sweeps, computed and judged against the
// case's own SPP limit, with the losses as entered, scaled to the case's flow, or the model's.
#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "study/study.h"

namespace study {
namespace {

constexpr std::size_t MAXIMUM_ACTIVE_SPECS = 4;
constexpr std::string_view UNIFORM_NOZZLE_KEY = "nozzle_uniform_32";

// The exact product of the value counts in grouped digits, for sweeps long enough to
// multiply beyond a 64-bit integer (four lists of 65,536 values do).
std::string grouped_exact_product(std::span<const std::size_t> counts) {
    std::vector<unsigned> digits{1};  // least significant first
    for (const std::size_t count : counts) {
        std::vector<unsigned> factor;
        for (auto rest = count; rest != 0; rest /= 10) factor.push_back(static_cast<unsigned>(rest % 10));
        std::vector<unsigned long long> product(digits.size() + factor.size() + 1, 0);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            for (std::size_t j = 0; j < factor.size(); ++j) product[i + j] += digits[i] * factor[j];
        }
        for (std::size_t i = 0; i + 1 < product.size(); ++i) {
            product[i + 1] += product[i] / 10;
            product[i] %= 10;
        }
        while (product.size() > 1 && product.back() == 0) product.pop_back();
        digits.assign(product.begin(), product.end());
    }
    std::string text;
    for (std::size_t i = digits.size(); i-- > 0;) {
        text.push_back(static_cast<char>('0' + digits[i]));
        if (i != 0 && i % 3 == 0) text.push_back(',');
    }
    return text;
}

struct CaseTotal {
    long long value = 1;
    bool beyond_64_bits = false;
};

CaseTotal case_total(std::span<const std::size_t> counts) {
    CaseTotal total;
    for (const std::size_t count : counts) {
        if (count > static_cast<unsigned long long>(LLONG_MAX / total.value)) {
            total.beyond_64_bits = true;
            break;
        }
        total.value *= static_cast<long long>(count);
    }
    return total;
}

// A failure whose sentence is assembled is built by a function returning the error, so the
// throw site holds no temporaries to clean up while the exception unwinds: a refusal then
// costs little more than the throw itself.
core::ValidationError too_many_cases_error(std::span<const std::size_t> counts, const CaseTotal& total,
                                           long long maximum_cases) {
    const auto total_text =
        total.beyond_64_bits ? grouped_exact_product(counts) : core::grouped_integer_text(total.value);
    return core::ValidationError("Sensitivity contains " + total_text + " cases; reduce the ranges to " +
                                 core::grouped_integer_text(maximum_cases) + " cases or fewer.");
}

// The active specs of a study that passed every check, with their value counts.
struct ActiveSpecs {
    std::array<const SweepSpec*, MAXIMUM_ACTIVE_SPECS> specs{};
    std::array<std::size_t, MAXIMUM_ACTIVE_SPECS> counts{};
    std::size_t size = 0;
    std::size_t total = 1;
};

// Keeps the active specs in their order and checks them, all before any case is computed.
ActiveSpecs checked_active_specs(const std::vector<SweepSpec>& specs, long long maximum_cases) {
    ActiveSpecs active;
    for (const auto& spec : specs) {
        if (!spec.active()) continue;
        if (active.size == MAXIMUM_ACTIVE_SPECS) {
            throw core::ValidationError(
                "Vary up to four parameters in one study so the graphs and report tables remain readable.");
        }
        active.specs[active.size++] = &spec;
    }
    if (active.size == 0) throw core::ValidationError(std::string(NO_ACTIVE_RANGE_MESSAGE));
    for (std::size_t i = 0; i < active.size; ++i) {
        const auto& key = active.specs[i]->parameter;
        if (!is_parameter_key(key)) throw unknown_parameter_error(key);
        active.counts[i] = active.specs[i]->values.size();
    }
    const std::span<const std::size_t> counts(active.counts.data(), active.size);
    const auto total = case_total(counts);
    if (total.beyond_64_bits || total.value > maximum_cases) throw too_many_cases_error(counts, total, maximum_cases);
    active.total = static_cast<std::size_t>(total.value);
    return active;
}

bool is_loss_key(std::string_view key) {
    return key == "surface_loss_psi" || key == "drillstring_loss_psi" || key == "annular_loss_psi";
}

void check_losses(const ActiveSpecs& active, const StudyLosses& losses) {
    if (losses.source == LossesSource::scaled) optimiser::check_loss_exponent(losses.loss_exponent);
    if (losses.source != LossesSource::circulating_system) return;
    if (!losses.circulating_system) throw core::ValidationError(std::string(NO_CIRCULATING_SYSTEM_MESSAGE));
    for (std::size_t i = 0; i < active.size; ++i) {
        if (is_loss_key(active.specs[i]->parameter)) {
            throw core::ValidationError(std::string(MODEL_LOSSES_NOT_VARIED_MESSAGE));
        }
    }
}

// The values a study gives one key: its spec's distinct values, or the baseline's alone.
std::vector<double> distinct_values(const ActiveSpecs& active, std::string_view key, double baseline) {
    std::vector<double> values{baseline};
    for (std::size_t i = 0; i < active.size; ++i) {
        if (active.specs[i]->parameter == key) values = active.specs[i]->values;
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The model's losses at every (mud weight, flow) of the cases, each mud weight evaluated once
// for all of the study's flows: every case's pair is one of them, as the odometer gives every
// combination.
class ModelLosses {
public:
    ModelLosses(const circulation::CirculatingSystem& system, const std::vector<double>& mud_weights,
                const std::vector<double>& flows) {
        entries_.reserve(mud_weights.size() * flows.size());
        for (const double mud_weight : mud_weights) {
            const auto totals = circulation::evaluate_flows(system, mud_weight, flows);
            for (std::size_t i = 0; i < totals.size(); ++i) entries_.push_back({{mud_weight, flows[i]}, totals[i]});
        }
    }

    [[nodiscard]] const circulation::Totals& at(double mud_weight, double flow) const {
        const std::pair<double, double> key{mud_weight, flow};
        return std::lower_bound(
                   entries_.begin(), entries_.end(), key,
                   [](const Entry& entry, const std::pair<double, double>& wanted) { return entry.key < wanted; })
            ->totals;
    }

private:
    struct Entry {
        std::pair<double, double> key;  // mud weight, flow
        circulation::Totals totals;
    };
    std::vector<Entry> entries_;  // in key order
};

optimiser::FlowLosses flow_losses(const core::EngineeringInputs& inputs) {
    optimiser::FlowLosses losses;
    losses.flow_gpm = inputs.flow_gpm;
    losses.surface_loss_psi = inputs.surface_loss_psi;
    losses.drillstring_loss_psi = inputs.drillstring_loss_psi;
    losses.annular_loss_psi = inputs.annular_loss_psi;
    return losses;
}

// The maximum flow at the entered SPP of cases whose losses follow the flow, found once for
// each distinct case it depends on: the nozzles, the mud, the losses at the baseline's flow, the
// motor differential and the limit, not the case's own flow nor its bit diameter.
class MaxFlows {
public:
    explicit MaxFlows(const StudyLosses& losses) : losses_(losses) {}

    // The case with its (varied) losses at the baseline's flow.
    [[nodiscard]] std::optional<double> at(const core::EngineeringInputs& at_base_flow) {
        Key key{at_base_flow.nozzle_sizes_32,  at_base_flow.mud_weight_ppg,       at_base_flow.discharge_coefficient,
                at_base_flow.surface_loss_psi, at_base_flow.drillstring_loss_psi, at_base_flow.motor_loss_psi,
                at_base_flow.annular_loss_psi, at_base_flow.max_spp_psi};
        const auto found = found_.find(key);
        if (found != found_.end()) return found->second;
        const std::optional<double> flow =
            losses_.source == LossesSource::scaled
                ? optimiser::scaled_max_flow_gpm(at_base_flow, losses_.loss_exponent)
                : optimiser::model_max_flow_gpm(at_base_flow, *losses_.circulating_system);
        found_.emplace(std::move(key), flow);
        return flow;
    }

private:
    using Key = std::tuple<std::vector<double>, double, double, double, double, double, double, double>;
    const StudyLosses& losses_;
    std::map<Key, std::optional<double>> found_;
};

}  // namespace

std::string losses_line(const StudyLosses& losses, const core::EngineeringInputs& base) {
    switch (losses.source) {
        case LossesSource::entered:
            break;
        case LossesSource::scaled:
            return "Losses scaled by (Q/Q0)^" + core::general_text(losses.loss_exponent) + " from those at " +
                   core::general_text(base.flow_gpm) + " gpm.";
        case LossesSource::circulating_system:
            if (!losses.circulating_system) break;
            return "Losses from the circulating system (" +
                   std::string(circulation::rheology_model_label(losses.circulating_system->mud.model)) +
                   ") at each case's flow and mud weight.";
    }
    return {};
}

namespace detail {

core::EngineeringInputs apply_values(const core::EngineeringInputs& base, const ParameterValues& values) {
    core::EngineeringInputs applied = base;
    std::optional<double> uniform_size;
    for (const auto& [key, value] : values) {
        if (key == UNIFORM_NOZZLE_KEY) {
            uniform_size = value;
            continue;
        }
        // Every catalogue key but the uniform nozzle size names a real field of the input record.
        const core::RealInputField* field = core::find_real_input(key);
        if (field == nullptr) throw unknown_parameter_error(key);
        applied.*(field->member) = value;
    }
    // The uniform size goes to every nozzle of the baseline; the nozzle count stays.
    if (uniform_size) applied.nozzle_sizes_32.assign(base.nozzle_sizes_32.size(), *uniform_size);
    return applied;
}

}  // namespace detail

std::vector<StudyCase> run_study(const core::EngineeringInputs& base, const std::vector<SweepSpec>& specs,
                                 long long maximum_cases) {
    return run_study(base, specs, StudyLosses{}, maximum_cases);
}

std::vector<StudyCase> run_study(const core::EngineeringInputs& base, const std::vector<SweepSpec>& specs,
                                 const StudyLosses& losses, long long maximum_cases) {
    const auto active = checked_active_specs(specs, maximum_cases);
    check_losses(active, losses);

    std::optional<ModelLosses> model;
    if (losses.source == LossesSource::circulating_system) {
        model.emplace(*losses.circulating_system, distinct_values(active, "mud_weight_ppg", base.mud_weight_ppg),
                      distinct_values(active, "flow_gpm", base.flow_gpm));
    }
    MaxFlows max_flows(losses);

    std::vector<StudyCase> cases;
    cases.reserve(active.total);
    // Odometer order: the last active spec turns fastest, the first slowest.
    std::array<std::size_t, MAXIMUM_ACTIVE_SPECS> position{};
    for (std::size_t number = 1; number <= active.total; ++number) {
        ParameterValues parameters;
        parameters.reserve(active.size);
        for (std::size_t i = 0; i < active.size; ++i) {
            parameters.emplace_back(active.specs[i]->parameter, active.specs[i]->values[position[i]]);
        }
        auto inputs = detail::apply_values(base, parameters);
        std::optional<optimiser::FlowLosses> case_losses;
        std::optional<core::EngineeringInputs> at_base_flow;
        if (!losses.as_entered()) {
            // A varied loss is the loss at the baseline's flow, then scaled like the others.
            at_base_flow = inputs;
            at_base_flow->flow_gpm = base.flow_gpm;
        }
        if (losses.source == LossesSource::scaled) {
            inputs = optimiser::at_flow(*at_base_flow, inputs.flow_gpm, losses.loss_exponent);
            case_losses = flow_losses(inputs);
        } else if (model) {
            const circulation::Totals& totals = model->at(inputs.mud_weight_ppg, inputs.flow_gpm);
            inputs = core::with_losses_at_flow(std::move(inputs), totals);
            case_losses = optimiser::model_losses(totals);
        }
        auto result = core::calculate_case(inputs);
        // The engine's maximum flow holds the case's losses at every flow; these follow the flow.
        if (at_base_flow) result.max_flow_at_spp_gpm = max_flows.at(*at_base_flow);
        const bool feasible = core::within_limit(inputs, result);
        cases.push_back(StudyCase{static_cast<int>(number), std::move(parameters), std::move(result), feasible,
                                  std::move(case_losses)});

        for (std::size_t i = active.size; i-- > 0;) {
            if (++position[i] < active.counts[i]) break;
            position[i] = 0;
        }
    }
    return cases;
}

std::optional<double> parameter_value(const StudyCase& study_case, std::string_view key) {
    for (const auto& [parameter, value] : study_case.parameters) {
        if (parameter == key) return value;
    }
    return std::nullopt;
}

}  // namespace study
