#include "reports/report_text.h"

#include <stdexcept>

#include "core/numbers.h"

namespace reports {

std::string document_title(std::string_view shown_project) {
    return std::string(shown_project) + " - Bit Hydraulics Sensitivity Report";
}

double required_value(const study::StudyCase& study_case, std::string_view key) {
    const auto value = study::parameter_value(study_case, key);
    if (!value) {
        throw std::invalid_argument("Case " + std::to_string(study_case.case_number) + " has no value for " +
                                    std::string(study::parameter_label(key)) + ".");
    }
    return *value;
}

namespace {

// A reading as its box shows it; a reading the model does not need may be missing.
std::string reading_text(const std::optional<double>& reading) {
    return reading ? core::general_text(*reading) : std::string("\u2013");
}

}  // namespace

std::vector<std::pair<std::string, std::string>> well_and_mud_rows(const circulation::CirculatingSystem& system,
                                                                   core::UnitSet units) {
    // A diameter in general text in oilfield, else with the set's decimals; a length grouped.
    const auto diameter = [units](double inches) {
        return units == core::UnitSet::oilfield ? core::general_text(inches)
                                                : core::figure_text(units, core::Quantity::diameter, inches, 0);
    };
    const auto length = [units](double feet) {
        return core::grouped_figure_text(units, core::Quantity::length, feet, 0) + " " +
               std::string(core::unit_of(units, core::Quantity::length).symbol);
    };
    const std::string inches = " " + std::string(core::unit_of(units, core::Quantity::diameter).symbol);
    const circulation::Mud& mud = system.mud;
    std::string readings;
    for (const auto* reading : {&mud.fann_600, &mud.fann_300, &mud.fann_200, &mud.fann_100, &mud.fann_6, &mud.fann_3}) {
        if (!readings.empty()) readings += " / ";
        readings += reading_text(*reading);
    }
    std::string string_sections;
    for (const circulation::StringSection& section : system.string) {
        if (!string_sections.empty()) string_sections += "; ";
        string_sections += section.name + " " + diameter(section.od_in) + " x " + diameter(section.id_in) + inches +
                           ", " + length(section.length_ft);
    }
    std::string hole_sections;
    for (const circulation::HoleSection& section : system.hole) {
        if (!hole_sections.empty()) hole_sections += "; ";
        hole_sections += section.name + " " + diameter(section.id_in) + inches + " to " + length(section.bottom_md_ft);
    }
    const std::string tvd = system.tvd_ft ? length(*system.tvd_ft) : length(system.bit_md_ft()) + " (the bit's MD)";
    return {
        {"Rheology model", std::string(circulation::rheology_model_label(mud.model))},
        {"Fann readings 600 / 300 / 200 / 100 / 6 / 3 rpm", readings},
        {"String", string_sections},
        {"Hole", hole_sections},
        {"TVD of the bit", tvd},
    };
}

std::string value_with_unit(core::UnitSet units, core::Quantity quantity, double oilfield_value) {
    const std::string figure = units == core::UnitSet::oilfield ? core::general_text(oilfield_value)
                                                                : core::figure_text(units, quantity, oilfield_value, 0);
    return figure + " " + std::string(core::unit_of(units, quantity).symbol);
}

std::string parameter_figure(core::UnitSet units, std::string_view key, double oilfield_value) {
    const std::optional<core::Quantity> quantity = study::parameter_quantity(key);
    if (units == core::UnitSet::oilfield || !quantity) return core::general_text(oilfield_value);
    return core::figure_text(units, *quantity, oilfield_value, 0);
}

std::string values_text(const std::vector<double>& values, core::UnitSet units, std::string_view key) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ", ";
        text += parameter_figure(units, key, values[i]);
    }
    return text;
}

}  // namespace reports
