// "orifexa study --units metric|si": keys named in the set, ranges read in it (every step of a
// range in L/min), oilfield keys refused with the set's, the summary and the package in the set,
// and the help listing the set's keys and bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/command_outcome.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using cli_test::Outcome;
using cli_test::run;

class StudyUnitsCommand : public ::testing::Test {
protected:
    [[nodiscard]] std::vector<std::string> csv_lines(const std::string& name) const {
        std::string text = test_support::read_bytes(folder(name) / "multi-parameter-sensitivity.csv");
        if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        std::vector<std::string> lines = test_support::split(text, "\r\n");
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }
    [[nodiscard]] fs::path folder(const std::string& name) const { return scratch_.path() / name; }

    test_support::ScratchFolder scratch_{"study-units-command"};
};

TEST_F(StudyUnitsCommand, MetricRangesGiveEveryStepAndThePackageIsInMetric) {
    const Outcome outcome = run({"study", "--units", "metric", "--vary", "flow_lpm=1500:2300:100", "--vary",
                                 "mud_weight_sg=1.1:1.3:0.1", "--out", folder("metric").string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(
        outcome.out.starts_with("STUDY COMPLETE \u00B7 27 CASES \u00B7 18 FEASIBLE \u00B7 9 ABOVE SPP LIMIT\n"
                                "SPP RANGE 255.8\u2013404.3 bar \u00B7 BEST FEASIBLE HSI 15.64 W/mm\u00B2\n"))
        << outcome.out;
    EXPECT_NE(outcome.out.find("\nCase 19: flow_lpm=2100, mud_weight_sg=1.100 | HSI 15.64 | SPP 335.9 bar | "
                               "Margin 8.8 bar\n"),
              std::string::npos)
        << outcome.out;
    const auto lines = csv_lines("metric");
    ASSERT_EQ(lines.size(), 28U);
    EXPECT_TRUE(lines[0].starts_with("case,flow_lpm,mud_weight_sg,feasible,configuration,tfa_mm2,velocity_ms,"))
        << lines[0];
    // 1,500 L/min and 1.1 SG: 396.258 gpm and 9.17982 ppg, whose oilfield case gives 383.725 ft/s,
    // 1,210.373 psi, 279.825 hp, 4.9313 hp/in², 3,710.373 psi and 1,289.627 psi: 117.0 m/s,
    // 83.5 bar, 208.7 kW, 5.70 W/mm², 255.8 bar and 88.9 bar.
    EXPECT_EQ(lines[1],
              "1,1500,1.1,True,12/32 + 12/32 + 12/32 in,213.8,117.0,83.5,208.7,5.70,255.8,88.9,74.21,32.62,2156");
    EXPECT_TRUE(lines[27].starts_with("27,2300,1.3,")) << lines[27];
}

TEST_F(StudyUnitsCommand, SiReadsItsKeysAndValues) {
    const Outcome outcome = run({"study", "--units=si", "--vary", "flow_m3min=1.892705892", "--vary",
                                 "max_spp_kpa=34473.786466", "--out", folder("si").string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("Case 1: flow_m3min=1.893, max_spp_kpa=34474 | HSI 12.47 | SPP 31,711 kPa | Margin "
                               "2,763 kPa"),
              std::string::npos)
        << outcome.out;
    const auto lines = csv_lines("si");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_TRUE(lines[0].starts_with("case,flow_m3min,max_spp_kpa,")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("1,1.892705892,34473.786466,True,")) << lines[1];
}

TEST_F(StudyUnitsCommand, KeysAndBoundsOfAnotherSetAreRefusedInThisOne) {
    const Outcome oilfield_key =
        run({"study", "--units", "metric", "--vary", "flow_gpm=400:600:50", "--out", folder("x").string()});
    EXPECT_EQ(oilfield_key.status, 2);
    EXPECT_TRUE(oilfield_key.err.starts_with(
        "orifexa study: parameter key 'flow_gpm' is in US oilfield units; with --units metric give 'flow_lpm'\n"))
        << oilfield_key.err;
    const Outcome metric_key = run({"study", "--vary", "flow_lpm=1500", "--out", folder("y").string()});
    EXPECT_EQ(metric_key.status, 2);
    EXPECT_TRUE(metric_key.err.starts_with("orifexa study: unknown parameter key 'flow_lpm'\n")) << metric_key.err;
    const Outcome bound =
        run({"study", "--units", "si", "--vary", "max_spp_kpa=300000", "--out", folder("z").string()});
    EXPECT_EQ(bound.status, 1);
    EXPECT_NE(bound.err.find("Values cannot exceed 206,842 kPa."), std::string::npos) << bound.err;
    EXPECT_FALSE(fs::exists(folder("x")) || fs::exists(folder("y")) || fs::exists(folder("z")));
}

TEST_F(StudyUnitsCommand, HelpListsTheSetsKeysWithTheirBounds) {
    const Outcome metric = run({"help", "study", "--units", "metric"});
    ASSERT_EQ(metric.status, 0) << metric.err;
    for (const char* line : {"                      flow_lpm              3.78541 to 18927.1 L/min\n",
                             "                      mud_weight_sg         0.119826 to 3.59479 SG\n",
                             "                      bit_diameter_mm       25.4 to 1016 mm\n",
                             "                      max_spp_bar           0 to 2068.43 bar\n",
                             "                      nozzle_uniform_32     4 to 64\n"}) {
        EXPECT_NE(metric.out.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(metric.out.find("flow_gpm"), std::string::npos);
    const Outcome si = run({"study", "--help", "--units=si"});
    EXPECT_NE(si.out.find("                      mud_weight_kgm3       119.826 to 3594.79 kg/m\u00B3\n"),
              std::string::npos)
        << si.out;
    const Outcome oilfield = run({"help", "study"});
    EXPECT_NE(oilfield.out.find("                      flow_gpm              1 to 5000\n"), std::string::npos);
}

}  // namespace
