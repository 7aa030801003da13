#include "app/study_lab.h"

#include <utility>

#include "app/resources.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "reports/report_text.h"

namespace app {

namespace {

constexpr std::string_view MIDDLE_DOT = " \u00B7 ";

std::string parameters_text(const study::StudyCase& study_case, core::UnitSet set) {
    std::string text;
    for (const auto& [key, value] : study_case.parameters) {
        if (!text.empty()) text += ", ";
        const auto quantity = study::parameter_quantity(key);
        text += (quantity ? core::name_in_set(set, *quantity, key) : key) + "=" +
                reports::parameter_figure(set, key, value);
    }
    return text;
}

// A figure and its unit: "2,500 psi", "172.4 bar".
std::string with_unit(core::UnitSet set, core::Quantity quantity, const std::string& figure) {
    return figure + " " + std::string(core::unit_of(set, quantity).symbol);
}

}  // namespace

StudyBoxes StudyBoxes::blank() {
    StudyBoxes boxes;
    for (const auto text : STUDY_BOX_TEXTS) (boxes.*text).clear();
    return boxes;
}

std::vector<study::SweepSpec> read_study_boxes(const StudyBoxes& boxes, core::UnitSet set) {
    std::vector<study::SweepSpec> specs;
    for (std::size_t i = 0; i < study::PARAMETERS.size(); ++i) {
        const study::Parameter& parameter = study::PARAMETERS[i];
        const std::string_view range = core::trimmed(boxes.*STUDY_BOX_TEXTS[i]);
        if (range.empty()) continue;  // the baseline's value holds for every case
        const std::optional<core::Quantity> quantity = STUDY_BOX_QUANTITIES[i];
        specs.push_back({std::string(parameter.key),
                         quantity ? core::read_typed_range(set, *quantity, range, parameter.minimum, parameter.maximum)
                                  : study::parse_range(range, parameter.minimum, parameter.maximum)});
    }
    return specs;
}

std::string StoredStudy::losses_line(core::UnitSet set) const {
    if (set == core::UnitSet::oilfield) return study::losses_line(losses, inputs);
    return study::losses_line(losses, inputs,
                              with_unit(set, core::Quantity::flow_rate,
                                        core::figure_text(set, core::Quantity::flow_rate, inputs.flow_gpm, 0)));
}

StoredStudy run_study(const core::EngineeringInputs& baseline, std::vector<study::SweepSpec> specs,
                      study::StudyLosses losses, std::optional<circulation::CirculatingSystem> circulating_system) {
    std::vector<study::StudyCase> cases = study::run_study(baseline, specs, losses, MAXIMUM_STUDY_CASES);
    return StoredStudy{baseline, std::move(specs),  std::move(cases),
                       {},       std::move(losses), std::move(circulating_system)};
}

reports::ChartFiles draw_study_dashboard(StoredStudy& study, const std::filesystem::path& folder, core::UnitSet set) {
    reports::ChartFiles files =
        reports::generate_charts(folder, study.cases, study.specs, &study.dashboard, study.context(set));
    study.dashboard_units = set;
    return files;
}

StudyPackage write_study_package(const std::filesystem::path& folder, std::string_view project_name,
                                 const StoredStudy& study, core::UnitSet set) {
    const reports::DrawnDashboard* drawn = study.dashboard_units == set ? &study.dashboard : nullptr;
    return {folder,
            reports::generate_report_package(folder, std::string(project_name), study.inputs, study.specs, study.cases,
                                             resource_path(REPORT_LOGO), drawn, study.context(set))};
}

std::string study_summary_text(const std::vector<study::StudyCase>& cases, std::string_view losses_line,
                               core::UnitSet set) {
    const auto pressure = [set](double psi) {
        return with_unit(set, core::Quantity::pressure,
                         core::grouped_figure_text(set, core::Quantity::pressure, psi, 0));
    };
    const study::StudySummary summary = study::study_summary(cases);
    std::string text = "STUDY COMPLETE";
    text += MIDDLE_DOT;
    text += std::to_string(summary.case_count) + " CASES";
    text += MIDDLE_DOT;
    text += std::to_string(summary.feasible_count) + " FEASIBLE";
    text += MIDDLE_DOT;
    text += std::to_string(summary.infeasible_count) + " ABOVE SPP LIMIT\r\n";
    text += "SPP RANGE " + core::grouped_figure_text(set, core::Quantity::pressure, summary.minimum_spp_psi, 0) +
            "\u2013" + pressure(summary.maximum_spp_psi);
    text += MIDDLE_DOT;
    // The best of all cases stands in when none is feasible, and is not called feasible.
    const bool none_feasible = summary.feasible_count == 0;
    text += none_feasible ? "NO FEASIBLE CASE" + std::string(MIDDLE_DOT) + "BEST HSI " : "BEST FEASIBLE HSI ";
    text += with_unit(set, core::Quantity::power_per_area,
                      core::figure_text(set, core::Quantity::power_per_area, summary.best_hsi, 2));
    if (none_feasible) text += " (above the SPP limit)";
    if (!losses_line.empty()) {
        text += "\r\n";
        text += losses_line;
    }
    text += "\r\n\r\n";
    text += none_feasible ? "TOP CASES (NONE WITHIN THE SPP LIMIT)" : "TOP FEASIBLE CASES";
    for (const study::StudyCase& ranked : study::ranked_cases(cases, 5)) {
        text += "\r\nCase " + std::to_string(ranked.case_number) + ": " + parameters_text(ranked, set) + " | HSI " +
                core::figure_text(set, core::Quantity::power_per_area, ranked.result.hsi, 2) + " | SPP " +
                pressure(ranked.result.estimated_spp_psi) + " | Margin " + pressure(ranked.result.pressure_margin_psi);
    }
    return text;
}

}  // namespace app
