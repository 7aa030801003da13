// The optimiser on the S-shaped example, whose casing shoe lies near its tightest fracture
// gradient: the fracture margin box moves the best case to the best one that keeps the margin
// at every depth, the pane and the CSV show each case's smallest margin, and a run without a
// fracture gradient keeps its pane and CSV as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/optimiser_lab.h"
#include "app/optimiser_pane.h"
#include "app/project_file.h"
#include "circulation/pressure_profile.h"
#include "reports/optimiser_report.h"
#include "tests/support/expect_throw_message.h"
#include "tests/support/files.h"

namespace {

using optimiser::Objective;

struct Example {
    app::FormInputs form;
    circulation::CirculatingSystem system;
};

Example s_shaped() {
    const app::ProjectContents contents = app::read_project_file(
        std::filesystem::path(ORIFEXA_SOURCE_DIR) / "examples" / "s-shaped-12.25in-section.json", "fallback");
    return {app::read_form_texts(contents.texts), contents.circulating_system.value()};
}

// The window's boxes at 500 to 1,200 gpm with this fracture margin, for jet impact force with
// the losses from the well.
optimiser::OptimiserResult optimise(const Example& example, const std::string& fracture_margin) {
    app::OptimiserBoxes boxes = app::default_optimiser_boxes(6, example.system);
    boxes.flows_gpm = "500:1200:100";
    boxes.fracture_margin_ppg = fracture_margin;
    return optimiser::optimise(
        example.form.inputs,
        app::read_optimiser_settings(boxes, Objective::impact, app::OptimiserLosses::model, example.system));
}

// Whether ECD ≤ fracture − margin at every judged point of the profile at the flow.
bool within_window(const Example& example, double flow_gpm, double margin_ppg) {
    const circulation::PressureProfile profile =
        circulation::pressure_profile(example.system, example.form.inputs.mud_weight_ppg, flow_gpm);
    for (const circulation::ProfilePoint& point : profile.points) {
        if (point.fracture_ppg && point.ecd_ppg > *point.fracture_ppg - margin_ppg) return false;
    }
    return true;
}

std::string label_of(const optimiser::OptimiserResult& result, const optimiser::Case& c) {
    return result.set_of(c).label() + " @ " + core::general_text(c.flow_gpm);
}

TEST(OptimiserPressureWindow, AFractureMarginThatRemovesTheBestCaseMovesItToTheBestThatKeepsItAtEveryDepth) {
    const Example example = s_shaped();
    const optimiser::OptimiserResult free = optimise(example, "0");
    // Unconstrained, the most impact force comes at 1,000 gpm, whose tightest point (below the
    // shoe) keeps 0.99 ppg.
    EXPECT_EQ(label_of(free, free.best()), "4 x 12/32 + 2 x 13/32 @ 1000");
    const circulation::TightestPoint tightest = *free.losses_of(free.best()).tightest_fracture_margin;
    EXPECT_EQ(tightest.md_ft, 5700.0);
    EXPECT_EQ(core::fixed_text(tightest.ppg, 2), "0.99");

    const double margin = tightest.ppg + 1e-3;
    const optimiser::OptimiserResult limited = optimise(example, app::exact_text(margin));
    EXPECT_FALSE(within_window(example, free.best().flow_gpm, margin));
    const optimiser::Case* expected = nullptr;
    for (const optimiser::Case& c : free.cases) {
        if (!c.figures.feasible() || !within_window(example, c.flow_gpm, margin)) continue;
        if (expected == nullptr || optimiser::ranks_before(c, *expected, Objective::impact)) expected = &c;
    }
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(label_of(limited, limited.best()), label_of(free, *expected));
    EXPECT_EQ(label_of(limited, limited.best()), "5 x 11/32 + 1 x 12/32 @ 900");
    for (const optimiser::Case& c : limited.cases) {
        if (c.figures.feasible()) {
            EXPECT_TRUE(within_window(example, c.flow_gpm, margin)) << label_of(limited, c);
        }
    }

    // A margin no flow keeps names the limit and the depth where the flow nearest to it misses.
    EXPECT_THROW_MESSAGE(static_cast<void>(optimise(example, "1.1")), core::ValidationError,
                         "No nozzle set at these flows meets the fracture margin of 1.1 ppg at every depth (tightest "
                         "at 5,700 ft MD, 5,036 ft TVD, with 1.03 ppg at best); try other flows, or relax that "
                         "limit.");
}

TEST(OptimiserPressureWindow, ThePaneAndTheCsvShowEachCasesSmallestFractureMargin) {
    const Example example = s_shaped();
    const optimiser::OptimiserResult result = optimise(example, "0");

    const std::vector<std::string> lines =
        test_support::split(app::optimiser_summary_text(result, example.form.inputs), "\r\n");
    ASSERT_GT(lines.size(), 5u);
    EXPECT_TRUE(lines[3].ends_with("  Power  Fracture margin")) << lines[3];
    EXPECT_TRUE(lines[4].ends_with("     hp              ppg")) << lines[4];
    for (std::size_t rank = 0; rank < result.ranked.size(); ++rank) {
        const optimiser::Case& c = result.cases[result.ranked[rank]];
        const std::string margin = core::fixed_text(result.losses_of(c).tightest_fracture_margin->ppg, 2);
        EXPECT_TRUE(lines[5 + rank].ends_with("  " + margin)) << lines[5 + rank];
    }

    const std::vector<std::vector<std::string>> rows = reports::optimiser_csv_rows(result);
    ASSERT_EQ(rows.front().size(), 18u);
    EXPECT_EQ(rows.front()[16], "pump_power_hp");
    EXPECT_EQ(rows.front()[17], "min_fracture_margin_ppg");
    const std::vector<std::size_t> ranked = optimiser::ranked_feasible(result);
    ASSERT_EQ(rows.size(), result.cases.size() + 1);
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const optimiser::Case& c = result.cases[ranked[i]];
        EXPECT_EQ(rows[i + 1][17], core::fixed_text(result.losses_of(c).tightest_fracture_margin->ppg, 2));
    }
}

TEST(OptimiserPressureWindow, ARunWithoutAFractureGradientKeepsItsPaneAndCsv) {
    Example example = s_shaped();
    const optimiser::OptimiserResult judged = optimise(example, "0");
    example.system.pressure_window.fracture.clear();
    const optimiser::OptimiserResult plain = optimise(example, "0");
    // The same cases and ranking: a margin of 0 stopped none of them.
    EXPECT_EQ(plain.ranked, judged.ranked);
    EXPECT_EQ(plain.feasible_count, judged.feasible_count);

    std::vector<std::vector<std::string>> judged_rows = reports::optimiser_csv_rows(judged);
    for (std::vector<std::string>& row : judged_rows) row.pop_back();
    EXPECT_EQ(reports::optimiser_csv_rows(plain), judged_rows);

    const std::vector<std::string> judged_lines =
        test_support::split(app::optimiser_summary_text(judged, example.form.inputs), "\r\n");
    const std::vector<std::string> plain_lines =
        test_support::split(app::optimiser_summary_text(plain, example.form.inputs), "\r\n");
    ASSERT_EQ(plain_lines.size(), judged_lines.size());
    // The table's lines (names, units, ranked cases) lose their last column; the others are the same.
    for (std::size_t i = 0; i < plain_lines.size(); ++i) {
        if (i >= 3 && i < 5 + plain.ranked.size()) {
            EXPECT_TRUE(judged_lines[i].starts_with(plain_lines[i] + "  ")) << judged_lines[i];
        } else {
            EXPECT_EQ(judged_lines[i], plain_lines[i]);
        }
    }
}

}  // namespace
