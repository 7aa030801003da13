// The subcommands that write report packages, "study" and "optimise", and the whole command
// line that adds them to the calculation subcommands.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "optimiser/optimiser.h"
#include "reports/optimiser_report.h"
#include "reports/reports.h"
#include "study/study.h"
#include "win_app/command_arguments.h"
#include "win_app/command_line.h"
#include "win_app/folders.h"
#include "win_app/form.h"
#include "win_app/optimiser_lab.h"
#include "win_app/optimiser_pane.h"
#include "win_app/panes.h"
#include "win_app/project_files.h"
#include "win_app/shell.h"
#include "win_app/study_lab.h"
#include "win_app/time_stamps.h"

namespace win_app {

namespace {

namespace fs = std::filesystem;

// ---- study ---------------------------------------------------------------------------------

constexpr std::size_t MAXIMUM_VARIED = 4;

// KEY -> RANGE of every --vary, after the checks of the command line itself.
std::map<std::string, std::string, std::less<>> varied_ranges(const Arguments& arguments) {
    std::map<std::string, std::string, std::less<>> ranges;
    for (const auto& [option, value] : arguments.options) {
        if (option != "--vary") continue;
        const auto equals = value.find('=');
        if (equals == std::string::npos) throw UsageError("--vary needs KEY=RANGE, not '" + value + "'");
        const std::string key = value.substr(0, equals);
        const bool known = std::any_of(ADVANCED_FIELDS.begin(), ADVANCED_FIELDS.end(),
                                       [&](const AdvancedField& field) { return field.parameter == key; });
        if (!known) throw UsageError("unknown parameter key '" + key + "'");
        if (ranges.contains(key)) throw UsageError("parameter key '" + key + "' is given twice");
        if (ranges.size() == MAXIMUM_VARIED) throw UsageError("at most four --vary may be given");
        ranges.emplace(key, value.substr(equals + 1));
    }
    return ranges;
}

// The study lab's boxes with these ranges typed in and the others blank.
RangeTexts range_texts(const std::map<std::string, std::string, std::less<>>& ranges) {
    RangeTexts texts;
    for (std::size_t i = 0; i < ADVANCED_FIELDS.size(); ++i) {
        const auto range = ranges.find(ADVANCED_FIELDS[i].parameter);
        if (range != ranges.end()) texts[i] = range->second;
    }
    return texts;
}

// A study process lives for one package: keeping the freed image buffers of the dashboard
// and the reports in the heap, rather than unmapping each and mapping the next afresh,
// spares the page faults of every new buffer, about a seventh of the process's time.
void keep_freed_memory() {
#if defined(__GLIBC__)
    constexpr int LARGEST_MMAP_THRESHOLD = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, LARGEST_MMAP_THRESHOLD);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

// Runs the study as "Run sensitivity study" does and writes the package as "Export Word +
// PDF" does, without the preview that only the window shows.
void run_study_command(const std::vector<std::string>& arguments, std::ostream& out) {
    const Arguments read = read_arguments(arguments, {{"--vary", true, true}, {"--out", true, false}});
    const auto ranges = varied_ranges(read);
    const FormInputs form = read_form_texts(project_texts(read));
    const std::vector<study::SweepSpec> specs = read_range_texts(range_texts(ranges));
    const std::vector<study::StudyCase> cases = study::run_study(form.inputs, specs, ADV_MAXIMUM_CASES);

    const auto destination = read.value("--out");
    const fs::path folder =
        fs::absolute(destination ? utf8_path(*destination)
                                 : reports_directory() / utf8_path(safe_name(form.project_name) + "-multi-parameter-" +
                                                                   package_time_stamp()));
    keep_freed_memory();
    reports::setup_chart_renderer();
    const reports::PathMap files = reports::generate_report_package(folder, form.project_name, form.inputs, specs,
                                                                    cases, resource_path("assets/brevanto-logo.jpg"));
    out << plain_lines(study_summary_text(cases)) << "\n\n";
    for (const auto& file : files) out << path_text(file.second) << '\n';
}

// ---- optimise ------------------------------------------------------------------------------

// The optimiser window's boxes as the options fill them; the others keep their defaults.
optimiser::SettingsText optimiser_texts(const Arguments& arguments, const FormInputs& form) {
    const auto text = [&](std::string_view option, const OptimiserField& field) {
        return arguments.value(option).value_or(std::string(field.default_text));
    };
    optimiser::SettingsText texts;
    texts.nozzle_count = arguments.value("--count").value_or(std::to_string(form.inputs.nozzle_sizes_32.size()));
    texts.smallest_32 = std::string(OPTIMISER_FIELDS[1].default_text);
    texts.largest_32 = std::string(OPTIMISER_FIELDS[2].default_text);
    if (const auto sizes = arguments.value("--sizes")) {  // one colon, checked with the command line
        const auto colon = sizes->find(':');
        texts.smallest_32 = sizes->substr(0, colon);
        texts.largest_32 = sizes->substr(colon + 1);
    }
    texts.flows_gpm = text("--flows", OPTIMISER_FIELDS[3]);
    texts.minimum_margin_psi = text("--min-margin", OPTIMISER_FIELDS[4]);
    texts.loss_exponent = text("--exponent", OPTIMISER_FIELDS[5]);
    return texts;
}

// Runs the optimiser as "Maximise bit HHP" or "Maximise impact force" does, without the chart
// that only the window shows, and writes the CSV that "Export CSV" writes.
void run_optimise(const std::vector<std::string>& arguments, std::ostream& out) {
    const Arguments read = read_arguments(arguments, {{"--count", true, false},
                                                      {"--sizes", true, false},
                                                      {"--flows", true, false},
                                                      {"--min-margin", true, false},
                                                      {"--exponent", true, false},
                                                      {"--objective", true, false},
                                                      {"--csv", true, false}});
    optimiser::Objective objective = optimiser::Objective::hhp;
    if (const auto name = read.value("--objective")) {
        try {
            objective = optimiser::read_objective(*name);
        } catch (const core::ValidationError& unknown) {
            throw UsageError(unknown.what());
        }
    }
    if (const auto sizes = read.value("--sizes"); sizes && std::count(sizes->begin(), sizes->end(), ':') != 1) {
        throw UsageError("--sizes needs A:B, not '" + *sizes + "'");
    }
    const FormInputs form = read_form_texts(project_texts(read));
    const optimiser::OptimiserResult result =
        optimiser::optimise(form.inputs, optimiser::read_settings(optimiser_texts(read, form), objective));
    std::optional<fs::path> csv;
    if (const auto file = read.value("--csv")) {
        csv = fs::absolute(utf8_path(*file));
        reports::export_optimiser_csv(*csv, result);
    }
    out << plain_lines(optimiser_summary_text(result, form.inputs)) << '\n';
    if (csv) out << '\n' << path_text(*csv) << '\n';
}

}  // namespace

int run_command_line(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (const std::optional<int> status = run_calculation_subcommand(arguments, out, err)) return *status;
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (arguments.front() == STUDY.name)
        return run_subcommand(
            STUDY, [&] { run_study_command(rest, out); }, err);
    return run_subcommand(
        OPTIMISE, [&] { run_optimise(rest, out); }, err);
}

}  // namespace win_app
