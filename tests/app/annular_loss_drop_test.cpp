#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/circulating_system_lab.h"
#include "app/circulation_run.h"
#include "circulation/circulation.h"

namespace {

circulation::CirculatingSystem well_with(circulation::RheologyModel model) {
    circulation::CirculatingSystem well = circulation::example_system();
    well.mud.model = model;
    return well;
}

// The power-law (API 1995) annulus loss falls where a section turns turbulent: 209.0 psi at
// 475 gpm, 187.8 at 500 on the example well. A run of flows across the drop says so in one
// line and points to Herschel–Bulkley; one that rises all along says nothing.
TEST(AnnularLossDrop, IsNamedWhereARunOfFlowsCrossesIt) {
    const app::FormInputs form = app::read_form_texts({});
    const auto power_law = well_with(circulation::RheologyModel::power_law);
    const auto note =
        app::annular_loss_drop_note(power_law, app::run_circulation(form, power_law, {450, 475, 500, 525}));
    ASSERT_TRUE(note);
    EXPECT_EQ(*note,
              "The annular loss falls from 209.0 to 187.8 psi between 475 and 500 gpm, where a section turns "
              "turbulent, as the power law (API RP 13D 1995) method has it; the Herschel\u2013Bulkley (API RP 13D "
              "2010) method gives losses that rise with the flow.");
    EXPECT_FALSE(app::annular_loss_drop_note(power_law, app::run_circulation(form, power_law, {400, 425, 450})));
    const auto herschel_bulkley = well_with(circulation::RheologyModel::herschel_bulkley);
    EXPECT_FALSE(app::annular_loss_drop_note(herschel_bulkley,
                                             app::run_circulation(form, herschel_bulkley, {450, 475, 500, 525})));

    // The window's pane names what it computed with, and the drop across its chart's flows.
    const app::CirculationCalculation calculation = app::calculate_circulation(form, power_law);
    const std::string pane = app::circulation_pane_text(calculation);
    EXPECT_EQ(
        pane.rfind("Computed with the main form's 500 gpm, 10 ppg and 12/32 + 12/32 + 12/32 in nozzles\r\n\r\n", 0),
        0u);
    EXPECT_NE(pane.find("The annular loss falls from"), std::string::npos);
    EXPECT_EQ(app::circulation_pane_text(app::calculate_circulation(form, herschel_bulkley)).find("falls"),
              std::string::npos);

    // The chart says so under its title.
    EXPECT_EQ(app::circulation_chart_data(calculation).note,
              "The annular loss falls at 350\u2013375 gpm, a section turning turbulent; Herschel\u2013Bulkley rises "
              "with flow");
    EXPECT_EQ(app::circulation_chart_data(app::calculate_circulation(form, herschel_bulkley)).note, "");
}

}  // namespace
