#include "app/circulating_system_lab.h"

#include <string>
#include <utility>

#include "circulation/bounds.h"
#include "app/folders.h"
#include "app/section_names.h"
#include "circulation/bounds.h"
#include "core/numbers.h"

namespace app {

namespace {

using circulation::Bounds;
using circulation::CirculatingSystem;
using core::Quantity;
using core::UnitSet;

std::string optional_text(const std::optional<double>& value) { return value ? exact_text(*value) : std::string(); }

bool blank(std::string_view text) { return core::trimmed(text).empty(); }

// What a box measures, for the sentence that names its range in the window's set; a Fann
// reading is in dial degrees in every set.
struct Measure {
    const Bounds& bounds;
    std::optional<Quantity> quantity;
};

// An oilfield text within the model's range for its kind of figure.
double read_number(std::string_view text, const std::string& name, const Measure& measure, UnitSet units) {
    const std::optional<double> value = core::read_real(text);
    if (!value) throw core::ValidationError(name + " must be a valid number.");
    if (!measure.bounds.holds(*value)) {
        const std::string range =
            measure.quantity ? measure.bounds.text(units, *measure.quantity) : measure.bounds.text();
        throw core::ValidationError(name + " must be " + range + ".");
    }
    return *value;
}

std::optional<double> read_optional_number(std::string_view text, const std::string& name, const Measure& measure,
                                           UnitSet units) {
    if (blank(text)) return std::nullopt;
    return read_number(text, name, measure, units);
}

// "String row 2", the rows counted as the window shows them, blank ones included.
std::string row_name(std::string_view kind, std::size_t index) {
    return std::string(kind) + " row " + std::to_string(index + 1);
}

std::string read_name(std::string_view text, const std::string& row) {
    std::string name(core::trimmed(text));
    if (name.empty()) throw core::ValidationError(row + " needs a name.");
    if (const std::optional<std::string> fault = name_fault(name)) {
        throw core::ValidationError(row + ": name " + *fault + ".");
    }
    return name;
}

}  // namespace

CirculatingSystemBoxes circulating_system_boxes(const CirculatingSystem& system) {
    CirculatingSystemBoxes boxes;
    boxes.model = system.mud.model;
    for (std::size_t i = 0; i < circulation::FANN_READINGS.size(); ++i) {
        boxes.fann[i] = optional_text(system.mud.*circulation::FANN_READINGS[i].member);
    }
    boxes.surface_length_ft = exact_text(system.surface.length_ft);
    boxes.surface_id_in = exact_text(system.surface.id_in);
    // The window has room for the model's largest well; the reader refuses any larger one.
    for (std::size_t i = 0; i < system.string.size() && i < boxes.string.size(); ++i) {
        const circulation::StringSection& section = system.string[i];
        boxes.string[i] = {section.name, exact_text(section.od_in), exact_text(section.id_in),
                           exact_text(section.length_ft)};
    }
    for (std::size_t j = 0; j < system.hole.size() && j < boxes.hole.size(); ++j) {
        const circulation::HoleSection& section = system.hole[j];
        boxes.hole[j] = {section.name, exact_text(section.id_in), exact_text(section.bottom_md_ft)};
    }
    boxes.tvd_ft = optional_text(system.tvd_ft);
    boxes.max_ecd_ppg = optional_text(system.max_ecd_ppg);
    return boxes;
}

CirculatingSystem read_circulating_system_boxes(const CirculatingSystemBoxes& boxes,
                                                const std::optional<CirculatingSystem>& project_system, UnitSet units) {
    CirculatingSystem system;
    if (project_system) {
        system.survey = project_system->survey;
        system.pressure_window = project_system->pressure_window;
        system.trip = project_system->trip;
    }
    system.mud.model = boxes.model;
    const Measure reading_measure{circulation::READING_BOUNDS, std::nullopt};
    for (std::size_t i = 0; i < circulation::FANN_READINGS.size(); ++i) {
        const circulation::FannReading& reading = circulation::FANN_READINGS[i];
        system.mud.*reading.member = read_optional_number(
            boxes.fann[i], "Fann reading at " + std::to_string(reading.rpm) + " rpm", reading_measure, units);
    }
    const Measure diameter{circulation::DIAMETER_BOUNDS, Quantity::diameter};
    const Measure length{circulation::LENGTH_BOUNDS, Quantity::length};
    system.surface.length_ft = read_number(boxes.surface_length_ft, "Surface equipment length", length, units);
    system.surface.id_in = read_number(boxes.surface_id_in, "Surface equipment ID", diameter, units);
    for (std::size_t i = 0; i < boxes.string.size(); ++i) {
        const StringRowTexts& row = boxes.string[i];
        if (blank(row.name) && blank(row.od_in) && blank(row.id_in) && blank(row.length_ft)) continue;
        const std::string name = row_name("String", i);
        system.string.push_back({read_name(row.name, name), read_number(row.od_in, name + ": OD", diameter, units),
                                 read_number(row.id_in, name + ": ID", diameter, units),
                                 read_number(row.length_ft, name + ": length", length, units)});
    }
    for (std::size_t j = 0; j < boxes.hole.size(); ++j) {
        const HoleRowTexts& row = boxes.hole[j];
        if (blank(row.name) && blank(row.id_in) && blank(row.bottom_md_ft)) continue;
        const std::string name = row_name("Hole", j);
        system.hole.push_back({read_name(row.name, name), read_number(row.id_in, name + ": ID", diameter, units),
                               read_number(row.bottom_md_ft, name + ": bottom MD", length, units)});
    }
    system.tvd_ft = read_optional_number(boxes.tvd_ft, "TVD of the bit", length, units);
    system.max_ecd_ppg = read_optional_number(boxes.max_ecd_ppg, "Maximum ECD",
                                              {circulation::MUD_WEIGHT_BOUNDS, Quantity::density}, units);
    return system;
}

CirculatingSystem system_or_example(const std::optional<CirculatingSystem>& project_system) {
    return project_system ? *project_system : circulation::example_system();
}

std::vector<double> circulation_chart_flows(double form_flow_gpm) {
    std::vector<double> flows;
    flows.reserve(CIRCULATION_CHART_FLOWS);
    // Percentages as whole numbers, so that the middle flow is the form's flow to the last bit.
    for (std::size_t i = 0; i < CIRCULATION_CHART_FLOWS; ++i) {
        flows.push_back(form_flow_gpm * static_cast<double>(50 + 5 * i) / 100.0);
    }
    return flows;
}

CirculationCalculation calculate_circulation(const FormInputs& form, const CirculatingSystem& system, UnitSet units) {
    std::vector<CirculationFlow> flows =
        run_circulation(form, system, circulation_chart_flows(form.inputs.flow_gpm), units);
    return {system, form, std::move(flows)};
}

std::string circulation_pane_text(const CirculationCalculation& calculation, UnitSet units) {
    const FormInputs& form = calculation.form;
    const auto with_symbol = [units](Quantity quantity, const std::string& figure) {
        return figure + " " + std::string(unit_of(units, quantity).symbol);
    };
    // What the window computed with, from the main form, so that the pane says which case it is.
    std::string text =
        "Computed with the main form's " +
        with_symbol(Quantity::flow_rate, grouped_figure_text(units, Quantity::flow_rate, form.inputs.flow_gpm, 0)) +
        ", " +
        with_symbol(Quantity::density, general_figure_text(units, Quantity::density, form.inputs.mud_weight_ppg)) +
        " and " + calculation.at_form_flow().bit.configuration + " nozzles\r\n\r\n" +
        circulation_flow_text(calculation.system, form, calculation.at_form_flow(), units);
    if (const std::optional<std::string> note = annular_loss_drop_note(calculation.system, calculation.flows, units)) {
        text += "\r\n\r\n" + *note;
    }
    return text;
}

reports::CirculationChartData circulation_chart_data(const CirculationCalculation& calculation, UnitSet units) {
    reports::CirculationChartData data;
    for (const CirculationFlow& flow : calculation.flows) {
        data.flows_gpm.push_back(flow.result.totals.flow_gpm);
        data.spp_psi.push_back(flow.bit.estimated_spp_psi);
        data.ecd_ppg.push_back(flow.result.totals.ecd_ppg);
    }
    data.form_flow_gpm = calculation.form.inputs.flow_gpm;
    data.nozzles = calculation.at_form_flow().bit.configuration;
    data.motor_loss_psi = calculation.form.inputs.motor_loss_psi;
    // A maximum SPP of 0 is no limit.
    if (calculation.form.inputs.max_spp_psi != 0.0) data.max_spp_psi = calculation.form.inputs.max_spp_psi;
    data.max_ecd_ppg = calculation.system.max_ecd_ppg;
    if (const std::optional<AnnularLossDrop> drop = annular_loss_drop(calculation.flows)) {
        const auto flow_text = [units](const CirculationFlow* at) {
            return core::grouped_figure_text(units, Quantity::flow_rate, at->result.totals.flow_gpm, 0);
        };
        data.note = "The annular loss falls at " + flow_text(drop->before) + "\u2013" + flow_text(drop->after) + " " +
                    std::string(core::unit_of(units, Quantity::flow_rate).symbol) +
                    ", a section turning turbulent; Herschel\u2013Bulkley rises with flow";
    }
    data.units = units;
    return data;
}

LossTexts loss_texts(const circulation::Totals& totals) {
    return {core::fixed_text(totals.surface_loss_psi, 1), core::fixed_text(totals.drillstring_loss_psi, 1),
            core::fixed_text(totals.annular_loss_psi, 1)};
}

LossTexts loss_texts(const core::EngineeringInputs& inputs) {
    circulation::Totals totals;
    totals.surface_loss_psi = inputs.surface_loss_psi;
    totals.drillstring_loss_psi = inputs.drillstring_loss_psi;
    totals.annular_loss_psi = inputs.annular_loss_psi;
    return loss_texts(totals);
}

CirculationFiles write_circulation_files(const std::filesystem::path& folder, const CirculationCalculation& calculation,
                                         UnitSet units) {
    CirculationFiles files{folder / reports::CIRCULATION_CSV_NAME, {}};
    reports::export_circulation_csv(files.csv, calculation.at_form_flow().result, units);
    files.chart = reports::write_circulation_chart(folder, circulation_chart_data(calculation, units));
    return files;
}

}  // namespace app
