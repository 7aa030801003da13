// Running a study: every combination of the active sweeps, computed and judged against the
// case's own SPP limit.
#include <array>
#include <climits>
#include <span>
#include <string>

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

}  // namespace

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
    const auto active = checked_active_specs(specs, maximum_cases);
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
        const auto inputs = detail::apply_values(base, parameters);
        auto result = core::calculate_case(inputs);
        const bool feasible = core::within_limit(inputs, result);
        cases.push_back(StudyCase{static_cast<int>(number), std::move(parameters), std::move(result), feasible});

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
