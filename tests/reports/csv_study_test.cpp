#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "reports/reports.h"
#include "study_fixtures.h"

namespace {

namespace fs = std::filesystem;

class StudyCsv : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) / ("orifexa-csv-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The file's rows without their CR LF; asserts the byte-order mark and that every row,
    // the last included, ends with CR LF.
    std::vector<std::string> rows_of(const fs::path& path) {
        const std::string bytes = core::read_file(path);
        EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        std::vector<std::string> rows;
        std::size_t start = 3;
        while (start < bytes.size()) {
            const auto end = bytes.find("\r\n", start);
            rows.push_back(bytes.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 2;
        }
        for (const auto& row : rows) EXPECT_EQ(row.find('\n'), std::string::npos) << row;
        return rows;
    }

    static std::vector<std::string> split(const std::string& row) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (auto comma = row.find(','); comma != std::string::npos; comma = row.find(',', start)) {
            cells.push_back(row.substr(start, comma - start));
            start = comma + 1;
        }
        cells.push_back(row.substr(start));
        return cells;
    }

    fs::path folder_;
};

TEST_F(StudyCsv, WorkedExampleHeaderAndFirstCase) {
    const auto path = folder_ / "nested" / "multi-parameter-sensitivity.csv";
    reports::export_study_csv(path, reports_test::example_cases(), reports_test::example_specs());

    const auto rows = rows_of(path);
    ASSERT_EQ(rows.size(), 36u);
    EXPECT_EQ(rows[0],
              "case,nozzle_uniform_32,flow_gpm,feasible,configuration,tfa_in2,velocity_fts,nozzle_dp_psi,hhp,hsi,"
              "estimated_spp_psi,pressure_margin_psi,spp_utilization_pct,bit_pressure_fraction_pct,"
              "max_flow_at_spp_gpm");
    EXPECT_EQ(rows[1],
              "1,10.0,400.0,False,10/32 + 10/32 + 10/32 in,0.230097,557.782,2785.953,650.164,11.4576,5285.953,"
              "-285.953,105.72,52.70,378.916");
    EXPECT_TRUE(rows[20].starts_with("20,13.0,600.0,True,13/32 + 13/32 + 13/32 in,")) << rows[20];
    EXPECT_TRUE(rows[35].starts_with("35,16.0,600.0,True,")) << rows[35];
}

TEST_F(StudyCsv, NoLimitLeavesMaximumFlowEmptyAndMarginsZero) {
    core::EngineeringInputs base;
    base.max_spp_psi = 0.0;
    const auto specs = reports_test::example_specs();
    const auto path = folder_ / "no-limit.csv";
    reports::export_study_csv(path, study::run_study(base, specs), specs);

    const auto rows = rows_of(path);
    ASSERT_EQ(rows.size(), 36u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const auto cells = split(rows[i]);
        ASSERT_EQ(cells.size(), 15u) << rows[i];
        EXPECT_EQ(cells[3], "True") << rows[i];
        EXPECT_EQ(cells[11], "0.000") << rows[i];
        EXPECT_EQ(cells[14], "") << rows[i];
    }
}

TEST_F(StudyCsv, InactiveSpecBetweenActiveOnesGivesNoColumn) {
    const std::vector<study::SweepSpec> specs{
        {"flow_gpm", {450, 550}}, {"mud_weight_ppg", {}}, {"max_spp_psi", {4000}}};
    const auto path = folder_ / "inactive.csv";
    reports::export_study_csv(path, study::run_study({}, specs), specs);

    const auto rows = rows_of(path);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].starts_with("case,flow_gpm,max_spp_psi,feasible,configuration,")) << rows[0];
    EXPECT_TRUE(rows[1].starts_with("1,450.0,4000.0,")) << rows[1];
    EXPECT_TRUE(rows[2].starts_with("2,550.0,4000.0,")) << rows[2];
}

TEST_F(StudyCsv, CaseWithoutValueForAKeyGetsAnEmptyCell) {
    auto cases = study::run_study({}, {{"flow_gpm", {450}}});
    const std::vector<study::SweepSpec> specs{{"flow_gpm", {450}}, {"mud_weight_ppg", {10}}};
    const auto path = folder_ / "missing.csv";
    reports::export_study_csv(path, cases, specs);
    EXPECT_TRUE(rows_of(path)[1].starts_with("1,450.0,,True,")) << rows_of(path)[1];
}

TEST_F(StudyCsv, SecondWriteReplacesTheFirst) {
    const auto path = folder_ / "twice.csv";
    reports::export_study_csv(path, reports_test::example_cases(), reports_test::example_specs());
    const std::vector<study::SweepSpec> specs{{"flow_gpm", {400}}};
    reports::export_study_csv(path, study::run_study({}, specs), specs);

    const auto rows = rows_of(path);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[1].starts_with("1,400.0,")) << rows[1];
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator{}), 1);
}

TEST_F(StudyCsv, UnwritableFolderFailsWithTheFileSystemsMessage) {
    fs::create_directories(folder_);
    core::write_file_atomic(folder_ / "plain-file", "x");
    const auto path = folder_ / "plain-file" / "study.csv";
    try {
        reports::export_study_csv(path, reports_test::example_cases(), reports_test::example_specs());
        FAIL() << "writing below a plain file must fail";
    } catch (const std::exception& error) {
        const std::string text = error.what();
        const bool names_cause =
            text.find(std::make_error_code(std::errc::not_a_directory).message()) != std::string::npos ||
            text.find(std::make_error_code(std::errc::file_exists).message()) != std::string::npos;
        EXPECT_TRUE(names_cause) << text;
    }
}

}  // namespace
