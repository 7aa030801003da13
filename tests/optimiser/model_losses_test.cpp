// The optimiser with its losses from the circulating-system model, and the hydraulic window's
// other limits: ECD, annular velocity and pump power.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "circulation/circulation.h"
#include "optimiser/optimiser.h"
#include "tests/support/expect_throw_message.h"

namespace {

using optimiser::Limit;
using optimiser::Objective;

// The built-in example project with its example well: 3 nozzles, sizes 8 to 20, and flows from
// 400 to 800 gpm. The model's losses at 500 gpm (1,438 psi) are lower than the example's
// entered 1,850 psi, so the best cases lie at higher flows than with the scaled losses.
optimiser::Settings model_settings() {
    optimiser::Settings settings;
    settings.flows_gpm = core::parse_range("400:800:25");
    settings.circulating_system = circulation::example_system();
    return settings;
}

std::string label_of(const optimiser::OptimiserResult& result, const optimiser::Case& c) {
    return result.set_of(c).label() + " @ " + core::general_text(c.flow_gpm);
}

// The best case of result among the feasible cases that keep also to keep(c), as a brute
// force over every case.
template <class Keep>
const optimiser::Case* best_kept(const optimiser::OptimiserResult& result, Keep keep) {
    const optimiser::Case* best = nullptr;
    for (const optimiser::Case& c : result.cases) {
        if (!c.figures.feasible() || !keep(c)) continue;
        if (best == nullptr || optimiser::ranks_before(c, *best, result.settings.objective)) best = &c;
    }
    return best;
}

TEST(ModelLosses, BestCaseWorkedFromTheModelsLossesAtItsFlow) {
    const core::EngineeringInputs base;
    const auto result = optimiser::optimise(base, model_settings());
    ASSERT_TRUE(result.losses_from_model());
    EXPECT_EQ(result.cases.size(), 37u * 17u);
    EXPECT_EQ(result.feasible_count, 375u);
    const optimiser::Case& best = result.best();
    EXPECT_EQ(label_of(result, best), "1 x 12/32 + 2 x 13/32 @ 600");

    // By hand: the model at the best flow gives the three losses (293.4, 1,356.5 and 234.6 psi);
    // with them, the entered 650 psi motor differential and the best set, the hydraulics engine
    // gives the case: 4,962.8 psi, 850.1 hp, 1,737.3 hp at the pumps.
    const circulation::CirculationResult at_best = circulation::evaluate(circulation::example_system(), 10.0, 600.0);
    const circulation::Totals& totals = at_best.totals;
    EXPECT_EQ(core::fixed_text(totals.surface_loss_psi, 1), "293.4");
    EXPECT_EQ(core::fixed_text(totals.drillstring_loss_psi, 1), "1356.5");
    EXPECT_EQ(core::fixed_text(totals.annular_loss_psi, 1), "234.6");
    core::EngineeringInputs by_hand = base;
    by_hand.nozzle_sizes_32 = {12, 13, 13};
    by_hand.flow_gpm = 600.0;
    by_hand.surface_loss_psi = totals.surface_loss_psi;
    by_hand.drillstring_loss_psi = totals.drillstring_loss_psi;
    by_hand.annular_loss_psi = totals.annular_loss_psi;
    core::NozzleResult expected = core::calculate_case(by_hand);
    expected.configuration.clear();  // the set's label names a case's nozzles
    EXPECT_EQ(best.figures.result, expected);
    EXPECT_EQ(core::fixed_text(expected.estimated_spp_psi, 1), "4962.8");
    EXPECT_EQ(core::fixed_text(expected.hhp, 1), "850.1");
    EXPECT_EQ(best.figures.result.system_hhp, expected.estimated_spp_psi * 600.0 / 1714.0);
    EXPECT_EQ(core::fixed_text(best.figures.result.system_hhp, 1), "1737.3");

    const optimiser::FlowLosses& losses = result.losses_of(best);
    EXPECT_EQ(losses.flow_gpm, 600.0);
    EXPECT_EQ(losses.surface_loss_psi, totals.surface_loss_psi);
    EXPECT_EQ(losses.drillstring_loss_psi, totals.drillstring_loss_psi);
    EXPECT_EQ(losses.annular_loss_psi, totals.annular_loss_psi);
    EXPECT_EQ(losses.ecd_ppg, totals.ecd_ppg);
    EXPECT_EQ(losses.min_annular_velocity_ftmin, totals.min_annular_velocity_ftmin);

    // The form's own set runs in the same well: the model's losses at the form's 500 gpm.
    const circulation::Totals at_500 = circulation::evaluate(circulation::example_system(), 10.0, 500.0).totals;
    EXPECT_EQ(result.current_losses.annular_loss_psi, at_500.annular_loss_psi);
    core::EngineeringInputs current = base;
    current.surface_loss_psi = at_500.surface_loss_psi;
    current.drillstring_loss_psi = at_500.drillstring_loss_psi;
    current.annular_loss_psi = at_500.annular_loss_psi;
    EXPECT_EQ(result.current.result, core::calculate_case(current));
}

TEST(ModelLosses, EveryFlowTakesTheModelsSumsOnce) {
    const auto settings = model_settings();
    const auto result = optimiser::optimise(core::EngineeringInputs{}, settings);
    const auto totals = circulation::evaluate_flows(*settings.circulating_system, 10.0, settings.flows_gpm);
    ASSERT_EQ(result.flow_losses.size(), totals.size());
    for (std::size_t i = 0; i < totals.size(); ++i) {
        EXPECT_EQ(result.flow_losses[i].annular_loss_psi, totals[i].annular_loss_psi);
        EXPECT_EQ(result.flow_losses[i].ecd_ppg, totals[i].ecd_ppg);
    }
    // Case order runs through the flows within each set; each case names its own flow.
    EXPECT_EQ(result.losses_of(result.cases[17]).flow_gpm, 400.0);
    EXPECT_EQ(result.losses_of(result.cases[18]).flow_gpm, 425.0);
    for (const optimiser::Case& c : result.cases) {
        ASSERT_LT(c.flow_index, result.flow_losses.size());
        EXPECT_EQ(result.losses_of(c).flow_gpm, c.flow_gpm) << c.case_number;
        EXPECT_EQ(result.settings.flows_gpm[c.flow_index], c.flow_gpm) << c.case_number;
    }
}

TEST(ModelLosses, AMaximumEcdThatRemovesTheBestCaseMovesTheAnswer) {
    const core::EngineeringInputs base;
    auto settings = model_settings();
    settings.objective = Objective::impact;
    const auto free = optimiser::optimise(base, settings);
    const double best_ecd = *free.losses_of(free.best()).ecd_ppg;

    // Just below the unconstrained best case's ECD: its flow and every higher one go.
    settings.max_ecd_ppg = best_ecd - 1e-6;
    const auto limited = optimiser::optimise(base, settings);
    const optimiser::Case* expected =
        best_kept(free, [&](const optimiser::Case& c) { return *free.losses_of(c).ecd_ppg <= *settings.max_ecd_ppg; });
    ASSERT_NE(expected, nullptr);
    // 3 x 15/32 at 725 gpm (ECD 10.54 ppg) gives way to the next best, 3 x 14/32 at 675 gpm.
    EXPECT_EQ(label_of(free, free.best()), "3 x 15/32 @ 725");
    EXPECT_EQ(label_of(limited, limited.best()), "3 x 14/32 @ 675");
    EXPECT_EQ(limited.best().case_number, expected->case_number);
    EXPECT_EQ(label_of(limited, limited.best()), label_of(free, *expected));
    EXPECT_LT(limited.feasible_count, free.feasible_count);
    for (const optimiser::Case& c : limited.cases) {
        if (c.figures.feasible()) {
            EXPECT_LE(*limited.losses_of(c).ecd_ppg, *settings.max_ecd_ppg);
        }
    }
}

TEST(ModelLosses, EachLimitKeepsItsCasesAndAgreesWithFailedLimits) {
    const core::EngineeringInputs base;
    const auto free = optimiser::optimise(base, model_settings());
    struct Row {
        const char* name;
        void (*set)(optimiser::Settings&);
        std::string best;
    };
    const Row rows[] = {
        // Up to 550 gpm (10.43 ppg).
        {"ECD", [](optimiser::Settings& s) { s.max_ecd_ppg = 10.43; }, "3 x 12/32 @ 550"},
        // From 625 gpm.
        {"annular velocity", [](optimiser::Settings& s) { s.min_annular_velocity_ftmin = 280.0; }, "3 x 14/32 @ 675"},
        {"pump power", [](optimiser::Settings& s) { s.max_pump_power_hp = 1500.0; }, "2 x 10/32 + 1 x 11/32 @ 450"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto settings = model_settings();
        row.set(settings);
        const auto result = optimiser::optimise(base, settings);
        EXPECT_LT(result.feasible_count, free.feasible_count);
        EXPECT_GT(result.feasible_count, 0u);
        for (const optimiser::Case& c : result.cases) {
            const auto failed = optimiser::failed_limits(base, result.settings, c.figures.result, result.losses_of(c));
            EXPECT_EQ(c.figures.failed, failed) << label_of(result, c);
            EXPECT_EQ(c.figures.feasible(), failed.none()) << label_of(result, c);
        }
        const optimiser::Case* expected = best_kept(free, [&](const optimiser::Case& c) {
            return optimiser::failed_limits(base, settings, c.figures.result, free.losses_of(c)).none();
        });
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(result.best().case_number, expected->case_number);
        EXPECT_EQ(label_of(result, result.best()), row.best);
    }
}

TEST(ModelLosses, LimitsNoCaseMeetsAreNamed) {
    const core::EngineeringInputs base;
    struct Row {
        const char* name;
        void (*set)(optimiser::Settings&);
        std::string message;
    };
    const Row rows[] = {
        // Below the mud weight: the ECD limit alone stops every case, though the SPP limit
        // stops some too.
        {"ECD below the mud weight", [](optimiser::Settings& s) { s.max_ecd_ppg = 10.0; },
         "No nozzle set at these flows meets the maximum ECD of 10 ppg (the lowest ECD at these flows is 10.36 ppg); "
         "try other flows, or relax that limit."},
        // Up to 475 gpm against from 550 gpm.
        {"ECD and velocity",
         [](optimiser::Settings& s) {
             s.max_ecd_ppg = 10.4;
             s.min_annular_velocity_ftmin = 250.0;
         },
         "No nozzle set at these flows meets the maximum ECD of 10.4 ppg (the lowest ECD at these flows is 10.36 ppg) "
         "and the minimum annular velocity of 250 ft/min (the highest at these flows is 369.6 ft/min); try other "
         "flows, or relax those limits."},
        {"velocity and pump power",
         [](optimiser::Settings& s) {
             s.min_annular_velocity_ftmin = 250.0;
             s.max_pump_power_hp = 800.0;
         },
         "No nozzle set at these flows meets the minimum annular velocity of 250 ft/min (the highest at these flows is "
         "369.6 ft/min) and the maximum pump power of 800 hp; try other sizes or flows, or relax those limits."},
        {"SPP and velocity",
         [](optimiser::Settings& s) {
             s.minimum_margin_psi = 2600.0;
             s.min_annular_velocity_ftmin = 250.0;
         },
         "No nozzle set at these flows meets the SPP limit (at least 2600 psi below the maximum SPP of 5000 psi) and "
         "the minimum annular velocity of 250 ft/min (the highest at these flows is 369.6 ft/min); try other sizes or "
         "flows, or relax those limits."},
        {"pump power", [](optimiser::Settings& s) { s.max_pump_power_hp = 300.0; },
         "No nozzle set at these flows meets the maximum pump power of 300 hp; try other sizes or flows, or relax "
         "that limit."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto settings = model_settings();
        row.set(settings);
        EXPECT_THROW_MESSAGE(optimiser::optimise(base, settings), core::ValidationError, row.message);
    }
    // The SPP margin alone keeps its own sentence, with model losses too.
    auto settings = model_settings();
    settings.minimum_margin_psi = 4000.0;
    EXPECT_THROW_MESSAGE(optimiser::optimise(base, settings), core::ValidationError,
                         "No nozzle set keeps the estimated SPP at least 4000 psi below the maximum SPP of 5000 psi "
                         "at these flows; try larger sizes, lower flows or a smaller minimum margin.");
}

TEST(PumpPowerLimit, StandsInForAMaximumSpp) {
    core::EngineeringInputs base;
    base.max_spp_psi = 0.0;
    for (const bool model : {false, true}) {
        SCOPED_TRACE(model ? "model losses" : "scaled losses");
        auto settings = model_settings();
        if (!model) settings.circulating_system.reset();
        EXPECT_THROW_MESSAGE(optimiser::optimise(base, settings), core::ValidationError,
                             std::string(optimiser::NO_PRESSURE_LIMIT_MESSAGE));
        settings.max_pump_power_hp = 1200.0;
        // Without a maximum SPP the margin is not judged, however large the minimum.
        settings.minimum_margin_psi = 100000.0;
        const auto result = optimiser::optimise(base, settings);
        EXPECT_GT(result.feasible_count, 0u);
        for (const optimiser::Case& c : result.cases) {
            EXPECT_EQ(c.figures.feasible(), c.figures.result.system_hhp <= 1200.0) << label_of(result, c);
        }
        EXPECT_LE(result.best().figures.result.system_hhp, 1200.0);
    }
}

TEST(ScaledLosses, CarryNoEcdOrVelocityAndRefuseTheirLimits) {
    const core::EngineeringInputs base;
    optimiser::Settings settings;
    settings.flows_gpm = {450.0, 550.0};
    const auto result = optimiser::optimise(base, settings);
    EXPECT_FALSE(result.losses_from_model());
    ASSERT_EQ(result.flow_losses.size(), 2u);
    const core::EngineeringInputs at_550 = optimiser::at_flow(base, 550.0, settings.loss_exponent);
    EXPECT_EQ(result.flow_losses[1],
              (optimiser::FlowLosses{550.0, at_550.surface_loss_psi, at_550.drillstring_loss_psi,
                                     at_550.annular_loss_psi, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(result.current_losses,
              (optimiser::FlowLosses{500.0, 350.0, 1250.0, 250.0, std::nullopt, std::nullopt, std::nullopt}));

    settings.max_ecd_ppg = 10.5;
    EXPECT_THROW_MESSAGE(optimiser::optimise(base, settings), core::ValidationError,
                         "Maximum ECD (ppg) needs the losses from the circulating system: scaled losses give no ECD; "
                         "clear the box or take the losses from the circulating system.");
    settings.max_ecd_ppg.reset();
    settings.min_annular_velocity_ftmin = 120.0;
    EXPECT_THROW_MESSAGE(optimiser::optimise(base, settings), core::ValidationError,
                         "Minimum annular velocity (ft/min) needs the losses from the circulating system: scaled "
                         "losses give no annular velocity; clear the box or take the losses from the circulating "
                         "system.");
}

TEST(ModelLosses, TheModelsSentenceIsTheFailure) {
    auto settings = model_settings();
    settings.circulating_system->string.clear();
    try {
        static_cast<void>(circulation::evaluate_flows(*settings.circulating_system, 10.0, settings.flows_gpm));
        FAIL() << "the model accepted a well without a string";
    } catch (const core::ValidationError& model) {
        EXPECT_THROW_MESSAGE(optimiser::optimise(core::EngineeringInputs{}, settings), core::ValidationError,
                             model.what());
    }
}

TEST(ReadSettings, TheLimitBoxes) {
    optimiser::SettingsText texts{"3", "8", "20", "", "0", "1.86", " 10.4 ", "", "1500", "0"};
    const auto settings = optimiser::read_settings(texts, Objective::hhp, circulation::example_system());
    EXPECT_EQ(settings.max_ecd_ppg, 10.4);
    EXPECT_EQ(settings.min_annular_velocity_ftmin, std::nullopt);
    EXPECT_EQ(settings.max_pump_power_hp, 1500.0);
    EXPECT_TRUE(settings.circulating_system.has_value());

    const std::string ecd = "Maximum ECD must be a number of ppg above 0, or none.";
    const std::string velocity = "Minimum annular velocity must be a number of ft/min above 0, or none.";
    const std::string power = "Maximum pump power must be a number of hp above 0, or none.";
    struct Row {
        int box;  // 6 to 8 in SettingsText order
        const char* text;
        std::string message;
    };
    const Row rows[] = {
        {6, "abc", ecd},    {6, "0", ecd},       {6, "-10", ecd},  {7, "nan", velocity},
        {7, "0", velocity}, {8, "1e999", power}, {8, "-1", power}, {8, "x", power},
    };
    for (const Row& row : rows) {
        optimiser::SettingsText bad{"3", "8", "20", "", "0", "1.86", "", "", "", "0"};
        std::string* boxes[] = {&bad.max_ecd_ppg, &bad.min_annular_velocity_ftmin, &bad.max_pump_power_hp};
        *boxes[row.box - 6] = row.text;
        SCOPED_TRACE(std::string("box ") + std::to_string(row.box) + ": \"" + row.text + "\"");
        EXPECT_THROW_MESSAGE(optimiser::read_settings(bad, Objective::hhp, circulation::example_system()),
                             core::ValidationError, row.message);
    }
}

}  // namespace
