// "orifexa calc --units": the three panes in the set, the JSON's result in the set and its
// project part in oilfield units (it loads as the same project), a bad set refused as a usage
// error, and the help naming the set's members.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/cli/command_outcome.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

using cli_test::run;

TEST(CalcInUnits, ThePanesAreInTheSet) {
    const auto metric = run({"calc", "--units", "metric"});
    ASSERT_EQ(metric.status, 0) << metric.err;
    for (const std::string line :
         {"TOTAL FLOW AREA        213.8 mm\u00b2\n", "BIT HHP / HSI          456.7 kW / 12.47 W/mm\u00b2\n",
          "ESTIMATED SPP          317.1 bar\n", "MAX FLOW @ ENTERED SPP 2,065 L/min\n",
          "3 x 12/32          213.8    147.6     144.7     317.1      27.6    12.47\n",
          "\u2022 AMBER: only 27.6 bar of entered standpipe-pressure margin remains.\n"}) {
        EXPECT_NE(metric.out.find(line), std::string::npos) << line;
    }
    const auto si = run({"calc", "--units=si"});
    ASSERT_EQ(si.status, 0) << si.err;
    EXPECT_NE(si.out.find("ESTIMATED SPP          31,711 kPa\n"), std::string::npos);
    EXPECT_EQ(run({"calc", "--units", "oilfield"}).out, run({"calc"}).out);
}

TEST(CalcInUnits, TheJsonInAnotherSetLoadsAsTheSameProject) {
    const test_support::ScratchFolder scratch("calc-units");
    const std::filesystem::path saved = scratch.path() / "si.json";
    const auto json = run({"calc", "--json", "--units", "si", "--losses", "model"});
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"estimated_spp_kpa\": "), std::string::npos);
    EXPECT_NE(json.out.find("\"flow_gpm\": 500.0"), std::string::npos) << "the inputs stay in oilfield units";
    test_support::write_bytes(saved, json.out);
    const auto again = run({"calc", saved.string()});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, run({"calc", "--losses", "model"}).out);
}

TEST(CalcInUnits, AnUnknownSetIsAUsageErrorAndTheHelpNamesTheSetsMembers) {
    const auto refused = run({"calc", "--units", "furlongs"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("orifexa calc: --units takes oilfield, metric or si, not 'furlongs'\n", 0), 0u);
    const auto help = run({"help", "calc", "--units", "metric"});
    EXPECT_NE(help.out.find("tfa_mm2, estimated_spp_bar, hhp_kw, max_flow_at_spp_lpm"), std::string::npos);
    EXPECT_NE(run({"calc", "--help", "--units", "si"}).out.find("estimated_spp_kpa"), std::string::npos);
}

}  // namespace
