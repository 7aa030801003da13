// The circulating system's files: the CSV of the example well's sections at 500 gpm, the
// chart's two panels and the chart and preview files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "circulation/circulation.h"
#include "image_reference.h"
#include "reports/circulation_report.h"
#include "reports/reports.h"

namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : "|") + cells[i];
    return text;
}

const circulation::CirculationResult& example_result() {
    static const circulation::CirculationResult result = circulation::evaluate(circulation::example_system(), 10.0, 500.0);
    return result;
}

// Flows 250 to 750 gpm with SPP and ECD rising, the example form's limit and a well's maximum ECD.
reports::CirculationChartData chart_data() {
    reports::CirculationChartData data;
    for (int i = 0; i <= 20; ++i) {
        data.flows_gpm.push_back(250.0 + 25.0 * i);
        data.spp_psi.push_back(1500.0 + 250.0 * i);
        data.ecd_ppg.push_back(10.2 + 0.02 * i);
    }
    data.form_flow_gpm = 500.0;
    data.nozzles = "12/32 + 12/32 + 12/32 in";
    data.motor_loss_psi = 650.0;
    data.max_spp_psi = 5000.0;
    data.max_ecd_ppg = 10.5;
    return data;
}

// The README's table of the example well at 500 gpm and 10 ppg, one row per section.
TEST(CirculationCsv, OneRowPerSectionOfTheExampleWell) {
    const auto rows = reports::circulation_csv_rows(example_result());
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(joined(rows[0]),
              "flow_gpm|kind|section|top_md_ft|bottom_md_ft|length_ft|outer_in|inner_in|velocity_ftmin|reynolds|"
              "friction_factor|regime|loss_psi|cci|hole_cleaning");
    EXPECT_EQ(joined(rows[1]), "500.0|surface|Surface equipment|||437.0||2.7640|1604.1|21839|0.004979|turbulent|218.0||");
    EXPECT_EQ(joined(rows[3]),
              "500.0|string|Heavy-weight drill pipe|9100.0|9700.0|600.0||3.0000|1361.7|18395|0.005217|turbulent|208.2||");
    EXPECT_EQ(joined(rows[5]),
              "500.0|annulus|Casing x Drill pipe|0.0|7000.0|7000.0|8.8350|5.0000|231.0|1304|0.012273|laminar|128.6|1.99|"
              "good");
    EXPECT_EQ(joined(rows[8]),
              "500.0|annulus|Open hole x Drill collars|9700.0|10000.0|300.0|8.5000|6.5000|408.5|2050|0.007809|laminar|"
              "21.0|3.53|good");
}

TEST(CirculationCsv, BinghamPlasticHasNoFrictionFactor) {
    circulation::CirculatingSystem system = circulation::example_system();
    system.mud.model = circulation::RheologyModel::bingham_plastic;
    const auto rows = reports::circulation_csv_rows(circulation::evaluate(system, 10.0, 500.0));
    for (std::size_t row = 1; row < rows.size(); ++row) EXPECT_EQ(rows[row][10], "") << row;
}

TEST(CirculationCsv, FileInTheHouseDialect) {
    const fs::path root = reports_test::scratch_folder("circulation-csv");
    const fs::path path = root / "made" / "circulating-system.csv";
    reports::export_circulation_csv(path, example_result());
    const std::string bytes = core::read_file(path);
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(3, 18), "flow_gpm,kind,sect");
    EXPECT_EQ(bytes.substr(bytes.size() - 7), ",good\r\n");
    reports_test::keep_folder_if_failed(root);
}

TEST(CirculationChart, SppAndEcdPanelsWithTheFormsFlowAndTheLimits) {
    const reports::CirculationChartData data = chart_data();
    auto figure = reports::circulation_figure(data);
    const auto& pressure = figure.panel(0, 0).content();
    ASSERT_EQ(pressure.lines.size(), 2u);
    EXPECT_EQ(pressure.lines[0].x, data.flows_gpm);
    EXPECT_EQ(pressure.lines[0].y, data.spp_psi);
    EXPECT_EQ(pressure.lines[0].label, "Estimated SPP (motor 650 psi)");
    // The form's flow as a diamond on the curve, named in the axis title.
    EXPECT_EQ(pressure.lines[1].label, "");
    EXPECT_EQ(pressure.lines[1].marker, reports::chart::Marker::diamond);
    EXPECT_EQ(pressure.lines[1].x, std::vector<double>{500.0});
    EXPECT_EQ(pressure.lines[1].y, std::vector<double>{4000.0});
    ASSERT_EQ(pressure.references.size(), 1u);
    EXPECT_EQ(pressure.references[0].y, 5000.0);
    EXPECT_EQ(pressure.references[0].label, "Maximum SPP 5,000 psi");
    EXPECT_EQ(pressure.title, "Estimated SPP with 12/32 + 12/32 + 12/32 in");
    EXPECT_EQ(pressure.x_title, "Flow (gpm) \u00b7 \u25c6 the main form's 500 gpm");

    const auto& ecd = figure.panel(1, 0).content();
    ASSERT_EQ(ecd.lines.size(), 2u);
    EXPECT_EQ(ecd.lines[0].y, data.ecd_ppg);
    EXPECT_EQ(ecd.lines[1].y, std::vector<double>{data.ecd_ppg[10]});
    ASSERT_EQ(ecd.references.size(), 1u);
    EXPECT_EQ(ecd.references[0].label, "Maximum ECD 10.5 ppg");
    EXPECT_EQ(ecd.lines[0].label, "ECD at the bit");
    EXPECT_EQ(ecd.title, "ECD at the bit");
    EXPECT_EQ(ecd.y_title, "ECD (ppg)");
}

// Without limits no line is drawn.
TEST(CirculationChart, NoLimitNoLine) {
    reports::CirculationChartData data = chart_data();
    data.max_spp_psi.reset();
    data.max_ecd_ppg.reset();
    auto figure = reports::circulation_figure(data);
    EXPECT_TRUE(figure.panel(0, 0).content().references.empty());
    EXPECT_TRUE(figure.panel(1, 0).content().references.empty());
}

TEST(CirculationChart, ChartAndPreviewFiles) {
    reports::setup_chart_renderer();
    const fs::path root = reports_test::scratch_folder("circulation-chart");
    const auto paths = reports::write_circulation_chart_and_preview(root, chart_data());
    EXPECT_EQ(paths.chart, root / "circulating-system-chart.png");
    EXPECT_EQ(paths.preview, root / "circulating-system-preview.bmp");
    const auto png = reports_test::decode_png(paths.chart);
    ASSERT_EQ(png.width, 1080);
    ASSERT_EQ(png.height, 864);
    EXPECT_EQ(png.at(0, 0), (reports_test::Rgb{255, 255, 255}));
    // The two dashed limit lines and their legend entries.
    int red = 0;
    for (const auto& pixel : png.pixels) red += pixel == reports_test::Rgb{217, 75, 75} ? 1 : 0;
    EXPECT_GT(red, 1000);
    const std::string bmp = core::read_file(paths.preview);
    EXPECT_EQ(bmp.size(), 54u + 420u * 3u * 336u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");

    EXPECT_EQ(reports::write_circulation_chart(root / "export", chart_data()),
              root / "export" / "circulating-system-chart.png");
    EXPECT_EQ(reports_test::decode_png(root / "export" / "circulating-system-chart.png").width, 1080);
    reports_test::keep_folder_if_failed(root);
}

}  // namespace
