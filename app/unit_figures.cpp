/*
 * Lets the reports write their figures in any unit set by passing each request on to the unit
 * functions. A reports measure is first mapped to a quantity, and that quantity is then formatted,
 * converted or named in the set the style object was built with. Callers get their style from
 * figure_style, which gives a set-bound object for metric and SI and the reports' own style for US
 * oilfield.
 */
#include "app/unit_figures.h"

namespace app {

namespace {

// Holds nothing but the set, fixed at construction, so one const object can serve any number of
// texts.
class SetFigures final : public reports::FigureStyle {
public:
    explicit constexpr SetFigures(UnitSet set) : set_(set) {}

    [[nodiscard]] std::string figure(reports::Measure measure, double value, int todays_decimals,
                                     bool grouped) const override {
        return grouped ? grouped_figure_text(set_, quantity_of(measure), value, todays_decimals)
                       : figure_text(set_, quantity_of(measure), value, todays_decimals);
    }
    [[nodiscard]] std::string_view symbol(reports::Measure measure) const override {
        return unit_of(set_, quantity_of(measure)).symbol;
    }
    [[nodiscard]] double shown(reports::Measure measure, double value) const override {
        return shown_value(set_, quantity_of(measure), value);
    }
    [[nodiscard]] std::string name(reports::Measure measure, std::string_view oilfield_name) const override {
        return name_in_set(set_, quantity_of(measure), oilfield_name);
    }

private:
    UnitSet set_;
};

}  // namespace

// The diameter leaves the switch and is returned below it, so every path through the function
// returns a quantity.
Quantity quantity_of(reports::Measure measure) {
    switch (measure) {
        case reports::Measure::flow_area:
            return Quantity::flow_area;
        case reports::Measure::jet_velocity:
            return Quantity::jet_velocity;
        case reports::Measure::pressure:
            return Quantity::pressure;
        case reports::Measure::power:
            return Quantity::power;
        case reports::Measure::power_per_area:
            return Quantity::power_per_area;
        case reports::Measure::flow_rate:
            return Quantity::flow_rate;
        case reports::Measure::density:
            return Quantity::density;
        case reports::Measure::diameter:
            break;
    }
    return Quantity::diameter;
}

// The styles are function statics because a reference to them is handed out, and a local object
// would be gone by the time the caller used it.
const reports::FigureStyle& figure_style(UnitSet set) {
    // In US oilfield the reports' own texts, so that they stay exactly today's.
    static const SetFigures METRIC(UnitSet::metric);
    static const SetFigures SI(UnitSet::si);
    switch (set) {
        case UnitSet::oilfield:
            break;
        case UnitSet::metric:
            return METRIC;
        case UnitSet::si:
            return SI;
    }
    return reports::OILFIELD_FIGURES;
}

}  // namespace app
