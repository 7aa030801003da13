// The calculation's texts and JSON in the metric and SI sets: the review's losses line names
// the set's units (218.0 psi × 0.0689476 = 15.0 bar, 500 gpm × 3.7854 = 1,893 L/min), and the
// JSON's result and sensitivity rows are named and valued in the set while its project part
// stays a project file's, so that it still loads as the project.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/calculation.h"
#include "app/project_reader.h"
#include "circulation/circulation.h"
#include "core/units.h"

namespace {

using core::UnitSet;

// Calculates the example form with the example well and looks at the outcome in the different unit
// sets. One test holds the losses line to literal sentences. The other writes the JSON once
// without naming a set, as the yardstick, then in metric and SI, and compares each with values
// converted from the same calculation. Both start from this one constant form, so their figures
// belong to the same case.
const app::FormInputs EXAMPLE = app::read_form_texts({});

TEST(CalculationInUnits, TheLossesLineNamesTheSetsUnits) {
    const app::Calculation calculation = app::calculate(EXAMPLE, circulation::example_system());
    const std::string model = "Losses from the circulating system (Herschel\u2013Bulkley (API RP 13D 2010)) at ";
    // The calculation carries a losses sentence of its own, and asking for the oilfield set has to
    // give exactly that text.
    EXPECT_EQ(app::losses_note(calculation, UnitSet::oilfield), calculation.losses_note);
    EXPECT_EQ(app::losses_note(calculation, UnitSet::metric),
              model + "1,893 L/min: surface 15.0, drillstring/BHA 69.6, annular 14.5 bar.");
    // The same pressures at 100 kPa to the bar: 1503 kPa is 15.03 bar, shown as 15.0 above, and
    // 1449 kPa is 14.49 bar, shown as 14.5.
    EXPECT_EQ(app::losses_note(calculation, UnitSet::si),
              model + "1.893 m\u00b3/min: surface 1503, drillstring/BHA 6964, annular 1449 kPa.");
    const auto notes = app::review_notes(calculation, UnitSet::metric);
    EXPECT_EQ(notes.back(), *app::losses_note(calculation, UnitSet::metric));
    // Without a circulating system there is no sentence to convert, so the answer is nullopt and
    // not an empty text.
    EXPECT_EQ(app::losses_note(app::calculate(EXAMPLE), UnitSet::metric), std::nullopt);
}

TEST(CalculationInUnits, TheJsonNamesItsResultInTheSetAndStillLoadsAsTheProject) {
    const circulation::CirculatingSystem well = circulation::example_system();
    const app::Calculation calculation = app::calculate(EXAMPLE, well);
    const std::string oilfield =
        app::calculation_json(EXAMPLE, calculation, well, app::LossesSource::circulating_system);
    for (const UnitSet units : {UnitSet::metric, UnitSet::si}) {
        const std::string text =
            app::calculation_json(EXAMPLE, calculation, well, app::LossesSource::circulating_system, units);
        const auto json = nlohmann::ordered_json::parse(text);
        const auto oilfield_json = nlohmann::ordered_json::parse(oilfield);
        // Ordered JSON compares objects in member order, so the inputs must keep their sequence as
        // well as their values.
        EXPECT_EQ(json["inputs"], oilfield_json["inputs"]);
        EXPECT_EQ(json["circulating_system"], oilfield_json["circulating_system"]);
        EXPECT_EQ(json["losses_source"], "circulating_system");
        const auto& result = json["result"];
        EXPECT_FALSE(result.contains("tfa_in2"));
        // Exact equality of doubles: the written number has to parse back to the very value
        // shown_value gives.
        EXPECT_EQ(result["tfa_mm2"].get<double>(),
                  core::shown_value(units, core::Quantity::flow_area, calculation.result.tfa_in2));
        EXPECT_EQ(result["hhp_kw"].get<double>(), core::shown_value(units, core::Quantity::power, calculation.result.hhp));
        EXPECT_EQ(result["spp_utilization_pct"].get<double>(), calculation.result.spp_utilization_pct);
        // Area and power have one key for both sets, but the flow and pressure keys end in the
        // set's own unit.
        const std::string max_flow = units == UnitSet::metric ? "max_flow_at_spp_lpm" : "max_flow_at_spp_m3min";
        EXPECT_EQ(result[max_flow].get<double>(),
                  core::shown_value(units, core::Quantity::flow_rate, *calculation.result.max_flow_at_spp_gpm));
        const std::string spp = units == UnitSet::metric ? "estimated_spp_bar" : "estimated_spp_kpa";
        EXPECT_EQ(json["sensitivity"][2][spp].get<double>(),
                  core::shown_value(units, core::Quantity::pressure, calculation.rows[2].estimated_spp_psi));
        EXPECT_EQ(json["notes"].back(), *app::losses_note(calculation, units));

        const app::ProjectContents loaded = app::project_contents(text, "");
        const app::ProjectContents expected = app::project_contents(oilfield, "");
        EXPECT_EQ(loaded.texts, expected.texts);
        // Equality with the well itself shows that no dimension was converted on the way out.
        EXPECT_EQ(loaded.circulating_system, well);
        EXPECT_EQ(loaded.losses_source, app::LossesSource::circulating_system);
    }
}

}  // namespace
