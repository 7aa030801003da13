// The well path's files: the survey's CSV on a quarter circle worked by hand, the profile's CSV
// with the cells the window leaves empty, both charts' panels and limits, and the chart and
// preview files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "circulation/pressure_profile.h"
#include "circulation/well_path.h"
#include "core/csv.h"
#include "core/files.h"
#include "image_reference.h"
#include "reports/reports.h"
#include "reports/well_path_report.h"

namespace {

namespace fs = std::filesystem;
namespace chart = reports::chart;

// Bars instead of commas keep empty cells easy to see: 8.60|||1.40 has two of them between its
// values.
std::string joined(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : "|") + cells[i];
    return text;
}

// Vertical to 1,000 ft, then a quarter circle east to horizontal at 2,000 ft: its radius is
// 1,000 · 2 / π = 636.62 ft, which the bend drops and moves east alike, at 9°/100 ft.
const circulation::WellPath& quarter_circle() {
    // Both are static, so the returned reference stays valid for every test, and the survey is
    // built before the path and outlives it.
    static const std::vector<circulation::SurveyStation> survey{{0, 0, 0}, {1000, 0, 0}, {2000, 90, 90}};
    static const circulation::WellPath path(survey);
    return path;
}

TEST(SurveyCsv, StationsWithTheirPositionsOnAQuarterCircle) {
    const auto rows = reports::survey_csv_rows(quarter_circle());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(joined(rows[0]),
              "md_ft|inclination_deg|azimuth_deg|tvd_ft|north_ft|east_ft|vertical_section_ft|dls_deg_100ft");
    EXPECT_EQ(joined(rows[1]), "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00");
    EXPECT_EQ(joined(rows[2]), "1000.00|0.00|0.00|1000.00|0.00|0.00|0.00|0.00");
    // The turn of 90° over 1,000 ft is 9° per 100 ft. The path heads due east, so the vertical
    // section equals the east displacement, and the tiny remainder that the cosine of 90° leaves
    // in north rounds to 0.00.
    EXPECT_EQ(joined(rows[3]), "2000.00|90.00|90.00|1636.62|0.00|636.62|636.62|9.00");
    // A well without a survey has the header alone.
    EXPECT_EQ(reports::survey_csv_rows(circulation::WellPath()).size(), 1u);
}

// Filled by hand, so the CSV is tested without the hydraulics, but the numbers agree: 9.18 psi
// over 500 ft at 0.052 psi/ft per ppg adds 0.353 ppg to the 10.0 ppg ESD, which gives the ECD of
// 10.353 ppg.
circulation::PressureProfile small_profile() {
    circulation::PressureProfile profile;
    profile.flow_gpm = 500.0;
    circulation::ProfilePoint shallow;
    shallow.md_ft = 500.0;
    shallow.tvd_ft = 500.0;
    shallow.annular_friction_psi = 9.18;
    // The fracture gradient and its margin stay unset at this point, which is what must leave two
    // cells empty. The pore pressure is known here, so the two curves of the window are
    // independent of each other.
    shallow.esd_ppg = 10.0;
    shallow.ecd_ppg = 10.353;
    shallow.pore_ppg = 8.6;
    shallow.overbalance_ppg = 1.4;
    // Starts as a copy, so the ESD of 10.0 ppg carries over; the fields set below are the ones
    // that differ.
    circulation::ProfilePoint deep = shallow;
    deep.md_ft = 10000.0;
    deep.tvd_ft = 9876.54;
    deep.annular_friction_psi = 210.25;
    deep.ecd_ppg = 10.4094;
    deep.pore_ppg = 9.4;
    deep.fracture_ppg = 14.1;
    // The fracture gradient less the ECD: 14.1 - 10.4094 = 3.6906 ppg. The overbalance is taken
    // from the ESD instead: 10.0 - 9.4 = 0.6 ppg.
    deep.fracture_margin_ppg = 3.6906;
    deep.overbalance_ppg = 0.6;
    profile.points = {shallow, deep};
    return profile;
}

TEST(PressureProfileCsv, OneRowPerJudgedPointEmptyWhereTheWindowSaysNothing) {
    const auto rows = reports::pressure_profile_csv_rows(small_profile());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(joined(rows[0]),
              "flow_gpm|md_ft|tvd_ft|annular_pressure_psi|esd_ppg|ecd_ppg|pore_ppg|fracture_ppg|fracture_margin_ppg|"
              "overbalance_ppg");
    // The column named annular_pressure_psi carries the annular friction, 9.18 psi, at one
    // decimal. Densities have two decimals, and the flow is repeated in each row.
    EXPECT_EQ(joined(rows[1]), "500.0|500.0|500.0|9.2|10.00|10.35|8.60|||1.40");
    // 210.25 is an exact tie in binary and goes to the even digit, 210.2.
    EXPECT_EQ(joined(rows[2]), "500.0|10000.0|9876.5|210.2|10.00|10.41|9.40|14.10|3.69|0.60");
}

TEST(WellPathCsv, FilesInTheHouseDialect) {
    const fs::path root = reports_test::scratch_folder("well-path-csv");
    // Nothing here creates the folder named made, so the export has to do it.
    reports::export_survey_csv(root / "made" / "survey.csv", quarter_circle());
    reports::export_pressure_profile_csv(root / "made" / "pressure-profile.csv", small_profile());
    const std::string survey = core::read_file(root / "made" / "survey.csv");
    EXPECT_EQ(survey, core::csv_document(reports::survey_csv_rows(quarter_circle())));
    // The first three bytes are the UTF-8 byte order mark. The letter m after them is no hex
    // digit, so it ends the last escape; a heading starting with a to f would be swallowed by it.
    EXPECT_TRUE(survey.starts_with("\xEF\xBB\xBFmd_ft,inclination_deg,"));
    // Each comparison with csv_document would pass whatever the dialect was, so the mark and the
    // CRLF line end are checked literally here.
    EXPECT_TRUE(survey.ends_with(",636.62,9.00\r\n"));
    EXPECT_EQ(core::read_file(root / "made" / "pressure-profile.csv"),
              core::csv_document(reports::pressure_profile_csv_rows(small_profile())));
    reports_test::keep_folder_if_failed(root);
}

// Five plain numbers in a row are easily swapped: MD, TVD, north, east, then the displacement
// along the vertical section, all in feet.
reports::ChartPoint at(double md, double tvd, double north, double east, double section) {
    return {md, tvd, north, east, section};
}

// The quarter circle's well, with a shoe at 1,000 ft and the bit at 2,000 ft.
reports::WellPathChartData path_data() {
    reports::WellPathChartData data;
    data.path = {at(0, 0, 0, 0, 0), at(1000, 1000, 0, 0, 0), at(1500, 1450, 0, 270, 270),
                 at(2000, 1636.62, 0, 636.62, 636.62)};
    data.shoes = {{"Casing", at(1000, 1000, 0, 0, 0)}};
    // Taken from the path, so it has to come after the path is filled; back() on an empty vector
    // is undefined.
    data.bit = data.path.back();
    data.vertical_section_azimuth_deg = 90.0;
    data.surveyed = true;
    return data;
}

TEST(WellPathChart, VerticalSectionDownAndPlanViewToScale) {
    const reports::WellPathChartData data = path_data();
    auto figure = reports::well_path_figure(data);

    const auto& section = figure.panel(0, 0).content();
    // The path, the one shoe and the bit, in that order; the checks below go by index.
    ASSERT_EQ(section.lines.size(), 3u);
    // The section plots displacement against TVD, with the depth axis reversed so that the well
    // runs down the panel.
    EXPECT_EQ(section.lines[0].x, (std::vector<double>{0, 0, 270, 636.62}));
    EXPECT_EQ(section.lines[0].y, (std::vector<double>{0, 1000, 1450, 1636.62}));
    EXPECT_EQ(section.lines[1].marker, chart::Marker::square);
    EXPECT_EQ(section.lines[1].label, "Casing shoe");
    EXPECT_EQ(section.lines[1].y, std::vector<double>{1000});
    EXPECT_EQ(section.lines[2].marker, chart::Marker::diamond);
    EXPECT_EQ(section.lines[2].label, "Bit");
    EXPECT_TRUE(section.y_reversed);
    EXPECT_TRUE(section.y_from_zero);
    EXPECT_TRUE(section.legend);
    EXPECT_EQ(section.title, "Vertical section");
    EXPECT_EQ(section.x_title, "Along 90.0\u00B0 (ft)");
    EXPECT_EQ(section.y_title, "TVD (ft)");
    // The displacement axis reaches past the bit so that its marker stays whole.
    ASSERT_TRUE(section.x_fit.has_value());
    EXPECT_LE(section.x_fit->first, 0.0);
    EXPECT_GT(section.x_fit->second, 636.62);

    const auto& plan = figure.panel(0, 1).content();
    // The plan plots east across and north up. This well runs due east, so the x values equal
    // those of the section and every y is zero.
    EXPECT_EQ(plan.lines[0].x, (std::vector<double>{0, 0, 270, 636.62}));
    EXPECT_EQ(plan.lines[0].y, (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(plan.x_title, "East (ft) \u00B7 \u25CF the surface");
    EXPECT_EQ(plan.y_title, "North (ft)");
    EXPECT_FALSE(plan.legend);
    // North and east span the same distance, so that the plan keeps its shape.
    ASSERT_TRUE(plan.x_fit.has_value());
    ASSERT_TRUE(plan.y_fit.has_value());
    EXPECT_DOUBLE_EQ(plan.x_fit->second - plan.x_fit->first, plan.y_fit->second - plan.y_fit->first);
    // North is zero all along the path, so a range fitted to it would have no height; the range
    // must reach to both sides of the line instead.
    EXPECT_LT(plan.y_fit->first, 0.0);
    EXPECT_GT(plan.y_fit->second, 0.0);
}

// A nearly vertical well is drawn nearly vertical: its few feet of drift are not spread across
// the panel.
TEST(WellPathChart, ANearlyVerticalWellKeepsItsShape) {
    // The azimuth and the surveyed flag are left at their defaults, and the section's axis is then
    // titled plain Displacement, without a direction.
    reports::WellPathChartData data;
    data.path = {at(0, 0, 0, 0, 0), at(10000, 9999, -97, 3, 97)};
    data.bit = data.path.back();
    auto figure = reports::well_path_figure(data);
    const auto& section = figure.panel(0, 0).content();
    // The axis spans a fifth of the deepest TVD, 1,999.8 ft, although the well drifts only 97 ft.
    // The quarter circle's 636.62 ft is already more than a fifth of its 1,636.62 ft TVD.
    EXPECT_DOUBLE_EQ(section.x_fit->second - section.x_fit->first, 0.2 * 9999);
    EXPECT_EQ(section.x_title, "Displacement (ft)");
    const auto& plan = figure.panel(0, 1).content();
    EXPECT_DOUBLE_EQ(plan.x_fit->second - plan.x_fit->first, 0.2 * 9999);
    EXPECT_TRUE(section.lines.size() == 2u) << "no shoes, the bit alone";
}

reports::PressureWindowChartData window_data() {
    reports::PressureWindowChartData data;
    data.window.pore = {{1000, 8.6}, {9000, 9.4}};
    // The fracture curve starts deeper than the pore curve, so each must be drawn from its own
    // points.
    data.window.fracture = {{5000, 12.4}, {9000, 14.0}};
    data.mud_weight_ppg = 10.0;
    data.flow_gpm = 500.0;
    data.bottom_tvd_ft = 9500.0;
    data.tvd_ft = {3000, 6000, 9500};
    data.ecd_ppg = {10.2, 10.3, 10.4};
    // The second shoe has an MD of 7,000 ft but a TVD of 6,000 ft, and the tightest point below
    // also has two different depths, so a chart that used MD by mistake would fail the checks.
    data.shoes = {{"Surface casing", at(1500, 1500, 0, 0, 0)}, {"Casing", at(7000, 6000, 0, 0, 0)}};
    data.tightest_fracture_margin = circulation::TightestPoint{6200, 6000, 2.7};
    data.ecd_at_tightest_ppg = 10.3;
    return data;
}

TEST(PressureWindowChart, WindowMudWeightEcdShoesAndTheTightestPoint) {
    const reports::PressureWindowChartData data = window_data();
    auto figure = reports::pressure_window_figure(data);
    const auto& panel = figure.panel(0, 0).content();
    ASSERT_EQ(panel.lines.size(), 5u);
    EXPECT_EQ(panel.lines[0].label, "Pore pressure");
    EXPECT_EQ(panel.lines[0].x, (std::vector<double>{8.6, 9.4}));
    EXPECT_EQ(panel.lines[0].y, (std::vector<double>{1000, 9000}));
    EXPECT_EQ(panel.lines[1].label, "Fracture gradient");
    EXPECT_EQ(panel.lines[1].x, (std::vector<double>{12.4, 14.0}));
    EXPECT_EQ(panel.lines[2].label, "Mud weight 10 ppg");
    EXPECT_EQ(panel.lines[2].x, (std::vector<double>{10.0, 10.0}));
    // The mud weight is one value at all depths, so two points suffice: the surface and the bottom
    // TVD.
    EXPECT_EQ(panel.lines[2].y, (std::vector<double>{0.0, 9500.0}));
    EXPECT_EQ(panel.lines[2].style, chart::LineStyle::dashed);
    EXPECT_EQ(panel.lines[3].label, "ECD at 500 gpm");
    EXPECT_EQ(panel.lines[3].x, data.ecd_ppg);
    EXPECT_EQ(panel.lines[3].y, data.tvd_ft);
    EXPECT_EQ(panel.lines[4].marker, chart::Marker::diamond);
    // The marker sits on the ECD curve, at the ECD of the tightest point and at its TVD, not on
    // the fracture curve.
    EXPECT_EQ(panel.lines[4].x, std::vector<double>{10.3});
    EXPECT_EQ(panel.lines[4].y, std::vector<double>{6000});
    // A dashed line across at each shoe's TVD, one legend entry for them all.
    ASSERT_EQ(panel.references.size(), 2u);
    EXPECT_EQ(panel.references[0].y, 1500.0);
    EXPECT_EQ(panel.references[0].label, "Casing shoes");
    EXPECT_EQ(panel.references[1].y, 6000.0);
    // Later shoes have an empty label, so the legend shows a single entry.
    EXPECT_EQ(panel.references[1].label, "");
    EXPECT_TRUE(panel.y_reversed);
    EXPECT_TRUE(panel.y_from_zero);
    EXPECT_EQ(panel.x_title, "Equivalent mud weight (ppg) \u00B7 \u25C6 tightest margin 2.70 ppg at 6,000 ft TVD");
    EXPECT_EQ(panel.y_title, "TVD (ft)");
}

// Without a window only the mud weight and the ECD are drawn, and no tightest point is named.
TEST(PressureWindowChart, NoWindowNoCurvesOfIt) {
    reports::PressureWindowChartData data = window_data();
    data.window = {};
    data.shoes.clear();
    // The tightest point and the ECD at it belong together: both are set in window_data and both
    // are cleared here.
    data.tightest_fracture_margin.reset();
    data.ecd_at_tightest_ppg.reset();
    auto figure = reports::pressure_window_figure(data);
    const auto& panel = figure.panel(0, 0).content();
    ASSERT_EQ(panel.lines.size(), 2u);
    // With the window's curves gone the mud weight moves up from index 2 to 0.
    EXPECT_EQ(panel.lines[0].label, "Mud weight 10 ppg");
    EXPECT_TRUE(panel.references.empty());
    EXPECT_EQ(panel.x_title, "Equivalent mud weight (ppg)");
}

TEST(WellPathChart, ChartAndPreviewFilesAtTheStandardQuality) {
    // Has to come before the first chart file is written.
    reports::setup_chart_renderer();
    const fs::path root = reports_test::scratch_folder("well-path-charts");
    const reports::ChartFiles path = reports::write_well_path_chart_and_preview(root, path_data());
    const reports::ChartFiles window = reports::write_pressure_window_chart_and_preview(root, window_data());
    EXPECT_EQ(path.chart, root / "well-path-chart.png");
    EXPECT_EQ(path.preview, root / "well-path-preview.bmp");
    EXPECT_EQ(window.chart, root / "pressure-window-chart.png");
    EXPECT_EQ(window.preview, root / "pressure-window-preview.bmp");

    // 180 dots per inch, the previews' proportions.
    const auto path_png = reports_test::decode_png(path.chart);
    // 6 by 4.2 inches at 180 dots per inch. The preview's 450 by 315 pixels have the same ratio,
    // 10 to 7.
    EXPECT_EQ(path_png.width, 1080);
    EXPECT_EQ(path_png.height, 756);
    const auto window_png = reports_test::decode_png(window.chart);
    EXPECT_EQ(window_png.width, 1044);
    EXPECT_EQ(window_png.height, 754);
    EXPECT_EQ(window_png.at(0, 0), (reports_test::Rgb{255, 255, 255}));
    // The fracture gradient's red and the ECD's cyan are drawn.
    int red = 0;
    int cyan = 0;
    // Only exact colours are counted, so blended edge pixels do not add to either sum and the
    // limits below are set as minimums.
    for (const auto& pixel : window_png.pixels) {
        red += pixel == reports_test::Rgb{217, 75, 75} ? 1 : 0;
        cyan += pixel == reports_test::Rgb{15, 179, 190} ? 1 : 0;
    }
    EXPECT_GT(red, 500);
    EXPECT_GT(cyan, 500);

    // 24-bit bitmaps, rows padded to four bytes.
    const std::string path_bmp = core::read_file(path.preview);
    EXPECT_EQ(path_bmp.substr(0, 2), "BM");
    // 450 pixels of three bytes are 1,350, padded to 1,352, the next multiple of four. Rows of 436
    // pixels in the other preview fill 1,308 bytes and need no padding.
    EXPECT_EQ(path_bmp.size(), 54u + 1352u * 315u);
    EXPECT_EQ(core::read_file(window.preview).size(), 54u + 1308u * 315u);

    // The variants without a preview write the PNG alone, into a folder the test has not made, and
    // return its path.
    EXPECT_EQ(reports::write_well_path_chart(root / "export", path_data()), root / "export" / "well-path-chart.png");
    EXPECT_EQ(reports::write_pressure_window_chart(root / "export", window_data()),
              root / "export" / "pressure-window-chart.png");
    EXPECT_FALSE(fs::exists(root / "export" / "well-path-preview.bmp"));
    reports_test::keep_folder_if_failed(root);
}

}  // namespace
