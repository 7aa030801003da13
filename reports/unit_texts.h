// The unit set a study package is written in, as the reports see it. The sets themselves, their
// factors, decimals and names, live with the program (app/units.h), above the reports, which
// supplies one of these; the reports only ask it for texts and shown values. The default writes
// every text exactly as in US oilfield.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace reports {

// What a figure of a package measures, where a unit set changes its unit.
enum class Measure {
    length,          // ft: section lengths, depths
    diameter,        // in: bit, pipe, hole
    flow_area,       // in²: TFA
    flow_rate,       // gpm
    density,         // ppg: mud weight, ECD
    pressure,        // psi: losses, bit pressure drop, SPP, margin
    jet_velocity,    // ft/s
    power,           // hp: HHP
    power_per_area,  // hp/in²: HSI
};

class UnitTexts {
public:
    UnitTexts() = default;
    UnitTexts(const UnitTexts&) = delete;
    UnitTexts& operator=(const UnitTexts&) = delete;
    virtual ~UnitTexts() = default;

    // True for the US oilfield set, whose texts keep today's form.
    [[nodiscard]] virtual bool oilfield() const { return true; }
    // The value a person reads for an oilfield value.
    [[nodiscard]] virtual double shown(Measure, double oilfield_value) const { return oilfield_value; }
    // A figure with the set's decimals; in oilfield core::fixed_text with today's decimals.
    [[nodiscard]] virtual std::string figure(Measure measure, double oilfield_value, int todays_decimals) const;
    // The same with "," between groups of three integer digits.
    [[nodiscard]] virtual std::string grouped_figure(Measure measure, double oilfield_value, int todays_decimals) const;
    // A value as the set writes it exactly: the shortest text that reads back as the value; in
    // oilfield core::round_trip_text, as the CSV files write a typed value.
    [[nodiscard]] virtual std::string exact_figure(Measure measure, double oilfield_value) const;
    // A label, title or heading with its oilfield unit replaced by the set's ("Pressure (psi)"
    // → "Pressure (bar)").
    [[nodiscard]] virtual std::string label(Measure, std::string_view oilfield_text) const {
        return std::string(oilfield_text);
    }
    // A CSV column in the set ("flow_gpm" → "flow_lpm", "hhp" → "hhp_kw").
    [[nodiscard]] virtual std::string name(Measure, std::string_view oilfield_name) const {
        return std::string(oilfield_name);
    }
    // The unit's symbol in the set ("L/min").
    [[nodiscard]] virtual std::string_view symbol(Measure measure) const;
};

// The US oilfield texts: every file as it is written without a unit set.
[[nodiscard]] const UnitTexts& oilfield_texts();

// A value with its unit, as the reports' tables and sentences write one: in oilfield its
// general text and " " and the symbol ("500 gpm"), in another set its figure ("1893 L/min").
[[nodiscard]] std::string value_with_unit(const UnitTexts& units, Measure measure, double oilfield_value);
// A value of a swept parameter as the reports, the dashboard and the summary write it: general
// text in oilfield and for a parameter without a unit, else the set's figure.
[[nodiscard]] std::string parameter_figure(const UnitTexts& units, std::optional<Measure> measure,
                                           double oilfield_value);

// What a study parameter measures: none for the nozzle size (32nds in every set) and the
// discharge coefficient.
[[nodiscard]] constexpr std::optional<Measure> parameter_measure(std::string_view key) {
    if (key == "flow_gpm") return Measure::flow_rate;
    if (key == "mud_weight_ppg") return Measure::density;
    if (key == "bit_diameter_in") return Measure::diameter;
    if (key.ends_with("_psi")) return Measure::pressure;
    return std::nullopt;
}

}  // namespace reports
