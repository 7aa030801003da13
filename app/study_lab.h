// The study lab without its window: the ten range boxes' texts, reading them into sweep
// specs, the study as stored after a run, the summary text, and the work of drawing the
// dashboard and writing the comprehensive package.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/units.h"
#include "reports/reports.h"
#include "study/study.h"

namespace app {

// The texts of the ten range boxes; default-constructed, the study lab's defaults.
struct StudyBoxes {
    std::string nozzle_uniform_32 = "10:16:1";
    std::string flow_gpm = "400:600:50";
    std::string mud_weight_ppg;
    std::string discharge_coefficient;
    std::string bit_diameter_in;
    std::string surface_loss_psi;
    std::string drillstring_loss_psi;
    std::string motor_loss_psi;
    std::string annular_loss_psi;
    std::string max_spp_psi;

    // Every box blank: every parameter holds the baseline's value.
    [[nodiscard]] static StudyBoxes blank();
};

// The boxes in the order of study::PARAMETERS, which is their screen order.
inline constexpr std::array<std::string StudyBoxes::*, study::PARAMETERS.size()> STUDY_BOX_TEXTS{
    &StudyBoxes::nozzle_uniform_32,     &StudyBoxes::flow_gpm,        &StudyBoxes::mud_weight_ppg,
    &StudyBoxes::discharge_coefficient, &StudyBoxes::bit_diameter_in, &StudyBoxes::surface_loss_psi,
    &StudyBoxes::drillstring_loss_psi,  &StudyBoxes::motor_loss_psi,  &StudyBoxes::annular_loss_psi,
    &StudyBoxes::max_spp_psi,
};

// What each box's values measure, in the same order: none for the nozzle size (32nds in every
// set) and the discharge coefficient.
inline constexpr std::array<std::optional<core::Quantity>, study::PARAMETERS.size()> STUDY_BOX_QUANTITIES = [] {
    std::array<std::optional<core::Quantity>, study::PARAMETERS.size()> quantities{};
    for (std::size_t i = 0; i < quantities.size(); ++i)
        quantities[i] = study::parameter_quantity(study::PARAMETERS[i].key);
    return quantities;
}();

// A study parameter's key in the set, as the command line takes it: "flow_lpm" for "flow_gpm"
// in metric; keys without a unit are the same in every set. Inline, so that the help of the
// command line's launcher needs none of the study's reports.
[[nodiscard]] inline std::string parameter_key_in_set(core::UnitSet set, const study::Parameter& parameter) {
    const auto quantity = study::parameter_quantity(parameter.key);
    return quantity ? core::name_in_set(set, *quantity, parameter.key) : std::string(parameter.key);
}

// The exponent's box of the scaled losses opens with the optimiser's default.
inline constexpr std::string_view DEFAULT_STUDY_LOSS_EXPONENT_TEXT = "1.86";

// The most cases one study may hold.
inline constexpr long long MAXIMUM_STUDY_CASES = 500;
// The folder under TEMP that every run rewrites with the dashboard and its preview.
inline constexpr std::string_view STUDY_PREVIEW_FOLDER_NAME = "Brevanto-Bit-Hydraulics-preview";

// One spec per non-blank box, in table order, each parsed with its parameter's bounds; fails
// with the range parser's sentence. The boxes hold texts typed in the set (read_typed_range),
// the specs oilfield values.
[[nodiscard]] std::vector<study::SweepSpec> read_study_boxes(const StudyBoxes& boxes,
                                                             core::UnitSet set = core::UnitSet::oilfield);

// A study as its run left it: its baseline, specs (in box order) and cases (in case-number
// order), and its dashboard as drawn in dashboard_units (empty until drawn; a package of the
// stored study in that set writes these bytes instead of drawing again).
struct StoredStudy {
    core::EngineeringInputs inputs;
    std::vector<study::SweepSpec> specs;
    std::vector<study::StudyCase> cases;
    reports::DrawnDashboard dashboard;
    study::StudyLosses losses;                                         // as run
    std::optional<circulation::CirculatingSystem> circulating_system;  // the project's, as run
    core::UnitSet dashboard_units = core::UnitSet::oilfield;

    // The line naming the losses used, in the set; empty as entered.
    [[nodiscard]] std::string losses_line(core::UnitSet set = core::UnitSet::oilfield) const;
    // What the dashboard and the reports say of the losses and the well, in the set.
    [[nodiscard]] reports::StudyContext context(core::UnitSet set = core::UnitSet::oilfield) const {
        return {losses_line(set), circulating_system, set};
    }
};

// Runs every case of the specs around the baseline with the losses (as entered unless told)
// and keeps the project's circulating system for the reports; fails with the runner's sentence.
[[nodiscard]] StoredStudy run_study(const core::EngineeringInputs& baseline, std::vector<study::SweepSpec> specs,
                                    study::StudyLosses losses = {},
                                    std::optional<circulation::CirculatingSystem> circulating_system = std::nullopt);

// Draws the study's dashboard in the set into folder and keeps it in the study; the dashboard
// and preview files.
reports::ChartFiles draw_study_dashboard(StoredStudy& study, const std::filesystem::path& folder,
                                         core::UnitSet set = core::UnitSet::oilfield);

// A written comprehensive package: its folder and its files.
struct StudyPackage {
    std::filesystem::path folder;
    reports::PackageFiles files;
};

// Writes the comprehensive package of the study in the set into folder, with the report logo;
// the dashboard as kept when it was drawn in that set, else drawn afresh.
StudyPackage write_study_package(const std::filesystem::path& folder, std::string_view project_name,
                                 const StoredStudy& study, core::UnitSet set = core::UnitSet::oilfield);

// The summary of a study: counts, the SPP range, the best HSI, the line naming the losses used
// when there is one, and the five best cases, lines joined with CR LF; figures and keys in the set.
[[nodiscard]] std::string study_summary_text(const std::vector<study::StudyCase>& cases,
                                             std::string_view losses_line = {},
                                             core::UnitSet set = core::UnitSet::oilfield);

}  // namespace app
