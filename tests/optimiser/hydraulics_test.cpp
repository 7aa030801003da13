#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "optimiser/optimiser.h"

namespace {

TEST(ImpactForce, FollowsTheMomentumEquation) {
    struct Row {
        double cd, flow_gpm, mud_ppg, dp_psi, force_lbf;
    };
    // 0.01823 x Cd x Q x sqrt(MW x dP), worked by hand.
    const Row rows[] = {
        {1.0, 100.0, 10.0, 10.0, 18.23},         // sqrt(100) = 10: 0.01823 x 100 x 10
        {0.5, 400.0, 16.0, 4.0, 29.168},         // sqrt(64) = 8: 0.01823 x 0.5 x 400 x 8
        {0.95, 500.0, 10.0, 2500.0, 1369.1476},  // sqrt(25,000) = 158.1139: 8.659 x 158.1139
        {0.95, 500.0, 10.0, 0.0, 0.0},           // no pressure drop, no force
    };
    for (const Row& row : rows) {
        EXPECT_NEAR(optimiser::impact_force_lbf(row.cd, row.flow_gpm, row.mud_ppg, row.dp_psi), row.force_lbf, 1e-4)
            << row.cd << " " << row.flow_gpm << " " << row.mud_ppg << " " << row.dp_psi;
    }
}

TEST(ImpactForce, PerSquareInchOfHole) {
    // An 8.5 in hole is pi x 8.5^2 / 4 = 56.745 in^2.
    EXPECT_NEAR(optimiser::impact_per_in2(1000.0, 8.5), 17.6227, 1e-4);
    // A hole of 2 / sqrt(pi) in has an area of exactly 1 in^2 (to rounding).
    EXPECT_NEAR(optimiser::impact_per_in2(250.0, 2.0 / std::sqrt(std::numbers::pi)), 250.0, 1e-9);
}

TEST(LossesAtAnotherFlow, ScaleAllButTheMotorDifferential) {
    const core::EngineeringInputs base;  // 350, 1250, 650 and 250 psi at 500 gpm
    // Twice the flow with an exponent of 2: four times the losses; the motor stays at 650.
    const auto doubled = optimiser::at_flow(base, 1000.0, 2.0);
    EXPECT_EQ(doubled.flow_gpm, 1000.0);
    EXPECT_DOUBLE_EQ(doubled.surface_loss_psi, 1400.0);
    EXPECT_DOUBLE_EQ(doubled.drillstring_loss_psi, 5000.0);
    EXPECT_EQ(doubled.motor_loss_psi, 650.0);
    EXPECT_DOUBLE_EQ(doubled.annular_loss_psi, 1000.0);
    EXPECT_EQ(doubled.nozzle_sizes_32, base.nozzle_sizes_32);
    EXPECT_EQ(doubled.max_spp_psi, base.max_spp_psi);

    // 400 gpm with the default 1.86: 0.8^1.86 = 0.660309
    const auto lower = optimiser::at_flow(base, 400.0, optimiser::DEFAULT_LOSS_EXPONENT);
    EXPECT_NEAR(lower.drillstring_loss_psi, 1250.0 * 0.660309, 1e-3);
    EXPECT_EQ(lower.motor_loss_psi, 650.0);

    // At the baseline flow nothing changes, to the last digit.
    EXPECT_EQ(optimiser::at_flow(base, 500.0, 1.86), base);
}

}  // namespace
