// The circulating system of a project at one flow or several, without the console: every
// section and the sums from the model, and the standpipe pressure they give with the
// project's nozzles and motor differential; as records, as text and as JSON.
#pragma once

#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form.h"
#include "core/units.h"
#include "circulation/circulation.h"
#include "circulation/pressure_profile.h"
#include "core/hydraulics.h"

namespace app {

// The label the flows' range sentences begin with, as the optimiser's flow box.
inline constexpr std::string_view CIRCULATION_FLOWS_LABEL = "Flows (gpm)";

// A figure that the oilfield texts write in core::general_text ("10" ppg, "500" gpm): in
// another set the shown value with the set's decimals, grouped ("1.198" SG, "1,893" L/min).
[[nodiscard]] std::string general_figure_text(core::UnitSet units, core::Quantity quantity, double oilfield_value);

// Reads flows as the study lab and the optimiser read their flow boxes: start:end:step or
// comma-separated values, 1 to 5000 gpm, at most 50; a failure is the range reader's sentence
// after CIRCULATION_FLOWS_LABEL (in the set: "Flows (L/min)").
// A flow given twice is refused. Typed in another set, the steps are counted in that set and
// each flow is converted to gpm exactly; the bounds are named in the set.
[[nodiscard]] std::vector<double> read_circulation_flows(std::string_view text,
                                                         core::UnitSet units = core::UnitSet::oilfield);
// One flow, within the same bounds: "Flow must be a number of gpm from 1 to 5000." otherwise
// ("... of L/min from 3.8 to 18,927." in metric).
[[nodiscard]] double read_circulation_flow(std::string_view text, core::UnitSet units = core::UnitSet::oilfield);

// One flow: the model's sections and sums, and the hydraulics engine's case at that flow with
// the model's surface, drillstring and annular losses and the entered motor differential.
struct CirculationFlow {
    circulation::CirculationResult result;
    core::NozzleResult bit;
};

// The system at each flow with the form's mud weight; fails with the model's or the
// hydraulics engine's sentence (the model's range of mud weights named in the set).
[[nodiscard]] std::vector<CirculationFlow> run_circulation(const FormInputs& form,
                                                           const circulation::CirculatingSystem& system,
                                                           const std::vector<double>& flows_gpm,
                                                           core::UnitSet units = core::UnitSet::oilfield);

// {"rheology_model", "flows": [{"flow_gpm", "sections": [...], the sums, "ecd_ppg",
// "min_annular_velocity_ftmin", "estimated_spp_psi"}]}: reals in round-trip text, null where a
// figure does not apply (the surface equipment's depths, a pipe's outer diameter, Bingham
// plastic's friction factor, a pipe's CCI). Given the profile at each flow (one per flow, in
// its order), every flow ends with "profile": [{"md_ft", "tvd_ft", "annular_pressure_psi" (the
// annular friction above the point), "esd_ppg", "ecd_ppg", "pore_ppg", "fracture_ppg",
// "fracture_margin_ppg", "overbalance_ppg"}, ...], "tightest_fracture_margin" and
// "smallest_overbalance" ({"md_ft", "tvd_ft", "ppg"}), null where the window says nothing.
// In another set every figure with a unit is its shown value and its member is named in the
// set ("flow_lpm", "loss_bar", "sg").
[[nodiscard]] std::string circulation_json(const circulation::CirculatingSystem& system,
                                           const std::vector<CirculationFlow>& flows,
                                           std::span<const circulation::PressureProfile> profiles = {},
                                           core::UnitSet units = core::UnitSet::oilfield);

// One flow: a title, the table of sections (name, MD from–to, geometry, velocity, Re, regime,
// loss), the three sums, the ECD and the smallest annular velocity, and a hole-cleaning line
// per annular section; lines joined with CR LF. Figures and units in the set, the columns as
// wide as their widest cell.
[[nodiscard]] std::string circulation_flow_text(const circulation::CirculatingSystem& system, const FormInputs& form,
                                                const CirculationFlow& flow,
                                                core::UnitSet units = core::UnitSet::oilfield);
// Several flows: a title naming the nozzles and the motor differential, then one line per
// flow (flow, the three losses, SPP, ECD, smallest annular velocity); lines joined with CR LF.
[[nodiscard]] std::string circulation_flows_text(const circulation::CirculatingSystem& system, const FormInputs& form,
                                                 const std::vector<CirculationFlow>& flows,
                                                 core::UnitSet units = core::UnitSet::oilfield);

// Where the annular loss falls as the flow rises, between two neighbouring flows of a run
// ascending in flow (a section turning turbulent, as the power-law method has it); none where
// the loss rises all along.
struct AnnularLossDrop {
    const CirculationFlow* before = nullptr;
    const CirculationFlow* after = nullptr;
};
[[nodiscard]] std::optional<AnnularLossDrop> annular_loss_drop(const std::vector<CirculationFlow>& flows);
// The drop in one line that says so and points to Herschel–Bulkley.
[[nodiscard]] std::optional<std::string> annular_loss_drop_note(const circulation::CirculatingSystem& system,
                                                                const std::vector<CirculationFlow>& flows,
                                                                core::UnitSet units = core::UnitSet::oilfield);

}  // namespace app
