// A 500-case study run and its comprehensive export through the study lab's commands, on
// hidden windows, as the "Run sensitivity study" and "Export Word + PDF" buttons run them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/resources.h"
#include "win32/testing.h"
#include "win_app/app.h"
#include "win_app/command_failures.h"
#include "win_app/control_ids.h"
#include "win_app/main_window.h"
#include "win_app/shell.h"
#include "win_app/study_lab_commands.h"
#include "win_app/study_lab_window.h"

namespace {

namespace fs = std::filesystem;

HWND range_box(int control_id) {
    return win_app::find_owned_window(win_app::STUDY_LAB_WINDOW)->controls.at(control_id);
}

struct Lab {
    fs::path work = fs::temp_directory_path() / ("orifexa-bench-lab-" + std::to_string(getpid()));

    Lab() {
        fs::create_directories(work / "home");
        fs::create_directories(work / "temp");
        setenv("HOME", (work / "home").c_str(), 1);
        setenv("TEMP", (work / "temp").c_str(), 1);
        win32::set_display_allowed(false);
        app::set_resource_folder(ORIFEXA_SOURCE_DIR);
        win_app::create_main_window(false);
        win_app::create_study_lab_window(false);
        // 5 nozzle sizes x 10 flows x 10 mud weights.
        win_app::set_window_text(range_box(win_app::NOZZLE_RANGE_ID), "10:14:1");
        win_app::set_window_text(range_box(win_app::FLOW_RANGE_ID), "400:580:20");
        win_app::set_window_text(range_box(win_app::MUD_WEIGHT_RANGE_ID), "9:13.5:0.5");
    }
    ~Lab() { fs::remove_all(work); }
};

void BM_Run500CasesAndExport(benchmark::State& state) {
    static Lab lab;
    for (auto _ : state) {
        if (!win_app::succeeded([&] { win_app::run_study(lab.work / "preview"); }) ||
            win_app::app().stored_study->cases.size() != 500) {
            state.SkipWithError("the 500-case study did not run");
            break;
        }
        if (!win_app::succeeded([&] { static_cast<void>(win_app::export_study_package(lab.work / "package")); })) {
            state.SkipWithError("the export failed");
            break;
        }
    }
}
BENCHMARK(BM_Run500CasesAndExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Run500Cases(benchmark::State& state) {
    static Lab lab;
    for (auto _ : state) {
        if (!win_app::succeeded([&] { win_app::run_study(lab.work / "preview"); })) {
            state.SkipWithError("the 500-case study did not run");
            break;
        }
    }
}
BENCHMARK(BM_Run500Cases)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
