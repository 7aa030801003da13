// The whole self-check as one process, as CI and scripts/run start it: wall time per run and
// the peak resident memory of the child process. Where orifexa is the launcher, the same
// self-check started as orifexa-desktop directly shows what the launcher's huge pages save.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void run_self_check(benchmark::State& state, const std::string& program) {
    const fs::path work = fs::temp_directory_path() / ("orifexa-bench-self-check-" + std::to_string(getpid()));
    fs::create_directories(work / "home");
    fs::create_directories(work / "temp");
    const std::string report = (work / "check.json").string();
    long peak_kb = 0;
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            setenv("HOME", (work / "home").c_str(), 1);
            setenv("TEMP", (work / "temp").c_str(), 1);
            unsetenv("DISPLAY");
            execl(program.c_str(), program.c_str(), "--ui-smoke-test", report.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        peak_kb = std::max(peak_kb, usage.ru_maxrss);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the self-check did not pass");
            break;
        }
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak_kb) / 1024.0;
    fs::remove_all(work);
}

void BM_SelfCheckProcess(benchmark::State& state) { run_self_check(state, ORIFEXA_PROGRAM); }
BENCHMARK(BM_SelfCheckProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

#ifdef ORIFEXA_DESKTOP_PROGRAM
void BM_SelfCheckProcessWithoutHugePages(benchmark::State& state) { run_self_check(state, ORIFEXA_DESKTOP_PROGRAM); }
BENCHMARK(BM_SelfCheckProcessWithoutHugePages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
#endif

}  // namespace
