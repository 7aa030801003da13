// The optimiser's boxes and losses without its window: the limit boxes, the choice of losses,
// "Use best set" with the model's losses, and the pane's and CSV's new columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form.h"
#include "app/optimiser_lab.h"
#include "app/optimiser_pane.h"
#include "circulation/circulation.h"
#include "core/numbers.h"
#include "tests/support/expect_throw_message.h"
#include "tests/support/files.h"

namespace {

using optimiser::Objective;

app::OptimiserBoxes example_boxes(std::string flows = "400:600:25") {
    app::OptimiserBoxes boxes = app::default_optimiser_boxes(3);
    boxes.flows_gpm = std::move(flows);
    return boxes;
}

std::vector<std::string> pane_lines(const optimiser::OptimiserResult& result, const core::EngineeringInputs& base) {
    return test_support::split(app::optimiser_summary_text(result, base), "\r\n");
}

TEST(OptimiserBoxes, TheLimitsAreBlankTheFractureMarginZeroAndTheEcdIsTheWellsOwn) {
    ASSERT_EQ(app::OPTIMISER_BOXES.size(), 10u);
    EXPECT_EQ(app::OPTIMISER_BOXES[6].label, "Maximum ECD (ppg)");
    EXPECT_EQ(app::OPTIMISER_BOXES[7].label, "Minimum annular velocity (ft/min)");
    EXPECT_EQ(app::OPTIMISER_BOXES[8].label, "Maximum pump power (hp)");
    EXPECT_EQ(app::OPTIMISER_BOXES[9].label, "Fracture margin (ppg)");

    const app::OptimiserBoxes plain = app::default_optimiser_boxes(3);
    EXPECT_EQ(plain.max_ecd_ppg, "");
    EXPECT_EQ(plain.min_annular_velocity_ftmin, "");
    EXPECT_EQ(plain.max_pump_power_hp, "");
    EXPECT_EQ(plain.fracture_margin_ppg, "0");
    circulation::CirculatingSystem system = circulation::example_system();
    EXPECT_EQ(app::default_optimiser_boxes(3, system).max_ecd_ppg, "");  // the example well has no limit
    system.max_ecd_ppg = 10.45;
    EXPECT_EQ(app::default_optimiser_boxes(3, system).max_ecd_ppg, "10.45");
    system.max_ecd_ppg = 0.1 + 10.2;  // a figure whose short text would not read back
    EXPECT_EQ(core::read_real(app::default_optimiser_boxes(3, system).max_ecd_ppg), 0.1 + 10.2);
}

TEST(OptimiserLosses, TheChoiceAndItsRefusal) {
    const auto system = circulation::example_system();
    EXPECT_FALSE(app::read_optimiser_settings(example_boxes(), Objective::hhp, app::OptimiserLosses::scaled, system)
                     .circulating_system);
    EXPECT_EQ(app::read_optimiser_settings(example_boxes(), Objective::hhp, app::OptimiserLosses::model, system)
                  .circulating_system,
              system);
    EXPECT_THROW_MESSAGE(
        app::read_optimiser_settings(example_boxes(), Objective::hhp, app::OptimiserLosses::model, std::nullopt),
        core::ValidationError,
        "The project has no circulating system to take the losses from: load a project that has one, or use the "
        "scaled losses.");
    // A box that names a limit is read by its own sentence, after the refusal.
    app::OptimiserBoxes boxes = example_boxes();
    boxes.max_pump_power_hp = "lots";
    EXPECT_THROW_MESSAGE(
        app::read_optimiser_settings(boxes, Objective::hhp, app::OptimiserLosses::scaled, std::nullopt),
        core::ValidationError, "Maximum pump power must be a number of hp above 0, or none.");
}

// "Use best set" with the model's losses: the form reads back the best case's own SPP, and
// optimising again from that form finds the same best case.
TEST(BestSet, WithTheModelsLossesTheMainFormAgreesWithTheOptimiser) {
    const auto system = circulation::example_system();
    for (const std::string flows : {"400:600:25", "433.3, 466.7", "525"}) {
        SCOPED_TRACE(flows);
        const auto settings =
            app::read_optimiser_settings(example_boxes(flows), Objective::hhp, app::OptimiserLosses::model, system);
        const app::StoredOptimisation stored{core::EngineeringInputs{}, optimiser::optimise({}, settings), 0, {}};
        const optimiser::Case& best = stored.result.best();
        const app::BestSetTexts texts = app::best_set_texts(stored);
        const circulation::Totals totals = circulation::evaluate(system, 10.0, best.flow_gpm).totals;
        EXPECT_EQ(core::read_real(texts.surface_loss), totals.surface_loss_psi);
        EXPECT_EQ(core::read_real(texts.drillstring_loss), totals.drillstring_loss_psi);
        EXPECT_EQ(core::read_real(texts.annular_loss), totals.annular_loss_psi);

        const core::EngineeringInputs inputs = app::read_form_texts(app::with_best_set({}, texts)).inputs;
        EXPECT_EQ(inputs.motor_loss_psi, 650.0) << "the motor differential stays as entered";
        EXPECT_EQ(core::calculate_case(inputs).estimated_spp_psi, best.figures.result.estimated_spp_psi);

        const optimiser::OptimiserResult again = optimiser::optimise(inputs, settings);
        EXPECT_EQ(again.set_of(again.best()), stored.result.set_of(best));
        EXPECT_EQ(again.best().flow_gpm, best.flow_gpm);
    }
}

TEST(OptimiserPane, TheNewColumnsAndTheLossesLine) {
    const core::EngineeringInputs base;
    const auto system = circulation::example_system();
    const auto model = optimiser::optimise(
        base, app::read_optimiser_settings(example_boxes(), Objective::hhp, app::OptimiserLosses::model, system));
    const auto lines = pane_lines(model, base);
    EXPECT_TRUE(lines[3].ends_with("Margin    ECD  Min AV   Power")) << lines[3];
    EXPECT_TRUE(lines[4].ends_with("psi    ppg  ft/min      hp")) << lines[4];
    const optimiser::Case& best = model.best();
    const optimiser::FlowLosses& losses = model.losses_of(best);
    EXPECT_TRUE(lines[5].ends_with(core::fixed_text(*losses.ecd_ppg, 2) + "   " +
                                   core::fixed_text(*losses.min_annular_velocity_ftmin, 1) + "  " +
                                   core::fixed_text(best.figures.result.system_hhp, 1)))
        << lines[5];
    EXPECT_EQ(lines[lines.size() - 2],
              "LOSSES FROM THE CIRCULATING SYSTEM AT EACH FLOW \u00b7 Herschel\u2013Bulkley (API RP 13D 2010) \u00b7 "
              "motor differential as entered");

    // Scaled at one flow: the ECD and velocity columns stay empty, and one flow is one FLOW.
    const auto scaled = optimiser::optimise(
        base, app::read_optimiser_settings(example_boxes(""), Objective::hhp, app::OptimiserLosses::scaled, system));
    const auto scaled_lines = pane_lines(scaled, base);
    EXPECT_TRUE(scaled_lines[5].ends_with("158.0               1412.5")) << scaled_lines[5];
    EXPECT_EQ(scaled_lines[scaled_lines.size() - 2], "37 SETS \u00b7 1 FLOW \u00b7 37 CASES \u00b7 26 FEASIBLE");
}

TEST(OptimiserPane, TheCurrentSetNamesTheOtherLimitsItFails) {
    core::EngineeringInputs base;
    auto settings = app::read_optimiser_settings(example_boxes(), Objective::hhp, app::OptimiserLosses::model,
                                                 circulation::example_system());
    const double ecd_at_500 = optimiser::optimise(base, settings).current_losses.ecd_ppg.value();
    settings.max_ecd_ppg = ecd_at_500 - 0.001;
    settings.max_pump_power_hp = 1000.0;
    const auto result = optimiser::optimise(base, settings);
    const std::string line = pane_lines(result, base).front();
    EXPECT_TRUE(line.ends_with(" \u00b7 ABOVE THE MAXIMUM ECD \u00b7 ABOVE THE MAXIMUM PUMP POWER")) << line;
}

}  // namespace
