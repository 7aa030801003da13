#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "study/study.h"
#include "tests/support/expect_throw_message.h"

namespace {

const circulation::CirculatingSystem WELL = circulation::example_system();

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
        // The engine's figures but the maximum flow, where the model's SPP meets the limit.
        core::NozzleResult expected = core::calculate_case(inputs);
        expected.max_flow_at_spp_gpm = optimiser::model_max_flow_gpm(inputs, WELL);
        EXPECT_EQ(study_case.result, expected) << "case " << study_case.case_number;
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
    core::EngineeringInputs at_base = by_hand;
    at_base.flow_gpm = base.flow_gpm;
    // The engine's figures but the maximum flow, where the SPP with scaled losses meets the limit.
    core::NozzleResult expected = core::calculate_case(optimiser::at_flow(at_base, 650, 2.0));
    expected.max_flow_at_spp_gpm = optimiser::scaled_max_flow_gpm(at_base, 2.0);
    EXPECT_EQ(cases[5].result, expected);
    // At the baseline's flow the losses are exactly those entered.
    EXPECT_EQ(cases[2].losses->annular_loss_psi, 250.0);
    core::NozzleResult entered = study::run_study(base, specs)[2].result;
    EXPECT_NE(entered.max_flow_at_spp_gpm, cases[2].result.max_flow_at_spp_gpm);
    entered.max_flow_at_spp_gpm = cases[2].result.max_flow_at_spp_gpm;
    EXPECT_EQ(cases[2].result, entered);
    EXPECT_EQ(study::losses_line(scaled_losses(2.0), base), "Losses scaled by (Q/Q0)^2 from those at 500 gpm.");
}

// The case with its nozzles, mud weight and motor differential and the baseline's losses.
core::EngineeringInputs case_inputs(double size_32, double mud_weight, double motor_loss) {
    core::EngineeringInputs inputs;
    inputs.nozzle_sizes_32.assign(3, size_32);
    inputs.mud_weight_ppg = mud_weight;
    inputs.motor_loss_psi = motor_loss;
    return inputs;
}

// The example well gives 4,982.4 psi at 560 gpm and 5,122.7 psi at 570 gpm (orifexa circulation
// --flows 540:600:10): the example's 5,000 psi limit is met at about 561 gpm, whatever the
// case's own flow, where the engine alone, holding the losses of the case's flow, says otherwise.
TEST(StudyLosses, FromTheModelTheMaximumFlowIsWhereTheModelsSppMeetsTheLimit) {
    const std::vector<study::SweepSpec> specs{{"nozzle_uniform_32", {12, 13}},
                                              {"flow_gpm", {450, 600}},
                                              {"mud_weight_ppg", {10, 11.5}},
                                              {"motor_loss_psi", {650, 300}}};
    const auto cases = study::run_study(core::EngineeringInputs{}, specs, model_losses());
    ASSERT_EQ(cases.size(), 16u);
    for (const auto& study_case : cases) {
        SCOPED_TRACE(study_case.case_number);
        const core::EngineeringInputs inputs = case_inputs(*study::parameter_value(study_case, "nozzle_uniform_32"),
                                                           *study::parameter_value(study_case, "mud_weight_ppg"),
                                                           *study::parameter_value(study_case, "motor_loss_psi"));
        EXPECT_EQ(study_case.result.max_flow_at_spp_gpm, optimiser::model_max_flow_gpm(inputs, WELL));
    }
    // Cases 1 and 5: 3 x 12/32 in 10 ppg mud with 650 psi across the motor, at 450 and 600 gpm.
    for (const std::size_t index : {0u, 4u}) {
        ASSERT_TRUE(cases[index].result.max_flow_at_spp_gpm.has_value());
        EXPECT_NEAR(*cases[index].result.max_flow_at_spp_gpm, 561.3, 0.1);
    }
    const double held_at_450 =
        *core::calculate_case(core::with_losses_at_flow(core::EngineeringInputs{}, model_at(10, 450)))
             .max_flow_at_spp_gpm;
    EXPECT_GT(held_at_450, 570.0) << "the losses held at their 450 gpm values";
}

TEST(StudyLosses, ScaledTheMaximumFlowIsWhereTheSppWithScaledLossesMeetsTheLimit) {
    const core::EngineeringInputs base;
    const std::vector<study::SweepSpec> specs{
        {"nozzle_uniform_32", {12, 13}}, {"flow_gpm", {400, 650}}, {"annular_loss_psi", {250, 400}}};
    const auto cases = study::run_study(base, specs, scaled_losses(2.0));
    ASSERT_EQ(cases.size(), 8u);
    for (const auto& study_case : cases) {
        SCOPED_TRACE(study_case.case_number);
        core::EngineeringInputs at_base_flow = case_inputs(*study::parameter_value(study_case, "nozzle_uniform_32"),
                                                           base.mud_weight_ppg, base.motor_loss_psi);
        at_base_flow.annular_loss_psi = *study::parameter_value(study_case, "annular_loss_psi");
        const std::optional<double> flow = study_case.result.max_flow_at_spp_gpm;
        ASSERT_TRUE(flow.has_value());
        EXPECT_EQ(flow, optimiser::scaled_max_flow_gpm(at_base_flow, 2.0));
        // The SPP with the losses scaled to a flow rises through the limit there.
        const auto spp_at = [&](double q) {
            return core::calculate_case(optimiser::at_flow(at_base_flow, q, 2.0)).estimated_spp_psi;
        };
        EXPECT_LT(spp_at(*flow - 0.1), base.max_spp_psi);
        EXPECT_GT(spp_at(*flow + 0.1), base.max_spp_psi);
    }
    // Cases 1 and 3: 3 x 12/32 with 250 psi of annular loss at 500 gpm, at 400 and 650 gpm.
    EXPECT_EQ(cases[0].result.max_flow_at_spp_gpm, cases[2].result.max_flow_at_spp_gpm);
}

TEST(StudyLosses, NoMaximumFlowWithoutALimitWhicheverTheLosses) {
    const std::vector<study::SweepSpec> specs{{"max_spp_psi", {0, 5000}}};
    for (const study::StudyLosses& losses : {model_losses(), scaled_losses(1.86)}) {
        const auto cases = study::run_study(core::EngineeringInputs{}, specs, losses);
        ASSERT_EQ(cases.size(), 2u);
        EXPECT_FALSE(cases[0].result.max_flow_at_spp_gpm.has_value());
        EXPECT_TRUE(cases[1].result.max_flow_at_spp_gpm.has_value());
    }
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
