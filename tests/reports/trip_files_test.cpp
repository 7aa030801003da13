// The trip speeds' files: the words for the fastest speeds, the schedule's and the profile's
// CSV rows, what the two charts draw, and the chart and preview files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "circulation/tripping.h"
#include "image_reference.h"
#include "reports/trip_report.h"

namespace {

namespace fs = std::filesystem;
using circulation::LimitingPoint;
using circulation::SafeSpeed;
using circulation::SafeSpeedKind;

// Joins a row with bars so that one string compares all its cells; an empty cell shows as two bars
// in a row, or as a bar at the end.
std::string joined(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : "|") + cells[i];
    return text;
}

// The speed in ft/min comes second, then the MD and TVD of the point that limits it. At 186 ft/min
// a 93 ft stand takes half a minute, which gives the 30.0 seconds expected below.
const SafeSpeed SPEED{SafeSpeedKind::speed, 186, LimitingPoint{5700.0, 5036.25}};
// No speed is slow enough here, but a point still sets the limit, so this kind keeps its depths
// while the two below have none.
const SafeSpeed NONE{SafeSpeedKind::none, 0, LimitingPoint{10500.0, 9466.0}};
const SafeSpeed NO_LIMIT{SafeSpeedKind::no_limit, 0, std::nullopt};
const SafeSpeed THOUSAND{SafeSpeedKind::thousand_or_more, 0, std::nullopt};

TEST(TripWords, TheFilesWordsAndTheShownOnes) {
    // The key is the word written to the CSV and the text is the one shown to the reader. They
    // differ only for 1,000 or more, where the key has no thousands comma.
    struct Case {
        SafeSpeed speed;
        const char* key;
        const char* text;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {SPEED, "186", "186", 30.0},
        {{SafeSpeedKind::speed, 999, std::nullopt}, "999", "999", 62.0 / 999 * 60},
        {NONE, "none", "none", std::nullopt},
        {NO_LIMIT, "no limit", "no limit", std::nullopt},
        {THOUSAND, "1000 or more", "1,000 or more", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reports::safe_speed_key(c.speed), c.key);
        EXPECT_EQ(reports::safe_speed_text(c.speed), c.text);
        // Two stand lengths are used so that the length must really enter the sum: 93 ft for the
        // 186 ft/min case and 62 ft for the others.
        const double stand = c.speed.speed_ftmin == 186 ? 93.0 : 62.0;
        // The optionals are compared exactly, without a tolerance, so the expected 62.0 / 999 * 60
        // relies on the same order of operations. Kinds without a speed must give no value, not
        // zero.
        EXPECT_EQ(reports::stand_seconds(c.speed, stand), c.seconds) << c.key;
    }
}

TEST(TripCsv, TheScheduleOneRowPerBitDepth) {
    const std::vector<circulation::ScheduleRow> schedule{{10500.0, 9466.25, SPEED, NONE},
                                                         {10000.0, 8966.0, THOUSAND, NO_LIMIT}};
    const auto rows = reports::trip_schedule_csv_rows(schedule, 93.0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(joined(rows[0]),
              "bit_md_ft|bit_tvd_ft|fastest_running_ftmin|running_seconds_per_stand|running_limit_md_ft|"
              "running_limit_tvd_ft|fastest_pulling_ftmin|pulling_seconds_per_stand|pulling_limit_md_ft|"
              "pulling_limit_tvd_ft");
    // 9466.25 and 5036.25 are exact in binary, so one decimal meets a true tie, which goes to the
    // even digit: 9466.2 and 5036.2. Pulling has no speed, so its seconds are empty, but its
    // limiting depths are still written.
    EXPECT_EQ(joined(rows[1]), "10500.0|9466.2|186|30.0|5700.0|5036.2|none||10500.0|9466.0");
    // Neither kind has a stand time or a limiting point, so three empty cells follow each word and
    // the row keeps its ten columns.
    EXPECT_EQ(joined(rows[2]), "10000.0|8966.0|1000 or more||||no limit|||");
}

// 5 in drill pipe and 6½ in collars in 8½ in hole to 5,200 ft, inside a window from 3,000 ft.
circulation::CirculatingSystem windowed_well() {
    circulation::CirculatingSystem system = circulation::example_system();
    // The string adds up to 5,000 ft in a hole of 5,200 ft, so the judged points reach 200 ft
    // below its end.
    system.string = {{"Drill pipe", 5.0, 4.276, 4000.0}, {"Drill collars", 6.5, 2.8125, 1000.0}};
    system.hole = {{"Open hole", 8.5, 5200.0}};
    system.survey = {{0.0, 0.0, 0.0}, {1000.0, 0.0, 0.0}, {2000.0, 10.0, 45.0}, {3000.0, 20.0, 45.0}};
    // The window's depths are TVD. The survey bends to 20° and comes to about 2,960 ft TVD at
    // 3,000 ft MD, so that depth is already inside a window starting at 2,900 ft TVD, while 2,000
    // ft MD is still above it.
    system.pressure_window.pore = {{2900.0, 8.8}, {5200.0, 9.6}};
    system.pressure_window.fracture = {{2900.0, 10.9}, {5200.0, 11.6}};
    return system;
}

circulation::TripResult windowed_trip(double margin = 0.0) {
    circulation::TripSettings settings;
    // Only the margin and the step are set. The 90 ft/min and the closed end that the tests below
    // expect are the defaults of TripSettings.
    settings.safety_margin_ppg = margin;
    settings.schedule_step_ft = 1000.0;
    return circulation::trip(windowed_well(), 10.0, settings);
}

TEST(TripCsv, TheJudgedPointsAtTheEnteredSpeed) {
    const circulation::TripResult trip = windowed_trip(0.1);
    const auto rows = reports::trip_profile_csv_rows(trip);
    ASSERT_EQ(rows.size(), trip.profile.size() + 1);
    EXPECT_EQ(joined(rows[0]),
              "speed_ftmin|md_ft|tvd_ft|pressure_psi|running_emw_ppg|pulling_emw_ppg|pore_ppg|fracture_ppg|"
              "running_limit_ppg|pulling_limit_ppg");
    // Above the window: no pore, fracture or limits.
    EXPECT_EQ(trip.profile[0].md_ft, 1000.0);
    // Eleven characters reach just the first digit of the TVD, so the check covers the speed and
    // the MD without fixing the rest.
    EXPECT_EQ(joined(rows[1]).substr(0, 11), "90|1000.0|1");
    EXPECT_TRUE(rows[1][6].empty() && rows[1][7].empty() && rows[1][8].empty() && rows[1][9].empty());
    // The optionals of this point are dereferenced below, which needs a window that covers it. The
    // curves run to 5,200 ft TVD, and a point at 5,200 ft MD cannot be deeper than that.
    const circulation::TripPoint& deepest = trip.profile.back();
    EXPECT_EQ(rows.back(),
              (std::vector<std::string>{
                  "90", "5200.0", core::fixed_text(deepest.tvd_ft, 1), core::fixed_text(deepest.pressure_psi, 1),
                  core::fixed_text(deepest.running_emw_ppg, 3), core::fixed_text(deepest.pulling_emw_ppg, 3),
                  core::fixed_text(*deepest.pore_ppg, 3), core::fixed_text(*deepest.fracture_ppg, 3),
                  core::fixed_text(*deepest.fracture_ppg - 0.1, 3), core::fixed_text(*deepest.pore_ppg + 0.1, 3)}));
}

// Collects the names in a fixed order, curves first and reference lines after them, which is why
// the mud weight comes last in the lists below. Curves without a label are passed over.
std::vector<std::string> labels(const reports::chart::PanelContent& panel) {
    std::vector<std::string> names;
    for (const auto& line : panel.lines) {
        if (!line.label.empty()) names.push_back(line.label);
    }
    for (const auto& line : panel.references) names.push_back(line.label);
    return names;
}

TEST(TripChart, TheEmwInsideThePoreAndFractureCurves) {
    const circulation::TripResult trip = windowed_trip();
    // Naming the figure keeps it alive for as long as the panel reference below is used.
    reports::chart::Figure figure = reports::trip_emw_figure(trip);
    const auto& panel = figure.panel(0, 0).content();
    EXPECT_EQ(labels(panel), (std::vector<std::string>{"Fracture gradient", "Pore pressure", "Running in (surge)",
                                                       "Pulling out (swab)", "Mud weight 10 ppg"}));
    EXPECT_EQ(panel.title, "Running and pulling EMW at 90 ft/min (peak 135 ft/min), closed end");
    EXPECT_EQ(panel.x_title, "MD (ft)");
    EXPECT_EQ(panel.y_title, "EMW (ppg)");
    // The window starts below the first judged points: its curves start where it does.
    const auto& fracture = panel.lines[0];
    ASSERT_FALSE(fracture.x.empty());
    EXPECT_EQ(fracture.x.front(), 3000.0);
    EXPECT_EQ(fracture.x.back(), 5200.0);
    // Found by its label, because the margin curves, when drawn, come before it and move its
    // index.
    const auto running = std::find_if(panel.lines.begin(), panel.lines.end(),
                                      [](const auto& line) { return line.label == "Running in (surge)"; });
    ASSERT_NE(running, panel.lines.end());
    // Unlike the window's curves, this one has a value at every judged point, also above the
    // window.
    ASSERT_EQ(running->y.size(), trip.profile.size());
    for (std::size_t i = 0; i < trip.profile.size(); ++i) EXPECT_EQ(running->y[i], trip.profile[i].running_emw_ppg);

    // With a margin its limits are drawn too; with the maximum ECD standing in, its line.
    EXPECT_EQ(labels(reports::trip_emw_figure(windowed_trip(0.2)).panel(0, 0).content()),
              (std::vector<std::string>{"Fracture gradient", "Pore pressure", "Fracture less 0.2 ppg margin",
                                        "Pore plus 0.2 ppg margin", "Running in (surge)", "Pulling out (swab)",
                                        "Mud weight 10 ppg"}));
    circulation::CirculatingSystem limited = windowed_well();
    // Without a fracture curve the maximum ECD is the upper limit, drawn as a level reference line
    // instead of a curve.
    limited.pressure_window.fracture.clear();
    limited.max_ecd_ppg = 10.8;
    auto stand_in = reports::trip_emw_figure(circulation::trip(limited, 10.0, {}));
    EXPECT_EQ(labels(stand_in.panel(0, 0).content()),
              (std::vector<std::string>{"Pore pressure", "Running in (surge)", "Pulling out (swab)",
                                        "Maximum ECD 10.8 ppg", "Mud weight 10 ppg"}));
}

TEST(TripChart, TheFastestSpeedsAgainstBitDepth) {
    const circulation::TripResult trip = windowed_trip();
    // A speed, then none and 1,000 or more drawn hollow, and no limit left out as a gap.
    const std::vector<circulation::ScheduleRow> schedule{{5000.0, 4800.0, SPEED, NO_LIMIT},
                                                         {4000.0, 3800.0, NONE, NO_LIMIT},
                                                         {3000.0, 2900.0, NO_LIMIT, NO_LIMIT},
                                                         {2000.0, 1990.0, THOUSAND, NO_LIMIT}};
    reports::chart::Figure figure = reports::trip_speeds_figure(trip, schedule);
    const auto& panel = figure.panel(0, 0).content();
    EXPECT_EQ(labels(panel),
              (std::vector<std::string>{"Running in", "Hollow: none (at 0) or 1,000 or more", "Entered 90 ft/min"}));
    EXPECT_EQ(panel.title, "Fastest safe speeds against bit depth \u00B7 pulling: no limit");
    EXPECT_EQ(panel.x_title, "Bit MD (ft) \u00B7 every 1,000 ft");
    // The bit depths (drawn unseen), then the two runs of running speeds.
    ASSERT_EQ(panel.lines.size(), 4u);
    // All four depths are kept here, including 3,000 ft, which the drawn runs leave out.
    EXPECT_EQ(panel.lines[0].x, (std::vector<double>{5000.0, 4000.0, 3000.0, 2000.0}));
    // The row with no limit at 3,000 ft ends this run and the next begins at 2,000 ft. A speed of
    // none is drawn at 0 and hollow, so it cannot be read as a measured value.
    EXPECT_EQ(panel.lines[1].x, (std::vector<double>{5000.0, 4000.0}));
    EXPECT_EQ(panel.lines[1].y, (std::vector<double>{186.0, 0.0}));
    EXPECT_EQ(panel.lines[1].hollow, (std::vector<bool>{false, true}));
    EXPECT_EQ(panel.lines[2].x, (std::vector<double>{2000.0}));
    // 1,000 or more has no exact speed, so its point sits at 1,000, hollow as well.
    EXPECT_EQ(panel.lines[2].y, (std::vector<double>{1000.0}));
    EXPECT_EQ(panel.lines[2].hollow, (std::vector<bool>{true}));
    // The second run carries no label, so the legend names the running curve once.
    EXPECT_EQ(panel.lines[2].label, "");
}

TEST(TripChart, ChartAndPreviewFilesWithTheCaveatAtTheirFoot) {
    // Needed before charts are written to files; the tests above only build figures and do without
    // it.
    reports::setup_chart_renderer();
    const circulation::TripResult trip = windowed_trip(0.1);
    // Uses the trip's own settings, so that the schedule has the same margin and step as the
    // profile it is drawn with.
    const std::vector<circulation::ScheduleRow> schedule =
        circulation::trip_schedule(windowed_well(), 10.0, trip.settings);
    const fs::path root = reports_test::scratch_folder("trip-charts");
    const reports::TripCharts charts = reports::write_trip_charts(root, trip, schedule);
    EXPECT_EQ(charts.emw, root / "trip-emw-chart.png");
    EXPECT_EQ(charts.speeds, root / "trip-speeds-chart.png");
    for (const fs::path& chart : {charts.emw, charts.speeds}) {
        const auto png = reports_test::decode_png(chart);
        // 8 by 5.5 inches at 180 dots per inch.
        EXPECT_EQ(png.width, 1440);
        EXPECT_EQ(png.height, 990);
        EXPECT_EQ(png.at(0, 0), (reports_test::Rgb{255, 255, 255}));
        // The running curve's orange.
        int orange = 0;
        // Only exact matches count. Blended pixels at the curve's edges are left out, so the check
        // asks for a fair number of them and not for an exact count.
        for (const auto& pixel : png.pixels) orange += pixel == reports_test::Rgb{0xe0, 0x8a, 0x1e} ? 1 : 0;
        EXPECT_GT(orange, 500) << chart;
    }
    for (const reports::chart::Figure& figure :
         {reports::trip_emw_figure(trip), reports::trip_speeds_figure(trip, schedule)}) {
        // Drawn at the resolution of the files, so the positions checked here are those of the
        // written charts.
        const reports::chart::Drawing drawing = figure.draw(180.0);
        const auto caveat = std::find_if(drawing.texts.begin(), drawing.texts.end(),
                                         [](const auto& text) { return text.text == circulation::TRIP_CAVEAT; });
        ASSERT_NE(caveat, drawing.texts.end());
        EXPECT_LE(caveat->box.x1, drawing.surface.width());
        // y grows downward, so a plot area that ends at a smaller y than the caveat's top lies
        // wholly above it.
        for (const auto& area : drawing.plot_areas) EXPECT_LT(area.y1, caveat->box.y0);
    }

    const reports::ChartFiles preview = reports::write_trip_preview(root, trip, schedule);
    EXPECT_EQ(preview.chart, root / "trip-speeds-preview.png");
    EXPECT_EQ(preview.preview, root / "trip-speeds-preview.bmp");
    const std::string bmp = core::read_file(preview.preview);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // The 54 bytes are the file header of 14 and the info header of 40.
    EXPECT_EQ(bmp.size(), 54u + 2600u * 330u);  // rows of 866 pixels padded to 2,600 bytes
    reports_test::keep_folder_if_failed(root);
}

}  // namespace
