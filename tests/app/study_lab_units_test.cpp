// The study lab in the metric and SI sets: ranges typed in the set (every step of a range in
// L/min), the bounds named in the set, the keys named in the set, the summary, and the package's
// CSV, Word and PDF texts, checked by hand against the worked example (500 gpm = 1892.705892
// L/min, 10 ppg = 1.19826427 SG: TFA 213.8 mm², 147.6 m/s, 144.7 bar, 456.7 kW, 12.47 W/mm²,
// SPP 317.1 bar, margin 27.6 bar, maximum flow 2,065 L/min).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/study_lab.h"
#include "circulation/circulation.h"
#include "core/units.h"
#include "study/study.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using core::Quantity;
using core::UnitSet;

// What a command writes on its standard output.
std::string output_of(const std::string& command) {
    std::string text;
    FILE* const pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, read);
    pclose(pipe);
    return text;
}

double typed(UnitSet set, Quantity quantity, const char* text) { return *core::read_typed(set, quantity, text); }

TEST(StudyBoxesInUnits, BoxesAreReadInTheSetAndKeysNamedInIt) {
    app::StudyBoxes boxes = app::StudyBoxes::blank();
    boxes.flow_gpm = "1500:2300:100";
    boxes.mud_weight_ppg = "1.1, 1.2";
    boxes.nozzle_uniform_32 = "12";
    const auto specs = app::read_study_boxes(boxes, UnitSet::metric);
    ASSERT_EQ(specs.size(), 3U);
    EXPECT_EQ(specs[0].values, std::vector<double>{12.0});
    ASSERT_EQ(specs[1].values.size(), 9U);
    EXPECT_EQ(specs[1].values.back(), typed(UnitSet::metric, Quantity::flow_rate, "2300"));
    EXPECT_EQ(specs[2].values, (std::vector<double>{typed(UnitSet::metric, Quantity::density, "1.1"),
                                                    typed(UnitSet::metric, Quantity::density, "1.2")}));

    const std::vector<std::string> metric{
        "nozzle_uniform_32", "flow_lpm",         "mud_weight_sg",        "discharge_coefficient",
        "bit_diameter_mm",   "surface_loss_bar", "drillstring_loss_bar", "motor_loss_bar",
        "annular_loss_bar",  "max_spp_bar"};
    const std::vector<std::string> si{
        "nozzle_uniform_32", "flow_m3min",           "mud_weight_kgm3", "discharge_coefficient", "bit_diameter_mm",
        "surface_loss_kpa",  "drillstring_loss_kpa", "motor_loss_kpa",  "annular_loss_kpa",      "max_spp_kpa"};
    for (std::size_t i = 0; i < study::PARAMETERS.size(); ++i) {
        EXPECT_EQ(app::parameter_key_in_set(UnitSet::oilfield, study::PARAMETERS[i]), study::PARAMETERS[i].key);
        EXPECT_EQ(app::parameter_key_in_set(UnitSet::metric, study::PARAMETERS[i]), metric[i]);
        EXPECT_EQ(app::parameter_key_in_set(UnitSet::si, study::PARAMETERS[i]), si[i]);
    }
}

std::vector<study::StudyCase> example_study() {
    return study::run_study(core::EngineeringInputs{}, {{"nozzle_uniform_32", study::parse_range("10:16:1")},
                                                        {"flow_gpm", study::parse_range("400:600:50")}});
}

// The default study in metric: Case 13 is the worked example; the oilfield summary's 2,925 psi
// is 201.7 bar, its 13.54 hp/in² 15.65 W/mm², 450 gpm 1,703 L/min (the largest SPP, shown as
// 8,768 psi, lies above 8,768.2 psi, so 604.6 bar).
TEST(StudyBoxesInUnits, TheSummaryInMetric) {
    const std::string expected =
        "STUDY COMPLETE \u00B7 35 CASES \u00B7 25 FEASIBLE \u00B7 10 ABOVE SPP LIMIT\r\n"
        "SPP RANGE 201.7\u2013604.6 bar \u00B7 BEST FEASIBLE HSI 15.65 W/mm\u00B2\r\n"
        "\r\n"
        "TOP FEASIBLE CASES\r\n"
        "Case 20: nozzle_uniform_32=13, flow_lpm=2271 | HSI 15.65 | SPP 323.7 bar | Margin 21.0 bar\r\n"
        "Case 7: nozzle_uniform_32=11, flow_lpm=1703 | HSI 12.88 | SPP 338.4 bar | Margin 6.3 bar\r\n"
        "Case 13: nozzle_uniform_32=12, flow_lpm=1893 | HSI 12.47 | SPP 317.1 bar | Margin 27.6 bar\r\n"
        "Case 19: nozzle_uniform_32=13, flow_lpm=2082 | HSI 12.05 | SPP 299.5 bar | Margin 45.2 bar\r\n"
        "Case 25: nozzle_uniform_32=14, flow_lpm=2271 | HSI 11.63 | SPP 284.9 bar | Margin 59.9 bar";
    EXPECT_EQ(app::study_summary_text(example_study(), {}, UnitSet::metric), expected);
    EXPECT_EQ(app::study_summary_text(example_study(), {}, UnitSet::oilfield),
              app::study_summary_text(example_study()));
}

std::vector<std::string> csv_lines(const fs::path& path) {
    const std::string text = test_support::read_bytes(path);
    std::vector<std::string> lines;
    std::size_t from = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2) {
        lines.push_back(text.substr(from, end - from));
    }
    return lines;
}

// The worked example as a one-case study, typed in the set as its boxes show 500 gpm.
app::StoredStudy worked_example(UnitSet set, const char* flow) {
    app::StudyBoxes boxes = app::StudyBoxes::blank();
    boxes.flow_gpm = flow;
    return app::run_study(core::EngineeringInputs{}, app::read_study_boxes(boxes, set));
}

TEST(StudyPackageInUnits, TheCsvHeaderAndRowInMetricAndSi) {
    const test_support::ScratchFolder scratch("study-units");
    const auto metric = app::write_study_package(scratch.path() / "metric", "Units",
                                                 worked_example(UnitSet::metric, "1892.705892"), UnitSet::metric);
    const auto metric_lines = csv_lines(metric.files.csv);
    ASSERT_EQ(metric_lines.size(), 2U);
    EXPECT_EQ(
        metric_lines[0],
        "case,flow_lpm,feasible,configuration,tfa_mm2,velocity_ms,nozzle_dp_bar,hhp_kw,hsi_w_mm2,"
        "estimated_spp_bar,pressure_margin_bar,spp_utilization_pct,bit_pressure_fraction_pct,max_flow_at_spp_lpm");
    EXPECT_EQ(metric_lines[1],
              "1,1892.705892,True,12/32 + 12/32 + 12/32 in,213.8,147.6,144.7,456.7,12.47,317.1,27.6,91.99,45.64,2065");

    // 144.7 bar = 14,474 kPa, 317.1 bar = 31,711 kPa, 2,065 L/min = 2.065 m³/min.
    const auto si = app::write_study_package(scratch.path() / "si", "Units", worked_example(UnitSet::si, "1.892705892"),
                                             UnitSet::si);
    const auto si_lines = csv_lines(si.files.csv);
    ASSERT_EQ(si_lines.size(), 2U);
    EXPECT_EQ(si_lines[0],
              "case,flow_m3min,feasible,configuration,tfa_mm2,velocity_ms,nozzle_dp_kpa,hhp_kw,hsi_w_mm2,"
              "estimated_spp_kpa,pressure_margin_kpa,spp_utilization_pct,bit_pressure_fraction_pct,"
              "max_flow_at_spp_m3min");
    EXPECT_EQ(si_lines[1],
              "1,1.892705892,True,12/32 + 12/32 + 12/32 in,213.8,147.6,14474,456.7,12.47,31711,2763,91.99,45.64,2.065");
}

// The model's losses name their columns and figures in the set, and the Word and PDF reports
// write their tables, the "Well and mud" table and the losses line in it.
TEST(StudyPackageInUnits, LossesAndReportsInMetric) {
    const test_support::ScratchFolder scratch("study-units-reports");
    app::StudyBoxes boxes = app::StudyBoxes::blank();
    boxes.flow_gpm = "1892.705892";
    study::StudyLosses losses;
    losses.source = study::LossesSource::circulating_system;
    losses.circulating_system = circulation::example_system();
    const app::StoredStudy study =
        app::run_study(core::EngineeringInputs{}, app::read_study_boxes(boxes, UnitSet::metric), losses,
                       circulation::example_system());
    const auto package = app::write_study_package(scratch.path() / "p", "Units", study, UnitSet::metric);
    const auto lines = csv_lines(package.files.csv);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_TRUE(
        lines[0].ends_with(",max_flow_at_spp_lpm,surface_loss_bar,drillstring_loss_bar,annular_loss_bar,ecd_sg"))
        << lines[0];

    const std::string word_xml = output_of("python3 -c \"import sys, zipfile; sys.stdout.write(zipfile.ZipFile('" +
                                           package.files.word.string() + "').read('word/document.xml').decode())\"");
    const std::string pdf_text = output_of("pdftotext '" + package.files.pdf.string() + "' -");
    EXPECT_NE(word_xml.find("Case 1 at 12.47 W/mm\u00B2 with 56.0 bar pressure margin."), std::string::npos);
    for (const std::string* text : {&word_xml, &pdf_text}) {
        for (const char* expected :
             {"1893 L/min", "1.198 SG", "215.9 mm", "344.7 bar", "12.47 W/mm\u00B2", "56.0 bar",
              "Circulating flow (L/min)", "Drill pipe 127.0 x 108.6 mm, 2,773.7 m", "Open hole 215.9 mm to 3,048.0 m",
              "3,048.0 m (the bit's MD)", "Losses from the circulating system"}) {
            EXPECT_NE(text->find(expected), std::string::npos) << expected;
        }
        for (const char* oilfield : {" gpm", " psi", " ppg", " in,", " ft", "hp/in"}) {
            EXPECT_EQ(text->find(oilfield), std::string::npos) << oilfield;
        }
    }
}

}  // namespace
