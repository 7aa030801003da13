// Every check of the circulating-system model refused with its one sentence, before anything
// is computed.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "circulation/circulation.h"
#include "tests/support/expect_throw_message.h"

namespace {

using circulation::CirculatingSystem;
using circulation::RheologyModel;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

struct Refusal {
    const char* what;
    std::function<void(CirculatingSystem&)> change;
    std::string sentence;
};

// Power law on the readings it needs alone.
void power_law(CirculatingSystem& s) {
    s.mud.model = RheologyModel::power_law;
    s.mud.fann_200.reset();
    s.mud.fann_6.reset();
}

const std::vector<Refusal>& refusals() {
    static const std::vector<Refusal> cases{
        // The readings the model needs.
        {"no θ6 for Herschel–Bulkley", [](auto& s) { s.mud.fann_6.reset(); },
         "The Herschel–Bulkley (API RP 13D 2010) model needs the Fann 6 rpm reading."},
        {"no θ100 for the power law",
         [](auto& s) {
             s.mud.model = RheologyModel::power_law;
             s.mud.fann_100.reset();
         },
         "The power law (API RP 13D 1995) model needs the Fann 100 rpm reading."},
        {"no θ300 for Bingham",
         [](auto& s) {
             s.mud.model = RheologyModel::bingham_plastic;
             s.mud.fann_300.reset();
         },
         "The Bingham plastic model needs the Fann 300 rpm reading."},
        // Not negative, not a number; the same for a reading the model does not need.
        {"negative θ200", [](auto& s) { s.mud.fann_200 = -1.0; }, "Fann 200 rpm reading must be a number, 0 or more."},
        {"θ3 not a number", [](auto& s) { s.mud.fann_3 = NaN; }, "Fann 3 rpm reading must be a number, 0 or more."},
        {"infinite θ600", [](auto& s) { s.mud.fann_600 = INF; }, "Fann 600 rpm reading must be a number, 0 or more."},
        // None at all, or one the dial shows: readings of 1e-300 gave losses of exactly 0.
        {"θ3 below a dial reading", [](auto& s) { s.mud.fann_3 = 0.09; },
         "Fann 3 rpm reading must be 0 or from 0.1 to 1,000 dial degrees."},
        {"θ600 beyond the dial", [](auto& s) { s.mud.fann_600 = 1000.5; },
         "Fann 600 rpm reading must be 0 or from 0.1 to 1,000 dial degrees."},
        {"θ600 of 1e300",
         [](auto& s) {
             s.mud.fann_600 = 1e300;
             s.mud.fann_300 = 1e-300;
         },
         "Fann 600 rpm reading must be 0 or from 0.1 to 1,000 dial degrees."},
        // Not rising as the speed falls, between neighbours that are given.
        {"θ300 above θ600", [](auto& s) { s.mud.fann_300 = 60.0; },
         "Fann 300 rpm reading must not be above the Fann 600 rpm reading."},
        {"θ100 above θ200", [](auto& s) { s.mud.fann_100 = 30.0; },
         "Fann 100 rpm reading must not be above the Fann 200 rpm reading."},
        {"θ100 above θ300 with no θ200",
         [](auto& s) {
             s.mud.fann_200.reset();
             s.mud.fann_100 = 37.0;
         },
         "Fann 100 rpm reading must not be above the Fann 300 rpm reading."},
        {"θ3 above θ6", [](auto& s) { s.mud.fann_3 = 7.0; },
         "Fann 3 rpm reading must not be above the Fann 6 rpm reading."},
        // Fits whose n, K or YP is unusable.
        {"θ300 of 0: K = 0",
         [](auto& s) { s.mud.fann_300 = s.mud.fann_200 = s.mud.fann_100 = s.mud.fann_6 = s.mud.fann_3 = 0.0; },
         "Fann 300 rpm reading must be above 0."},
        {"θ600 = θ300: n = 0", [](auto& s) { s.mud.fann_600 = 36.0; },
         "Fann 600 rpm reading must be above the Fann 300 rpm reading."},
        {"θ300 − τy ≤ 0",
         [](auto& s) { s.mud.fann_300 = s.mud.fann_200 = s.mud.fann_100 = s.mud.fann_6 = s.mud.fann_3 = 10.0; },
         "Fann 300 rpm reading must be above the yield stress, twice the Fann 3 rpm reading less the Fann 6, for the "
         "Herschel–Bulkley (API RP 13D 2010) model."},
        {"power law with θ3 of 0",
         [](auto& s) {
             power_law(s);
             s.mud.fann_3 = 0.0;
         },
         "Fann 3 rpm reading must be above 0 for the power law (API RP 13D 1995) model."},
        {"power law with θ100 = θ3",
         [](auto& s) {
             power_law(s);
             s.mud.fann_100 = 5.0;
         },
         "Fann 100 rpm reading must be above the Fann 3 rpm reading for the power law (API RP 13D 1995) model."},
        {"Bingham with a negative YP",
         [](auto& s) {
             s.mud.model = RheologyModel::bingham_plastic;
             s.mud.fann_600 = 80.0;
         },
         "Fann 300 rpm reading must be at least half the Fann 600 rpm reading for the Bingham plastic model, whose "
         "yield point cannot be negative."},
        {"a yield stress that rounds to τ300: n infinite",
         [](auto& s) {
             s.mud.fann_300 = 15.5;
             s.mud.fann_200 = s.mud.fann_100 = s.mud.fann_6 = s.mud.fann_3 = std::nextafter(15.5, 0.0);
         },
         "The Fann readings give the Herschel–Bulkley (API RP 13D 2010) model a flow index n or consistency K that is "
         "not a finite positive number."},
        // A flow index that the friction factors hold for: below 0.000117 the turbulent one turns
        // negative, and so did the power law's losses.
        {"power law: θ600 a hair above θ300",
         [](auto& s) {
             power_law(s);
             s.mud.fann_600 = 36.00001;
         },
         "The Fann 600 and 300 rpm readings give the power law (API RP 13D 1995) model a flow index n of 4.00516e-07; "
         "it must be from 0.01 to 2."},
        {"power law: θ100 two thousand times θ3",
         [](auto& s) {
             power_law(s);
             s.mud.fann_600 = 400.0;
             s.mud.fann_300 = 300.0;
             s.mud.fann_100 = 200.0;
             s.mud.fann_3 = 0.1;
         },
         "The Fann 100 and 3 rpm readings give the power law (API RP 13D 1995) model a flow index n of 2.16878; it "
         "must be from 0.01 to 2."},
        {"Herschel–Bulkley: θ600 ten times θ300",
         [](auto& s) {
             s.mud.fann_600 = 1000.0;
             s.mud.fann_300 = 100.0;
             s.mud.fann_6 = s.mud.fann_3 = 0.0;
         },
         "The Fann readings give the Herschel–Bulkley (API RP 13D 2010) model a flow index n of 3.32; it must be from "
         "0.01 to 2."},
        // The surface equipment.
        {"surface length 0", [](auto& s) { s.surface.length_ft = 0.0; },
         "Surface equipment length must be a positive number of feet."},
        {"surface length not a number", [](auto& s) { s.surface.length_ft = NaN; },
         "Surface equipment length must be a positive number of feet."},
        {"negative surface ID", [](auto& s) { s.surface.id_in = -3.826; },
         "Surface equipment ID must be a positive number of inches."},
        {"surface length beyond the deepest well", [](auto& s) { s.surface.length_ft = 60000.5; },
         "Surface equipment length must be from 0.01 to 60,000 ft."},
        {"surface ID of 1e-300", [](auto& s) { s.surface.id_in = 1e-300; },
         "Surface equipment ID must be from 0.1 to 60 in."},
        // The string.
        {"no string", [](auto& s) { s.string.clear(); }, "Enter at least one string section."},
        {"seven string sections",
         [](auto& s) {
             const circulation::StringSection last = s.string.back();
             s.string.resize(7, last);
         },
         "Enter at most 6 string sections."},
        {"OD 0", [](auto& s) { s.string[1].od_in = 0.0; },
         "String section 2 (Heavy-weight drill pipe): OD must be a positive number of inches."},
        {"infinite ID", [](auto& s) { s.string[1].id_in = INF; },
         "String section 2 (Heavy-weight drill pipe): ID must be a positive number of inches."},
        {"negative length", [](auto& s) { s.string[2].length_ft = -300.0; },
         "String section 3 (Drill collars): length must be a positive number of feet."},
        {"OD of 61 in", [](auto& s) { s.string[2].od_in = 61.0; },
         "String section 3 (Drill collars): OD must be from 0.1 to 60 in."},
        {"ID of 0.09 in", [](auto& s) { s.string[1].id_in = 0.09; },
         "String section 2 (Heavy-weight drill pipe): ID must be from 0.1 to 60 in."},
        // Over 10,000 ft of pipe it adds nothing to the bit's MD in a double; the annulus was
        // cut past the last hole section.
        {"a float sub of 1e-13 ft",
         [](auto& s) {
             s.string = {{"Drill pipe", 5.0, 4.276, 10000.0}, {"Float sub", 6.5, 2.5, 1e-13}};
             s.hole = {{"Open hole", 8.5, 10000.0}};
         },
         "String section 2 (Float sub): length must be from 0.01 to 60,000 ft."},
        {"a collar string beyond the deepest well", [](auto& s) { s.string[2].length_ft = 60001.0; },
         "String section 3 (Drill collars): length must be from 0.01 to 60,000 ft."},
        {"ID equal to the OD", [](auto& s) { s.string[0].id_in = 5.0; },
         "String section 1 (Drill pipe): ID must be below the OD."},
        {"ID above the OD of a section without a name",
         [](auto& s) {
             s.string[0].name.clear();
             s.string[0].id_in = 5.5;
         },
         "String section 1: ID must be below the OD."},
        // The hole.
        {"no hole", [](auto& s) { s.hole.clear(); }, "Enter at least one hole section."},
        {"five hole sections",
         [](auto& s) {
             s.hole = {{"A", 12.0, 1000.0},
                       {"B", 11.0, 2000.0},
                       {"C", 10.0, 3000.0},
                       {"D", 9.0, 4000.0},
                       {"E", 8.5, 10000.0}};
         },
         "Enter at most 4 hole sections."},
        {"hole ID 0", [](auto& s) { s.hole[0].id_in = 0.0; },
         "Hole section 1 (Casing): ID must be a positive number of inches."},
        {"bottom not a number", [](auto& s) { s.hole[1].bottom_md_ft = NaN; },
         "Hole section 2 (Open hole): bottom MD must be a positive number of feet."},
        {"hole ID of 60.5 in", [](auto& s) { s.hole[0].id_in = 60.5; },
         "Hole section 1 (Casing): ID must be from 0.1 to 60 in."},
        {"bottom beyond the deepest well", [](auto& s) { s.hole[1].bottom_md_ft = 1e308; },
         "Hole section 2 (Open hole): bottom MD must be from 0.01 to 60,000 ft."},
        {"bottoms not deeper", [](auto& s) { s.hole[1].bottom_md_ft = 7000.0; },
         "Hole section 2 (Open hole): bottom MD must be deeper than hole section 1's, 7000 ft."},
        {"hole short of the bit", [](auto& s) { s.hole[1].bottom_md_ft = 9999.5; },
         "Hole section 2 (Open hole): bottom MD must reach the bit at 10000 ft MD."},
        {"open hole no wider than the collars", [](auto& s) { s.hole[1].id_in = 6.5; },
         "Hole section 2 (Open hole): ID must be above the OD of string section 3 (Drill collars) inside it, 6.5 in."},
        {"casing narrower than the drill pipe", [](auto& s) { s.hole[0].id_in = 4.5; },
         "Hole section 1 (Casing): ID must be above the OD of string section 1 (Drill pipe) inside it, 5 in."},
        // The depths and the limit.
        {"TVD 0", [](auto& s) { s.tvd_ft = 0.0; }, "TVD of the bit must be a positive number of feet."},
        {"TVD of 0.005 ft", [](auto& s) { s.tvd_ft = 0.005; }, "TVD of the bit must be from 0.01 to 60,000 ft."},
        {"TVD below the bit's MD", [](auto& s) { s.tvd_ft = 10000.5; },
         "TVD of the bit must not exceed its MD, 10000 ft."},
        {"negative maximum ECD", [](auto& s) { s.max_ecd_ppg = -11.0; },
         "Maximum ECD must be a positive number of ppg."},
        {"maximum ECD of 31 ppg", [](auto& s) { s.max_ecd_ppg = 31.0; }, "Maximum ECD must be from 0.1 to 30 ppg."},
    };
    return cases;
}

TEST(Checks, EachFaultOfTheSystemRefusedWithItsSentence) {
    for (const Refusal& refusal : refusals()) {
        CirculatingSystem system = circulation::example_system();
        refusal.change(system);
        EXPECT_THROW_MESSAGE(circulation::evaluate(system, 10.0, 500.0), core::ValidationError, refusal.sentence)
            << refusal.what;
        EXPECT_THROW_MESSAGE(circulation::evaluate_flows(system, 10.0, std::vector<double>{500.0}),
                             core::ValidationError, refusal.sentence)
            << refusal.what;
        EXPECT_THROW_MESSAGE(circulation::evaluate_all(system, 10.0, std::vector<double>{500.0}), core::ValidationError,
                             refusal.sentence)
            << refusal.what;
    }
}

TEST(Checks, MudWeightAndFlow) {
    const CirculatingSystem system = circulation::example_system();
    const std::string not_positive = "Mud weight must be a positive number of ppg.";
    // The main form takes any positive mud weight; the model only a physical one. 1e88 ppg gave
    // a friction factor of exactly 0.
    const std::string beyond = "Mud weight must be from 0.1 to 30 ppg for the circulating-system model.";
    const std::pair<double, std::string> weights[] = {{0.0, not_positive}, {-10.0, not_positive}, {NaN, not_positive},
                                                      {INF, not_positive}, {0.09, beyond},        {30.01, beyond},
                                                      {1e88, beyond}};
    for (const auto& [weight, sentence] : weights) {
        EXPECT_THROW_MESSAGE(circulation::evaluate(system, weight, 500.0), core::ValidationError, sentence) << weight;
    }
    const std::string no_flow = "Flow must be a number of gpm above 0.";
    // A flow of 1e-308 gpm gave figures too large to calculate.
    const std::string flow_beyond = "Flow must be from 0.1 to 10,000 gpm for the circulating-system model.";
    const std::pair<double, std::string> flows[] = {{0.0, no_flow},         {-500.0, no_flow},     {NaN, no_flow},
                                                    {INF, no_flow},         {1e-308, flow_beyond}, {0.09, flow_beyond},
                                                    {10000.5, flow_beyond}, {1e300, flow_beyond}};
    for (const auto& [flow, sentence] : flows) {
        EXPECT_THROW_MESSAGE(circulation::evaluate(system, 10.0, flow), core::ValidationError, sentence) << flow;
        // Every flow of a list is checked before any is computed.
        EXPECT_THROW_MESSAGE(circulation::evaluate_flows(system, 10.0, std::vector<double>{500.0, 600.0, flow}),
                             core::ValidationError, sentence)
            << flow;
        EXPECT_THROW_MESSAGE(circulation::evaluate_all(system, 10.0, std::vector<double>{500.0, flow}),
                             core::ValidationError, sentence)
            << flow;
    }
}

// The ends of every range are taken: the lightest and heaviest mud at the least and the most
// flow, a float sub of 0.01 ft, the smallest and largest readings and diameters.
TEST(Checks, TheEndsOfTheRangesAreTaken) {
    const CirculatingSystem example = circulation::example_system();
    for (const double weight : {0.1, 30.0}) {
        for (const double flow : {0.1, 10000.0}) {
            const auto result = circulation::evaluate(example, weight, flow);
            for (const auto& section : result.sections) EXPECT_GT(section.loss_psi, 0.0) << weight << " " << flow;
        }
    }
    CirculatingSystem ends = example;
    ends.mud.fann_600 = 1000.0;
    ends.mud.fann_300 = 600.0;
    ends.mud.fann_200 = ends.mud.fann_100 = 300.0;
    ends.mud.fann_6 = ends.mud.fann_3 = 0.1;
    ends.surface = {0.01, 0.1};
    ends.string.push_back({"Float sub", 6.5, 0.1, 0.01});
    ends.hole = {{"Conductor", 60.0, 100.0}, {"Open hole", 8.5, 10001.0}};
    ends.tvd_ft = 0.01;
    ends.max_ecd_ppg = 30.0;
    const auto result = circulation::evaluate(ends, 10.0, 500.0);
    EXPECT_EQ(result.sections[4].name, "Float sub");
    EXPECT_EQ(result.sections[4].length_ft, 0.01);
    EXPECT_EQ(result.sections.back().name, "Open hole x Float sub");
    EXPECT_GT(result.sections.back().loss_psi, 0.0);
}

TEST(Checks, ReadingsAModelDoesNotNeedMayBeLeftOut) {
    CirculatingSystem system = circulation::example_system();
    system.mud.model = RheologyModel::bingham_plastic;
    system.mud.fann_200.reset();
    system.mud.fann_100.reset();
    system.mud.fann_6.reset();
    system.mud.fann_3.reset();
    EXPECT_NO_THROW(static_cast<void>(circulation::evaluate(system, 10.0, 500.0)));
    power_law(system = circulation::example_system());
    EXPECT_NO_THROW(static_cast<void>(circulation::evaluate(system, 10.0, 500.0)));
}

// Within every range a figure can still overflow: a hole one step of a double wider than the
// collars in it, with a mud whose flow index is near 2.
TEST(Checks, FiguresTooLargeToCalculateAreRefusedAsTheHydraulicsEngineRefusesThem) {
    const std::string sentence(core::RESULTS_TOO_LARGE_MESSAGE);
    CirculatingSystem tight = circulation::example_system();
    tight.mud.fann_600 = 0.4;
    tight.mud.fann_300 = tight.mud.fann_200 = tight.mud.fann_100 = 0.1;
    tight.mud.fann_6 = tight.mud.fann_3 = 0.0;
    tight.string = {{"Collars", 6.5, 2.8125, 10000.0}};
    tight.hole = {{"Tight hole", std::nextafter(6.5, 7.0), 10000.0}};
    EXPECT_THROW_MESSAGE(circulation::evaluate(tight, 10.0, 500.0), core::ValidationError, sentence);
    EXPECT_THROW_MESSAGE(circulation::evaluate_flows(tight, 10.0, std::vector<double>{0.1, 500.0}),
                         core::ValidationError, sentence);
    EXPECT_THROW_MESSAGE(circulation::evaluate_all(tight, 0.1, std::vector<double>{500.0}), core::ValidationError,
                         sentence);
}

}  // namespace
