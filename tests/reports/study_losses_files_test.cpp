// A study's files with losses not as entered and with the project's circulating system: the
// losses line in the dashboard's subtitle and the reports' summary, the "Well and mud" table of
// the Word and PDF reports, the CSV's loss columns; without them every file is as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "report_studies.h"
#include "report_test_support.h"
#include "reports/dashboard.h"
#include "reports/report_text.h"
#include "reports/reports.h"

namespace {

namespace fs = std::filesystem;
using report_test::Element;

const std::string LOGO = std::string(ORIFEXA_SOURCE_DIR) + "/assets/brevanto-logo.jpg";
const std::string MODEL_LINE =
    "Losses from the circulating system (Herschel\u2013Bulkley (API RP 13D 2010)) at each case's flow and mud weight.";

const std::vector<study::SweepSpec> SPECS{{"nozzle_uniform_32", {12, 13}}, {"flow_gpm", {450, 600}}};

std::vector<study::StudyCase> model_cases() {
    return study::run_study(
        {}, SPECS, study::StudyLosses{study::LossesSource::circulating_system, 1.86, circulation::example_system()});
}

// The example well with a TVD and a power-law mud, which needs no 200 and 6 rpm readings.
circulation::CirculatingSystem other_well() {
    circulation::CirculatingSystem well = circulation::example_system();
    well.tvd_ft = 9500.0;
    well.mud.model = circulation::RheologyModel::power_law;
    well.mud.fann_200.reset();
    well.mud.fann_6.reset();
    return well;
}

const std::vector<std::pair<std::string, std::string>> OTHER_WELL_ROWS{
    {"Rheology model", "power law (API RP 13D 1995)"},
    {"Fann readings 600 / 300 / 200 / 100 / 6 / 3 rpm", "56 / 36 / \u2013 / 19 / \u2013 / 5"},
    {"String",
     "Drill pipe 5 x 4.276 in, 9,100 ft; Heavy-weight drill pipe 5 x 3 in, 600 ft; Drill collars 6.5 x 2.8125 in, "
     "300 ft"},
    {"Hole", "Casing 8.835 in to 7,000 ft; Open hole 8.5 in to 10,000 ft"},
    {"TVD of the bit", "9,500 ft"},
};

// The text with every run of white space made one space, so wrapped lines compare whole.
std::string flat(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    return out;
}

class StudyLossesFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("orifexa-study-losses-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        dashboard_ = folder_ / "sensitivity-dashboard.png";
        report_test::write_bytes(dashboard_, report_test::make_png(280, 170, {255, 255, 255}));
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    fs::path dashboard_;
};

TEST(StudyLossesTexts, WellAndMudRowsNameTheModelReadingsSectionsAndTvd) {
    EXPECT_EQ(reports::well_and_mud_rows(other_well()), OTHER_WELL_ROWS);
    EXPECT_EQ(reports::well_and_mud_rows(circulation::example_system()).back(),
              (std::pair<std::string, std::string>{"TVD of the bit", "10,000 ft (the bit's MD)"}));
}

TEST(StudyLossesTexts, TheDashboardsSubtitleIsTheLossesLineAndOnlyThen) {
    const auto cases = model_cases();
    const auto with_line = reports::dashboard_figure(cases, SPECS, MODEL_LINE).draw(72.0);
    const auto without = reports::dashboard_figure(cases, SPECS).draw(72.0);
    const auto has_line = [](const auto& drawing) {
        return std::any_of(drawing.texts.begin(), drawing.texts.end(),
                           [](const auto& placed) { return placed.text == MODEL_LINE; });
    };
    EXPECT_TRUE(has_line(with_line));
    EXPECT_FALSE(has_line(without));
    // Without a line the drawing is that of a study without losses.
    EXPECT_EQ(reports::draw_dashboard(cases, SPECS).png, reports::draw_dashboard(cases, SPECS, "").png);
}

TEST_F(StudyLossesFiles, WordReportSaysTheLossesAndEndsWithTheWellAndMudTable) {
    const auto cases = model_cases();
    const fs::path path = folder_ / "report.docx";
    reports::generate_word_report(path, "Well", {}, SPECS, cases, dashboard_, LOGO, {MODEL_LINE, other_well()});
    const Element document =
        report_test::parse_xml(report_test::zip_entry(report_test::read_bytes(path), "word/document.xml"));
    const Element& body = *document.child("w:body");
    std::vector<const Element*> blocks;
    for (const Element& block : body.children) blocks.push_back(&block);

    // The losses line follows the summary sentence.
    const auto summary = std::find_if(blocks.begin(), blocks.end(),
                                      [](const Element* b) { return b->all_text() == "Executive summary"; });
    ASSERT_NE(summary, blocks.end());
    EXPECT_EQ((*(summary + 2))->all_text(), MODEL_LINE);

    // The last table, after the notice: its heading, then the rows.
    const auto heading =
        std::find_if(blocks.begin(), blocks.end(), [](const Element* b) { return b->all_text() == "Well and mud"; });
    ASSERT_NE(heading, blocks.end());
    EXPECT_EQ((*(heading - 2))->all_text(), "Engineering notice");
    const Element& table = **(heading + 1);
    ASSERT_EQ(table.name, "w:tbl");
    const auto rows = table.all("w:tr");
    ASSERT_EQ(rows.size(), OTHER_WELL_ROWS.size() + 1);
    for (std::size_t i = 0; i < OTHER_WELL_ROWS.size(); ++i) {
        const auto cells = rows[i + 1]->all("w:tc");
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_EQ(cells[0]->all_text(), OTHER_WELL_ROWS[i].first);
        EXPECT_EQ(cells[1]->all_text(), OTHER_WELL_ROWS[i].second);
    }
}

TEST_F(StudyLossesFiles, PdfReportSaysTheLossesAndEndsWithTheWellAndMudTable) {
    SKIP_WITHOUT_POPPLER();
    const auto cases = model_cases();
    const fs::path path = folder_ / "report.pdf";
    reports::generate_pdf_report(path, "Well", {}, SPECS, cases, dashboard_, LOGO, nullptr, {MODEL_LINE, other_well()});
    const std::vector<std::string> pages = report_test::pdf_pages(path);
    std::string all;
    for (const std::string& page : pages) all += flat(page) + " ";
    EXPECT_NE(all.find(MODEL_LINE), std::string::npos);
    const auto notice = all.find("Engineering notice");
    const auto well = all.find("Well and mud Item Value Rheology model power law (API RP 13D 1995)");
    ASSERT_NE(well, std::string::npos) << all;
    EXPECT_LT(notice, well);
    EXPECT_NE(all.find("TVD of the bit 9,500 ft", well), std::string::npos);
    EXPECT_NE(all.find("Casing 8.835 in to 7,000 ft; Open hole 8.5 in to 10,000 ft", well), std::string::npos);
}

// Without a losses line and without a well the reports are the bytes of a study without them.
TEST_F(StudyLossesFiles, WithoutEitherTheReportsAreAsBefore) {
    const report_test::Study s = report_test::worked_example();
    reports::generate_word_report(folder_ / "a.docx", "Well", s.inputs, s.specs, s.cases, dashboard_, LOGO);
    reports::generate_word_report(folder_ / "b.docx", "Well", s.inputs, s.specs, s.cases, dashboard_, LOGO,
                                  reports::StudyContext{});
    EXPECT_EQ(report_test::zip_entry(report_test::read_bytes(folder_ / "a.docx"), "word/document.xml"),
              report_test::zip_entry(report_test::read_bytes(folder_ / "b.docx"), "word/document.xml"));
    const std::string document =
        report_test::zip_entry(report_test::read_bytes(folder_ / "a.docx"), "word/document.xml");
    EXPECT_EQ(document.find("Well and mud"), std::string::npos);
    EXPECT_EQ(document.find("Losses"), std::string::npos);
}

TEST_F(StudyLossesFiles, TheCsvGainsEachCasesLossesAfterItsColumns) {
    const auto cases = model_cases();
    const fs::path path = folder_ / "study.csv";
    reports::export_study_csv(path, cases, SPECS);
    const std::string text = report_test::read_bytes(path);
    const auto first_line = text.substr(0, text.find("\r\n"));
    EXPECT_TRUE(first_line.ends_with(
        "spp_utilization_pct,bit_pressure_fraction_pct,max_flow_at_spp_gpm,surface_loss_psi,drillstring_loss_psi,"
        "annular_loss_psi,ecd_ppg"))
        << first_line;
    const optimiser::FlowLosses& first = *cases[0].losses;
    const std::string second_line =
        text.substr(first_line.size() + 2, text.find("\r\n", first_line.size() + 2) - first_line.size() - 2);
    // Case 1, 3 x 12/32 at 450 gpm: the maximum flow is where the model's SPP meets 5,000 psi.
    const std::optional<double> max_flow = cases[0].result.max_flow_at_spp_gpm;
    ASSERT_TRUE(max_flow.has_value());
    EXPECT_NEAR(*max_flow, 561.3, 0.1);
    EXPECT_TRUE(second_line.ends_with(
        "," + core::fixed_text(*max_flow, 3) + "," + core::round_trip_text(first.surface_loss_psi) + "," +
        core::round_trip_text(first.drillstring_loss_psi) + "," + core::round_trip_text(first.annular_loss_psi) + "," +
        core::round_trip_text(*first.ecd_ppg)))
        << second_line;
}

}  // namespace
