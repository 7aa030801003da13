#include "app/optimiser_units.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/ranges.h"

namespace app {

using core::box_text;
using core::figure_text;
using core::grouped_figure_text;
using core::name_in_set;
using core::Quantity;
using core::read_typed;
using core::shown_value;
using core::text_in_set;
using core::unit_of;
using core::UnitSet;

namespace {

using Measure = optimiser::Units::Measure;

class SetUnits final : public optimiser::Units {
public:
    explicit SetUnits(UnitSet set) : set_(set) {}

    [[nodiscard]] std::string_view symbol(Measure measure) const override {
        return unit_of(set_, quantity_of(measure)).symbol;
    }
    [[nodiscard]] std::string label(Measure measure, std::string_view oilfield_text) const override {
        return text_in_set(set_, quantity_of(measure), oilfield_text);
    }
    [[nodiscard]] std::string name(Measure measure, std::string_view oilfield_name) const override {
        return name_in_set(set_, quantity_of(measure), oilfield_name);
    }
    [[nodiscard]] std::optional<double> read(Measure measure, std::string_view text) const override {
        return read_typed(set_, quantity_of(measure), text);
    }
    // The steps are counted in the set, where they were typed, so that 1500:2300:100 L/min gives
    // nine flows, each stored as that flow typed alone would be.
    [[nodiscard]] std::vector<double> read_range(Measure measure, std::string_view text, double minimum,
                                                 double maximum) const override {
        std::vector<double> values = core::parse_range(text);
        if (values.empty()) return values;
        for (double& value : values) {
            const std::optional<double> stored = read(measure, core::round_trip_text(value));
            if (!stored) {
                throw core::ValidationError(core::general_text(value) + " lies beyond the values a box can hold.");
            }
            value = *stored;
        }
        check_range(measure, values, minimum, maximum);
        return values;
    }
    void check_range(Measure measure, const std::vector<double>& values, double minimum,
                     double maximum) const override {
        // The count's sentence names no unit.
        core::check_range_values(values);
        const Quantity quantity = quantity_of(measure);
        for (const double value : values) {
            if (value < minimum) {
                throw core::ValidationError("Values cannot be below " + bound_in_set(set_, quantity, minimum) + ".");
            }
        }
        for (const double value : values) {
            if (value > maximum) {
                throw core::ValidationError("Values cannot exceed " + bound_in_set(set_, quantity, maximum) + ".");
            }
        }
    }
    [[nodiscard]] double shown(Measure measure, double oilfield_value) const override {
        return shown_value(set_, quantity_of(measure), oilfield_value);
    }
    [[nodiscard]] std::string general(Measure measure, double oilfield_value) const override {
        return core::general_text(shown(measure, oilfield_value));
    }
    [[nodiscard]] std::string figure(Measure measure, double oilfield_value, int todays_decimals) const override {
        return figure_text(set_, quantity_of(measure), oilfield_value, todays_decimals);
    }
    [[nodiscard]] std::string grouped_figure(Measure measure, double oilfield_value,
                                             int todays_decimals) const override {
        return grouped_figure_text(set_, quantity_of(measure), oilfield_value, todays_decimals);
    }

private:
    UnitSet set_;
};

}  // namespace

Quantity quantity_of(Measure measure) {
    switch (measure) {
        case Measure::length:
            return Quantity::length;
        case Measure::flow_area:
            return Quantity::flow_area;
        case Measure::flow_rate:
            return Quantity::flow_rate;
        case Measure::density:
            return Quantity::density;
        case Measure::pressure:
            return Quantity::pressure;
        case Measure::jet_velocity:
            return Quantity::jet_velocity;
        case Measure::annular_velocity:
            return Quantity::annular_velocity;
        case Measure::power:
            return Quantity::power;
        case Measure::power_per_area:
            return Quantity::power_per_area;
        case Measure::impact_force:
            return Quantity::impact_force;
        case Measure::impact_per_area:
            return Quantity::impact_per_area;
    }
    return Quantity::length;
}

const optimiser::Units& optimiser_units(UnitSet set) {
    static const SetUnits metric(UnitSet::metric);
    static const SetUnits si(UnitSet::si);
    switch (set) {
        case UnitSet::metric:
            return metric;
        case UnitSet::si:
            return si;
        case UnitSet::oilfield:
            break;
    }
    return optimiser::oilfield_units();
}

std::string bound_in_set(UnitSet set, Quantity quantity, double oilfield_bound) {
    if (set == UnitSet::oilfield) return core::general_text(oilfield_bound);
    return box_text(set, quantity, oilfield_bound) + " " + std::string(unit_of(set, quantity).symbol);
}

}  // namespace app
