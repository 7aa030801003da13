// The result texts and the quick package's files in the metric and SI sets: the built-in
// example's worked figures (checked by hand against the unit sheet's factors: 0.33134 in² ×
// 645.16 = 213.8 mm², 484.2 ft/s × 0.3048 = 147.6 m/s, 2,099 psi × 0.0689476 = 144.7 bar,
// 612.4 hp × 0.7457 = 456.7 kW, 10.79 hp/in² × 1.15584 = 12.47 W/mm², 545.6 gpm × 3.7854 =
// 2,065 L/min), the same columns, and the names of the CSV's columns in the set.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "core/hydraulics.h"
#include "core/units.h"
#include "reports/quick_package.h"
#include "reports/result_texts.h"
#include "tests/support/files.h"

namespace {

using core::UnitSet;
using test_support::split;

const std::vector<std::string> METRIC_SUMMARY = {
    "CONFIGURATION",
    "12/32 + 12/32 + 12/32 in",
    "",
    "TOTAL FLOW AREA        213.8 mm\u00b2",
    "JET VELOCITY           147.6 m/s",
    "NOZZLE PRESSURE LOSS   144.7 bar",
    "BIT HHP / HSI          456.7 kW / 12.47 W/mm\u00b2",
    "ESTIMATED SPP          317.1 bar",
    "PRESSURE MARGIN        27.6 bar",
    "OPERATING STATUS       WITHIN LIMIT",
    "SPP UTILIZATION        92.0%",
    "BIT PRESSURE SHARE     45.6%",
    "SYSTEM HYDRAULIC HP    1,000.5 kW",
    "MAX FLOW @ ENTERED SPP 2,065 L/min",
};

TEST(PaneTextsInUnits, TheExampleInMetricLineForLine) {
    const core::EngineeringInputs inputs;
    EXPECT_EQ(split(reports::selected_case_text(core::calculate_case(inputs), inputs, UnitSet::metric), "\r\n"),
              METRIC_SUMMARY);
}

TEST(PaneTextsInUnits, TheExampleInSiNamesKilopascalsAndCubicMetres) {
    const core::EngineeringInputs inputs;
    const auto lines = split(reports::selected_case_text(core::calculate_case(inputs), inputs, UnitSet::si), "\r\n");
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[5], "NOZZLE PRESSURE LOSS   14,474 kPa");
    EXPECT_EQ(lines[7], "ESTIMATED SPP          31,711 kPa");
    EXPECT_EQ(lines[8], "PRESSURE MARGIN        2,763 kPa");
    EXPECT_EQ(lines[13], "MAX FLOW @ ENTERED SPP 2.065 m\u00b3/min");
}

TEST(PaneTextsInUnits, TheTableKeepsItsColumnsInEverySet) {
    const core::EngineeringInputs inputs;
    const auto rows = core::sensitivity(inputs, 10, 16);
    struct Case {
        UnitSet units;
        std::string first_row;
        std::string example_row;
    };
    const Case cases[] = {
        {UnitSet::metric, "3 x 10/32          148.4    212.5     300.1     472.5    -127.8    25.87",
         "3 x 12/32          213.8    147.6     144.7     317.1      27.6    12.47"},
        {UnitSet::si, "3 x 10/32          148.4    212.5    30,013    47,250   -12,776    25.87",
         "3 x 12/32          213.8    147.6    14,474    31,711     2,763    12.47"},
    };
    const std::vector<std::string> oilfield = split(reports::nozzle_sweep_table_text(rows, inputs), "\r\n");
    for (const Case& c : cases) {
        const auto lines = split(reports::nozzle_sweep_table_text(rows, inputs, c.units), "\r\n");
        ASSERT_EQ(lines.size(), oilfield.size());
        EXPECT_EQ(lines[0], oilfield[0]);
        EXPECT_EQ(lines[2], c.first_row);
        EXPECT_EQ(lines[4], c.example_row);
        for (std::size_t i = 2; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), oilfield[i].size()) << lines[i];
    }
}

TEST(PaneTextsInUnits, TheReviewNamesItsPressureInTheSet) {
    core::EngineeringInputs inputs;
    EXPECT_EQ(split(reports::review_notes_text(core::calculate_case(inputs), inputs, UnitSet::metric), "\r\n")[0],
              "\u2022 AMBER: only 27.6 bar of entered standpipe-pressure margin remains.");
    inputs.max_spp_psi = 4000;  // 599.3 psi over: 4,132 kPa
    EXPECT_EQ(reports::review_notes(core::calculate_case(inputs), inputs, UnitSet::si)[0],
              "RED: estimated SPP exceeds the entered limit by 4,132 kPa.");
    inputs.max_spp_psi = 6000;  // 1,401 psi left: 96.6 bar
    EXPECT_EQ(reports::review_notes(core::calculate_case(inputs), inputs, UnitSet::metric)[0],
              "GREEN: 96.6 bar remains below the entered SPP limit.");
}

TEST(QuickPackageInUnits, TheCsvNamesItsColumnsInTheSetWithTheSetsDecimals) {
    const core::EngineeringInputs inputs;
    const auto rows = core::sensitivity(inputs, 10, 16);
    const auto metric = split(reports::nozzle_sweep_csv(rows, UnitSet::metric), "\r\n");
    EXPECT_EQ(metric[0],
              "\xEF\xBB\xBF"
              "configuration,nozzle_count,tfa_mm2,jet_velocity_ms,nozzle_dp_bar,hhp_kw,hsi_w_mm2,estimated_spp_bar,"
              "pressure_margin_bar,spp_utilization_pct,bit_pressure_fraction_pct,max_flow_at_spp_lpm");
    EXPECT_EQ(metric[3], "12/32 + 12/32 + 12/32 in,3,213.8,147.6,144.7,456.7,12.47,317.1,27.6,91.99,45.64,2065");
    const auto si = split(reports::nozzle_sweep_csv(rows, UnitSet::si), "\r\n");
    EXPECT_EQ(si[0],
              "\xEF\xBB\xBF"
              "configuration,nozzle_count,tfa_mm2,jet_velocity_ms,nozzle_dp_kpa,hhp_kw,hsi_w_mm2,estimated_spp_kpa,"
              "pressure_margin_kpa,spp_utilization_pct,bit_pressure_fraction_pct,max_flow_at_spp_m3min");
    EXPECT_EQ(si[3], "12/32 + 12/32 + 12/32 in,3,213.8,147.6,14474,456.7,12.47,31711,2763,91.99,45.64,2.065");
}

TEST(QuickPackageInUnits, TheReportWritesItsInputsPanesAndNotesInTheSet) {
    const core::EngineeringInputs inputs;
    const auto result = core::calculate_case(inputs);
    const auto rows = core::sensitivity(inputs, 10, 16);
    const std::tm generated{};
    const std::string report =
        reports::engineering_report("Well", inputs, result, rows, generated, "A losses line.", UnitSet::metric);
    const auto lines = split(report, "\n");
    for (const std::string expected :
         {"  \"flow_lpm\": 1892.705892,", "  \"bit_diameter_mm\": 215.9,", "  \"discharge_coefficient\": 0.95,",
          "TOTAL FLOW AREA        213.8 mm\u00b2", "AMBER: only 27.6 bar of entered standpipe-pressure margin remains.",
          "A losses line.", "3 x 12/32          213.8    147.6     144.7     317.1      27.6    12.47"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
    }
    EXPECT_EQ(report.find("psi"), std::string::npos);
    EXPECT_EQ(report.find("gpm"), std::string::npos);
}

}  // namespace
