#include "app/report_units.h"

namespace app {

namespace {

class SetTexts final : public reports::UnitTexts {
public:
    explicit SetTexts(core::UnitSet set) : set_(set) {}

    [[nodiscard]] bool oilfield() const override { return set_ == core::UnitSet::oilfield; }
    [[nodiscard]] double shown(reports::Measure measure, double oilfield_value) const override {
        return core::shown_value(set_, quantity_of(measure), oilfield_value);
    }
    [[nodiscard]] std::string figure(reports::Measure measure, double oilfield_value,
                                     int todays_decimals) const override {
        return core::figure_text(set_, quantity_of(measure), oilfield_value, todays_decimals);
    }
    [[nodiscard]] std::string grouped_figure(reports::Measure measure, double oilfield_value,
                                             int todays_decimals) const override {
        return core::grouped_figure_text(set_, quantity_of(measure), oilfield_value, todays_decimals);
    }
    [[nodiscard]] std::string exact_figure(reports::Measure measure, double oilfield_value) const override {
        return core::box_text(set_, quantity_of(measure), oilfield_value);
    }
    [[nodiscard]] std::string label(reports::Measure measure, std::string_view oilfield_text) const override {
        return core::text_in_set(set_, quantity_of(measure), oilfield_text);
    }
    [[nodiscard]] std::string name(reports::Measure measure, std::string_view oilfield_name) const override {
        return core::name_in_set(set_, quantity_of(measure), oilfield_name);
    }
    [[nodiscard]] std::string_view symbol(reports::Measure measure) const override {
        return core::unit_of(set_, quantity_of(measure)).symbol;
    }

private:
    core::UnitSet set_;
};

}  // namespace

const reports::UnitTexts& report_units(core::UnitSet set) {
    static const SetTexts metric(core::UnitSet::metric);
    static const SetTexts si(core::UnitSet::si);
    switch (set) {
        case core::UnitSet::oilfield:
            break;
        case core::UnitSet::metric:
            return metric;
        case core::UnitSet::si:
            return si;
    }
    return reports::oilfield_texts();
}

}  // namespace app
