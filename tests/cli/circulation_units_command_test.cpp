// "orifexa circulation --units metric|si": the flows read in the set, the table, sums, ECD,
// annular velocity, hole cleaning and profile written in it, the JSON's members named in it.
// The example well at 500 gpm and 10 ppg; figures checked by hand against the sheet's factors
// (9,100 ft x 0.3048 = 2,773.7 m, 8.835 in x 25.4 = 224.4 mm, 650 psi x 6.894757 = 4,482 kPa).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/units.h"
#include "cli/command_line.h"
#include "tests/cli/command_outcome.h"

namespace {

using cli_test::Outcome;
using cli_test::run;

// Runs the circulation command in the test's process and holds what it writes under --units
// against texts and figures fixed here. The typed value goes in through the set's units and the
// results come out in them, so the tests cover both directions: flows read in, then tables, JSON
// members, refusals and help written out. They share nothing but this constant, the complete
// output for the example, and do not depend on their order. Since whole texts are compared, a
// change of wording, column width or rounding in the command has to be made here too.
const std::string EXAMPLE_METRIC_TEXT =
    "CIRCULATING SYSTEM · Herschel–Bulkley (API RP 13D 2010) · 1.198 SG · 1,893 L/min\n"
    "\n"
    "Section                                   MD from–to       Geometry  Velocity      Re  Regime     Loss\n"
    "                                                   m             mm     m/min                      bar\n"
    "Surface equipment                                              70.2     488.9  21,839  turbulent  15.0\n"
    "Drill pipe                               0.0–2,773.7          108.6     204.3   8,446  turbulent  45.7\n"
    "Heavy-weight drill pipe              2,773.7–2,956.6           76.2     415.0  18,395  turbulent  14.4\n"
    "Drill collars                        2,956.6–3,048.0           71.4     472.2  21,062  turbulent   9.6\n"
    "Casing x Drill pipe                      0.0–2,133.6  224.4 x 127.0      70.4   1,304  laminar     8.9\n"
    "Open hole x Drill pipe               2,133.6–2,773.7  215.9 x 127.0      79.1   1,475  laminar     3.2\n"
    "Open hole x Heavy-weight drill pipe  2,773.7–2,956.6  215.9 x 127.0      79.1   1,475  laminar     0.9\n"
    "Open hole x Drill collars            2,956.6–3,048.0  215.9 x 165.1     124.5   2,050  laminar     1.5\n"
    "\n"
    "SURFACE 15.0 bar · DRILLSTRING 69.6 bar · ANNULUS 14.5 bar\n"
    "ECD 1.247 SG at 3,048.0 m TVD · MINIMUM ANNULAR VELOCITY 70.4 m/min\n"
    "\n"
    "HOLE CLEANING\n"
    "Casing x Drill pipe                  CCI 1.99  good\n"
    "Open hole x Drill pipe               CCI 2.24  good\n"
    "Open hole x Heavy-weight drill pipe  CCI 2.24  good\n"
    "Open hole x Drill collars            CCI 3.53  good\n";

TEST(CirculationCommandUnits, TheExampleInMetric) {
    const Outcome outcome = run({"circulation", "--units", "metric"});
    EXPECT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    // Totals are rounded from the full figures, not added up from the rounded rows: the
    // drillstring rows read 45.7 + 14.4 + 9.6 = 69.7 bar, yet the total is 69.6. The minimum
    // annular velocity is the lowest of the four annulus rows, 70.4 beside 79.1, 79.1 and 124.5
    // m/min.
    EXPECT_EQ(outcome.out, EXAMPLE_METRIC_TEXT);
    EXPECT_EQ(outcome.err, "");
    // The flow typed in L/min: 1892.705892 L/min is the project's 500 gpm exactly.
    EXPECT_EQ(run({"circulation", "--units", "metric", "--flow", "1892.705892"}).out, EXAMPLE_METRIC_TEXT);
    // Oilfield units are what the command uses without the option, and the value may also be
    // joined to the option with an equals sign.
    EXPECT_EQ(run({"circulation", "--units=oilfield"}).out, run({"circulation"}).out);
}

TEST(CirculationCommandUnits, FlowsInSi) {
    // More than one flow gives one line per flow in place of the section table, and the list is
    // read in m³/min, as the set shows flows.
    const Outcome outcome = run({"circulation", "--units", "si", "--flows", "1.5,1.9"});
    EXPECT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    // SPP less the three losses and the 4,482 kPa motor differential leaves 9,091 kPa at 1.5
    // m³/min and 14,586 kPa at 1.9. That ratio is (1.9/1.5)^2 = 1.604, as expected of a nozzle
    // pressure drop, while the entered motor figure stays the same at both flows.
    EXPECT_EQ(
        outcome.out,
        "CIRCULATING SYSTEM \u00b7 Herschel\u2013Bulkley (API RP 13D 2010) \u00b7 1,198 kg/m\u00b3 \u00b7 2 FLOWS\n"
        "SPP with 12/32 + 12/32 + 12/32 in and the entered motor differential of 4,482 kPa\n"
        "\n"
        "  Flow  Surface  Drillstring  Annulus     SPP    ECD  Min AV\n"
        "m\u00b3/min      kPa          kPa      kPa     kPa  kg/m\u00b3   m/min\n"
        " 1.500    1,029        4,783    1,285  20,670  1,241    55.8\n"
        " 1.900    1,512        7,007    1,452  29,039  1,247    70.7\n");
}

// 1500:2300:100 L/min is nine flows, stepped in L/min.
TEST(CirculationCommandUnits, ARangeInLitresGivesEveryFlow) {
    // Both ends belong to the range: (2300 - 1500) / 100 + 1 = 9 flows.
    const Outcome outcome = run({"circulation", "--units", "metric", "--flows", "1500:2300:100"});
    EXPECT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    EXPECT_NE(outcome.out.find("9 FLOWS\n"), std::string::npos) << outcome.out;
    // The leading newline ties the figure to the start of a row. The two ends are looked for
    // because rounding in a unit conversion would show there first, as an odd figure or a lost
    // last step.
    EXPECT_NE(outcome.out.find("\n 1500 "), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\n 2300 "), std::string::npos) << outcome.out;
}

TEST(CirculationCommandUnits, JsonMembersAndFiguresInTheSet) {
    const Outcome outcome = run({"circulation", "--units", "metric", "--json", "--profile"});
    // Stops the test here on failure, since parsing an empty or partial output would throw and
    // hide the command's own error text.
    ASSERT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    const auto json = nlohmann::ordered_json::parse(outcome.out);
    const auto& flow = json["flows"][0];
    // Compared exactly, because the expected value comes from the project's own conversion of 500
    // gpm. The figures below were worked out separately and so get a tolerance.
    EXPECT_EQ(flow["flow_lpm"].get<double>(), core::shown_value(core::UnitSet::metric, core::Quantity::flow_rate, 500));
    EXPECT_NEAR(flow["surface_loss_bar"].get<double>(), 15.0277, 1e-4);
    EXPECT_NEAR(flow["ecd_sg"].get<double>(), 1.2467, 1e-4);
    // Section 0 is the surface equipment, so index 1 is the drill pipe, which ends at 9,100 ft x
    // 0.3048 = 2,773.68 m. JSON keeps the digits that the table rounds to 2,773.7.
    EXPECT_NEAR(flow["sections"][1]["bottom_md_m"].get<double>(), 2773.68, 1e-9);
    // The first profile point lies at the bottom of the casing section, 7,000 ft x 0.3048 =
    // 2,133.6 m.
    EXPECT_NEAR(flow["profile"][0]["md_m"].get<double>(), 2133.6, 1e-9);
    EXPECT_TRUE(flow["profile"][0].contains("annular_pressure_bar"));
    EXPECT_TRUE(flow["profile"][0].contains("esd_sg"));
    // Without a margin to report the value is null; a 0 would read as a margin that is used up.
    EXPECT_TRUE(flow["tightest_fracture_margin"].is_null());
    // The closing quote in the pattern limits the search to strings that end in the oilfield
    // suffix, which is how a member left unconverted would look.
    EXPECT_EQ(outcome.out.find("_ft\""), std::string::npos);
    EXPECT_EQ(outcome.out.find("_psi\""), std::string::npos);
    EXPECT_EQ(outcome.out.find("_ppg\""), std::string::npos);
}

TEST(CirculationCommandUnits, RefusalsNameTheirRangeInTheSet) {
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    // The limits are those of 1 to 5000 gpm: 1 gpm is 3.785 L/min, shown as 4, and 5000 gpm is
    // 18,927 L/min or 18.927 m³/min. So 2 L/min is too low, and 1:30:1 passes the top at its step
    // to 19.
    const Case cases[] = {
        {{"circulation", "--units", "metric", "--flow", "2"}, "Flow must be a number of L/min from 4 to 18,927.\n"},
        {{"circulation", "--units", "si", "--flows", "1:30:1"}, "Flows (m\u00b3/min): Values cannot exceed 18.927.\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, cli::COMMAND_REFUSED);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "");
    }
    const Outcome bad = run({"circulation", "--units", "imperial"});
    // An unknown set is a mistake in the command line itself, with its own status, unlike a
    // well-formed flow that is out of range.
    EXPECT_EQ(bad.status, cli::COMMAND_USAGE_ERROR);
    EXPECT_TRUE(bad.err.starts_with("orifexa circulation: --units takes oilfield, metric or si, not 'imperial'\n"));
}

TEST(CirculationCommandUnits, HelpInTheSet) {
    const std::string metric = run({"help", "circulation", "--units", "metric"}).out;
    // The placeholder remains GPM in every set; the unit in the description is what changes.
    EXPECT_NE(metric.find("  --flow GPM      one flow in L/min instead of the project's\n"), std::string::npos);
    EXPECT_NE(metric.find("study lab reads them, 4 to 18,927: one line per flow"), std::string::npos);
    EXPECT_NE(metric.find("fracture margin and overbalance (SG)"), std::string::npos);
    EXPECT_NE(metric.find("(\"flow_lpm\", \"ecd_sg\")"), std::string::npos);
    // The two ways of asking for help must give the same text, with --units heeded after --help as
    // well.
    EXPECT_EQ(run({"circulation", "--help", "--units", "metric"}).out, metric);
    const std::string si = run({"help", "circulation", "--units", "si"}).out;
    EXPECT_NE(si.find("one flow in m\u00b3/min instead"), std::string::npos);
    EXPECT_NE(si.find("overbalance (kg/m\u00b3)"), std::string::npos);
    const std::string oilfield = run({"help", "circulation"}).out;
    EXPECT_NE(oilfield.find("  --flow GPM      one flow in gpm instead of the project's\n"), std::string::npos);
    EXPECT_NE(oilfield.find("study lab reads them, 1 to 5000: one line per flow"), std::string::npos);
    EXPECT_EQ(oilfield.find("members named"), std::string::npos);
}

}  // namespace
