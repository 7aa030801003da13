#include "app/circulation_run.h"

#include <optional>
#include <utility>

#include "app/text_table.h"
#include "core/json.h"
#include "core/numbers.h"
#include "core/ranges.h"

namespace app {

using core::Quantity;
using core::UnitSet;

namespace {

using circulation::CirculatingSystem;
using circulation::SectionKind;
using circulation::SectionResult;
using core::fixed_text;

// A figure's members in JSON: named in the set, its shown value in round-trip text.
class JsonFigures {
public:
    explicit JsonFigures(UnitSet units) : units_(units) {}

    void add(core::json::Object& object, std::string_view name, Quantity quantity, double value) const {
        object.emplace_back(name_in_set(units_, quantity, name), shown_value(units_, quantity, value));
    }
    void add(core::json::Object& object, std::string_view name, Quantity quantity,
             const std::optional<double>& value) const {
        object.emplace_back(name_in_set(units_, quantity, name),
                            core::json::optional_real(
                                value ? std::optional<double>(shown_value(units_, quantity, *value)) : std::nullopt));
    }

private:
    UnitSet units_;
};

core::json::Value section_json(const SectionResult& section, const JsonFigures& figures) {
    core::json::Object object;
    object.emplace_back("kind", circulation::section_kind_name(section.kind));
    object.emplace_back("name", section.name);
    figures.add(object, "top_md_ft", Quantity::length, section.top_md_ft);
    figures.add(object, "bottom_md_ft", Quantity::length, section.bottom_md_ft);
    figures.add(object, "length_ft", Quantity::length, section.length_ft);
    figures.add(object, "outer_in", Quantity::diameter, section.outer_in);
    figures.add(object, "inner_in", Quantity::diameter, section.inner_in);
    figures.add(object, "velocity_ftmin", Quantity::annular_velocity, section.velocity_ftmin);
    object.emplace_back("reynolds", section.reynolds);
    object.emplace_back("friction_factor", core::json::optional_real(section.friction_factor));
    object.emplace_back("regime", circulation::regime_name(section.regime));
    figures.add(object, "loss_psi", Quantity::pressure, section.loss_psi);
    object.emplace_back("cci", core::json::optional_real(section.cci));
    return object;
}

core::json::Value tightest_json(const std::optional<circulation::TightestPoint>& point, const JsonFigures& figures) {
    if (!point) return nullptr;
    core::json::Object object;
    figures.add(object, "md_ft", Quantity::length, point->md_ft);
    figures.add(object, "tvd_ft", Quantity::length, point->tvd_ft);
    figures.add(object, "ppg", Quantity::density, point->ppg);
    return object;
}

// The profile's members after a flow's own.
void add_profile(core::json::Object& flow, const circulation::PressureProfile& profile, const JsonFigures& figures) {
    core::json::Array points;
    points.reserve(profile.points.size());
    for (const circulation::ProfilePoint& point : profile.points) {
        core::json::Object object;
        figures.add(object, "md_ft", Quantity::length, point.md_ft);
        figures.add(object, "tvd_ft", Quantity::length, point.tvd_ft);
        figures.add(object, "annular_pressure_psi", Quantity::pressure, point.annular_friction_psi);
        figures.add(object, "esd_ppg", Quantity::density, point.esd_ppg);
        figures.add(object, "ecd_ppg", Quantity::density, point.ecd_ppg);
        figures.add(object, "pore_ppg", Quantity::density, point.pore_ppg);
        figures.add(object, "fracture_ppg", Quantity::density, point.fracture_ppg);
        figures.add(object, "fracture_margin_ppg", Quantity::density, point.fracture_margin_ppg);
        figures.add(object, "overbalance_ppg", Quantity::density, point.overbalance_ppg);
        points.push_back(std::move(object));
    }
    flow.emplace_back("profile", std::move(points));
    flow.emplace_back("tightest_fracture_margin", tightest_json(profile.tightest_fracture_margin, figures));
    flow.emplace_back("smallest_overbalance", tightest_json(profile.smallest_overbalance, figures));
}

core::json::Object flow_json(const CirculationFlow& flow, const JsonFigures& figures) {
    const circulation::Totals& totals = flow.result.totals;
    core::json::Array sections;
    sections.reserve(flow.result.sections.size());
    for (const SectionResult& section : flow.result.sections) sections.push_back(section_json(section, figures));
    core::json::Object object;
    figures.add(object, "flow_gpm", Quantity::flow_rate, totals.flow_gpm);
    object.emplace_back("sections", std::move(sections));
    figures.add(object, "surface_loss_psi", Quantity::pressure, totals.surface_loss_psi);
    figures.add(object, "drillstring_loss_psi", Quantity::pressure, totals.drillstring_loss_psi);
    figures.add(object, "annular_loss_psi", Quantity::pressure, totals.annular_loss_psi);
    figures.add(object, "ecd_ppg", Quantity::density, totals.ecd_ppg);
    figures.add(object, "min_annular_velocity_ftmin", Quantity::annular_velocity, totals.min_annular_velocity_ftmin);
    figures.add(object, "estimated_spp_psi", Quantity::pressure, flow.bit.estimated_spp_psi);
    return object;
}

// A figure and its unit: "218.0 psi", "15.0 bar".
std::string with_symbol(UnitSet units, Quantity quantity, const std::string& figure) {
    return figure + " " + std::string(unit_of(units, quantity).symbol);
}

// An ECD with two decimals, as today's oilfield texts write it; grouped in the other sets
// ("1,247" kg/m³).
std::string ecd_text(UnitSet units, double ppg) {
    return units == UnitSet::oilfield ? fixed_text(ppg, 2) : grouped_figure_text(units, Quantity::density, ppg, 2);
}

// "CIRCULATING SYSTEM · Herschel–Bulkley (API RP 13D 2010) · 10 ppg"
std::string title(const CirculatingSystem& system, const FormInputs& form, UnitSet units) {
    return "CIRCULATING SYSTEM · " + std::string(circulation::rheology_model_label(system.mud.model)) + " · " +
           with_symbol(units, Quantity::density,
                       general_figure_text(units, Quantity::density, form.inputs.mud_weight_ppg));
}

// "0–9,100", or nothing for the surface equipment.
std::string depths(const SectionResult& section, UnitSet units) {
    if (!section.top_md_ft || !section.bottom_md_ft) return "";
    return grouped_figure_text(units, Quantity::length, *section.top_md_ft, 0) + "–" +
           grouped_figure_text(units, Quantity::length, *section.bottom_md_ft, 0);
}

// A pipe's ID ("4.276"), or the hole's ID by the string's OD ("8.835 x 5").
std::string geometry(const SectionResult& section, UnitSet units) {
    const std::string inner = general_figure_text(units, Quantity::diameter, section.inner_in);
    if (!section.outer_in) return inner;
    return general_figure_text(units, Quantity::diameter, *section.outer_in) + " x " + inner;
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

std::string general_figure_text(UnitSet units, Quantity quantity, double oilfield_value) {
    if (units == UnitSet::oilfield) return core::general_text(oilfield_value);
    return grouped_figure_text(units, quantity, oilfield_value, 0);
}

std::vector<double> read_circulation_flows(std::string_view text, UnitSet units) {
    try {
        std::vector<double> flows =
            core::read_typed_range(units, Quantity::flow_rate, text, core::MIN_FLOW_GPM, core::MAX_FLOW_GPM);
        // A repeated flow is named as it was typed.
        core::refuse_repeated_values(core::parse_range(text));
        return flows;
    } catch (const core::ValidationError& error) {
        throw core::ValidationError(text_in_set(units, Quantity::flow_rate, CIRCULATION_FLOWS_LABEL) + ": " +
                                    error.what());
    }
}

double read_circulation_flow(std::string_view text, UnitSet units) {
    const std::optional<double> flow = read_typed(units, Quantity::flow_rate, text);
    if (!flow || *flow < core::MIN_FLOW_GPM || *flow > core::MAX_FLOW_GPM) {
        if (units == UnitSet::oilfield) {
            throw core::ValidationError("Flow must be a number of gpm from " + core::general_text(core::MIN_FLOW_GPM) +
                                        " to " + core::general_text(core::MAX_FLOW_GPM) + ".");
        }
        throw core::ValidationError(
            "Flow must be a number of " + std::string(unit_of(units, Quantity::flow_rate).symbol) + " from " +
            core::bound_text(units, Quantity::flow_rate, core::MIN_FLOW_GPM, core::BoundSide::lowest) + " to " +
            core::bound_text(units, Quantity::flow_rate, core::MAX_FLOW_GPM, core::BoundSide::highest) + ".");
    }
    return *flow;
}

std::vector<CirculationFlow> run_circulation(const FormInputs& form, const CirculatingSystem& system,
                                             const std::vector<double>& flows_gpm, UnitSet units) {
    std::vector<circulation::CirculationResult> results =
        circulation::evaluate_all(system, form.inputs.mud_weight_ppg, flows_gpm, units);
    std::vector<CirculationFlow> flows;
    flows.reserve(results.size());
    for (circulation::CirculationResult& result : results) {
        core::NozzleResult bit = core::calculate_case(core::with_losses_at_flow(form.inputs, result.totals));
        flows.push_back({std::move(result), std::move(bit)});
    }
    return flows;
}

std::string circulation_json(const CirculatingSystem& system, const std::vector<CirculationFlow>& flows,
                             std::span<const circulation::PressureProfile> profiles, UnitSet units) {
    const JsonFigures figures(units);
    core::json::Array list;
    list.reserve(flows.size());
    for (std::size_t i = 0; i < flows.size(); ++i) {
        core::json::Object flow = flow_json(flows[i], figures);
        if (i < profiles.size()) add_profile(flow, profiles[i], figures);
        list.push_back(std::move(flow));
    }
    core::json::Object object;
    object.emplace_back("rheology_model", circulation::rheology_model_key(system.mud.model));
    object.emplace_back("flows", std::move(list));
    return core::json::write(core::json::Value(std::move(object)));
}

std::string circulation_flow_text(const CirculatingSystem& system, const FormInputs& form, const CirculationFlow& flow,
                                  UnitSet units) {
    const circulation::CirculationResult& result = flow.result;
    const circulation::Totals& totals = result.totals;
    const auto symbol = [units](Quantity quantity) { return std::string(unit_of(units, quantity).symbol); };
    const auto figure = [units](Quantity quantity, double value, int decimals) {
        return grouped_figure_text(units, quantity, value, decimals);
    };
    std::vector<std::string> lines{
        title(system, form, units) + " · " +
            with_symbol(units, Quantity::flow_rate, general_figure_text(units, Quantity::flow_rate, totals.flow_gpm)),
        ""};

    std::vector<std::vector<std::string>> rows{
        {"Section", "MD from–to", "Geometry", "Velocity", "Re", "Regime", "Loss"},
        {"", symbol(Quantity::length), symbol(Quantity::diameter), symbol(Quantity::annular_velocity), "", "",
         symbol(Quantity::pressure)},
    };
    for (const SectionResult& section : result.sections) {
        rows.push_back({section.name, depths(section, units), geometry(section, units),
                        figure(Quantity::annular_velocity, section.velocity_ftmin, 1),
                        core::grouped_fixed_text(section.reynolds, 0),
                        std::string(circulation::regime_name(section.regime)),
                        figure(Quantity::pressure, section.loss_psi, 1)});
    }
    for (std::string& line : table_lines(rows, {0, 5})) lines.push_back(std::move(line));

    const double tvd_ft = circulation::bit_tvd_ft(system, units);
    const auto loss = [&](double psi) {
        return with_symbol(units, Quantity::pressure, figure(Quantity::pressure, psi, 1));
    };
    lines.push_back("");
    lines.push_back("SURFACE " + loss(totals.surface_loss_psi) + " · DRILLSTRING " + loss(totals.drillstring_loss_psi) +
                    " · ANNULUS " + loss(totals.annular_loss_psi));
    lines.push_back("ECD " + with_symbol(units, Quantity::density, ecd_text(units, totals.ecd_ppg)) + " at " +
                    with_symbol(units, Quantity::length, figure(Quantity::length, tvd_ft, 0)) +
                    " TVD · MINIMUM ANNULAR VELOCITY " +
                    with_symbol(units, Quantity::annular_velocity,
                                figure(Quantity::annular_velocity, totals.min_annular_velocity_ftmin, 1)));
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
                                   const std::vector<CirculationFlow>& flows, UnitSet units) {
    const auto symbol = [units](Quantity quantity) { return std::string(unit_of(units, quantity).symbol); };
    const auto figure = [units](Quantity quantity, double value, int decimals) {
        return grouped_figure_text(units, quantity, value, decimals);
    };
    const std::string nozzles = flows.empty() ? std::string() : flows.front().bit.configuration;
    std::vector<std::string> lines{
        title(system, form, units) + " · " + std::to_string(flows.size()) + (flows.size() == 1 ? " FLOW" : " FLOWS"),
        "SPP with " + nozzles + " and the entered motor differential of " +
            with_symbol(units, Quantity::pressure, figure(Quantity::pressure, form.inputs.motor_loss_psi, 0)),
        ""};
    const std::string pressure = symbol(Quantity::pressure);
    std::vector<std::vector<std::string>> rows{
        {"Flow", "Surface", "Drillstring", "Annulus", "SPP", "ECD", "Min AV"},
        {symbol(Quantity::flow_rate), pressure, pressure, pressure, pressure, symbol(Quantity::density),
         symbol(Quantity::annular_velocity)},
    };
    for (const CirculationFlow& flow : flows) {
        const circulation::Totals& totals = flow.result.totals;
        rows.push_back({figure_text(units, Quantity::flow_rate, totals.flow_gpm, 1),
                        figure(Quantity::pressure, totals.surface_loss_psi, 1),
                        figure(Quantity::pressure, totals.drillstring_loss_psi, 1),
                        figure(Quantity::pressure, totals.annular_loss_psi, 1),
                        figure(Quantity::pressure, flow.bit.estimated_spp_psi, 1), ecd_text(units, totals.ecd_ppg),
                        figure(Quantity::annular_velocity, totals.min_annular_velocity_ftmin, 1)});
    }
    for (std::string& line : table_lines(rows, {})) lines.push_back(std::move(line));
    if (const std::optional<std::string> note = annular_loss_drop_note(system, flows, units)) {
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
                                                  const std::vector<CirculationFlow>& flows, UnitSet units) {
    if (const std::optional<AnnularLossDrop> drop = annular_loss_drop(flows)) {
        const circulation::Totals& before = drop->before->result.totals;
        const circulation::Totals& after = drop->after->result.totals;
        const auto loss = [units](double psi) { return grouped_figure_text(units, Quantity::pressure, psi, 1); };
        const auto flow = [units](double gpm) { return grouped_figure_text(units, Quantity::flow_rate, gpm, 0); };
        std::string note = "The annular loss falls from " + loss(before.annular_loss_psi) + " to " +
                           with_symbol(units, Quantity::pressure, loss(after.annular_loss_psi)) + " between " +
                           flow(before.flow_gpm) + " and " +
                           with_symbol(units, Quantity::flow_rate, flow(after.flow_gpm)) +
                           ", where a section turns turbulent, as the " +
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
