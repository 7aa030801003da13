#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "example_results.h"
#include "image_reference.h"
#include "reports/optimiser_report.h"
#include "reports/reports.h"

namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : "|") + cells[i];
    return text;
}

class OptimiserFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { reports::setup_chart_renderer(); }
    void SetUp() override { root_ = reports_test::scratch_folder("optimiser"); }
    void TearDown() override { reports_test::keep_folder_if_failed(root_); }
    fs::path root_;
};

TEST(OptimiserCsv, RankedFeasibleCasesFirstThenTheRestInCaseOrder) {
    const auto rows = reports::optimiser_csv_rows(reports_test::example_optimisation());
    ASSERT_EQ(rows.size(), 38u);
    EXPECT_EQ(joined(rows[0]),
              "rank|nozzles|tfa_in2|flow_gpm|bit_dp_psi|bit_share_pct|hhp|hsi|impact_force_lbf|"
              "impact_per_in2|velocity_fts|spp_psi|margin_psi|feasible|ecd_ppg|min_annular_velocity_ftmin|"
              "pump_power_hp");
    // The best case, worked by hand in the optimiser's own tests; scaled losses give no ECD and
    // no annular velocity. Pump power 4842.0 x 500 / 1714 = 1412.5 hp.
    EXPECT_EQ(joined(rows[1]),
              "1|1 x 11/32 + 2 x 12/32|0.31370|500.0|2342.0|48.4|683.2|12.040|1325.2|23.35|511.4|4842.0|158.0|True|||"
              "1412.5");
    EXPECT_EQ(joined(rows[2]),
              "2|3 x 12/32|0.33134|500.0|2099.3|45.6|612.4|10.792|1254.6|22.11|484.2|4599.3|400.7|True|||1341.7");
    EXPECT_EQ(rows[26][0], "26");
    EXPECT_EQ(rows[26][1], "3 x 20/32");
    // The eleven sets from 3 x 8/32 to 2 x 11/32 + 1 x 12/32 exceed the limit: no rank, case order.
    EXPECT_EQ(joined(rows[27]),
              "|3 x 8/32|0.14726|500.0|10627.6|81.0|3100.2|54.634|2822.9|49.75|1089.4|13127.6|-8127.6|False|||"
              "3829.5");
    EXPECT_EQ(rows[37][1], "2 x 11/32 + 1 x 12/32");
    for (std::size_t row = 27; row < rows.size(); ++row) EXPECT_EQ(rows[row][0], "") << row;
}

TEST_F(OptimiserFiles, CsvFileInTheHouseDialect) {
    const auto path = root_ / "made" / "nozzle-optimiser.csv";
    reports::export_optimiser_csv(path, reports_test::example_optimisation());
    const std::string bytes = core::read_file(path);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(3, 14), "rank,nozzles,t");
    EXPECT_NE(bytes.find("\r\n1,1 x 11/32 + 2 x 12/32,0.31370,500.0,"), std::string::npos);
    EXPECT_NE(bytes.find(",False,,,"), std::string::npos);
    std::size_t lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 38u);
}

TEST(OptimiserChart, AtMostSixFlowsEvenlyChosenWithTheBestCasesFlow) {
    struct Row {
        std::size_t flows;
        std::size_t best;
        std::vector<std::size_t> chosen;
    };
    const Row rows[] = {
        {1, 0, {0}},
        {3, 1, {0, 1, 2}},
        {6, 5, {0, 1, 2, 3, 4, 5}},
        {7, 4, {0, 1, 2, 4, 5, 6}},
        {7, 3, {0, 1, 3, 4, 5, 6}},  // 3 lies as near 2 as 4: the first of the nearest gives way
        {11, 2, {0, 2, 4, 6, 8, 10}},
        {11, 9, {0, 2, 4, 6, 9, 10}},
        {13, 3, {0, 3, 5, 7, 10, 12}},
        {13, 1, {0, 1, 5, 7, 10, 12}},  // the ends stay
        {50, 48, {0, 10, 20, 29, 48, 49}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(reports::chart_flow_indexes(row.flows, row.best), row.chosen) << row.flows << ", best " << row.best;
    }
}

// Thirteen flows on the built-in example: the smallest nozzles at the highest flows reach
// thousands of horsepower, far above every feasible case.
optimiser::OptimiserResult thirteen_flows() {
    optimiser::Settings settings;
    settings.flows_gpm = core::parse_range("300:900:50");
    return optimiser::optimise(core::EngineeringInputs{}, settings);
}

TEST(OptimiserChart, TheYAxisFitsTheFeasibleCasesAndTheBestFlowIsDrawn) {
    const auto result = thirteen_flows();
    auto figure = reports::optimiser_figure(result);
    const auto& content = figure.panel(0, 0).content();
    const std::string best_flow = core::general_text(result.best().flow_gpm) + " gpm";
    bool best_drawn = false;
    double lo = result.best().figures.result.hhp;
    double hi = lo;
    double highest = 0.0;
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& line = content.lines[i];
        best_drawn = best_drawn || line.label == best_flow;
        EXPECT_TRUE(line.mark_beyond_y);
        for (std::size_t k = 0; k < line.y.size(); ++k) {
            highest = std::max(highest, line.y[k]);
            if (line.hollow[k]) continue;
            lo = std::min(lo, line.y[k]);
            hi = std::max(hi, line.y[k]);
        }
    }
    EXPECT_TRUE(best_drawn) << best_flow;
    ASSERT_TRUE(content.y_fit.has_value());
    EXPECT_EQ(*content.y_fit, std::pair(lo, hi));
    EXPECT_GT(highest, 2 * hi);  // what used to set the axis

    // Where every point is feasible, the axis fits the data as before.
    optimiser::Settings roomy;
    roomy.smallest_32 = 14;
    const auto all_feasible = optimiser::optimise(core::EngineeringInputs{}, roomy);
    ASSERT_EQ(all_feasible.feasible_count, all_feasible.cases.size());
    EXPECT_FALSE(reports::optimiser_figure(all_feasible).panel(0, 0).content().y_fit.has_value());
}

TEST(OptimiserChart, OneLinePerChosenFlowWithHollowInfeasiblePointsAndTheBestMarked) {
    core::EngineeringInputs base;
    optimiser::Settings settings;
    settings.flows_gpm = core::parse_range("400:600:25");  // nine flows: six are drawn
    settings.objective = optimiser::Objective::impact;
    const auto result = optimiser::optimise(base, settings);
    auto figure = reports::optimiser_figure(result);
    const auto& content = figure.panel(0, 0).content();
    ASSERT_EQ(content.lines.size(), 8u);  // six flows, the hollow key and the best mark
    const std::vector<std::string> labels{"400 gpm", "450 gpm", "475 gpm", "525 gpm", "550 gpm", "600 gpm"};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto& line = content.lines[i];
        EXPECT_EQ(line.label, labels[i]);
        ASSERT_EQ(line.x.size(), result.sets.size());
        ASSERT_EQ(line.hollow.size(), result.sets.size());
    }
    // 400 gpm: the first set (3 x 8/32) is beyond the limit, the last (3 x 20/32) within it.
    EXPECT_TRUE(content.lines[0].hollow.front());
    EXPECT_FALSE(content.lines[0].hollow.back());
    EXPECT_EQ(content.lines[0].x.front(), result.cases[0].figures.result.tfa_in2);
    EXPECT_EQ(content.lines[0].y.front(), result.cases[0].figures.impact_force_lbf);
    EXPECT_EQ(content.lines[6].label, "Hollow: infeasible");
    const auto& best = content.lines[7];
    EXPECT_EQ(best.label, "Best: " + result.set_of(result.best()).label() + " at " +
                              core::general_text(result.best().flow_gpm) + " gpm");
    EXPECT_EQ(best.x, std::vector<double>{result.best().figures.result.tfa_in2});
    EXPECT_EQ(best.y, std::vector<double>{result.best().figures.impact_force_lbf});
    EXPECT_EQ(content.y_title, "Jet impact force (lbf)");
}

TEST_F(OptimiserFiles, ChartAndPreviewFiles) {
    const auto paths = reports::write_optimiser_chart_and_preview(root_, reports_test::example_optimisation());
    EXPECT_EQ(paths.chart, root_ / "nozzle-optimiser-chart.png");
    EXPECT_EQ(paths.preview, root_ / "nozzle-optimiser-preview.bmp");
    const auto png = reports_test::decode_png(paths.chart);
    ASSERT_EQ(png.width, 1800);
    ASSERT_EQ(png.height, 1080);
    EXPECT_EQ(png.at(0, 0), (reports_test::Rgb{255, 255, 255}));
    // The best case's red diamond, twice the standard marker, and its legend entry.
    int red = 0;
    for (const auto& pixel : png.pixels) red += pixel == reports_test::Rgb{217, 75, 75} ? 1 : 0;
    EXPECT_GT(red, 600);
    const std::string bmp = core::read_file(paths.preview);
    EXPECT_EQ(bmp.size(), 54u + 600u * 3u * 360u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");

    EXPECT_EQ(reports::write_optimiser_chart(root_ / "export", reports_test::example_optimisation()),
              root_ / "export" / "nozzle-optimiser-chart.png");
    EXPECT_EQ(reports_test::decode_png(root_ / "export" / "nozzle-optimiser-chart.png").width, 1800);
}

}  // namespace
