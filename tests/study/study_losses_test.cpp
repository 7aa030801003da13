#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "study/study.h"
#include "tests/support/expect_throw_message.h"

namespace {

study::StudyLosses model_losses() {
    return {study::LossesSource::circulating_system, optimiser::DEFAULT_LOSS_EXPONENT, circulation::example_system()};
}

study::StudyLosses scaled_losses(double exponent) { return {study::LossesSource::scaled, exponent, std::nullopt}; }

// The model's sums at one flow and mud weight, asked for alone.
circulation::Totals model_at(double mud_weight, double flow) {
    const std::array<double, 1> flows{flow};
    return circulation::evaluate_flows(circulation::example_system(), mud_weight, flows).front();
}

TEST(StudyLosses, AsEnteredTheCasesAreThoseOfTheRunWithoutLosses) {
    const std::vector<study::SweepSpec> specs{{"nozzle_uniform_32", {10, 13}}, {"flow_gpm", {400, 600}}};
    const auto plain = study::run_study(core::EngineeringInputs{}, specs);
    EXPECT_EQ(study::run_study(core::EngineeringInputs{}, specs, study::StudyLosses{}), plain);
    for (const auto& study_case : plain) EXPECT_FALSE(study_case.losses.has_value());
    EXPECT_EQ(study::losses_line(study::StudyLosses{}, core::EngineeringInputs{}), "");
}

// Two cases by hand: the model at the case's own flow and mud weight, then the engine with
// those three losses and the entered motor differential.
TEST(StudyLosses, FromTheModelEachCaseTakesTheLossesAtItsOwnFlowAndMudWeight) {
    const std::vector<study::SweepSpec> specs{
        {"nozzle_uniform_32", {12, 13}}, {"flow_gpm", {450, 600}}, {"mud_weight_ppg", {10, 11.5}}};
    const auto cases = study::run_study(core::EngineeringInputs{}, specs, model_losses());
    ASSERT_EQ(cases.size(), 8u);
    struct HandCase {
        std::size_t index;
        double size_32;
        double flow;
        double mud_weight;
    };
    for (const HandCase hand : {HandCase{1, 12, 450, 11.5}, HandCase{6, 13, 600, 10}}) {
        const auto& study_case = cases[hand.index];
        const circulation::Totals totals = model_at(hand.mud_weight, hand.flow);
        ASSERT_TRUE(study_case.losses.has_value());
        EXPECT_EQ(study_case.losses->flow_gpm, hand.flow);
        EXPECT_EQ(study_case.losses->surface_loss_psi, totals.surface_loss_psi);
        EXPECT_EQ(study_case.losses->drillstring_loss_psi, totals.drillstring_loss_psi);
        EXPECT_EQ(study_case.losses->annular_loss_psi, totals.annular_loss_psi);
        EXPECT_EQ(study_case.losses->ecd_ppg, totals.ecd_ppg);

        core::EngineeringInputs inputs;
        inputs.nozzle_sizes_32.assign(3, hand.size_32);
        inputs.flow_gpm = hand.flow;
        inputs.mud_weight_ppg = hand.mud_weight;
        inputs.surface_loss_psi = totals.surface_loss_psi;
        inputs.drillstring_loss_psi = totals.drillstring_loss_psi;
        inputs.annular_loss_psi = totals.annular_loss_psi;
        EXPECT_EQ(study_case.result, core::calculate_case(inputs)) << "case " << study_case.case_number;
        EXPECT_EQ(study_case.feasible, core::within_limit(inputs, study_case.result));
    }
    // The heavier mud loses more in the same well at the same flow.
    EXPECT_GT(cases[1].losses->annular_loss_psi, cases[0].losses->annular_loss_psi);
    EXPECT_EQ(study::losses_line(model_losses(), core::EngineeringInputs{}),
              "Losses from the circulating system (Herschel\u2013Bulkley (API RP 13D 2010)) at each case's flow and "
              "mud weight.");
}

TEST(StudyLosses, FromTheModelTheLossesCannotBeVaried) {
    const core::EngineeringInputs base;
    for (const char* key : {"surface_loss_psi", "drillstring_loss_psi", "annular_loss_psi"}) {
        const std::vector<study::SweepSpec> specs{{"flow_gpm", {400, 500}}, {key, {100, 200}}};
        EXPECT_THROW_MESSAGE(study::run_study(base, specs, model_losses()), core::ValidationError,
                             study::MODEL_LOSSES_NOT_VARIED_MESSAGE)
            << key;
    }
    // The motor differential is not the model's: it may still be varied.
    const std::vector<study::SweepSpec> motor{{"motor_loss_psi", {0, 500}}};
    EXPECT_EQ(study::run_study(base, motor, model_losses()).size(), 2u);
    study::StudyLosses without_model = model_losses();
    without_model.circulating_system.reset();
    EXPECT_THROW_MESSAGE(study::run_study(base, motor, without_model), core::ValidationError,
                         study::NO_CIRCULATING_SYSTEM_MESSAGE);
}

TEST(StudyLosses, ScaledLossesFollowTheCaseFlowFromTheBaselineFlow) {
    const core::EngineeringInputs base;  // 500 gpm; 350 + 1250 + 250 psi of other losses
    const std::vector<study::SweepSpec> specs{{"flow_gpm", {400, 500, 650}}, {"annular_loss_psi", {250, 400}}};
    const auto cases = study::run_study(base, specs, scaled_losses(2.0));
    ASSERT_EQ(cases.size(), 6u);
    // Case 6: 650 gpm with 400 psi of annular loss at 500 gpm.
    const double factor = (650.0 / 500.0) * (650.0 / 500.0);
    const auto& scaled = *cases[5].losses;
    EXPECT_DOUBLE_EQ(scaled.surface_loss_psi, base.surface_loss_psi * factor);
    EXPECT_DOUBLE_EQ(scaled.drillstring_loss_psi, base.drillstring_loss_psi * factor);
    EXPECT_DOUBLE_EQ(scaled.annular_loss_psi, 400.0 * factor);
    EXPECT_FALSE(scaled.ecd_ppg.has_value());
    core::EngineeringInputs by_hand = base;
    by_hand.flow_gpm = 650;
    by_hand.annular_loss_psi = 400;
    EXPECT_EQ(cases[5].result, core::calculate_case(optimiser::at_flow(
                                   [&] {
                                       auto at_base = by_hand;
                                       at_base.flow_gpm = base.flow_gpm;
                                       return at_base;
                                   }(),
                                   650, 2.0)));
    // At the baseline's flow the losses are exactly those entered.
    EXPECT_EQ(cases[2].losses->annular_loss_psi, 250.0);
    EXPECT_EQ(cases[2].result, study::run_study(base, specs)[2].result);
    EXPECT_EQ(study::losses_line(scaled_losses(2.0), base), "Losses scaled by (Q/Q0)^2 from those at 500 gpm.");
}

TEST(StudyLosses, TheScaledExponentIsCheckedAsTheOptimisersBox) {
    const std::vector<study::SweepSpec> specs{{"flow_gpm", {400, 500}}};
    for (const double exponent : {0.99, 2.51, std::nan("")}) {
        EXPECT_THROW_MESSAGE(study::run_study(core::EngineeringInputs{}, specs, scaled_losses(exponent)),
                             core::ValidationError, "Loss exponent must be a number from 1 to 2.5.")
            << exponent;
    }
}

}  // namespace
