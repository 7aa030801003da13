// The well-path window without its window: the paste boxes shown from a system and read back
// into the project's, the calculation, the two panes' texts on a quarter circle worked by hand,
// the casing shoes, the charts' figures and the export's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/circulating_system_lab.h"
#include "app/project_file.h"
#include "app/well_path_lab.h"
#include "core/csv.h"
#include "core/files.h"
#include "tests/support/expect_throw_message.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The example well turned east from 1,000 ft to horizontal at 2,000 ft, a quarter circle of
// radius 636.62 ft; the bit lies on at 1,636.62 ft TVD.
circulation::CirculatingSystem quarter_circle_well() {
    circulation::CirculatingSystem system = circulation::example_system();
    system.survey = {{0, 0, 0}, {1000, 0, 0}, {2000, 90, 90}};
    system.pressure_window.pore = {{0, 8.6}, {1000, 8.6}};
    system.pressure_window.fracture = {{1000, 12.0}, {2000, 13.0}};
    return system;
}

app::FormInputs example_form() { return app::read_form_texts(app::FormTexts{}); }

// A pane's lines, and a line's cells (the figures between the spaces).
std::vector<std::string> lines_of(const std::string& pane) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = pane.find("\r\n"); at != std::string::npos; at = pane.find("\r\n", from)) {
        lines.push_back(pane.substr(from, at - from));
        from = at + 2;
    }
    lines.push_back(pane.substr(from));
    return lines;
}
std::vector<std::string> cells_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> cells;
    for (std::string cell; in >> cell;) cells.push_back(cell);
    return cells;
}

TEST(WellPathBoxes, ShownAsRowsAndReadBack) {
    const circulation::CirculatingSystem system = quarter_circle_well();
    const app::WellPathBoxes boxes = app::well_path_boxes(system);
    EXPECT_EQ(boxes.survey, "0\t0\t0\r\n1000\t0\t0\r\n2000\t90\t90");
    EXPECT_EQ(boxes.pore, "0\t8.6\r\n1000\t8.6");
    EXPECT_EQ(boxes.fracture, "1000\t12\r\n2000\t13");
    EXPECT_EQ(app::read_well_path_boxes(boxes, system), system);
    EXPECT_EQ(app::well_path_boxes(circulation::example_system()), app::WellPathBoxes{});
}

// The boxes replace the project's survey and window and nothing else; without a project system
// they make the example well's, unless they give neither.
TEST(WellPathBoxes, ReadIntoTheProjectsSystemOrTheExampleWell) {
    circulation::CirculatingSystem project = quarter_circle_well();
    project.max_ecd_ppg = 12.5;
    const app::WellPathBoxes pasted{"MD\tInc\tAzi\r\n0,0,0\r\n5000;10;180\r\n", "", "4000 13.1\n8000 14"};
    circulation::CirculatingSystem expected = project;
    expected.survey = {{0, 0, 0}, {5000, 10, 180}};
    expected.pressure_window = {{}, {{4000, 13.1}, {8000, 14.0}}};
    EXPECT_EQ(app::read_well_path_boxes(pasted, project), expected);

    circulation::CirculatingSystem example = circulation::example_system();
    example.survey = expected.survey;
    example.pressure_window = expected.pressure_window;
    EXPECT_EQ(app::read_well_path_boxes(pasted, std::nullopt), example);

    EXPECT_EQ(app::read_well_path_boxes({}, std::nullopt), std::nullopt);
    // Emptied boxes take the survey and window from a project that has a system.
    circulation::CirculatingSystem emptied = project;
    emptied.survey.clear();
    emptied.pressure_window = {};
    EXPECT_EQ(app::read_well_path_boxes({" \r\n", "", ""}, project), emptied);

    EXPECT_THROW_MESSAGE(static_cast<void>(app::read_well_path_boxes({"0 0 0\n100 1", "", ""}, project)),
                         core::ValidationError,
                         "Row 2 of the survey has 2 figures; a survey row has 3: MD (ft), inclination (°) and "
                         "azimuth (°), separated by tabs, commas, semicolons or spaces.");
}

TEST(WellPathCalculation, RefusesWhatTheEngineRefuses) {
    circulation::CirculatingSystem both = quarter_circle_well();
    both.tvd_ft = 9000.0;
    EXPECT_THROW_MESSAGE(static_cast<void>(app::calculate_well_path(example_form(), both)), core::ValidationError,
                         "The well has both a survey and a TVD of the bit; give one of them: the survey sets the TVD "
                         "of every depth, the bit's too.");
    circulation::CirculatingSystem unordered = quarter_circle_well();
    unordered.pressure_window.fracture = {{2000, 13.0}, {1000, 12.0}};
    EXPECT_THROW_MESSAGE(static_cast<void>(app::calculate_well_path(example_form(), unordered)), core::ValidationError,
                         "Fracture gradient point 2: TVD must be deeper than point 1's, 2000 ft.");
}

TEST(WellPathPanes, TheStationsOfTheQuarterCircle) {
    const app::WellPathCalculation calculation = app::calculate_well_path(example_form(), quarter_circle_well());
    const auto lines = lines_of(app::stations_pane_text(calculation));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "WELL PATH · 3 STATIONS · MINIMUM CURVATURE");
    EXPECT_EQ(lines[1], "Bit at 10,000.0 ft MD, 1,636.6 ft TVD");
    EXPECT_EQ(lines[2], "Vertical section along 90.00°");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(cells_of(lines[4]), (std::vector<std::string>{"MD", "Inc", "Azi", "TVD", "North", "East", "DLS"}));
    EXPECT_EQ(cells_of(lines[5]), (std::vector<std::string>{"ft", "°", "°", "ft", "ft", "ft", "°/100ft"}));
    EXPECT_EQ(cells_of(lines[6]), (std::vector<std::string>{"0.0", "0.00", "0.00", "0.0", "0.0", "0.0", "0.00"}));
    EXPECT_EQ(cells_of(lines[8]),
              (std::vector<std::string>{"2,000.0", "90.00", "90.00", "1,636.6", "0.0", "636.6", "9.00"}));
    // The columns stand right-aligned under their headings.
    EXPECT_EQ(lines[4].size(), lines[8].size());
}

// Without a survey the pane says how the depths are taken.
TEST(WellPathPanes, AWellWithoutASurvey) {
    const auto vertical =
        lines_of(app::stations_pane_text(app::calculate_well_path(example_form(), circulation::example_system())));
    EXPECT_EQ(vertical,
              (std::vector<std::string>{
                  "WELL PATH · NO SURVEY", "A vertical well: every depth's TVD is its MD, the bit's 10,000.0 ft.",
                  "Paste a survey (MD, inclination, azimuth) to work the path by minimum curvature."}));
    circulation::CirculatingSystem inclined = circulation::example_system();
    inclined.tvd_ft = 9500.0;
    const auto constant = lines_of(app::stations_pane_text(app::calculate_well_path(example_form(), inclined)));
    EXPECT_EQ(constant[1],
              "The bit's entered TVD, 9,500.0 ft at 10,000.0 ft MD, sets every depth's TVD in proportion to its MD.");
}

// The profile at 500 gpm: at 2,000 ft MD (1,636.6 ft TVD) the annulus above carries 2/7 of the
// casing section's 128.6 psi, an ECD of 10.43 ppg against a fracture gradient of 12.64 ppg, a
// margin of 2.20 ppg from the unrounded figures; at the bit the whole 210.2 psi at the same TVD
// gives 12.47 ppg, the tightest margin.
TEST(WellPathPanes, TheProfileWithItsTightestPoints) {
    const app::WellPathCalculation calculation = app::calculate_well_path(example_form(), quarter_circle_well());
    const auto lines = lines_of(app::profile_pane_text(calculation));
    EXPECT_EQ(lines[0], "PRESSURE PROFILE · 500 gpm · 10 ppg · 6 POINTS");
    EXPECT_EQ(lines[1], "Tightest margin 0.17 ppg at 10,000 ft MD · 1,637 ft TVD");
    EXPECT_EQ(lines[2], "Least overbalance 1.40 ppg at 1,000 ft MD · 1,000 ft TVD");
    EXPECT_EQ(lines[3], "Margin: fracture − ECD · overbalance: mud weight − pore");
    EXPECT_EQ(cells_of(lines[5]), (std::vector<std::string>{"MD", "TVD", "Pore", "Frac", "ECD", "Margin", "Overbal"}));
    ASSERT_EQ(lines.size(), 7u + 6u);
    // The judged points: the stations at 1,000 and 2,000 ft, the casing's bottom at 7,000 ft and
    // the string's joints at 9,100 and 9,700 ft, and the bit; the pore pressure ends at 1,000 ft TVD.
    EXPECT_EQ(cells_of(lines[7]),
              (std::vector<std::string>{"1,000.0", "1,000.0", "8.60", "12.00", "10.35", "1.65", "1.40"}));
    EXPECT_EQ(cells_of(lines[8]), (std::vector<std::string>{"2,000.0", "1,636.6", "–", "12.64", "10.43", "2.20", "–"}));
    EXPECT_EQ(cells_of(lines.back()),
              (std::vector<std::string>{"10,000.0", "1,636.6", "–", "12.64", "12.47", "0.17", "–"}));

    // Without a window neither point is named, and the cells say nothing.
    const auto bare =
        lines_of(app::profile_pane_text(app::calculate_well_path(example_form(), circulation::example_system())));
    EXPECT_EQ(bare[1], "Tightest margin: none, no fracture gradient here");
    EXPECT_EQ(bare[2], "Least overbalance: none, no pore pressure here");
    EXPECT_EQ(cells_of(bare.back()), (std::vector<std::string>{"10,000.0", "10,000.0", "–", "–", "10.40", "–", "–"}));
}

// The casing shoes are the bottoms of the hole sections above the deepest: a liner's too.
TEST(CasingShoes, EveryHoleSectionAboveTheOpenHole) {
    const circulation::CirculatingSystem system = quarter_circle_well();
    const circulation::WellPath path = circulation::well_path(system);
    const auto shoes = app::casing_shoes(system, path);
    ASSERT_EQ(shoes.size(), 1u);
    EXPECT_EQ(shoes[0].name, "Casing");
    EXPECT_EQ(shoes[0].at.md_ft, 7000.0);
    EXPECT_NEAR(shoes[0].at.tvd_ft, 1636.62, 0.005);
    EXPECT_NEAR(shoes[0].at.east_ft, 636.62 + 5000.0, 0.005);

    const app::ProjectContents lateral = app::read_project_file(
        fs::path(ORIFEXA_SOURCE_DIR) / "examples" / "horizontal-6.125in-lateral.json", "fallback");
    const circulation::CirculatingSystem& well = *lateral.circulating_system;
    const auto lateral_shoes = app::casing_shoes(well, circulation::well_path(well));
    ASSERT_EQ(lateral_shoes.size(), 2u);
    EXPECT_EQ(lateral_shoes[0].at.md_ft, 5800.0);
    EXPECT_EQ(lateral_shoes[1].at.md_ft, 10200.0);
    EXPECT_EQ(app::casing_shoes(circulation::example_system(), circulation::WellPath()).size(), 1u);
}

TEST(WellPathCharts, ThePathToTheHolesBottomAndTheProfileOverDepth) {
    const app::WellPathCalculation calculation = app::calculate_well_path(example_form(), quarter_circle_well());
    const reports::WellPathChartData path = app::well_path_chart_data(calculation);
    // Every 50 ft from the surface to the hole's bottom, the stations among them.
    ASSERT_EQ(path.path.size(), 201u);
    EXPECT_EQ(path.path.front(), (reports::ChartPoint{0, 0, 0, 0, 0}));
    EXPECT_EQ(path.path[20].md_ft, 1000.0);
    EXPECT_EQ(path.path[20].tvd_ft, 1000.0);
    EXPECT_EQ(path.path.back().md_ft, 10000.0);
    EXPECT_NEAR(path.path[40].east_ft, 636.62, 0.005);
    EXPECT_NEAR(path.path[40].vertical_section_ft, 636.62, 0.005);
    EXPECT_EQ(path.bit.md_ft, 10000.0);
    EXPECT_EQ(path.shoes.size(), 1u);
    EXPECT_DOUBLE_EQ(path.vertical_section_azimuth_deg, 90.0);
    EXPECT_TRUE(path.surveyed);

    const reports::PressureWindowChartData window = app::pressure_window_chart_data(calculation);
    EXPECT_EQ(window.window, quarter_circle_well().pressure_window);
    EXPECT_EQ(window.mud_weight_ppg, 10.0);
    EXPECT_EQ(window.flow_gpm, 500.0);
    EXPECT_NEAR(window.bottom_tvd_ft, 1636.62, 0.005);
    ASSERT_EQ(window.tvd_ft.size(), calculation.profile.points.size());
    EXPECT_EQ(window.ecd_ppg.back(), calculation.profile.points.back().ecd_ppg);
    EXPECT_EQ(window.tightest_fracture_margin, calculation.profile.tightest_fracture_margin);
    EXPECT_EQ(window.ecd_at_tightest_ppg, calculation.profile.points.back().ecd_ppg);
}

TEST(WellPathFiles, TheCsvsAndTheChartsInTheFolder) {
    const fs::path root = test_support::scratch_folder("well-path-files");
    const app::ProjectContents example =
        app::read_project_file(fs::path(ORIFEXA_SOURCE_DIR) / "examples" / "s-shaped-12.25in-section.json", "fallback");
    const app::WellPathCalculation calculation =
        app::calculate_well_path(app::read_form_texts(example.texts), *example.circulating_system);
    const app::WellPathFiles files = app::write_well_path_files(root, calculation);
    EXPECT_EQ(files.survey_csv, root / "survey.csv");
    EXPECT_EQ(files.profile_csv, root / "pressure-profile.csv");
    EXPECT_EQ(files.well_path_chart, root / "well-path-chart.png");
    EXPECT_EQ(files.pressure_window_chart, root / "pressure-window-chart.png");
    const auto survey = core::csv_rows(core::read_file(files.survey_csv));
    ASSERT_EQ(survey.size(), 113u);
    EXPECT_EQ(survey.back()[0], "10500.00");
    const auto profile = core::csv_rows(core::read_file(files.profile_csv));
    ASSERT_EQ(profile.size(), calculation.profile.points.size() + 1);
    // The README's tightest point: 1.00 ppg at 5,700 ft MD.
    const auto tightest = std::find_if(profile.begin(), profile.end(),
                                       [](const std::vector<std::string>& row) { return row[1] == "5700.0"; });
    ASSERT_NE(tightest, profile.end());
    EXPECT_EQ((*tightest)[8], "1.00");
    for (const fs::path& chart : {files.well_path_chart, files.pressure_window_chart}) {
        EXPECT_TRUE(core::read_file(chart).starts_with("\x89PNG")) << chart;
    }
    test_support::keep_folder_if_failed(root);
}

}  // namespace
