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

// The exponent's box of the scaled losses opens with the optimiser's default.
inline constexpr std::string_view DEFAULT_STUDY_LOSS_EXPONENT_TEXT = "1.86";

// The most cases one study may hold.
inline constexpr long long MAXIMUM_STUDY_CASES = 500;
// The folder under TEMP that every run rewrites with the dashboard and its preview.
inline constexpr std::string_view STUDY_PREVIEW_FOLDER_NAME = "Brevanto-Bit-Hydraulics-preview";

// One spec per non-blank box, in table order, each parsed with its parameter's bounds; fails
// with the range parser's sentence.
[[nodiscard]] std::vector<study::SweepSpec> read_study_boxes(const StudyBoxes& boxes);

// A study as its run left it: its baseline, specs (in box order) and cases (in case-number
// order), and its dashboard as drawn (empty until drawn; a package of the stored study writes
// these bytes instead of drawing again).
struct StoredStudy {
    core::EngineeringInputs inputs;
    std::vector<study::SweepSpec> specs;
    std::vector<study::StudyCase> cases;
    reports::DrawnDashboard dashboard;
    study::StudyLosses losses;                                         // as run
    std::optional<circulation::CirculatingSystem> circulating_system;  // the project's, as run

    // The line naming the losses used; empty as entered.
    [[nodiscard]] std::string losses_line() const { return study::losses_line(losses, inputs); }
    // What the dashboard and the reports say of the losses and the well.
    [[nodiscard]] reports::StudyContext context() const { return {losses_line(), circulating_system}; }
};

// Runs every case of the specs around the baseline with the losses (as entered unless told)
// and keeps the project's circulating system for the reports; fails with the runner's sentence.
[[nodiscard]] StoredStudy run_study(const core::EngineeringInputs& baseline, std::vector<study::SweepSpec> specs,
                                    study::StudyLosses losses = {},
                                    std::optional<circulation::CirculatingSystem> circulating_system = std::nullopt);

// Draws the study's dashboard into folder (the preview folder unless told) and keeps it in the
// study; the dashboard and preview files.
reports::ChartFiles draw_study_dashboard(StoredStudy& study, const std::filesystem::path& folder);

// A written comprehensive package: its folder and its files.
struct StudyPackage {
    std::filesystem::path folder;
    reports::PackageFiles files;
};

// Writes the comprehensive package of the study into folder, with the report logo.
StudyPackage write_study_package(const std::filesystem::path& folder, std::string_view project_name,
                                 const StoredStudy& study);

// The summary of a study: counts, the SPP range, the best HSI, the line naming the losses used
// when there is one, and the five best cases, lines joined with CR LF.
[[nodiscard]] std::string study_summary_text(const std::vector<study::StudyCase>& cases,
                                             std::string_view losses_line = {});

}  // namespace app
