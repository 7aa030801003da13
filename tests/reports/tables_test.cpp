#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "reports/reports.h"
#include "study_fixtures.h"
#include "tests/support/expect_throw_message.h"

namespace {

using reports::Row;

TEST(InputRows, MainFormExample) {
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Nozzle sizes", "12/32, 12/32, 12/32"},
        {"Circulating flow", "500 gpm"},
        {"Mud weight", "10 ppg"},
        {"Discharge coefficient", "0.95"},
        {"Bit diameter", "8.5 in"},
        {"Surface loss", "350 psi"},
        {"Drillstring/BHA loss", "1250 psi"},
        {"Motor differential", "650 psi"},
        {"Annular loss", "250 psi"},
        {"Maximum SPP", "5000 psi"},
    };
    EXPECT_EQ(reports::input_rows({}), expected);
}

TEST(InputRows, MixedNozzlesAndFractions) {
    core::EngineeringInputs inputs;
    inputs.nozzle_sizes_32 = {11, 12.5, 13, 13, 14};
    inputs.max_spp_psi = 0;
    inputs.flow_gpm = 30000;
    const auto rows = reports::input_rows(inputs);
    EXPECT_EQ(rows[0].second, "11/32, 12.5/32, 13/32, 13/32, 14/32");
    EXPECT_EQ(rows[1].second, "30000 gpm");
    EXPECT_EQ(rows[9].second, "0 psi");
}

TEST(CaseRows, WorkedExample) {
    const auto rows = reports::case_rows(reports_test::example_cases(), reports_test::example_specs());
    ASSERT_EQ(rows.size(), 36u);
    EXPECT_EQ(rows[0], (Row{"Case", "Uniform nozzle size (32nds)", "Circulating flow (gpm)", "Feasible", "TFA",
                            "Velocity", "Bit ΔP", "SPP", "Margin", "HSI"}));
    EXPECT_EQ(rows[1], (Row{"1", "10", "400", "No", "0.2301", "558", "2786", "5286", "-286", "11.46"}));
    EXPECT_EQ(rows[20], (Row{"20", "13", "600", "Yes", "0.3889", "495", "2195", "4695", "305", "13.54"}));
}

TEST(CaseRows, NoLimitMarginsAreZeroAndEveryCaseFeasible) {
    core::EngineeringInputs base;
    base.max_spp_psi = 0;
    const auto specs = reports_test::example_specs();
    const auto rows = reports::case_rows(study::run_study(base, specs), specs);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][3], "Yes");
        EXPECT_EQ(rows[i][8], "0");
    }
}

TEST(CaseRows, InactiveSpecBetweenActiveOnesGivesNoColumn) {
    const std::vector<study::SweepSpec> specs{
        {"discharge_coefficient", {0.95}}, {"mud_weight_ppg", {}}, {"flow_gpm", {450}}};
    const auto rows = reports::case_rows(study::run_study({}, specs), specs);
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 10u);
    EXPECT_EQ(rows[0][1], "Discharge coefficient");
    EXPECT_EQ(rows[0][2], "Circulating flow (gpm)");
    EXPECT_EQ(rows[1][1], "0.95");
    EXPECT_EQ(rows[1][2], "450");
}

TEST(CaseRows, RefusesCasesThatDoNotMatchTheSpecs) {
    auto cases = study::run_study({}, {{"flow_gpm", {450}}});
    EXPECT_THROW((void)reports::case_rows(cases, {{"flow_gpm", {450}}, {"mud_weight_ppg", {10}}}),
                 std::invalid_argument);
    cases[0].parameters.emplace_back("pump_rate", 1.0);
    EXPECT_THROW((void)reports::case_rows(cases, {{"flow_gpm", {450}}}), core::ValidationError);
}

TEST(ParameterText, CaseTwentyOfTheWorkedExample) {
    const auto cases = reports_test::example_cases();
    EXPECT_EQ(reports::parameter_text(cases.at(19)), "Uniform nozzle size (32nds)=13; Circulating flow (gpm)=600");
}

TEST(ParameterText, SingleParameterAndUnknownKey) {
    study::StudyCase one;
    one.parameters = {{"discharge_coefficient", 0.95}};
    EXPECT_EQ(reports::parameter_text(one), "Discharge coefficient=0.95");
    one.parameters.emplace_back("pump_rate", 3.0);
    EXPECT_THROW_MESSAGE(reports::parameter_text(one), core::ValidationError,
                         "Unknown sensitivity parameter: pump_rate");
}

}  // namespace
