// The nozzle optimiser on a real display (run by ctest on the private display of
// tests/private_display.sh): the drive of optimiser_window_drive.sh inside the test program,
// where the main form that "Use best set" changed and the export box can be read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/project_file.h"
#include "app_fixture.h"
#include "circulation/circulation.h"
#include "core/ranges.h"
#include "optimiser/optimiser.h"
#include "tests/win32/private_display.h"
#include "win_app/main_commands.h"
#include "win_app/optimiser_commands.h"

namespace {

namespace fs = std::filesystem;

// HOME and TEMP of their own, and a fresh program state.
void start_afresh(const app_test::TempFolder& root) {
    fs::create_directories(root.path() / "home");
    fs::create_directories(root.path() / "temp");
    setenv("HOME", (root.path() / "home").c_str(), 1);
    setenv("TEMP", (root.path() / "temp").c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::app() = win_app::App{};
    win_app::app().ask_about_unsaved_changes = false;
    win_app::app().keep_recent_projects = false;
}

TEST(OptimiserWindowOnScreen, RunUseBestSetExportAndClose) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const app_test::TempFolder root;
    start_afresh(root);
    win_app::create_main_window(true);
    const std::vector<double> form_set = win_app::app().calculation.inputs.nozzle_sizes_32;

    // Screenshots stay beside the test program, where a person can look at them.
    const fs::path shots = fs::current_path() / "optimiser-screenshots";
    const std::string command =
        std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/optimiser_window_drive.sh '" + shots.string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);

    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u) << "the quit message carries status 0";
    EXPECT_FALSE((win_app::find_owned_window(win_app::OPTIMISER_WINDOW) != nullptr));
    ASSERT_TRUE(win_app::app().stored_optimisation.has_value());
    // The first run, from the built-in example over the flows typed.
    optimiser::Settings settings;
    settings.flows_gpm = core::parse_range("400:700:25");
    const optimiser::OptimiserResult first = optimiser::optimise(core::EngineeringInputs{}, settings);
    const optimiser::Case& best = first.best();
    ASSERT_NE(best.flow_gpm, 500.0) << "the best case's losses must differ from the form's";
    // "Use best set" recalculated the main form with the best case: its set, its flow, and the
    // main form shows the same SPP as the best row.
    EXPECT_EQ(form_set, (std::vector<double>{12, 12, 12}));
    EXPECT_EQ(win_app::app().calculation.inputs.nozzle_sizes_32, first.set_of(best).sizes());
    EXPECT_EQ(win_app::app().calculation.inputs.flow_gpm, best.flow_gpm);
    ASSERT_TRUE(win_app::app().calculation.result.has_value());
    EXPECT_NEAR(win_app::app().calculation.result->estimated_spp_psi, best.figures.result.estimated_spp_psi, 0.1);
    EXPECT_GE(win_app::app().calculation.result->pressure_margin_psi, 0.0);
    // Optimising again from there gave the same best case.
    const optimiser::OptimiserResult& second = win_app::app().stored_optimisation->result;
    EXPECT_EQ(second.set_of(second.best()), first.set_of(best));
    EXPECT_EQ(second.best().flow_gpm, best.flow_gpm);
    EXPECT_NEAR(second.best().figures.result.estimated_spp_psi, best.figures.result.estimated_spp_psi, 0.1);

    ASSERT_EQ(win32::message_boxes().size(), 1u);
    const auto& box = win32::message_boxes()[0];
    EXPECT_EQ(box.caption, "Nozzle optimiser exported");
    const auto lines = app_test::split(box.text, "\n");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Nozzle optimiser files saved to:");
    EXPECT_TRUE(fs::is_directory(lines[1]));
    EXPECT_EQ(lines[3], "CSV: nozzle-optimiser.csv");
    EXPECT_EQ(lines[4], "Chart: nozzle-optimiser-chart.png");
    EXPECT_EQ(box.type, MB_OK | MB_ICONINFORMATION);
    EXPECT_TRUE(fs::exists(shots / "nozzle-optimiser.png"));
}

// A result from before "Reset example" is refused by the reopened window, and nothing is
// written: the form stays the example, no export folder is made.
TEST(OptimiserWindowOnScreen, AResultFromBeforeResetIsRefusedAndNothingIsWritten) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const app_test::TempFolder root;
    start_afresh(root);
    win_app::create_main_window(true);
    // A changed form, so that the reset changes the project.
    win_app::set_field_text(win_app::FLOW_ID, "550");

    const fs::path shots = fs::current_path() / "optimiser-stale-screenshots";
    const std::string command =
        std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/optimiser_stale_result_drive.sh '" + shots.string() + "'";
    fs::create_directories(shots);
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);

    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u);
    ASSERT_EQ(win32::message_boxes().size(), 2u);
    for (const auto& box : win32::message_boxes()) {
        EXPECT_EQ(box.caption, "Optimiser result out of date");
        EXPECT_EQ(box.text, "The project has changed since this optimisation: run the optimiser again.");
        EXPECT_EQ(box.type, MB_OK | MB_ICONWARNING);
    }
    EXPECT_EQ(win_app::app().document.project().form, app::FormTexts{});
    EXPECT_FALSE(fs::exists(root.path() / "home" / "Documents" / "Brevanto Bit Hydraulics Reports"));
    EXPECT_TRUE(fs::exists(shots / "optimiser-reopened.png"));
}

// The example project saved with the example well and loaded: the optimiser opens with the
// losses from the circulating system, and the same drive gives the main form the best row's
// SPP with the model's losses at the best flow.
TEST(OptimiserWindowOnScreen, WithTheModelsLossesTheMainFormShowsTheBestRowsSpp) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const app_test::TempFolder root;
    start_afresh(root);
    win_app::create_main_window(true);
    app::save_project(app::read_form_texts({}), circulation::example_system());
    win_app::load_project();
    ASSERT_TRUE(win_app::app().document.project().circulating_system.has_value());

    const fs::path shots = fs::current_path() / "optimiser-model-screenshots";
    const std::string command =
        std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/optimiser_window_drive.sh '" + shots.string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);
    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u);
    ASSERT_TRUE(win_app::app().stored_optimisation.has_value());

    optimiser::Settings settings;
    settings.flows_gpm = core::parse_range("400:700:25");
    settings.circulating_system = circulation::example_system();
    const optimiser::OptimiserResult first = optimiser::optimise(core::EngineeringInputs{}, settings);
    const optimiser::Case& best = first.best();
    const circulation::Totals at_best =
        circulation::evaluate(circulation::example_system(), 10.0, best.flow_gpm).totals;
    // The main form holds the model's losses at the best flow and shows the best row's SPP.
    const core::EngineeringInputs& form = win_app::app().calculation.inputs;
    EXPECT_EQ(form.nozzle_sizes_32, first.set_of(best).sizes());
    EXPECT_EQ(form.flow_gpm, best.flow_gpm);
    EXPECT_EQ(form.surface_loss_psi, at_best.surface_loss_psi);
    EXPECT_EQ(form.drillstring_loss_psi, at_best.drillstring_loss_psi);
    EXPECT_EQ(form.annular_loss_psi, at_best.annular_loss_psi);
    EXPECT_EQ(form.motor_loss_psi, 650.0);
    ASSERT_TRUE(win_app::app().calculation.result.has_value());
    EXPECT_NEAR(win_app::app().calculation.result->estimated_spp_psi, best.figures.result.estimated_spp_psi, 0.1);
    // Optimising again from there, with the model's losses still, gave the same best case.
    const optimiser::OptimiserResult& second = win_app::app().stored_optimisation->result;
    EXPECT_TRUE(second.losses_from_model());
    EXPECT_EQ(second.set_of(second.best()), first.set_of(best));
    EXPECT_EQ(second.best().flow_gpm, best.flow_gpm);
    EXPECT_NEAR(second.best().figures.result.estimated_spp_psi, best.figures.result.estimated_spp_psi, 0.1);
    EXPECT_TRUE(fs::exists(shots / "nozzle-optimiser.png"));
}

}  // namespace

// The optimiser in the metric set on a real display: the flows typed in L/min, the pane and the
// chart in the set (the screenshot in the README).
TEST(OptimiserWindowOnScreen, RunInMetric) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const app_test::TempFolder root;
    start_afresh(root);
    win_app::app().document.set_units(core::UnitSet::metric);
    win_app::create_main_window(true);

    const fs::path shots = fs::current_path() / "optimiser-metric-screenshots";
    fs::create_directories(shots);
    const std::string command =
        std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/optimiser_window_metric_drive.sh '" + shots.string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);

    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u);
    ASSERT_TRUE(win_app::app().stored_optimisation.has_value());
    const app::StoredOptimisation& stored = *win_app::app().stored_optimisation;
    ASSERT_EQ(stored.result.settings.flows_gpm.size(), 9u);
    EXPECT_EQ(stored.result.settings.flows_gpm.front(),
              core::read_typed(core::UnitSet::metric, core::Quantity::flow_rate, "1500"));
    EXPECT_EQ(stored.preview_units, core::UnitSet::metric);
    EXPECT_TRUE(win32::message_boxes().empty());
    EXPECT_TRUE(fs::exists(shots / "nozzle-optimiser-metric.png"));
}
