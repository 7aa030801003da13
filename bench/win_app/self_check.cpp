// The whole self-check as one process, as CI and scripts/run start it: wall time per run and
// the peak resident memory of the child process.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

void BM_SelfCheckProcess(benchmark::State& state) {
    const fs::path work = fs::temp_directory_path() / ("orifexa-bench-self-check-" + std::to_string(getpid()));
    fs::create_directories(work / "home");
    fs::create_directories(work / "temp");
    const std::string report = (work / "check.json").string();
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            setenv("HOME", (work / "home").c_str(), 1);
            setenv("TEMP", (work / "temp").c_str(), 1);
            unsetenv("DISPLAY");
            execl(ORIFEXA_PROGRAM, ORIFEXA_PROGRAM, "--ui-smoke-test", report.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the self-check did not pass");
            break;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    fs::remove_all(work);
}
BENCHMARK(BM_SelfCheckProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
