/*
 * Checks the nozzle optimiser with losses scaled from the entered ones, from the text of its boxes
 * to the ranked answer. The optimiser combines nozzle sets with flows into numbered cases, judges
 * each against the limits and ranks the feasible ones; the result keeps sets, cases and ranking
 * apart and links them by index. The tests compare this with hand calculations, the hydraulics
 * engine and the classic pressure shares. Others fix the tie-breaking order, the sentence for each
 * refused input and the order of the checks: the baseline first, then the need for a pressure
 * limit, then the boxes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "optimiser/optimiser.h"
#include "tests/support/expect_throw_message.h"

namespace {

using optimiser::Objective;

// The window's defaults on the built-in example: 3 nozzles, sizes 8 to 20, the baseline
// flow alone, minimum margin 0, loss exponent 1.86.
optimiser::Settings example_settings(Objective objective = Objective::hhp) {
    // The flows are left empty, which stands for the baseline flow; optimise fills it in, so the
    // settings in its result list 500 gpm.
    optimiser::Settings settings;
    settings.objective = objective;
    return settings;
}

// The ranking holds indexes into cases, not the cases themselves, so a rank takes two steps to
// resolve. Ranks count from 0 and must be below ranked.size(), which is at most 10 in these tests
// even when more cases are feasible.
std::string set_label(const optimiser::OptimiserResult& result, std::size_t rank) {
    const auto& c = result.cases[result.ranked[rank]];
    return result.set_of(c).label() + " @ " + core::general_text(c.flow_gpm);
}

// Stops at the end of the ranking, so asking for more than there is gives a shorter list and the
// comparison fails without reading out of range.
std::vector<std::string> ranked_labels(const optimiser::OptimiserResult& result, std::size_t count) {
    std::vector<std::string> labels;
    for (std::size_t rank = 0; rank < count && rank < result.ranked.size(); ++rank)
        labels.push_back(set_label(result, rank));
    return labels;
}

// Follows one case through every figure, so a changed constant or formula shows up at the figure
// it affects. The 37 sets are 13 uniform ones plus 2 mixes for each of the 12 neighbouring pairs
// of sizes, and a single flow makes as many cases.
TEST(Optimise, BuiltInExampleBestCaseWorkedByHand) {
    const auto result = optimiser::optimise(core::EngineeringInputs{}, example_settings());
    EXPECT_EQ(result.sets.size(), 37u);
    EXPECT_EQ(result.settings.flows_gpm, std::vector<double>{500.0});
    EXPECT_EQ(result.cases.size(), 37u);
    // 2 x 11/32 + 1 x 12/32 and every smaller set exceed 5,000 psi; the other 26 stay within it.
    EXPECT_EQ(result.feasible_count, 26u);
    // Of the 26 feasible cases only the first ten are ranked. The assertion stops the test here if
    // the ranking is shorter, before the best case is read.
    ASSERT_EQ(result.ranked.size(), 10u);

    const auto& best = result.best();
    EXPECT_EQ(result.set_of(best).label(), "1 x 11/32 + 2 x 12/32");
    EXPECT_EQ(best.case_number, 12);  // the twelfth set in ascending area
    EXPECT_EQ(best.flow_gpm, 500.0);
    // By hand, Q = 500 gpm, MW = 10 ppg, Cd = 0.95, 8.5 in hole, other losses 2,500 psi:
    //   TFA   = pi/4 x (11^2 + 12^2 + 12^2) / 32^2 = pi/4 x 409/1024           = 0.313699 in^2
    //   V     = 0.32086 x 500 / 0.313699                                       = 511.41 ft/s
    //   dP    = 0.0000832 x 10 x 500^2 / (0.95^2 x 0.313699^2) = 208 / 0.088813 = 2342.01 psi
    //   HHP   = 2342.01 x 500 / 1714                                           = 683.20 hp
    //   HSI   = 683.20 / (pi x 8.5^2 / 4 = 56.745)                             = 12.040 hp/in^2
    //   SPP   = 2342.01 + 2500 = 4842.01 psi; margin 5000 - 4842.01            = 157.99 psi
    //   share = 2342.01 / 4842.01                                              = 48.37 %
    //   F     = 0.01823 x 0.95 x 500 x sqrt(10 x 2342.01 = 23420.1 -> 153.04) = 1325.18 lbf
    //   F/A   = 1325.18 / 56.745                                               = 23.35 lbf/in^2
    const auto& r = best.figures.result;
    // Compares at display precision, as the hand calculation is itself rounded; the next test
    // makes the exact comparison.
    const auto fixed = [](double value, int decimals) { return core::fixed_text(value, decimals); };
    EXPECT_EQ(fixed(r.tfa_in2, 5), "0.31370");
    EXPECT_EQ(fixed(r.velocity_fts, 1), "511.4");
    EXPECT_EQ(fixed(r.nozzle_dp_psi, 1), "2342.0");
    EXPECT_EQ(fixed(r.hhp, 1), "683.2");
    EXPECT_EQ(fixed(r.hsi, 3), "12.040");
    EXPECT_EQ(fixed(r.estimated_spp_psi, 1), "4842.0");
    EXPECT_EQ(fixed(r.pressure_margin_psi, 1), "158.0");
    EXPECT_EQ(fixed(r.bit_pressure_fraction_pct, 1), "48.4");
    EXPECT_EQ(fixed(best.figures.impact_force_lbf, 1), "1325.2");
    EXPECT_EQ(fixed(best.figures.impact_per_in2, 2), "23.35");
    EXPECT_TRUE(best.figures.feasible());

    // It beats the form's own 3 x 12/32 (612.4 hp, 1254.6 lbf, 45.6 % of SPP).
    EXPECT_EQ(fixed(result.current.result.hhp, 1), "612.4");
    EXPECT_EQ(fixed(result.current.impact_force_lbf, 1), "1254.6");
    EXPECT_EQ(fixed(result.current.result.bit_pressure_fraction_pct, 1), "45.6");
    EXPECT_GT(r.hhp, result.current.result.hhp);

    // The bit's share of SPP less the 650 psi motor: 2342.01 / 4192.01 = 55.87 %, beside
    // the classic 1.86 / 2.86 = 65.03 %.
    EXPECT_EQ(fixed(result.best_share_pct, 2), "55.87");
    // With losses that grow as flow^m under a fixed pressure, hydraulic power peaks when the bit
    // takes m / (m + 1) of it, here 1.86 / 2.86. The best case falls short of that because only
    // one flow is on offer.
    EXPECT_EQ(fixed(result.classic_share_pct, 2), "65.03");

    // At one flow the HHP ranking is the ascending flow area of the feasible sets.
    EXPECT_EQ(ranked_labels(result, 5),
              (std::vector<std::string>{"1 x 11/32 + 2 x 12/32 @ 500", "3 x 12/32 @ 500", "2 x 12/32 + 1 x 13/32 @ 500",
                                        "1 x 12/32 + 2 x 13/32 @ 500", "3 x 13/32 @ 500"}));
}

// At the baseline flow the losses are used exactly as entered, so the optimiser's case and a
// direct run of the engine must agree bit for bit. Any rescaling by a ratio close to 1 would break
// this.
TEST(Optimise, TheBaselineCaseAgreesWithTheEngineToTheLastDigit) {
    const core::EngineeringInputs base;
    const auto result = optimiser::optimise(base, example_settings());
    core::EngineeringInputs chosen = base;
    // Expands the set's label form into one size per nozzle, 11, 12 and 12, which is what the
    // engine takes.
    chosen.nozzle_sizes_32 = result.set_of(result.best()).sizes();
    auto expected = core::calculate_case(chosen);
    EXPECT_EQ(expected.configuration, "11/32 + 12/32 + 12/32 in");
    expected.configuration.clear();  // the set's label names a case's nozzles
    EXPECT_EQ(result.best().figures.result, expected);
    // Nothing is cleared here: the current case is the form's own and keeps the engine's
    // configuration text.
    EXPECT_EQ(result.current.result, core::calculate_case(base));
}

// With enough flows and sizes to choose from, the best case should come close to the textbook
// optimum for each objective. An exact match is not possible, since sizes go in 32nds and flows in
// steps of 10 gpm, hence the tolerance of 3 percentage points.
TEST(Optimise, ClassicSharesHold) {
    // 300:1000:10 holds 71 flows, more than a flow box takes; both optima lie below 790 gpm
    // (490 and 580), so its first 50 flows give the same best cases.
    core::EngineeringInputs base;
    // Without a motor differential all the other losses scale with flow, as the classic shares
    // assume, and the bit's plain share of SPP can be compared directly.
    base.motor_loss_psi = 0.0;
    optimiser::Settings settings;
    settings.smallest_32 = 8;
    settings.largest_32 = 24;
    settings.flows_gpm = core::parse_range("300:790:10");

    settings.objective = Objective::hhp;
    // The winner, 1 x 10/32 + 2 x 11/32 at 490 gpm, spends about 3,217 of 4,999 psi at the bit,
    // 64.4 % against the classic 65.03 %.
    const auto hhp = optimiser::optimise(base, settings);
    EXPECT_DOUBLE_EQ(hhp.classic_share_pct, 1.86 / 2.86 * 100);
    EXPECT_NEAR(hhp.best().figures.result.bit_pressure_fraction_pct, hhp.classic_share_pct, 3.0);
    EXPECT_EQ(hhp.best_share_pct, hhp.best().figures.result.bit_pressure_fraction_pct);  // no motor differential

    settings.objective = Objective::impact;
    const auto impact = optimiser::optimise(base, settings);
    // Impact force goes with flow times the square root of the bit's pressure drop, which moves
    // the optimum share to m / (m + 2): 1.86 / 3.86 = 48.19 %.
    EXPECT_DOUBLE_EQ(impact.classic_share_pct, 1.86 / 3.86 * 100);
    EXPECT_NEAR(impact.best().figures.result.bit_pressure_fraction_pct, impact.classic_share_pct, 3.0);

    // Impact force prefers more flow through larger nozzles.
    EXPECT_GT(impact.best().flow_gpm, hhp.best().flow_gpm);
    EXPECT_GT(impact.best().figures.result.tfa_in2, hhp.best().figures.result.tfa_in2);
    EXPECT_EQ(set_label(hhp, 0), "1 x 10/32 + 2 x 11/32 @ 490");
    EXPECT_EQ(set_label(impact, 0), "2 x 12/32 + 1 x 13/32 @ 580");
}

// Without a limit every case would be feasible and 3 x 8/32 at the highest flow (24,939 psi at
// 700 gpm) would win: the optimiser asks for a maximum SPP instead, before it reads its boxes.
TEST(Optimise, WithoutALimitItAsksForAMaximumSpp) {
    core::EngineeringInputs base;
    base.max_spp_psi = 0.0;
    auto settings = example_settings();
    settings.flows_gpm = {400.0, 700.0};
    const std::string message =
        "Enter a maximum SPP for the nozzle optimiser: without a pressure limit every case is feasible, and the "
        "smallest nozzles at the highest flow would always come first.";
    EXPECT_THROW_MESSAGE(optimiser::optimise(base, settings), core::ValidationError, message);
    // A nozzle count of 0 is refused on its own as well; getting the same message again proves
    // that the pressure limit is asked for first.
    settings.nozzle_count = 0;
    EXPECT_THROW_MESSAGE(optimiser::optimise(base, settings), core::ValidationError, message);
    base.max_spp_psi = 1.0;  // any limit at all is judged
    // The count must be valid again, or its own sentence would come instead of the one about the 1
    // psi limit.
    settings.nozzle_count = 3;
    EXPECT_THROW_MESSAGE(optimiser::optimise(base, settings), core::ValidationError,
                         "No nozzle set keeps the estimated SPP at least 0 psi below the maximum SPP of 1 psi at these "
                         "flows; try larger sizes, lower flows or a smaller minimum margin.");
}

// The smallest search spaces. A single nozzle cannot be mixed, so sizes 20 to 30 give 11 sets, and
// equal smallest and largest sizes give one set.
TEST(Optimise, OneNozzleAndOneSize) {
    auto settings = example_settings();
    settings.nozzle_count = 1;
    settings.smallest_32 = 20;
    settings.largest_32 = 30;
    const auto single = optimiser::optimise(core::EngineeringInputs{}, settings);
    EXPECT_EQ(single.sets.size(), 11u);
    // One 20/32 nozzle: TFA 0.30680 in^2 gives 2,441 psi, within the 2,500 psi left.
    EXPECT_EQ(set_label(single, 0), "1 x 20/32 @ 500");

    settings.nozzle_count = 3;
    settings.smallest_32 = 14;
    settings.largest_32 = 14;
    settings.flows_gpm = {450.0, 500.0, 550.0};
    const auto uniform = optimiser::optimise(core::EngineeringInputs{}, settings);
    EXPECT_EQ(uniform.sets.size(), 1u);
    EXPECT_EQ(uniform.cases.size(), 3u);
    // With the nozzles fixed, bit hydraulic power grows with the cube of the flow, so the highest
    // flow that keeps within the SPP limit comes first; 550 against 500 gpm is 1.1^3 = 1.33 times
    // the power.
    EXPECT_EQ(ranked_labels(uniform, 3),
              (std::vector<std::string>{"3 x 14/32 @ 550", "3 x 14/32 @ 500", "3 x 14/32 @ 450"}));
}

// Every box that sets the size of the search is at its bound. There are 61 uniform sets plus 60
// neighbouring pairs with 11 mixes each, 721 in all, and 100:1080:20 is the full 50 flows: 721 x
// 50 = 36,050 cases.
TEST(Optimise, TheLargestRequest) {
    auto settings = example_settings();
    settings.nozzle_count = 12;
    settings.smallest_32 = 4;
    settings.largest_32 = 64;
    settings.flows_gpm = core::parse_range("100:1080:20");
    const auto result = optimiser::optimise(core::EngineeringInputs{}, settings);
    EXPECT_EQ(result.sets.size(), 721u);
    EXPECT_EQ(result.cases.size(), 36050u);
    // Case numbers count from 1, so the last one equals the number of cases.
    EXPECT_EQ(result.cases.back().case_number, 36050);
    EXPECT_EQ(result.ranked.size(), 10u);
    EXPECT_GT(result.feasible_count, 0u);
    EXPECT_LT(result.feasible_count, result.cases.size());
    // Each ranked case must come strictly before the next, which also rules out the same case
    // appearing twice.
    for (std::size_t rank = 1; rank < result.ranked.size(); ++rank) {
        EXPECT_TRUE(optimiser::ranks_before(result.cases[result.ranked[rank - 1]], result.cases[result.ranked[rank]],
                                            Objective::hhp));
    }
}

// A flow given twice would rank each of its cases twice.
TEST(Optimise, AFlowGivenTwiceIsRefused) {
    // The repeated flow is not next to its twin, so a check of neighbouring values alone would not
    // find it.
    auto settings = example_settings();
    settings.flows_gpm = {450.0, 500.0, 450.0};
    EXPECT_THROW_MESSAGE(optimiser::optimise(core::EngineeringInputs{}, settings), core::ValidationError,
                         "Flows (gpm): 450 is given more than once.");
}

// Builds bare cases with just the fields the comparison reads, so each step of the tie-break can
// be isolated. The arguments of make are case number, HHP, impact force, SPP, flow and flow area.
TEST(Ranking, TiesGoToLowerSppThenLowerFlowThenSmallerArea) {
    const auto make = [](int number, double hhp, double impact, double spp, double flow, double tfa) {
        optimiser::Case c;
        c.case_number = number;
        c.flow_gpm = flow;
        c.figures.result.hhp = hhp;
        c.figures.impact_force_lbf = impact;
        c.figures.result.estimated_spp_psi = spp;
        c.figures.result.tfa_in2 = tfa;
        return c;
    };
    struct Row {
        optimiser::Case first, second;
        Objective objective;
        bool first_ranks_before;
    };
    // The first two rows hold the same pair and differ in the objective, which turns the order
    // round. Each later row ties on one more figure, down to the last, where all are equal and the
    // lower case number wins. The first case has the higher number throughout, so a result of true
    // cannot come from numbering alone.
    const Row rows[] = {
        {make(2, 700, 1, 4900, 600, 0.4), make(1, 600, 9, 4000, 400, 0.3), Objective::hhp, true},
        {make(2, 700, 1, 4900, 600, 0.4), make(1, 600, 9, 4000, 400, 0.3), Objective::impact, false},
        {make(2, 700, 1, 4800, 600, 0.4), make(1, 700, 1, 4900, 400, 0.3), Objective::hhp, true},
        {make(2, 700, 1, 4800, 600, 0.4), make(1, 700, 1, 4800, 400, 0.3), Objective::hhp, false},
        {make(2, 700, 1, 4800, 400, 0.3), make(1, 700, 1, 4800, 400, 0.4), Objective::hhp, true},
        {make(2, 700, 1, 4800, 400, 0.3), make(1, 700, 1, 4800, 400, 0.3), Objective::hhp, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(optimiser::ranks_before(row.first, row.second, row.objective), row.first_ranks_before)
            << "case " << row.first.case_number << " against case " << row.second.case_number;
        // Swapping the two cases must swap the answer, even in the row where all figures are
        // equal. No two different cases are therefore level, which makes the ranking the same on
        // every run.
        EXPECT_EQ(optimiser::ranks_before(row.second, row.first, row.objective), !row.first_ranks_before);
    }
}

TEST(Optimise, NoFeasibleCaseIsASentence) {
    // The margin caps SPP at 5000 - 2600 = 2400 psi, less than the other losses take, so not even
    // the largest nozzles can meet it.
    auto settings = example_settings();
    settings.minimum_margin_psi = 2600.0;  // more than the 2,500 psi the other losses leave
    EXPECT_THROW_MESSAGE(optimiser::optimise(core::EngineeringInputs{}, settings), core::ValidationError,
                         "No nozzle set keeps the estimated SPP at least 2600 psi below the maximum SPP of 5000 psi "
                         "at these flows; try larger sizes, lower flows or a smaller minimum margin.");
}

// The texts stand in box order: nozzle count, smallest and largest size, flows, minimum margin and
// loss exponent, then the three optional limits and one last box. Tests that fill in or index the
// boxes by position depend on this order.
optimiser::SettingsText example_texts() { return {"3", "8", "20", "", "0", "1.86", "", "", "", "0"}; }

TEST(ReadSettings, ReadsTheBoxes) {
    // Called without a circulating system, the form used for scaled losses. Spaces around the
    // nozzle count are dropped, and the flow range includes its end value, 600.
    const auto settings =
        optimiser::read_settings({" 4 ", "10", "16", "400:600:100", "150.5", "2", "", "", "", "0"}, Objective::impact);
    EXPECT_EQ(settings.nozzle_count, 4);
    EXPECT_EQ(settings.smallest_32, 10);
    EXPECT_EQ(settings.largest_32, 16);
    EXPECT_EQ(settings.flows_gpm, (std::vector<double>{400, 500, 600}));
    EXPECT_EQ(settings.minimum_margin_psi, 150.5);
    EXPECT_EQ(settings.loss_exponent, 2.0);
    EXPECT_EQ(settings.objective, Objective::impact);
    EXPECT_TRUE(optimiser::read_settings(example_texts(), Objective::hhp).flows_gpm.empty());
    // The bounds are inclusive.
    EXPECT_NO_THROW(static_cast<void>(
        optimiser::read_settings({"12", "4", "64", "1, 5000", "0", "2.5", "", "", "", "0"}, Objective::hhp)));
    EXPECT_NO_THROW(
        static_cast<void>(optimiser::read_settings({"1", "64", "64", "", "0", "1", "", "", "", "0"}, Objective::hhp)));
}

// Puts one bad text at a time into an otherwise good form, so the sentence can come from that box
// alone.
TEST(ReadSettings, EachBadBoxHasItsOwnSentence) {
    const std::string count = "Nozzle count must be a whole number from 1 to 12.";
    const std::string smallest = "Smallest size must be a whole number of 32nds from 4 to 64.";
    const std::string largest = "Largest size must be a whole number of 32nds from 4 to 64.";
    const std::string margin = "Minimum margin must be a number of psi, 0 or more.";
    const std::string exponent = "Loss exponent must be a number from 1 to 2.5.";
    struct Row {
        int box;  // 0 to 5 in SettingsText order
        const char* text;
        std::string message;
    };
    // Some rows pass one check to reach another. The largest size 7 lies within 4 to 64 but below
    // the smallest size of 8, 300:1000:10 is well formed but holds 71 values, and 4000:6000:500
    // has only five values but goes past 5000. A count too long for an integer gets the same
    // sentence as one out of range. An empty margin or exponent is refused, while an empty flows
    // box is not.
    const Row rows[] = {
        {0, "0", count},
        {0, "13", count},
        {0, "2.5", count},
        {0, "", count},
        {0, "99999999999999999999", count},
        {1, "3", smallest},
        {1, "12.5", smallest},
        {1, "abc", smallest},
        {2, "65", largest},
        {2, "", largest},
        {2, "7", "Smallest size must not be larger than the largest size."},
        {3, "abc", "Flows (gpm): Use start:end:step (for example 400:600:50) or comma-separated values."},
        {3, "600:400:50", "Flows (gpm): Use start:end:step (for example 400:600:50) or comma-separated values."},
        {3, "300:1000:10", "Flows (gpm): Each parameter must contain between 1 and 50 values."},
        {3, ",", "Flows (gpm): Each parameter must contain between 1 and 50 values."},
        {3, "0.5, 500", "Flows (gpm): Values cannot be below 1."},
        {3, "4000:6000:500", "Flows (gpm): Values cannot exceed 5000."},
        {4, "-1", margin},
        {4, "", margin},
        {4, "inf", margin},
        {5, "0.99", exponent},
        {5, "2.6", exponent},
        {5, "nan", exponent},
        {5, "", exponent},
    };
    for (const Row& row : rows) {
        auto texts = example_texts();
        // The position of each pointer is the box number used in the rows, so this list and the
        // numbers must change together.
        std::string* boxes[] = {&texts.nozzle_count, &texts.smallest_32,        &texts.largest_32,
                                &texts.flows_gpm,    &texts.minimum_margin_psi, &texts.loss_exponent};
        *boxes[row.box] = row.text;
        SCOPED_TRACE(std::string("box ") + std::to_string(row.box) + ": \"" + row.text + "\"");
        EXPECT_THROW_MESSAGE(optimiser::read_settings(texts, Objective::hhp), core::ValidationError, row.message);
    }
}

// Settings can be filled in directly, without read_settings, so optimise has to make the same
// checks itself and answer in the same words.
TEST(ReadSettings, NumbersGetTheBoxesSentences) {
    auto settings = example_settings();
    // NaN compares false with everything, so a check written only as "below 0" would let it
    // through.
    settings.minimum_margin_psi = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW_MESSAGE(optimiser::optimise(core::EngineeringInputs{}, settings), core::ValidationError,
                         "Minimum margin must be a number of psi, 0 or more.");
    settings = example_settings();
    // These 51 flows are both too many and all the same; the sentence expected shows that the
    // count is checked before duplicates.
    settings.flows_gpm = std::vector<double>(51, 500.0);
    EXPECT_THROW_MESSAGE(optimiser::optimise(core::EngineeringInputs{}, settings), core::ValidationError,
                         "Flows (gpm): Each parameter must contain between 1 and 50 values.");
    settings = example_settings();
    settings.nozzle_count = 0;
    EXPECT_THROW_MESSAGE(optimiser::optimise(core::EngineeringInputs{}, settings), core::ValidationError,
                         "Nozzle count must be a whole number from 1 to 12.");
}

// The names are the stored text form of an objective. HSI is one of the figures worked out for a
// case but not something to rank by, so it is refused like any unknown name.
TEST(ReadSettings, ObjectiveNames) {
    EXPECT_EQ(optimiser::read_objective("hhp"), Objective::hhp);
    EXPECT_EQ(optimiser::read_objective("impact"), Objective::impact);
    EXPECT_EQ(optimiser::objective_name(Objective::impact), "impact");
    EXPECT_THROW_MESSAGE(optimiser::read_objective("HSI"), core::ValidationError, "Objective must be hhp or impact.");
}

// Both the baseline and the nozzle count are wrong here, and the engine's sentence must win: every
// case is built from the baseline, so nothing else is worth reporting until it is valid.
TEST(Optimise, TheBaselineIsCheckedFirstWithTheEnginesSentences) {
    core::EngineeringInputs base;
    base.flow_gpm = 0.0;
    auto settings = example_settings();
    settings.nozzle_count = 0;
    EXPECT_THROW_MESSAGE(optimiser::optimise(base, settings), core::ValidationError,
                         "Nozzle, flow, mud, coefficient and bit inputs must be positive.");
    base = core::EngineeringInputs{};
    // Zero means no maximum SPP and leads to the request for a limit, but a negative one is an
    // input error and gets the engine's sentence.
    base.max_spp_psi = -1.0;
    EXPECT_THROW_MESSAGE(optimiser::optimise(base, example_settings()), core::ValidationError,
                         "Pressure losses and maximum SPP cannot be negative.");
}

}  // namespace
