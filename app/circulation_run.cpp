#include "app/circulation_run.h"

#include <optional>
#include <utility>

#include "app/text_table.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/ranges.h"

namespace app {

namespace {

using circulation::CirculatingSystem;
using circulation::SectionKind;
using circulation::SectionResult;
using core::fixed_text;
using core::grouped_fixed_text;

core::json::Value section_json(const SectionResult& section) {
    core::json::Object object;
    object.emplace_back("kind", circulation::section_kind_name(section.kind));
    object.emplace_back("name", section.name);
    object.emplace_back("top_md_ft", core::json::optional_real(section.top_md_ft));
    object.emplace_back("bottom_md_ft", core::json::optional_real(section.bottom_md_ft));
    object.emplace_back("length_ft", section.length_ft);
    object.emplace_back("outer_in", core::json::optional_real(section.outer_in));
    object.emplace_back("inner_in", section.inner_in);
    object.emplace_back("velocity_ftmin", section.velocity_ftmin);
    object.emplace_back("reynolds", section.reynolds);
    object.emplace_back("friction_factor", core::json::optional_real(section.friction_factor));
    object.emplace_back("regime", circulation::regime_name(section.regime));
    object.emplace_back("loss_psi", section.loss_psi);
    object.emplace_back("cci", core::json::optional_real(section.cci));
    return object;
}

core::json::Value tightest_json(const std::optional<circulation::TightestPoint>& point) {
    if (!point) return nullptr;
    return core::json::Object{{"md_ft", point->md_ft}, {"tvd_ft", point->tvd_ft}, {"ppg", point->ppg}};
}

// The profile's members after a flow's own.
void add_profile(core::json::Object& flow, const circulation::PressureProfile& profile) {
    core::json::Array points;
    points.reserve(profile.points.size());
    for (const circulation::ProfilePoint& point : profile.points) {
        points.push_back(
            core::json::Object{{"md_ft", point.md_ft},
                               {"tvd_ft", point.tvd_ft},
                               {"annular_pressure_psi", point.annular_friction_psi},
                               {"esd_ppg", point.esd_ppg},
                               {"ecd_ppg", point.ecd_ppg},
                               {"pore_ppg", core::json::optional_real(point.pore_ppg)},
                               {"fracture_ppg", core::json::optional_real(point.fracture_ppg)},
                               {"fracture_margin_ppg", core::json::optional_real(point.fracture_margin_ppg)},
                               {"overbalance_ppg", core::json::optional_real(point.overbalance_ppg)}});
    }
    flow.emplace_back("profile", std::move(points));
    flow.emplace_back("tightest_fracture_margin", tightest_json(profile.tightest_fracture_margin));
    flow.emplace_back("smallest_overbalance", tightest_json(profile.smallest_overbalance));
}

core::json::Object flow_json(const CirculationFlow& flow) {
    const circulation::Totals& totals = flow.result.totals;
    core::json::Array sections;
    sections.reserve(flow.result.sections.size());
    for (const SectionResult& section : flow.result.sections) sections.push_back(section_json(section));
    core::json::Object object;
    object.emplace_back("flow_gpm", totals.flow_gpm);
    object.emplace_back("sections", std::move(sections));
    object.emplace_back("surface_loss_psi", totals.surface_loss_psi);
    object.emplace_back("drillstring_loss_psi", totals.drillstring_loss_psi);
    object.emplace_back("annular_loss_psi", totals.annular_loss_psi);
    object.emplace_back("ecd_ppg", totals.ecd_ppg);
    object.emplace_back("min_annular_velocity_ftmin", totals.min_annular_velocity_ftmin);
    object.emplace_back("estimated_spp_psi", flow.bit.estimated_spp_psi);
    return object;
}

// "CIRCULATING SYSTEM · Herschel–Bulkley (API RP 13D 2010) · 10 ppg"
std::string title(const CirculatingSystem& system, const FormInputs& form) {
    return "CIRCULATING SYSTEM · " + std::string(circulation::rheology_model_label(system.mud.model)) + " · " +
           core::general_text(form.inputs.mud_weight_ppg) + " ppg";
}

// "0–9,100", or nothing for the surface equipment.
std::string depths(const SectionResult& section) {
    if (!section.top_md_ft || !section.bottom_md_ft) return "";
    return grouped_fixed_text(*section.top_md_ft, 0) + "–" + grouped_fixed_text(*section.bottom_md_ft, 0);
}

// A pipe's ID ("4.276"), or the hole's ID by the string's OD ("8.835 x 5").
std::string geometry(const SectionResult& section) {
    if (!section.outer_in) return core::general_text(section.inner_in);
    return core::general_text(*section.outer_in) + " x " + core::general_text(section.inner_in);
}

// " · not graded above 35° (62° here)": the inclination in whole degrees, or with the decimals
// it needs to read above 35°.
std::string ungraded_note(double inclination_deg) {
    int decimals = 0;
    std::string angle = fixed_text(inclination_deg, decimals);
    while (decimals < 6 && core::read_real(angle).value_or(0) <= circulation::MAX_GRADED_INCLINATION_DEG) {
        angle = fixed_text(inclination_deg, ++decimals);
    }
    return " · not graded above " + core::general_text(circulation::MAX_GRADED_INCLINATION_DEG) + "° (" + angle +
           "° here)";
}

}  // namespace

std::vector<double> read_circulation_flows(std::string_view text) {
    try {
        std::vector<double> flows = core::parse_range(text, core::MIN_FLOW_GPM, core::MAX_FLOW_GPM);
        core::refuse_repeated_values(flows);
        return flows;
    } catch (const core::ValidationError& error) {
        throw core::ValidationError(std::string(CIRCULATION_FLOWS_LABEL) + ": " + error.what());
    }
}

double read_circulation_flow(std::string_view text) {
    const std::optional<double> flow = core::read_real(text);
    if (!flow || *flow < core::MIN_FLOW_GPM || *flow > core::MAX_FLOW_GPM) {
        throw core::ValidationError("Flow must be a number of gpm from " + core::general_text(core::MIN_FLOW_GPM) +
                                    " to " + core::general_text(core::MAX_FLOW_GPM) + ".");
    }
    return *flow;
}

std::vector<CirculationFlow> run_circulation(const FormInputs& form, const CirculatingSystem& system,
                                             const std::vector<double>& flows_gpm) {
    std::vector<circulation::CirculationResult> results =
        circulation::evaluate_all(system, form.inputs.mud_weight_ppg, flows_gpm);
    std::vector<CirculationFlow> flows;
    flows.reserve(results.size());
    for (circulation::CirculationResult& result : results) {
        core::NozzleResult bit = core::calculate_case(core::with_losses_at_flow(form.inputs, result.totals));
        flows.push_back({std::move(result), std::move(bit)});
    }
    return flows;
}

std::string circulation_json(const CirculatingSystem& system, const std::vector<CirculationFlow>& flows,
                             std::span<const circulation::PressureProfile> profiles) {
    core::json::Array list;
    list.reserve(flows.size());
    for (std::size_t i = 0; i < flows.size(); ++i) {
        core::json::Object flow = flow_json(flows[i]);
        if (i < profiles.size()) add_profile(flow, profiles[i]);
        list.push_back(std::move(flow));
    }
    core::json::Object object;
    object.emplace_back("rheology_model", circulation::rheology_model_key(system.mud.model));
    object.emplace_back("flows", std::move(list));
    return core::json::write(core::json::Value(std::move(object)));
}

std::string circulation_flow_text(const CirculatingSystem& system, const FormInputs& form,
                                  const CirculationFlow& flow) {
    const circulation::CirculationResult& result = flow.result;
    const circulation::Totals& totals = result.totals;
    std::vector<std::string> lines{title(system, form) + " · " + core::general_text(totals.flow_gpm) + " gpm", ""};

    std::vector<std::vector<std::string>> rows{
        {"Section", "MD from–to", "Geometry", "Velocity", "Re", "Regime", "Loss"},
        {"", "ft", "in", "ft/min", "", "", "psi"},
    };
    for (const SectionResult& section : result.sections) {
        rows.push_back({section.name, depths(section), geometry(section), grouped_fixed_text(section.velocity_ftmin, 1),
                        grouped_fixed_text(section.reynolds, 0), std::string(circulation::regime_name(section.regime)),
                        grouped_fixed_text(section.loss_psi, 1)});
    }
    for (std::string& line : table_lines(rows, {0, 5})) lines.push_back(std::move(line));

    const double tvd_ft = circulation::bit_tvd_ft(system);
    lines.push_back("");
    lines.push_back("SURFACE " + grouped_fixed_text(totals.surface_loss_psi, 1) + " psi · DRILLSTRING " +
                    grouped_fixed_text(totals.drillstring_loss_psi, 1) + " psi · ANNULUS " +
                    grouped_fixed_text(totals.annular_loss_psi, 1) + " psi");
    lines.push_back("ECD " + fixed_text(totals.ecd_ppg, 2) + " ppg at " + grouped_fixed_text(tvd_ft, 0) +
                    " ft TVD · MINIMUM ANNULAR VELOCITY " + grouped_fixed_text(totals.min_annular_velocity_ftmin, 1) +
                    " ft/min");
    lines.push_back("");
    lines.push_back("HOLE CLEANING");
    std::vector<std::vector<std::string>> cleaning;
    std::vector<std::string> notes;  // after an ungraded section's figure, why it has no grade
    for (const SectionResult& section : result.sections) {
        if (!section.cci) continue;
        cleaning.push_back({section.name, "CCI " + fixed_text(*section.cci, 2),
                            section.cleaning ? std::string(circulation::cleaning_grade_name(*section.cleaning)) : ""});
        notes.push_back(section.cleaning || !section.inclination_deg ? "" : ungraded_note(*section.inclination_deg));
    }
    std::vector<std::string> cleaning_lines = table_lines(cleaning, {0, 2});
    for (std::size_t i = 0; i < cleaning_lines.size(); ++i) lines.push_back(std::move(cleaning_lines[i]) + notes[i]);
    return pane_text(lines);
}

std::string circulation_flows_text(const CirculatingSystem& system, const FormInputs& form,
                                   const std::vector<CirculationFlow>& flows) {
    const std::string nozzles = flows.empty() ? std::string() : flows.front().bit.configuration;
    std::vector<std::string> lines{
        title(system, form) + " · " + std::to_string(flows.size()) + (flows.size() == 1 ? " FLOW" : " FLOWS"),
        "SPP with " + nozzles + " and the entered motor differential of " +
            grouped_fixed_text(form.inputs.motor_loss_psi, 0) + " psi",
        ""};
    std::vector<std::vector<std::string>> rows{
        {"Flow", "Surface", "Drillstring", "Annulus", "SPP", "ECD", "Min AV"},
        {"gpm", "psi", "psi", "psi", "psi", "ppg", "ft/min"},
    };
    for (const CirculationFlow& flow : flows) {
        const circulation::Totals& totals = flow.result.totals;
        rows.push_back({fixed_text(totals.flow_gpm, 1), grouped_fixed_text(totals.surface_loss_psi, 1),
                        grouped_fixed_text(totals.drillstring_loss_psi, 1),
                        grouped_fixed_text(totals.annular_loss_psi, 1),
                        grouped_fixed_text(flow.bit.estimated_spp_psi, 1), fixed_text(totals.ecd_ppg, 2),
                        grouped_fixed_text(totals.min_annular_velocity_ftmin, 1)});
    }
    for (std::string& line : table_lines(rows, {})) lines.push_back(std::move(line));
    if (const std::optional<std::string> note = annular_loss_drop_note(system, flows)) {
        lines.push_back("");
        lines.push_back(*note);
    }
    return pane_text(lines);
}

std::optional<AnnularLossDrop> annular_loss_drop(const std::vector<CirculationFlow>& flows) {
    for (std::size_t i = 1; i < flows.size(); ++i) {
        const circulation::Totals& before = flows[i - 1].result.totals;
        const circulation::Totals& after = flows[i].result.totals;
        if (after.flow_gpm > before.flow_gpm && after.annular_loss_psi < before.annular_loss_psi) {
            return AnnularLossDrop{&flows[i - 1], &flows[i]};
        }
    }
    return std::nullopt;
}

std::optional<std::string> annular_loss_drop_note(const CirculatingSystem& system,
                                                  const std::vector<CirculationFlow>& flows) {
    if (const std::optional<AnnularLossDrop> drop = annular_loss_drop(flows)) {
        const circulation::Totals& before = drop->before->result.totals;
        const circulation::Totals& after = drop->after->result.totals;
        std::string note = "The annular loss falls from " + grouped_fixed_text(before.annular_loss_psi, 1) + " to " +
                           grouped_fixed_text(after.annular_loss_psi, 1) + " psi between " +
                           grouped_fixed_text(before.flow_gpm, 0) + " and " + grouped_fixed_text(after.flow_gpm, 0) +
                           " gpm, where a section turns turbulent, as the " +
                           std::string(circulation::rheology_model_label(system.mud.model)) + " method has it";
        if (system.mud.model != circulation::RheologyModel::herschel_bulkley) {
            note += "; the " +
                    std::string(circulation::rheology_model_label(circulation::RheologyModel::herschel_bulkley)) +
                    " method gives losses that rise with the flow";
        }
        return note + ".";
    }
    return std::nullopt;
}

}  // namespace app
