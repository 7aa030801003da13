// The command line as whole processes, as a batch script starts them: "calc" on the example
// (target 20 ms), "study" writing a 500-case package (target 0.5 s; the four-parameter one
// 0.25 s) and "optimise" over 36,050 cases (target 0.1 s with either form of losses; the
// optimisation itself, 30 ms with the model's losses, is bench/optimiser's). Standard output
// goes to /dev/null; the package folder is rewritten on every run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the program to its end; false when it did not exit with 0.
bool run_program(const fs::path& work, std::vector<std::string> arguments) {
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(work.c_str()) != 0) _exit(126);
        setenv("HOME", (work / "home").c_str(), 1);
        unsetenv("DISPLAY");
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        std::vector<char*> argv{const_cast<char*>(ORIFEXA_PROGRAM)};
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        execv(ORIFEXA_PROGRAM, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void run_benchmark(benchmark::State& state, const std::vector<std::string>& arguments) {
    const fs::path work = fs::temp_directory_path() / ("orifexa-bench-command-line-" + std::to_string(getpid()));
    fs::create_directories(work / "home");
    for (auto _ : state) {
        if (!run_program(work, arguments)) {
            state.SkipWithError("the command failed");
            break;
        }
    }
    fs::remove_all(work);
}

void BM_CalcProcess(benchmark::State& state) { run_benchmark(state, {"calc"}); }
BENCHMARK(BM_CalcProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// 10 nozzle sizes by 50 flows: the largest study the lab allows.
void BM_Study500CasePackageProcess(benchmark::State& state) {
    run_benchmark(
        state, {"study", "--vary", "nozzle_uniform_32=10:19:1", "--vary", "flow_gpm=300:1280:20", "--out", "package"});
}
BENCHMARK(BM_Study500CasePackageProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The 500-case four-parameter package: 5 sizes, 5 flows, 5 mud weights and 4 SPP limits.
void BM_Study500Cases4ParametersPackageProcess(benchmark::State& state) {
    run_benchmark(state, {"study", "--vary", "nozzle_uniform_32=10:14:1", "--vary", "flow_gpm=400:600:50", "--vary",
                          "mud_weight_ppg=9:11:0.5", "--vary", "max_spp_psi=3000:4500:500", "--out", "package"});
}
BENCHMARK(BM_Study500Cases4ParametersPackageProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// 12 nozzles, every set from 4/32 to 64/32 (721 sets) at 50 flows.
void BM_Optimise36050CasesProcess(benchmark::State& state) {
    run_benchmark(state, {"optimise", "--count", "12", "--sizes", "4:64", "--flows", "100:5000:100"});
}
BENCHMARK(BM_Optimise36050CasesProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The same with the losses at each flow from the built-in example's well.
void BM_Optimise36050CasesModelLossesProcess(benchmark::State& state) {
    run_benchmark(state,
                  {"optimise", "--count", "12", "--sizes", "4:64", "--flows", "100:5000:100", "--losses", "model"});
}
BENCHMARK(BM_Optimise36050CasesModelLossesProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
