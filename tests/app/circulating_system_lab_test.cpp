// The circulating-system window without its window: the system shown as the boxes' texts and
// read back, the reading's sentences, the chart's flows, the losses as the main form's texts
// and the export's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "app/circulating_system_lab.h"
#include "app/folders.h"
#include "core/csv.h"
#include "core/files.h"
#include "reports/reports.h"
#include "tests/support/expect_throw_message.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using app::CirculatingSystemBoxes;

CirculatingSystemBoxes example_boxes() { return app::circulating_system_boxes(circulation::example_system()); }

TEST(CirculatingSystemBoxes, TheExampleWellAsTheWindowShowsIt) {
    const CirculatingSystemBoxes boxes = example_boxes();
    EXPECT_EQ(boxes.model, circulation::RheologyModel::herschel_bulkley);
    EXPECT_EQ(boxes.fann, (std::array<std::string, 6>{"56", "36", "28", "19", "6", "5"}));
    EXPECT_EQ(boxes.surface_length_ft, "437");
    EXPECT_EQ(boxes.surface_id_in, "2.764");
    EXPECT_EQ(boxes.string[0], (app::StringRowTexts{"Drill pipe", "5", "4.276", "9100"}));
    EXPECT_EQ(boxes.string[1], (app::StringRowTexts{"Heavy-weight drill pipe", "5", "3", "600"}));
    EXPECT_EQ(boxes.string[2], (app::StringRowTexts{"Drill collars", "6.5", "2.8125", "300"}));
    for (std::size_t i = 3; i < boxes.string.size(); ++i) EXPECT_EQ(boxes.string[i], app::StringRowTexts{}) << i;
    EXPECT_EQ(boxes.hole[0], (app::HoleRowTexts{"Casing", "8.835", "7000"}));
    EXPECT_EQ(boxes.hole[1], (app::HoleRowTexts{"Open hole", "8.5", "10000"}));
    EXPECT_EQ(boxes.hole[2], app::HoleRowTexts{});
    EXPECT_EQ(boxes.tvd_ft, "");
    EXPECT_EQ(boxes.max_ecd_ppg, "");
}

// Shown and read back, a system is the same to the last bit, however many digits it has.
TEST(CirculatingSystemBoxes, ReadBackGivesTheSameSystem) {
    EXPECT_EQ(app::read_circulating_system_boxes(example_boxes()), circulation::example_system());

    circulation::CirculatingSystem awkward = circulation::example_system();
    awkward.mud.model = circulation::RheologyModel::bingham_plastic;
    awkward.mud.fann_200.reset();
    awkward.surface.id_in = 0.1 + 0.2;
    awkward.string[0].length_ft = 9100.123456789;
    awkward.tvd_ft = 9876.5;
    awkward.max_ecd_ppg = 11.2;
    const CirculatingSystemBoxes boxes = app::circulating_system_boxes(awkward);
    EXPECT_EQ(boxes.model, circulation::RheologyModel::bingham_plastic);
    EXPECT_EQ(boxes.fann[2], "");
    EXPECT_EQ(boxes.surface_id_in, "0.30000000000000004");
    EXPECT_EQ(boxes.tvd_ft, "9876.5");
    EXPECT_EQ(boxes.max_ecd_ppg, "11.2");
    EXPECT_EQ(app::read_circulating_system_boxes(boxes), awkward);
}

// Blank rows are skipped wherever they stand; white space alone is blank; names are trimmed.
TEST(CirculatingSystemBoxes, BlankRowsAreSkippedAndBlankFiguresAreNone) {
    CirculatingSystemBoxes boxes = example_boxes();
    boxes.string[3] = boxes.string[2];
    boxes.string[2] = {" ", "", "\t", ""};
    boxes.string[3].name = "  Drill collars ";
    boxes.hole[3] = boxes.hole[1];
    boxes.hole[1] = {};
    boxes.fann[2] = " ";
    boxes.tvd_ft = "  ";
    const circulation::CirculatingSystem system = app::read_circulating_system_boxes(boxes);
    circulation::CirculatingSystem expected = circulation::example_system();
    expected.mud.fann_200.reset();
    EXPECT_EQ(system, expected);
}

// Each box that does not read is named: its reading, its row and column, or its field.
TEST(CirculatingSystemBoxes, ATextThatIsNotANumberNamesItsBox) {
    struct Case {
        std::function<void(CirculatingSystemBoxes&)> change;
        const char* sentence;
    };
    const Case cases[] = {
        {[](auto& b) { b.fann[0] = "fifty"; }, "Fann reading at 600 rpm must be a valid number."},
        {[](auto& b) { b.fann[5] = "5,5"; }, "Fann reading at 3 rpm must be a valid number."},
        {[](auto& b) { b.surface_length_ft = ""; }, "Surface equipment length must be a valid number."},
        {[](auto& b) { b.surface_id_in = "2.764 in"; }, "Surface equipment ID must be a valid number."},
        {[](auto& b) { b.string[1].od_in = "5x"; }, "String row 2: OD must be a valid number."},
        {[](auto& b) { b.string[2].id_in = ""; }, "String row 3: ID must be a valid number."},
        {[](auto& b) { b.string[5].length_ft = "300"; }, "String row 6 needs a name."},
        {[](auto& b) { b.string[0].length_ft = "inf"; }, "String row 1: length must be a valid number."},
        {[](auto& b) { b.hole[0].id_in = "8 3/4"; }, "Hole row 1: ID must be a valid number."},
        {[](auto& b) {
             b.hole[3] = {"Liner", "6.1", "deep"};
         },
         "Hole row 4: bottom MD must be a valid number."},
        {[](auto& b) { b.hole[1].name = " "; }, "Hole row 2 needs a name."},
        {[](auto& b) { b.tvd_ft = "9,000"; }, "TVD of the bit must be a valid number."},
        {[](auto& b) { b.max_ecd_ppg = "nan"; }, "Maximum ECD must be a valid number."},
    };
    for (const Case& c : cases) {
        CirculatingSystemBoxes boxes = example_boxes();
        c.change(boxes);
        EXPECT_THROW_MESSAGE(app::read_circulating_system_boxes(boxes), core::ValidationError, c.sentence);
    }
}

// A number outside the model's range for its kind of figure, and a name holding a control
// character, are named by their box.
TEST(CirculatingSystemBoxes, AFigureOutOfRangeOrANameWithAControlCharacterNamesItsBox) {
    struct Case {
        std::function<void(CirculatingSystemBoxes&)> change;
        const char* sentence;
    };
    const Case cases[] = {
        {[](auto& b) { b.fann[0] = "1000.5"; }, "Fann reading at 600 rpm must be 0 or from 0.1 to 1,000 dial degrees."},
        {[](auto& b) { b.fann[5] = "1e-300"; }, "Fann reading at 3 rpm must be 0 or from 0.1 to 1,000 dial degrees."},
        {[](auto& b) { b.surface_length_ft = "0"; }, "Surface equipment length must be from 0.01 to 60,000 ft."},
        {[](auto& b) { b.surface_id_in = "-2.764"; }, "Surface equipment ID must be from 0.1 to 60 in."},
        {[](auto& b) { b.string[1].od_in = "61"; }, "String row 2: OD must be from 0.1 to 60 in."},
        {[](auto& b) { b.string[2].id_in = "0.05"; }, "String row 3: ID must be from 0.1 to 60 in."},
        {[](auto& b) {
             b.string[3] = {"Float sub", "6.5", "2.5", "1e-13"};
         },
         "String row 4: length must be from 0.01 to 60,000 ft."},
        {[](auto& b) { b.hole[0].id_in = "1e88"; }, "Hole row 1: ID must be from 0.1 to 60 in."},
        {[](auto& b) { b.hole[1].bottom_md_ft = "60000.5"; }, "Hole row 2: bottom MD must be from 0.01 to 60,000 ft."},
        {[](auto& b) { b.tvd_ft = "0.001"; }, "TVD of the bit must be from 0.01 to 60,000 ft."},
        {[](auto& b) { b.max_ecd_ppg = "31"; }, "Maximum ECD must be from 0.1 to 30 ppg."},
        {[](auto& b) { b.string[0].name = "Drill\x1b]0;title\x07 pipe"; },
         "String row 1: name holds the control character U+001B, which no name can hold."},
        {[](auto& b) { b.hole[1].name = "Open\nhole"; },
         "Hole row 2: name holds the control character U+000A, which no name can hold."},
        {[](auto& b) { b.hole[0].name = "Casing\x7f"; },
         "Hole row 1: name holds the control character U+007F, which no name can hold."},
        {[](auto& b) { b.string[2].name = "Drill \u009b31m collars"; },
         "String row 3: name holds the control character U+009B, which no name can hold."},
    };
    for (const Case& c : cases) {
        CirculatingSystemBoxes boxes = example_boxes();
        c.change(boxes);
        EXPECT_THROW_MESSAGE(app::read_circulating_system_boxes(boxes), core::ValidationError, c.sentence);
    }
    // The ends of the ranges are taken, and a reading of 0.
    CirculatingSystemBoxes ends = example_boxes();
    ends.fann[4] = "0";
    ends.fann[5] = "0.1";
    ends.string[3] = {"Float sub", "6.5", "2.5", "0.01"};
    ends.hole[1].bottom_md_ft = "60000";
    ends.max_ecd_ppg = "30";
    const circulation::CirculatingSystem read = app::read_circulating_system_boxes(ends);
    EXPECT_EQ(read.mud.fann_6, 0.0);
    EXPECT_EQ(read.string.back().length_ft, 0.01);
    EXPECT_EQ(read.max_ecd_ppg, 30.0);
}

TEST(CirculatingSystemBoxes, TheWindowOpensWithTheProjectsSystemOrTheExampleWell) {
    EXPECT_EQ(app::system_or_example(std::nullopt), circulation::example_system());
    circulation::CirculatingSystem own = circulation::example_system();
    own.string.pop_back();
    EXPECT_EQ(app::system_or_example(own), own);
}

TEST(CirculationCalculation, TwentyOneFlowsFromHalfToOneAndAHalfTimesTheFormsFlow) {
    const std::vector<double> flows = app::circulation_chart_flows(500.0);
    ASSERT_EQ(flows.size(), 21u);
    EXPECT_EQ(flows.front(), 250.0);
    EXPECT_EQ(flows[1], 275.0);
    EXPECT_EQ(flows[app::FORM_FLOW_INDEX], 500.0);
    EXPECT_EQ(flows.back(), 750.0);
    // An awkward flow is still the middle one exactly.
    EXPECT_EQ(app::circulation_chart_flows(437.3)[app::FORM_FLOW_INDEX], 437.3);
}

// The example well at the example's 500 gpm and 10 ppg, as the README's table gives it.
TEST(CirculationCalculation, TheExampleLossesAsTheMainFormsTexts) {
    const app::FormInputs form = app::read_form_texts(app::FormTexts{});
    const app::CirculationCalculation calculation = app::calculate_circulation(form, circulation::example_system());
    ASSERT_EQ(calculation.flows.size(), 21u);
    EXPECT_EQ(calculation.at_form_flow().result.totals.flow_gpm, 500.0);
    EXPECT_EQ(app::loss_texts(calculation.at_form_flow().result.totals), (app::LossTexts{"218.0", "1010.0", "210.2"}));
    // The pane is the model's table at that flow.
    const std::string pane = app::circulation_pane_text(calculation);
    EXPECT_TRUE(
        pane.starts_with("Computed with the main form's 500 gpm, 10 ppg and 12/32 + 12/32 + 12/32 in nozzles\r\n"
                         "\r\nCIRCULATING SYSTEM \u00b7 Herschel\u2013Bulkley (API RP 13D 2010) \u00b7 10 ppg "
                         "\u00b7 500 gpm\r\n"))
        << pane;

    const reports::CirculationChartData data = app::circulation_chart_data(calculation);
    ASSERT_EQ(data.flows_gpm.size(), 21u);
    EXPECT_EQ(data.form_flow_gpm, 500.0);
    EXPECT_EQ(data.nozzles, "12/32 + 12/32 + 12/32 in");
    EXPECT_EQ(data.motor_loss_psi, 650.0);
    EXPECT_EQ(data.max_spp_psi, 5000.0);
    EXPECT_FALSE(data.max_ecd_ppg.has_value());
    EXPECT_EQ(data.spp_psi[app::FORM_FLOW_INDEX], calculation.at_form_flow().bit.estimated_spp_psi);
    EXPECT_EQ(data.ecd_ppg[app::FORM_FLOW_INDEX], calculation.at_form_flow().result.totals.ecd_ppg);
    for (std::size_t i = 1; i < data.flows_gpm.size(); ++i) {
        EXPECT_GT(data.spp_psi[i], data.spp_psi[i - 1]) << i;
        EXPECT_GT(data.ecd_ppg[i], data.ecd_ppg[i - 1]) << i;
    }
}

// No limit entered (0) draws no SPP line; a well's maximum ECD draws its line.
TEST(CirculationCalculation, TheChartsLimitsAreTheFormsAndTheWells) {
    app::FormTexts texts;
    texts.max_spp = "0";
    circulation::CirculatingSystem system = circulation::example_system();
    system.max_ecd_ppg = 10.5;
    const reports::CirculationChartData data =
        app::circulation_chart_data(app::calculate_circulation(app::read_form_texts(texts), system));
    EXPECT_FALSE(data.max_spp_psi.has_value());
    EXPECT_EQ(data.max_ecd_ppg, 10.5);
}

TEST(CirculationCalculation, TheModelsSentenceWhenTheWellDoesNotCalculate) {
    circulation::CirculatingSystem system = circulation::example_system();
    system.hole.back().bottom_md_ft = 9000.0;
    EXPECT_THROW_MESSAGE(app::calculate_circulation(app::read_form_texts(app::FormTexts{}), system),
                         core::ValidationError,
                         "Hole section 2 (Open hole): bottom MD must reach the bit at 10000 ft MD.");
}

class CirculationExport : public testing::Test {
protected:
    void SetUp() override {
        root_ = test_support::scratch_folder("circulation-export");
        fs::create_directories(root_);
        const char* saved = std::getenv("HOME");
        saved_home_ = saved != nullptr ? saved : "";
        setenv("HOME", root_.c_str(), 1);
        reports::setup_chart_renderer();
    }
    void TearDown() override {
        setenv("HOME", saved_home_.c_str(), 1);
        test_support::keep_folder_if_failed(root_);
    }
    fs::path root_;
    std::string saved_home_;
};

// The folder "{safe name}-circulating-system-{time stamp}" in the reports folder, holding the
// CSV of the sections at the form's flow and the chart.
TEST_F(CirculationExport, FolderAndFiles) {
    const app::FormInputs form = app::read_form_texts(app::FormTexts{});
    const fs::path folder = app::create_export_folder(form.project_name, app::ExportKind::circulating_system);
    EXPECT_EQ(folder.parent_path(), fs::absolute(app::reports_directory()));
    const std::string name = folder.filename().string();
    EXPECT_TRUE(name.starts_with("Example-well---8.5in-section-circulating-system-")) << name;

    const app::CirculationFiles files =
        app::write_circulation_files(folder, app::calculate_circulation(form, circulation::example_system()));
    EXPECT_EQ(files.csv, folder / "circulating-system.csv");
    EXPECT_EQ(files.chart, folder / "circulating-system-chart.png");
    const auto rows = core::csv_rows(core::read_file(files.csv));
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[1][0], "500.0");
    EXPECT_EQ(rows[1][2], "Surface equipment");
    EXPECT_EQ(core::read_file(files.chart).substr(1, 3), "PNG");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

}  // namespace
