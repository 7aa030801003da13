#include "core/hydraulics.h"
#include "core/record_tables.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/numbers.h"
#include "tests/support/expect_throw_message.h"

namespace {

using core::EngineeringInputs;
using core::fixed_text;
using core::grouped_fixed_text;
using core::NozzleResult;
using core::round_trip_text;
using core::ValidationError;

constexpr const char* POSITIVE = "Nozzle, flow, mud, coefficient and bit inputs must be positive.";
constexpr const char* COEFFICIENT = "Discharge coefficient must be greater than 0 and no more than 1.0.";
constexpr const char* NEGATIVE = "Pressure losses and maximum SPP cannot be negative.";
constexpr const char* SIZE_POSITIVE = "All nozzle sizes must be positive.";
constexpr const char* COUNT_WHOLE = "Nozzle count must be a positive whole number.";

EngineeringInputs with_sizes(std::vector<double> sizes) {
    EngineeringInputs inputs;
    inputs.nozzle_sizes_32 = std::move(sizes);
    return inputs;
}

TEST(EngineeringInputs, DefaultsAreTheBuiltInExample) {
    const EngineeringInputs inputs;
    EXPECT_EQ(inputs.nozzle_sizes_32, (std::vector<double>{12, 12, 12}));
    EXPECT_EQ(inputs.flow_gpm, 500);
    EXPECT_EQ(inputs.mud_weight_ppg, 10);
    EXPECT_EQ(inputs.discharge_coefficient, 0.95);
    EXPECT_EQ(inputs.bit_diameter_in, 8.5);
    EXPECT_EQ(inputs.surface_loss_psi, 350);
    EXPECT_EQ(inputs.drillstring_loss_psi, 1250);
    EXPECT_EQ(inputs.motor_loss_psi, 650);
    EXPECT_EQ(inputs.annular_loss_psi, 250);
    EXPECT_EQ(inputs.max_spp_psi, 5000);
    EXPECT_EQ(inputs.other_losses_psi(), 2500);
}

TEST(EngineeringInputs, OtherLossesAddInFieldOrder) {
    EngineeringInputs inputs;
    inputs.surface_loss_psi = 0.1;
    inputs.drillstring_loss_psi = 0.2;
    inputs.motor_loss_psi = 0.3;
    inputs.annular_loss_psi = 1e16;
    EXPECT_EQ(inputs.other_losses_psi(), ((0.1 + 0.2) + 0.3) + 1e16);
}

TEST(EngineeringInputs, ToDictIsTheTenFieldsInOrder) {
    EngineeringInputs inputs;
    inputs.nozzle_sizes_32 = {12.5, 9};
    EXPECT_EQ(core::json::write(inputs.to_json()),
              "{\n"
              "  \"nozzle_sizes_32\": [\n"
              "    12.5,\n"
              "    9.0\n"
              "  ],\n"
              "  \"flow_gpm\": 500.0,\n"
              "  \"mud_weight_ppg\": 10.0,\n"
              "  \"discharge_coefficient\": 0.95,\n"
              "  \"bit_diameter_in\": 8.5,\n"
              "  \"surface_loss_psi\": 350.0,\n"
              "  \"drillstring_loss_psi\": 1250.0,\n"
              "  \"motor_loss_psi\": 650.0,\n"
              "  \"annular_loss_psi\": 250.0,\n"
              "  \"max_spp_psi\": 5000.0\n"
              "}");
    const core::json::Value dict = inputs.to_json();
    const auto& members = std::get<core::json::Object>(dict.variant());
    // The record table lists the fields in the same order: the nozzle list, then the reals.
    ASSERT_EQ(members.size(), core::REAL_INPUT_FIELDS.size() + 1);
    EXPECT_EQ(members[0].first, core::NOZZLE_SIZES_KEY);
    for (std::size_t i = 0; i < core::REAL_INPUT_FIELDS.size(); ++i) {
        EXPECT_EQ(members[i + 1].first, core::REAL_INPUT_FIELDS[i].key);
    }
}

// The default case, to the last digit and as the displays round it.
TEST(EngineeringInputs, TheLossesAtAnotherFlowReplaceTheEnteredOnes) {
    struct Losses {
        double flow_gpm;
        double surface_loss_psi;
        double drillstring_loss_psi;
        double annular_loss_psi;
    };
    const core::EngineeringInputs base;
    core::EngineeringInputs expected = base;
    expected.flow_gpm = 420.0;
    expected.surface_loss_psi = 218.0;
    expected.drillstring_loss_psi = 1011.5;
    expected.annular_loss_psi = 199.25;
    // The motor differential follows the motor, not the flow: it stays, as does every other field.
    EXPECT_EQ(core::with_losses_at_flow(base, Losses{420.0, 218.0, 1011.5, 199.25}), expected);
}

TEST(CalculateCase, DefaultRecord) {
    const NozzleResult r = core::calculate_case(EngineeringInputs{});
    EXPECT_EQ(r.configuration, "12/32 + 12/32 + 12/32 in");
    EXPECT_EQ(r.nozzle_count, 3);
    EXPECT_EQ(round_trip_text(r.tfa_in2), "0.3313398501832985");
    EXPECT_EQ(round_trip_text(r.velocity_fts), "484.1856477910806");
    EXPECT_EQ(round_trip_text(r.nozzle_dp_psi), "2099.2723291365232");
    EXPECT_EQ(round_trip_text(r.hhp), "612.389827636092");
    EXPECT_EQ(round_trip_text(r.hsi), "10.791957720966403");
    EXPECT_EQ(round_trip_text(r.estimated_spp_psi), "4599.272329136524");
    EXPECT_EQ(round_trip_text(r.pressure_margin_psi), "400.7276708634763");
    EXPECT_EQ(round_trip_text(r.spp_utilization_pct), "91.98544658273048");
    EXPECT_EQ(round_trip_text(r.bit_pressure_fraction_pct), "45.643575307284415");
    EXPECT_EQ(round_trip_text(r.system_hhp), "1341.6780423385424");
    ASSERT_TRUE(r.max_flow_at_spp_gpm.has_value());
    EXPECT_EQ(round_trip_text(*r.max_flow_at_spp_gpm), "545.6392684944312");

    EXPECT_EQ(fixed_text(r.tfa_in2, 5), "0.33134");
    EXPECT_EQ(fixed_text(r.tfa_in2, 8), "0.33133985");
    EXPECT_EQ(fixed_text(r.velocity_fts, 1), "484.2");
    EXPECT_EQ(grouped_fixed_text(r.nozzle_dp_psi, 0), "2,099");
    EXPECT_EQ(fixed_text(r.nozzle_dp_psi, 2), "2099.27");
    EXPECT_EQ(fixed_text(r.hhp, 1), "612.4");
    EXPECT_EQ(fixed_text(r.hsi, 2), "10.79");
    EXPECT_EQ(grouped_fixed_text(r.estimated_spp_psi, 0), "4,599");
    EXPECT_EQ(fixed_text(r.pressure_margin_psi, 0), "401");
    EXPECT_EQ(fixed_text(r.pressure_margin_psi, 2), "400.73");
    EXPECT_EQ(fixed_text(r.spp_utilization_pct, 1), "92.0");
    EXPECT_EQ(fixed_text(r.bit_pressure_fraction_pct, 1), "45.6");
    EXPECT_EQ(grouped_fixed_text(r.system_hhp, 1), "1,341.7");
    EXPECT_EQ(fixed_text(*r.max_flow_at_spp_gpm, 0), "546");
    EXPECT_EQ(fixed_text(*r.max_flow_at_spp_gpm, 2), "545.64");
}

TEST(CalculateCase, MaxFlowBringsTheEstimatedPressureToTheLimit) {
    EngineeringInputs inputs;
    const NozzleResult r = core::calculate_case(inputs);
    inputs.flow_gpm = *r.max_flow_at_spp_gpm;
    EXPECT_NEAR(core::calculate_case(inputs).estimated_spp_psi, inputs.max_spp_psi, 1e-9);
}

TEST(CalculateCase, NoLimitGivesZeroMarginAndNoMaxFlow) {
    EngineeringInputs inputs;
    inputs.max_spp_psi = 0;
    const NozzleResult limited = core::calculate_case(EngineeringInputs{});
    NozzleResult expected = limited;
    expected.pressure_margin_psi = 0;
    expected.spp_utilization_pct = 0;
    expected.max_flow_at_spp_gpm.reset();
    EXPECT_EQ(core::calculate_case(inputs), expected);
}

TEST(CalculateCase, LimitBelowOtherLosses) {
    EngineeringInputs inputs;
    inputs.max_spp_psi = 2000;
    const NozzleResult r = core::calculate_case(inputs);
    EXPECT_EQ(round_trip_text(r.pressure_margin_psi), "-2599.2723291365237");
    EXPECT_EQ(fixed_text(r.pressure_margin_psi, 2), "-2599.27");
    EXPECT_EQ(fixed_text(r.spp_utilization_pct, 2), "229.96");
    EXPECT_FALSE(r.max_flow_at_spp_gpm.has_value());
}

TEST(CalculateCase, LimitEqualToOtherLossesLeavesNoMaxFlow) {
    EngineeringInputs inputs;
    inputs.max_spp_psi = 2500;
    EXPECT_FALSE(core::calculate_case(inputs).max_flow_at_spp_gpm.has_value());
}

TEST(CalculateCase, MixedNozzles) {
    const NozzleResult r = core::calculate_case(with_sizes({10, 12, 14}));
    EXPECT_EQ(r.configuration, "10/32 + 12/32 + 14/32 in");
    EXPECT_EQ(fixed_text(r.tfa_in2, 5), "0.33748");
    EXPECT_EQ(fixed_text(r.spp_utilization_pct, 2), "90.47");
    EXPECT_EQ(round_trip_text(r.tfa_in2), "0.337475773334841");
    EXPECT_EQ(round_trip_text(r.nozzle_dp_psi), "2023.6291278552403");
    EXPECT_EQ(round_trip_text(*r.max_flow_at_spp_gpm), "555.7436993924762");
}

TEST(CalculateCase, ConfigurationLabels) {
    EXPECT_EQ(core::calculate_case(with_sizes({20})).configuration, "20/32 in");
    EXPECT_EQ(core::calculate_case(with_sizes({12.5, 9})).configuration, "12.5/32 + 9/32 in");
    EXPECT_EQ(core::calculate_case(with_sizes({12.5, 9})).nozzle_count, 2);
}

TEST(CalculateCase, ChecksRunInOrder) {
    auto failing = [](auto change, const char* message) {
        EngineeringInputs inputs;
        change(inputs);
        EXPECT_THROW_MESSAGE(core::calculate_case(inputs), ValidationError, message);
    };
    failing([](EngineeringInputs& in) { in.nozzle_sizes_32.clear(); }, POSITIVE);
    failing([](EngineeringInputs& in) { in.flow_gpm = 0; }, POSITIVE);
    failing([](EngineeringInputs& in) { in.mud_weight_ppg = -1; }, POSITIVE);
    failing([](EngineeringInputs& in) { in.discharge_coefficient = 0; }, POSITIVE);
    failing([](EngineeringInputs& in) { in.bit_diameter_in = 0; }, POSITIVE);
    failing([](EngineeringInputs& in) { in.discharge_coefficient = 1.0000001; }, COEFFICIENT);
    failing([](EngineeringInputs& in) { in.surface_loss_psi = -1; }, NEGATIVE);
    failing([](EngineeringInputs& in) { in.drillstring_loss_psi = -1; }, NEGATIVE);
    failing([](EngineeringInputs& in) { in.motor_loss_psi = -0.5; }, NEGATIVE);
    failing([](EngineeringInputs& in) { in.annular_loss_psi = -1; }, NEGATIVE);
    failing([](EngineeringInputs& in) { in.max_spp_psi = -1; }, NEGATIVE);
    failing([](EngineeringInputs& in) { in.nozzle_sizes_32 = {12, 0, 12}; }, SIZE_POSITIVE);
    failing([](EngineeringInputs& in) { in.nozzle_sizes_32 = {-3}; }, SIZE_POSITIVE);
    // Earlier checks win over later ones.
    failing(
        [](EngineeringInputs& in) {
            in.flow_gpm = 0;
            in.discharge_coefficient = 2;
        },
        POSITIVE);
    failing(
        [](EngineeringInputs& in) {
            in.nozzle_sizes_32.clear();
            in.discharge_coefficient = 2;
        },
        POSITIVE);
    failing(
        [](EngineeringInputs& in) {
            in.discharge_coefficient = 2;
            in.max_spp_psi = -1;
        },
        COEFFICIENT);
    failing(
        [](EngineeringInputs& in) {
            in.annular_loss_psi = -1;
            in.nozzle_sizes_32 = {0};
        },
        NEGATIVE);
}

TEST(CalculateCase, ResultsBeyondADoubleAreRefused) {
    const char* TOO_LARGE =
        "The inputs give results too large to calculate; check each entry for a misplaced exponent.";
    const std::vector<std::pair<const char*, void (*)(EngineeringInputs&)>> refused = {
        {"flow 1e300", [](EngineeringInputs& in) { in.flow_gpm = 1e300; }},
        {"Cd 1e-300", [](EngineeringInputs& in) { in.discharge_coefficient = 1e-300; }},
        {"bit 1e-300", [](EngineeringInputs& in) { in.bit_diameter_in = 1e-300; }},
        {"mud 1e308", [](EngineeringInputs& in) { in.mud_weight_ppg = 1e308; }},
        {"losses 1e308", [](EngineeringInputs& in) { in.surface_loss_psi = in.motor_loss_psi = 1e308; }},
        {"limit 1e-306", [](EngineeringInputs& in) { in.max_spp_psi = 1e-306; }},
        {"nozzle 1e-300", [](EngineeringInputs& in) { in.nozzle_sizes_32 = {1e-300}; }},
    };
    for (const auto& [name, change] : refused) {
        EngineeringInputs inputs;
        change(inputs);
        SCOPED_TRACE(name);
        EXPECT_THROW_MESSAGE(core::calculate_case(inputs), ValidationError, TOO_LARGE);
    }
    // Large but representable results are still calculated.
    EngineeringInputs large;
    large.flow_gpm = 1e100;
    large.max_spp_psi = 1e100;
    EXPECT_NEAR(core::calculate_case(large).nozzle_dp_psi / (2099.272 * 4e194), 1.0, 1e-5);
}

TEST(CalculateCase, BoundaryValuesPass) {
    EngineeringInputs inputs;
    inputs.discharge_coefficient = 1.0;
    inputs.surface_loss_psi = 0;
    inputs.drillstring_loss_psi = 0;
    inputs.motor_loss_psi = 0;
    inputs.annular_loss_psi = 0;
    inputs.nozzle_sizes_32 = {0.5, 100};  // the 4 to 64 range belongs to the parser alone
    EXPECT_NO_THROW(static_cast<void>(core::calculate_case(inputs)));
}

TEST(CalculateFigures, TheCaseWithoutItsConfigurationText) {
    EngineeringInputs mixed;
    mixed.nozzle_sizes_32 = {11, 12, 12};
    mixed.max_spp_psi = 0.0;
    for (const EngineeringInputs& inputs : {EngineeringInputs{}, mixed}) {
        NozzleResult expected = core::calculate_case(inputs);
        expected.configuration.clear();
        EXPECT_EQ(core::calculate_figures(inputs), expected);
    }
    EngineeringInputs bad;
    bad.discharge_coefficient = 1.5;
    EXPECT_THROW_MESSAGE(core::calculate_figures(bad), ValidationError,
                         "Discharge coefficient must be greater than 0 and no more than 1.0.");
}

TEST(Calculate, EqualNozzlesWithoutOtherLosses) {
    const NozzleResult r = core::calculate(3, 12, 500, 10, 0.95, 8.5);
    EXPECT_EQ(r.estimated_spp_psi, r.nozzle_dp_psi);
    EXPECT_EQ(fixed_text(r.estimated_spp_psi, 2), "2099.27");
    EXPECT_EQ(r.bit_pressure_fraction_pct, 100.0);
    EXPECT_EQ(r.pressure_margin_psi, 0.0);
    EXPECT_EQ(r.spp_utilization_pct, 0.0);
    EXPECT_FALSE(r.max_flow_at_spp_gpm.has_value());
}

TEST(Calculate, WithOtherLossesMatchesTheDefaultRecord) {
    EXPECT_EQ(core::calculate(3, 12, 500, 10, 0.95, 8.5, 2500, 5000), core::calculate_case(EngineeringInputs{}));
    EXPECT_EQ(core::calculate(3.0, 12, 500, 10, 0.95, 8.5, 2500, 5000).nozzle_count, 3);
}

TEST(Calculate, CountMustBeAPositiveWholeNumber) {
    for (const double count :
         {2.5, 0.0, -3.0, 1e-9, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW_MESSAGE(core::calculate(count, 12, 500, 10, 0.95, 8.5), ValidationError, COUNT_WHOLE);
    }
    // The count is checked before the record's own checks.
    EXPECT_THROW_MESSAGE(core::calculate(2.5, 12, 0, 10, 0.95, 8.5), ValidationError, COUNT_WHOLE);
    // The size gets only the positivity check.
    EXPECT_THROW_MESSAGE(core::calculate(1, 0, 500, 10, 0.95, 8.5), ValidationError, SIZE_POSITIVE);
    EXPECT_NO_THROW(static_cast<void>(core::calculate(1, 100, 500, 10, 0.95, 8.5)));
    EXPECT_THROW_MESSAGE(core::calculate(1e300, 12, 500, 10, 0.95, 8.5), ValidationError,
                         "Nozzle count is too large to calculate.");
}

}  // namespace
