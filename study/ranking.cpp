// Ranking the cases of a study and condensing it into its headline values.
#include <algorithm>
#include <cmath>

#include "study/study.h"

namespace study {
namespace {

// Descending order of one key, with a not-a-number value after every number so that the
// order stays a strict weak ordering whatever the results hold.
bool higher_first(double left, double right) {
    if (std::isnan(left) || std::isnan(right)) return !std::isnan(left) && std::isnan(right);
    return left > right;
}

bool ranks_before(const StudyCase& left, const StudyCase& right) {
    const double left_hsi = left.result.hsi;
    const double right_hsi = right.result.hsi;
    if (higher_first(left_hsi, right_hsi)) return true;
    if (higher_first(right_hsi, left_hsi)) return false;
    return higher_first(left.result.pressure_margin_psi, right.result.pressure_margin_psi);
}

}  // namespace

std::vector<StudyCase> ranked_cases(const std::vector<StudyCase>& cases, std::size_t limit) {
    std::vector<const StudyCase*> pool;
    for (const auto& study_case : cases) {
        if (study_case.feasible) pool.push_back(&study_case);
    }
    // Without a feasible case the whole study is ranked.
    if (pool.empty()) {
        for (const auto& study_case : cases) pool.push_back(&study_case);
    }
    // Stable, so cases equal on both keys keep their case-number order.
    std::stable_sort(pool.begin(), pool.end(),
                     [](const StudyCase* left, const StudyCase* right) { return ranks_before(*left, *right); });
    std::vector<StudyCase> ranked;
    const std::size_t kept = std::min(limit, pool.size());
    ranked.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) ranked.push_back(*pool[i]);
    return ranked;
}

StudySummary study_summary(const std::vector<StudyCase>& cases) {
    if (cases.empty()) throw core::ValidationError(std::string(NO_CASES_MESSAGE));
    StudySummary summary;
    summary.case_count = static_cast<int>(cases.size());
    summary.feasible_count = static_cast<int>(
        std::count_if(cases.begin(), cases.end(), [](const StudyCase& study_case) { return study_case.feasible; }));
    summary.infeasible_count = summary.case_count - summary.feasible_count;
    const StudyCase best = ranked_cases(cases, 1).front();
    summary.best_case_number = best.case_number;
    summary.best_hsi = best.result.hsi;
    summary.best_margin_psi = best.result.pressure_margin_psi;
    const auto [lowest, highest] =
        std::minmax_element(cases.begin(), cases.end(), [](const StudyCase& left, const StudyCase& right) {
            return left.result.estimated_spp_psi < right.result.estimated_spp_psi;
        });
    summary.minimum_spp_psi = lowest->result.estimated_spp_psi;
    summary.maximum_spp_psi = highest->result.estimated_spp_psi;
    return summary;
}

}  // namespace study
