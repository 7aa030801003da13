// One change of unit set with the main window and every owned window open (hidden): the
// document tells each window, which shows its captions, boxes and panes again in the new set.
// Target: at most 100 ms a change.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/resources.h"
#include "core/units.h"
#include "win32/testing.h"
#include "win_app/app.h"
#include "win_app/circulating_system_commands.h"
#include "win_app/circulating_system_window.h"
#include "win_app/main_window.h"
#include "win_app/optimiser_commands.h"
#include "win_app/optimiser_window.h"
#include "win_app/study_lab_commands.h"
#include "win_app/study_lab_window.h"
#include "win_app/trip_speeds_commands.h"
#include "win_app/trip_speeds_window.h"
#include "win_app/well_path_commands.h"
#include "win_app/well_path_window.h"

namespace {

// Every window made once, hidden, in a private home and temporary folder, never reading the
// user's settings file; with `results`, each window has run its command on the example, so a
// change of set draws its panes, charts and previews again.
void open_every_window(bool results) {
    static const bool opened = [] {
        std::string home = (std::filesystem::temp_directory_path() / "orifexa-bench-units-XXXXXX").string();
        if (mkdtemp(home.data()) != nullptr) {
            setenv("HOME", home.c_str(), 1);
            setenv("TEMP", home.c_str(), 1);
        }
        win32::set_display_allowed(false);
        app::set_resource_folder(ORIFEXA_SOURCE_DIR);
        win_app::app().keep_recent_projects = false;
        win_app::app().ask_about_unsaved_changes = false;
        win_app::create_main_window(false);
        win_app::create_study_lab_window(false);
        win_app::create_optimiser_window(false);
        win_app::create_circulating_system_window(false);
        win_app::create_well_path_window(false);
        win_app::create_trip_speeds_window(false);
        return true;
    }();
    benchmark::DoNotOptimize(opened);
    if (!results) return;
    static const bool calculated = [] {
        win_app::run_study();
        win_app::run_optimiser(optimiser::Objective::hhp);
        win_app::calculate_losses();
        win_app::calculate_well_path();
        win_app::calculate_trip_speeds();
        return true;
    }();
    benchmark::DoNotOptimize(calculated);
}

void BM_ChangeOfUnitSetWithEveryWindowOpen(benchmark::State& state) {
    open_every_window(state.range(0) != 0);
    bool metric = false;
    for (auto _ : state) {
        metric = !metric;
        win_app::app().document.set_units(metric ? core::UnitSet::metric : core::UnitSet::oilfield);
    }
    state.counters["windows"] = static_cast<double>(win_app::app().owned_windows.size() + 1);
}
// 0: the windows as they open; 1: every window showing its result, charts and previews.
BENCHMARK(BM_ChangeOfUnitSetWithEveryWindowOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
