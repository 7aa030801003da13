// The optimiser inside the pressure window at every depth: with the losses from a circulating
// system that has a fracture gradient, a case is feasible only where its flow's ECD stays at
// most the fracture gradient less the fracture margin at every judged point.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "circulation/circulation.h"
#include "circulation/pressure_profile.h"
#include "optimiser/optimiser.h"
#include "tests/support/expect_throw_message.h"

namespace {

using optimiser::Limit;
using optimiser::Objective;

// The example well with a fracture gradient from its casing shoe (7,000 ft) down, of the given
// EMW there and 0.3 ppg more at the bit. At the shoe the ECD is nearest to it.
circulation::CirculatingSystem fractured_well(double shoe_ppg) {
    circulation::CirculatingSystem system = circulation::example_system();
    system.pressure_window.fracture = {{7000.0, shoe_ppg}, {10000.0, shoe_ppg + 0.3}};
    return system;
}

// The built-in example on that well at 400 to 800 gpm, as the model-loss tests run it.
optimiser::Settings fractured_settings(double shoe_ppg = 10.9) {
    optimiser::Settings settings;
    settings.flows_gpm = core::parse_range("400:800:25");
    settings.circulating_system = fractured_well(shoe_ppg);
    return settings;
}

std::string label_of(const optimiser::OptimiserResult& result, const optimiser::Case& c) {
    return result.set_of(c).label() + " @ " + core::general_text(c.flow_gpm);
}

// Whether the profile at the flow keeps ECD ≤ fracture − margin at every judged point where the
// fracture gradient has a value, worked from the profile's points themselves.
bool within_window(const circulation::CirculatingSystem& system, double flow_gpm, double margin_ppg) {
    const circulation::PressureProfile profile = circulation::pressure_profile(system, 10.0, flow_gpm);
    for (const circulation::ProfilePoint& point : profile.points) {
        if (point.fracture_ppg && point.ecd_ppg > *point.fracture_ppg - margin_ppg) return false;
    }
    return true;
}

TEST(FractureMargin, EveryFlowCarriesItsProfilesTightestPoint) {
    const optimiser::Settings settings = fractured_settings();
    ASSERT_TRUE(optimiser::judges_fracture_gradient(settings));
    const auto result = optimiser::optimise(core::EngineeringInputs{}, settings);
    const auto profiles = circulation::pressure_profiles(*settings.circulating_system, 10.0, settings.flows_gpm);
    ASSERT_EQ(result.flow_losses.size(), profiles.size());
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        EXPECT_EQ(result.flow_losses[i].tightest_fracture_margin, profiles[i].tightest_fracture_margin) << i;
    }
    // At the shoe, 0.58 ppg at 400 gpm and 0.40 ppg at 800 gpm.
    EXPECT_EQ(result.flow_losses.front().tightest_fracture_margin->md_ft, 7000.0);
    EXPECT_EQ(core::fixed_text(result.flow_losses.front().tightest_fracture_margin->ppg, 2), "0.58");
    EXPECT_EQ(core::fixed_text(result.flow_losses.back().tightest_fracture_margin->ppg, 2), "0.40");
    EXPECT_EQ(result.current_losses.tightest_fracture_margin,
              circulation::pressure_profile(*settings.circulating_system, 10.0, 500.0).tightest_fracture_margin);

    // Without a fracture gradient, a pore pressure alone or scaled losses, nothing is judged.
    optimiser::Settings others = fractured_settings();
    others.circulating_system->pressure_window.fracture.clear();
    others.circulating_system->pressure_window.pore = {{0.0, 8.6}, {10000.0, 9.4}};
    optimiser::Settings scaled;
    scaled.flows_gpm = others.flows_gpm;
    for (const optimiser::Settings& plain : {others, scaled}) {
        EXPECT_FALSE(optimiser::judges_fracture_gradient(plain));
        for (const optimiser::FlowLosses& losses : optimiser::optimise(core::EngineeringInputs{}, plain).flow_losses) {
            EXPECT_FALSE(losses.tightest_fracture_margin);
        }
    }
}

TEST(FractureMargin, AMarginThatRemovesTheBestCaseMovesTheAnswerToTheBestThatKeepsIt) {
    const core::EngineeringInputs base;
    optimiser::Settings settings = fractured_settings();
    settings.objective = Objective::impact;
    const auto free = optimiser::optimise(base, settings);
    // The default margin of 0 stops nothing in this window.
    EXPECT_EQ(free.feasible_count, optimiser::optimise(base,
                                                       [&] {
                                                           optimiser::Settings without = settings;
                                                           without.circulating_system = circulation::example_system();
                                                           return without;
                                                       }())
                                       .feasible_count);
    const double best_margin = free.losses_of(free.best()).tightest_fracture_margin->ppg;

    settings.fracture_margin_ppg = best_margin + 1e-6;
    const auto limited = optimiser::optimise(base, settings);
    EXPECT_FALSE(within_window(*settings.circulating_system, free.best().flow_gpm, settings.fracture_margin_ppg));
    const optimiser::Case* expected = nullptr;
    for (const optimiser::Case& c : free.cases) {
        if (!c.figures.feasible() ||
            !within_window(*settings.circulating_system, c.flow_gpm, settings.fracture_margin_ppg))
            continue;
        if (expected == nullptr || optimiser::ranks_before(c, *expected, Objective::impact)) expected = &c;
    }
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(label_of(free, free.best()), "3 x 15/32 @ 725");
    EXPECT_EQ(label_of(limited, limited.best()), label_of(free, *expected));
    EXPECT_EQ(limited.best().case_number, expected->case_number);
    EXPECT_LT(limited.best().flow_gpm, free.best().flow_gpm);
    EXPECT_LT(limited.feasible_count, free.feasible_count);
    for (const optimiser::Case& c : limited.cases) {
        const auto failed = optimiser::failed_limits(base, limited.settings, c.figures.result, limited.losses_of(c));
        EXPECT_EQ(c.figures.feasible(), failed.none()) << label_of(limited, c);
        const bool kept = within_window(*settings.circulating_system, c.flow_gpm, settings.fracture_margin_ppg);
        EXPECT_EQ(!failed.has(Limit::fracture_margin), kept) << label_of(limited, c);
    }
}

TEST(FractureMargin, ALimitNoCaseMeetsIsNamedWithItsDepth) {
    const core::EngineeringInputs base;
    struct Row {
        const char* name;
        double shoe_ppg;
        void (*set)(optimiser::Settings&);
        std::string message;
    };
    const Row rows[] = {
        // A fracture gradient of 10.3 ppg at the shoe is below the ECD there at every flow: at
        // 400 gpm, the nearest, 10.32 ppg.
        {"below the ECD at the shoe", 10.3, [](optimiser::Settings&) {},
         "No nozzle set at these flows meets the fracture margin of 0 ppg at every depth (tightest at 7,000 ft MD, "
         "7,000 ft TVD, with -0.02 ppg at best); try other flows, or relax that limit."},
        // 0.58 ppg at 400 gpm is the most any flow keeps.
        {"a margin wider than any flow keeps", 10.9, [](optimiser::Settings& s) { s.fracture_margin_ppg = 0.6; },
         "No nozzle set at these flows meets the fracture margin of 0.6 ppg at every depth (tightest at 7,000 ft MD, "
         "7,000 ft TVD, with 0.58 ppg at best); try other flows, or relax that limit."},
        // The flows slow enough to keep the margin are too slow for the velocity; the nearest
        // miss keeps 0.49 ppg.
        {"with the annular velocity", 10.9,
         [](optimiser::Settings& s) {
             s.fracture_margin_ppg = 0.5;
             s.min_annular_velocity_ftmin = 290.0;
         },
         "No nozzle set at these flows meets the minimum annular velocity of 290 ft/min (the highest at these flows is "
         "369.6 ft/min) and the fracture margin of 0.5 ppg at every depth (tightest at 7,000 ft MD, 7,000 ft TVD, "
         "with 0.49 ppg at best); try other flows, or relax those limits."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        optimiser::Settings settings = fractured_settings(row.shoe_ppg);
        row.set(settings);
        EXPECT_THROW_MESSAGE(optimiser::optimise(base, settings), core::ValidationError, row.message);
    }
}

TEST(FractureMargin, TheBoxAndItsRefusals) {
    optimiser::SettingsText texts{"3", "8", "20", "", "0", "1.86", "", "", "", " 0.25 "};
    EXPECT_EQ(optimiser::read_settings(texts, Objective::hhp, fractured_well(10.9)).fracture_margin_ppg, 0.25);
    // The default 0 asks for nothing, whatever the losses.
    texts.fracture_margin_ppg = "0";
    EXPECT_NO_THROW(static_cast<void>(optimiser::read_settings(texts, Objective::hhp)));
    EXPECT_NO_THROW(static_cast<void>(optimiser::read_settings(texts, Objective::hhp, circulation::example_system())));

    const std::string number = "Fracture margin must be a number of ppg, 0 or more.";
    const std::string needs_model =
        "Fracture margin (ppg) needs the losses from the circulating system: scaled losses give no ECD; set it to 0 "
        "or take the losses from the circulating system.";
    const std::string needs_gradient =
        "Fracture margin (ppg) needs a fracture gradient, and the circulating system's pressure window has none; set "
        "it to 0 or give the well its fracture gradient.";
    struct Row {
        const char* text;
        std::optional<circulation::CirculatingSystem> system;
        std::string message;
    };
    const Row rows[] = {
        {"", fractured_well(10.9), number},
        {"abc", fractured_well(10.9), number},
        {"-0.1", fractured_well(10.9), number},
        {"nan", fractured_well(10.9), number},
        {"1e999", fractured_well(10.9), number},
        {"0.5", std::nullopt, needs_model},
        {"0.5", circulation::example_system(), needs_gradient},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("\"") + row.text + "\"");
        texts.fracture_margin_ppg = row.text;
        EXPECT_THROW_MESSAGE(optimiser::read_settings(texts, Objective::hhp, row.system), core::ValidationError,
                             row.message);
    }
    // The same checks on settings given as numbers.
    optimiser::Settings settings = fractured_settings();
    settings.fracture_margin_ppg = -1.0;
    EXPECT_THROW_MESSAGE(optimiser::check_settings(settings), core::ValidationError, number);
}

}  // namespace
