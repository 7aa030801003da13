// The circulating-system window without its window: its boxes' texts, the system shown in
// them and read back from them, the calculation at the main form's flow and over the chart's
// flows, the losses as the main form's texts, and the work of writing its CSV and chart.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/circulation_run.h"
#include "app/form.h"
#include "core/units.h"
#include "circulation/circulation.h"
#include "reports/circulation_report.h"

namespace app {

// The Fann 35 speeds of the six reading boxes, in screen order: circulation::FANN_READINGS's.
inline constexpr std::array<int, circulation::FANN_READINGS.size()> FANN_SPEEDS_RPM = [] {
    std::array<int, circulation::FANN_READINGS.size()> speeds{};
    for (std::size_t i = 0; i < speeds.size(); ++i) speeds[i] = circulation::FANN_READINGS[i].rpm;
    return speeds;
}();

struct StringRowTexts {
    std::string name;
    std::string od_in;
    std::string id_in;
    std::string length_ft;

    bool operator==(const StringRowTexts&) const = default;
};

struct HoleRowTexts {
    std::string name;
    std::string id_in;
    std::string bottom_md_ft;

    bool operator==(const HoleRowTexts&) const = default;
};

// The window's boxes as typed; the rheology model is its radio buttons' choice.
struct CirculatingSystemBoxes {
    circulation::RheologyModel model = circulation::RheologyModel::herschel_bulkley;
    std::array<std::string, circulation::FANN_READINGS.size()> fann;  // in FANN_READINGS's order
    std::string surface_length_ft;
    std::string surface_id_in;
    std::array<StringRowTexts, circulation::MAX_STRING_SECTIONS> string;
    std::array<HoleRowTexts, circulation::MAX_HOLE_SECTIONS> hole;
    std::string tvd_ft;
    std::string max_ecd_ppg;

    bool operator==(const CirculatingSystemBoxes&) const = default;
};

// The system as the boxes show it: each number in the short text that reads back as the same
// number, a reading, TVD or maximum ECD that is none blank, the rows beyond the system's
// sections blank.
[[nodiscard]] CirculatingSystemBoxes circulating_system_boxes(const circulation::CirculatingSystem& system);

// The boxes read into a system. A row whose texts are all blank is skipped; a blank reading,
// TVD or maximum ECD is none. A text that is not a number or lies outside the model's range
// for its kind (circulation/bounds.h), and a name that is blank or holds a control character
// (section_names.h), fail with one sentence naming its box (core::ValidationError):
// "Fann reading at 300 rpm must be a valid number.", "String row 2: OD must be from 0.1 to
// 60 in.", "Hole row 1 needs a name.". What the model checks between figures (a hole wider
// than the string, the hole reaching the bit) is left to it. What the boxes do not show, the
// survey, the pressure window and the trip settings, is the project system's, so that reading
// the boxes never loses them. The texts are oilfield ones (the window converts what is typed in
// its set); a range is named in the window's set ("... from 2.5 to 1,524 mm.").
[[nodiscard]] circulation::CirculatingSystem read_circulating_system_boxes(
    const CirculatingSystemBoxes& boxes,
    const std::optional<circulation::CirculatingSystem>& project_system = std::nullopt,
    core::UnitSet units = core::UnitSet::oilfield);

// The system the window opens with: the project's, or the example well when it has none.
[[nodiscard]] circulation::CirculatingSystem system_or_example(
    const std::optional<circulation::CirculatingSystem>& project_system);

// The chart's 21 flows: 50 % to 150 % of the form's flow in steps of 5 %; the middle one is
// the form's flow itself.
inline constexpr std::size_t CIRCULATION_CHART_FLOWS = 21;
inline constexpr std::size_t FORM_FLOW_INDEX = CIRCULATION_CHART_FLOWS / 2;
[[nodiscard]] std::vector<double> circulation_chart_flows(double form_flow_gpm);

// The system at the chart's flows with the form's mud weight, nozzles and motor differential.
struct CirculationCalculation {
    circulation::CirculatingSystem system;
    FormInputs form;
    std::vector<CirculationFlow> flows;  // at circulation_chart_flows(form's flow)
    std::uint64_t revision = 0;          // of the project it was computed from, once stored

    [[nodiscard]] const CirculationFlow& at_form_flow() const { return flows.at(FORM_FLOW_INDEX); }
};

// One run of the model over the chart's flows; fails with the model's or the hydraulics
// engine's sentence (the model's range of mud weights named in the set).
[[nodiscard]] CirculationCalculation calculate_circulation(const FormInputs& form,
                                                           const circulation::CirculatingSystem& system,
                                                           core::UnitSet units = core::UnitSet::oilfield);

// The pane's text: circulation_flow_text at the form's flow, in the set.
[[nodiscard]] std::string circulation_pane_text(const CirculationCalculation& calculation,
                                                core::UnitSet units = core::UnitSet::oilfield);

// The chart's figures: the estimated SPP and the ECD at each flow, the form's flow, the
// form's maximum SPP when one is entered and the well's maximum ECD when it has one, to be
// drawn in the set; the note under the title is in it.
[[nodiscard]] reports::CirculationChartData circulation_chart_data(const CirculationCalculation& calculation,
                                                                   core::UnitSet units = core::UnitSet::oilfield);

// What "Use these losses" says of a calculation from an older revision of the project.
inline constexpr std::string_view STALE_CIRCULATION_TEXT =
    "The project has changed since these losses were calculated: press \"Calculate losses\" again.";

// What "Use these losses" writes into the main form: the surface, drillstring/BHA and
// annular losses at the form's flow, one decimal each ("218.0").
struct LossTexts {
    std::string surface_loss;
    std::string drillstring_loss;
    std::string annular_loss;

    bool operator==(const LossTexts&) const = default;
};
[[nodiscard]] LossTexts loss_texts(const circulation::Totals& totals);
// The same of inputs that hold the model's losses.
[[nodiscard]] LossTexts loss_texts(const core::EngineeringInputs& inputs);

// The folder under TEMP that every calculation rewrites with the chart and its preview.
inline constexpr std::string_view CIRCULATION_PREVIEW_FOLDER_NAME = "Brevanto-Circulating-System-preview";

// The files "Export CSV" writes.
struct CirculationFiles {
    std::filesystem::path csv;
    std::filesystem::path chart;
};

// Writes the CSV of the sections at the form's flow and the chart PNG into folder, in the set.
CirculationFiles write_circulation_files(const std::filesystem::path& folder, const CirculationCalculation& calculation,
                                         core::UnitSet units = core::UnitSet::oilfield);

}  // namespace app
