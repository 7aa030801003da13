#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "core/paths.h"
#include "image_reference.h"
#include "reports/chart/figure.h"
#include "reports/dashboard.h"
#include "study_fixtures.h"
#include "tests/support/expect_throw_message.h"

namespace {

namespace fs = std::filesystem;

std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

class DashboardFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() { reports::setup_chart_renderer(); }
    void SetUp() override { root_ = reports_test::scratch_folder("dashboard"); }
    void TearDown() override { reports_test::keep_folder_if_failed(root_); }
    fs::path root_;
};

TEST_F(DashboardFiles, WorkedExampleWritesThePngAndItsPreview) {
    const auto folder = root_ / "nested" / "preview";
    const auto paths = reports::generate_charts(folder, reports_test::example_cases(), reports_test::example_specs());
    EXPECT_EQ(paths.chart, folder / "sensitivity-dashboard.png");
    EXPECT_EQ(paths.preview, folder / "sensitivity-dashboard.bmp");
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"sensitivity-dashboard.png", "sensitivity-dashboard.bmp"}));

    const auto png = reports_test::decode_png(paths.chart);
    ASSERT_EQ(png.width, 2520);
    ASSERT_EQ(png.height, 1530);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {2519, 0}, {0, 1529}, {2519, 1529}, {5, 800}}) {
        EXPECT_EQ(png.at(x, y), (reports_test::Rgb{255, 255, 255})) << x << "," << y;
    }
    // The figure title is NAVY text centred in the top band.
    int navy = 0;
    for (int y = 0; y < 130; ++y) {
        for (int x = 630; x < 1890; ++x) navy += png.at(x, y) == reports_test::Rgb{9, 40, 62} ? 1 : 0;
    }
    EXPECT_GT(navy, 2000);

    const std::string bmp = core::read_file(paths.preview);
    ASSERT_EQ(bmp.size(), 54u + 700u * 3u * 425u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(le32(bmp, 2), bmp.size());
    EXPECT_EQ(le32(bmp, 10), 54u);
    EXPECT_EQ(le32(bmp, 18), 700u);
    EXPECT_EQ(le32(bmp, 22), 425u);
    EXPECT_EQ(le32(bmp, 28) & 0xFFFF, 24u);
    EXPECT_EQ(le32(bmp, 30), 0u);

    // Probe the preview against a direct Lanczos-3 downscale of the PNG on a grid of pixels,
    // the title band included; a failure keeps the whole preview beside its reference.
    int worst = 0;
    for (int y = 0; y < 425; y += 6) {
        for (int x = 0; x < 700; x += 6) {
            const auto expected = reports_test::lanczos3_pixel(png, 700, 425, x, y);
            const std::size_t at = 54 + static_cast<std::size_t>(424 - y) * 2100 + static_cast<std::size_t>(x) * 3;
            for (int c = 0; c < 3; ++c) {
                const int got = static_cast<unsigned char>(bmp[at + 2 - c]);
                worst = std::max(worst, static_cast<int>(std::abs(got - expected[c]) + 0.5));
            }
        }
    }
    if (worst > 1) {
        reports_test::Decoded preview{700, 425, {}};
        reports_test::Decoded reference{700, 425, {}};
        for (int y = 0; y < 425; ++y) {
            for (int x = 0; x < 700; ++x) {
                const std::size_t at = 54 + static_cast<std::size_t>(424 - y) * 2100 + static_cast<std::size_t>(x) * 3;
                preview.pixels.push_back({static_cast<unsigned char>(bmp[at + 2]),
                                          static_cast<unsigned char>(bmp[at + 1]),
                                          static_cast<unsigned char>(bmp[at])});
                const auto expected = reports_test::lanczos3_pixel(png, 700, 425, x, y);
                reference.pixels.push_back({static_cast<int>(expected[0] + 0.5), static_cast<int>(expected[1] + 0.5),
                                            static_cast<int>(expected[2] + 0.5)});
            }
        }
        ADD_FAILURE() << "kept in " << reports_test::keep_failed_images(preview, reference);
    }
    EXPECT_LE(worst, 1);
}

TEST_F(DashboardFiles, SecondCallReplacesBothFiles) {
    reports::generate_charts(root_, reports_test::example_cases(), reports_test::example_specs());
    const std::string first_png = core::read_file(root_ / "sensitivity-dashboard.png");
    const std::string first_bmp = core::read_file(root_ / "sensitivity-dashboard.bmp");
    const std::vector<study::SweepSpec> specs{{"flow_gpm", {400, 450, 500, 550, 600}}};
    reports::generate_charts(root_, study::run_study({}, specs), specs);
    EXPECT_NE(core::read_file(root_ / "sensitivity-dashboard.png"), first_png);
    EXPECT_NE(core::read_file(root_ / "sensitivity-dashboard.bmp"), first_bmp);
    EXPECT_EQ(names_in(root_), (std::set<std::string>{"sensitivity-dashboard.png", "sensitivity-dashboard.bmp"}));
}

TEST_F(DashboardFiles, NoActiveSpecFailsAfterCreatingTheFolder) {
    const auto folder = root_ / "no-spec";
    EXPECT_THROW_MESSAGE(reports::generate_charts(folder, reports_test::example_cases(), {{"flow_gpm", {}}}),
                         core::ValidationError, "Select at least one sensitivity parameter range.");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(DashboardFiles, NoCaseFailsBeforeWritingAnyFile) {
    EXPECT_THROW_MESSAGE(reports::generate_charts(root_, {}, reports_test::example_specs()), core::ValidationError,
                         "Study contains no cases.");
    EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(DashboardFiles, UnwritableFolderGivesTheFileSystemsMessage) {
    fs::create_directories(root_);
    core::write_file_atomic(root_ / "plain-file", "x");
    try {
        reports::generate_charts(root_ / "plain-file" / "charts", reports_test::example_cases(),
                                 reports_test::example_specs());
        FAIL() << "a folder below a plain file cannot be made";
    } catch (const std::exception& error) {
        const std::string text = error.what();
        const bool names_cause =
            text.find(std::make_error_code(std::errc::not_a_directory).message()) != std::string::npos ||
            text.find(std::make_error_code(std::errc::file_exists).message()) != std::string::npos;
        EXPECT_TRUE(names_cause) << text;
    }
}

TEST_F(DashboardFiles, PngThatCannotBeWrittenLeavesNoNewPreview) {
    fs::create_directories(root_ / "sensitivity-dashboard.png" / "occupied");
    EXPECT_ANY_THROW(reports::generate_charts(root_, reports_test::example_cases(), reports_test::example_specs()));
    EXPECT_FALSE(fs::exists(root_ / "sensitivity-dashboard.bmp"));
}

// The renderer keeps nothing on disk: no cache folder in the temporary folder, no stray files.
TEST_F(DashboardFiles, RendererWritesNothingToTheTemporaryFolder) {
#ifdef _WIN32
    constexpr const char* temporary_variable = "TEMP";
    const auto set_variable = [](const char* name, const std::string& value) { _putenv_s(name, value.c_str()); };
    const auto unset_variable = [](const char* name) { _putenv_s(name, ""); };
#else
    constexpr const char* temporary_variable = "TMPDIR";
    const auto set_variable = [](const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); };
    const auto unset_variable = [](const char* name) { ::unsetenv(name); };
#endif
    const auto temporary = root_ / "temporary";
    fs::create_directories(temporary);
    const char* previous = std::getenv(temporary_variable);
    const std::string saved = previous ? previous : "";
    set_variable(temporary_variable, core::path_text(temporary));
    reports::setup_chart_renderer();
    reports::generate_charts(root_ / "out", reports_test::example_cases(), reports_test::example_specs());
    if (previous) {
        set_variable(temporary_variable, saved);
    } else {
        unset_variable(temporary_variable);
    }
    EXPECT_TRUE(fs::is_empty(temporary));
    EXPECT_EQ(names_in(root_ / "out"),
              (std::set<std::string>{"sensitivity-dashboard.png", "sensitivity-dashboard.bmp"}));
}

// The drawn dashboard itself: its texts, and a layout where none of them overlap.
TEST(DashboardFigure, TextsOfEveryPanelStandClear) {
    struct Study {
        std::vector<study::SweepSpec> specs;
        core::EngineeringInputs base;
    };
    core::EngineeringInputs tight;
    tight.max_spp_psi = 2500;
    const std::vector<Study> studies{
        {reports_test::example_specs(), {}},
        {{{"flow_gpm", {600, 400, 500}}}, {}},
        {{{"discharge_coefficient", {0.8, 0.85, 0.9, 0.95, 1.0}}, {"max_spp_psi", {4000, 4500, 5000}}}, tight},
        {{{"nozzle_uniform_32", {12}}, {"flow_gpm", {500}}}, {}},
        {reports_test::example_specs(), tight},  // no case within the limit
    };
    for (const auto& s : studies) {
        const std::vector<study::StudyCase> cases = study::run_study(s.base, s.specs);
        const auto figure = reports::dashboard_figure(cases, s.specs);
        const auto drawing = figure.draw(180.0);
        std::set<std::string> texts;
        for (std::size_t i = 0; i < drawing.texts.size(); ++i) {
            const auto& a = drawing.texts[i];
            texts.insert(a.text);
            EXPECT_GE(a.box.x0, 0.0) << a.text;
            EXPECT_LE(a.box.x1, 2520.0) << a.text;
            EXPECT_GE(a.box.y0, 0.0) << a.text;
            EXPECT_LE(a.box.y1, 1530.0) << a.text;
            for (std::size_t j = i + 1; j < drawing.texts.size(); ++j) {
                EXPECT_FALSE(a.box.overlaps(drawing.texts[j].box)) << a.text << " / " << drawing.texts[j].text;
            }
        }
        for (const char* expected : {"Brevanto Bit Hydraulics Sensitivity Dashboard", "Pressure response",
                                     "Estimated SPP", "Bit nozzle ΔP", "Entered SPP limit", "Pressure (psi)",
                                     "Hydraulic horsepower intensity", "HSI (hp/in²)", "Jet velocity (ft/s)"}) {
            EXPECT_TRUE(texts.contains(expected)) << expected;
        }
        // The bars show the best of all cases when none is feasible, and the title says so.
        const bool feasible = study::study_summary(cases).feasible_count > 0;
        EXPECT_EQ(texts.contains("Highest-HSI feasible cases"), feasible);
        EXPECT_EQ(texts.contains("Highest-HSI cases (none feasible)"), !feasible);
        const bool map = s.specs.size() > 1 && s.specs[1].values.size() > 1;
        EXPECT_EQ(texts.contains("Average pressure-margin map (psi)"), map);
        EXPECT_EQ(texts.contains("Standpipe-pressure margin"), !map);
        EXPECT_EQ(texts.contains("Margin (psi)"), !map);
        EXPECT_TRUE(texts.contains(s.specs[0].label()));
    }
}

}  // namespace
