#include "app/report_units.h"

namespace app {

namespace {

class SetTexts final : public reports::UnitTexts {
public:
    explicit SetTexts(UnitSet set) : set_(set) {}

    [[nodiscard]] bool oilfield() const override { return set_ == UnitSet::oilfield; }
    [[nodiscard]] double shown(reports::Measure measure, double oilfield_value) const override {
        return shown_value(set_, quantity_of(measure), oilfield_value);
    }
    [[nodiscard]] std::string figure(reports::Measure measure, double oilfield_value,
                                     int todays_decimals) const override {
        return figure_text(set_, quantity_of(measure), oilfield_value, todays_decimals);
    }
    [[nodiscard]] std::string grouped_figure(reports::Measure measure, double oilfield_value,
                                             int todays_decimals) const override {
        return grouped_figure_text(set_, quantity_of(measure), oilfield_value, todays_decimals);
    }
    [[nodiscard]] std::string exact_figure(reports::Measure measure, double oilfield_value) const override {
        return box_text(set_, quantity_of(measure), oilfield_value);
    }
    [[nodiscard]] std::string label(reports::Measure measure, std::string_view oilfield_text) const override {
        return text_in_set(set_, quantity_of(measure), oilfield_text);
    }
    [[nodiscard]] std::string name(reports::Measure measure, std::string_view oilfield_name) const override {
        return name_in_set(set_, quantity_of(measure), oilfield_name);
    }
    [[nodiscard]] std::string_view symbol(reports::Measure measure) const override {
        return unit_of(set_, quantity_of(measure)).symbol;
    }

private:
    UnitSet set_;
};

}  // namespace

const reports::UnitTexts& report_units(UnitSet set) {
    static const SetTexts metric(UnitSet::metric);
    static const SetTexts si(UnitSet::si);
    switch (set) {
        case UnitSet::oilfield:
            break;
        case UnitSet::metric:
            return metric;
        case UnitSet::si:
            return si;
    }
    return reports::oilfield_texts();
}

}  // namespace app
