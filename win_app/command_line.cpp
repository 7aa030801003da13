#include "win_app/command_line.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "core/json.h"
#include "core/numbers.h"
#include "optimiser/optimiser.h"
#include "reports/optimiser_report.h"
#include "reports/reports.h"
#include "study/study.h"
#include "win_app/folders.h"
#include "win_app/form.h"
#include "win_app/optimiser_lab.h"
#include "win_app/optimiser_pane.h"
#include "win_app/panes.h"
#include "win_app/project_files.h"
#include "win_app/shell.h"
#include "win_app/study_lab.h"
#include "win_app/time_stamps.h"
#include "win_app/version.h"

namespace win_app {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view SELF_CHECK_SWITCH = "--ui-smoke-test";

// A command line that asks for something the subcommand does not take; what() says what.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Usage and help ------------------------------------------------------------------------

struct Subcommand {
    std::string_view name;
    std::string_view usage;
};

constexpr Subcommand CALC{"calc", "orifexa calc [PROJECT.json] [--json]"};
constexpr Subcommand STUDY{"study", "orifexa study [PROJECT.json] --vary KEY=RANGE ... [--out DIR]"};
constexpr Subcommand OPTIMISE{"optimise",
                               "orifexa optimise [PROJECT.json] [--count N] [--sizes A:B] [--flows RANGE] "
                               "[--min-margin PSI] [--exponent M] [--objective hhp|impact] [--csv FILE]"};
constexpr Subcommand HELP{"help", "orifexa help [calc | study | optimise]"};
constexpr Subcommand SUBCOMMANDS[] = {CALC, STUDY, OPTIMISE, HELP};

constexpr std::string_view GENERAL_HELP =
    "Usage: orifexa [SUBCOMMAND] [ARGUMENTS]\n"
    "\n"
    "Without a subcommand orifexa opens its windows, and \"orifexa --ui-smoke-test [REPORT.json]\"\n"
    "runs the headless self-check. The subcommands make no window and need no display:\n"
    "\n"
    "  calc [PROJECT.json] [--json]\n"
    "      the selected case, the nozzle-size sensitivity table and the review notes\n"
    "  study [PROJECT.json] --vary KEY=RANGE ... [--out DIR]\n"
    "      a multi-parameter study and its Word + PDF report package\n"
    "  optimise [PROJECT.json] [--count N] [--sizes A:B] [--flows RANGE] [--min-margin PSI]\n"
    "           [--exponent M] [--objective hhp|impact] [--csv FILE]\n"
    "      the nozzle optimiser's ranked nozzle sets, and its CSV\n"
    "  help [SUBCOMMAND]\n"
    "      this text, or one subcommand's\n"
    "  --version\n"
    "      the version\n"
    "\n"
    "PROJECT.json is a project file saved by the windows; without it the built-in example is used.\n"
    "Exit status: 0 on success; 1 when the engines or the file system refuse, with their sentence\n"
    "on standard error; 2 for a usage error.\n";

constexpr std::string_view CALC_HELP =
    "Usage: orifexa calc [PROJECT.json] [--json]\n"
    "\n"
    "Calculates the project's inputs (the built-in example without PROJECT.json) as \"Calculate &\n"
    "review\" does and prints its three panes: the selected case, the nozzle-size sensitivity\n"
    "table and the review notes.\n"
    "\n"
    "  --json   print one JSON object instead: the project name, the sensitivity range, the\n"
    "           inputs, the thirteen result values, the sensitivity rows and the notes, with\n"
    "           reals in round-trip text\n";

std::string study_help() {
    std::string text =
        "Usage: orifexa study [PROJECT.json] --vary KEY=RANGE ... [--out DIR]\n"
        "\n"
        "Runs the study lab's multi-parameter study around the project's inputs (the built-in\n"
        "example without PROJECT.json), writes its comprehensive report package (dashboard, CSV,\n"
        "Word and PDF reports) and prints the study summary and the paths written.\n"
        "\n"
        "  --vary KEY=RANGE  a parameter to vary: at most four, each key once. RANGE is read as\n"
        "                    the study lab reads that box: start:end:step (for example\n"
        "                    400:600:50) or comma-separated values; a blank RANGE holds the\n"
        "                    project's value. The keys vary in this order, the first slowest:\n";
    for (const AdvancedField& field : ADVANCED_FIELDS) {
        std::string line = "                      " + std::string(field.parameter);
        line.resize(std::max<std::size_t>(line.size() + 1, 44), ' ');
        text += line + core::general_text(field.minimum) + " to " + core::general_text(field.maximum) + "\n";
    }
    text +=
        "  --out DIR         the package folder; without it a new folder\n"
        "                    {project}-multi-parameter-{YYYYMMDD-HHMMSS} in\n"
        "                    Documents/Brevanto Bit Hydraulics Reports, as the study lab uses\n";
    return text;
}

constexpr std::string_view OPTIMISE_HELP =
    "Usage: orifexa optimise [PROJECT.json] [--count N] [--sizes A:B] [--flows RANGE]\n"
    "                        [--min-margin PSI] [--exponent M] [--objective hhp|impact] [--csv FILE]\n"
    "\n"
    "Runs the nozzle optimiser on the project's inputs (the built-in example without\n"
    "PROJECT.json) as the optimiser window does and prints its result pane. What is not given\n"
    "takes the window's default:\n"
    "\n"
    "  --count N           nozzles in a set, 1 to 12 (the project's nozzle count)\n"
    "  --sizes A:B         smallest and largest size in 32nds, 4 to 64 (8:20)\n"
    "  --flows RANGE       flows in gpm, start:end:step or comma-separated values as the study lab\n"
    "                      reads them, 1 to 5000 (the project's flow alone)\n"
    "  --min-margin PSI    the margin a feasible case keeps at least (0)\n"
    "  --exponent M        the exponent of the losses' growth with flow, 1 to 2.5 (1.86)\n"
    "  --objective OBJ     hhp for the most bit hydraulic horsepower, impact for the most jet\n"
    "                      impact force (hhp)\n"
    "  --csv FILE          write the optimiser CSV of every case there as well\n";

// ---- Reading the arguments -----------------------------------------------------------------

// What a subcommand's arguments say: the project file (at most one) and its options, each
// with its value ("" for a switch), in the order given.
struct Arguments {
    std::optional<std::string> project;
    std::vector<std::pair<std::string, std::string>> options;

    [[nodiscard]] bool has(std::string_view name) const {
        return std::any_of(options.begin(), options.end(), [&](const auto& option) { return option.first == name; });
    }
    [[nodiscard]] std::optional<std::string> value(std::string_view name) const {
        for (const auto& [option, value] : options) {
            if (option == name) return value;
        }
        return std::nullopt;
    }
};

struct OptionRule {
    std::string_view name;
    bool takes_value;
    bool repeatable;
};

// "--name VALUE" and "--name=VALUE" both give a value; a value is never empty. Anything else
// starting with "-" is an unknown option; the one other argument is the project file.
Arguments read_arguments(const std::vector<std::string>& arguments, std::initializer_list<OptionRule> rules) {
    Arguments read;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.empty() || argument[0] != '-') {
            if (read.project) throw UsageError("unexpected argument '" + argument + "'");
            read.project = argument;
            continue;
        }
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const OptionRule& r) { return r.name == name; });
        if (rule == rules.end()) throw UsageError("unknown option " + name);
        if (!rule->repeatable && read.has(name)) throw UsageError(name + " is given twice");
        if (!rule->takes_value) {
            if (equals != std::string::npos) throw UsageError(name + " takes no value");
            read.options.emplace_back(name, "");
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        }
        if (value.empty()) throw UsageError(name + " needs a value");
        read.options.emplace_back(name, value);
    }
    return read;
}

// The project's thirteen form texts, or the built-in example's. A file that cannot be
// loaded fails with what "Load" would show.
FormTexts project_texts(const Arguments& arguments) {
    if (!arguments.project) return default_form_texts();
    try {
        const std::string fallback_name(FIELD_SPECS[12].default_text);
        return read_project_file(utf8_path(*arguments.project), fallback_name);
    } catch (const std::exception& failure) {
        throw std::runtime_error(load_failure_text(failure.what()));
    }
}

// ---- calc ----------------------------------------------------------------------------------

core::json::Value result_json(const core::NozzleResult& result) {
    core::json::Object object;
    object.emplace_back("configuration", result.configuration);
    object.emplace_back("nozzle_count", result.nozzle_count);
    object.emplace_back("tfa_in2", result.tfa_in2);
    object.emplace_back("velocity_fts", result.velocity_fts);
    object.emplace_back("nozzle_dp_psi", result.nozzle_dp_psi);
    object.emplace_back("hhp", result.hhp);
    object.emplace_back("hsi", result.hsi);
    object.emplace_back("estimated_spp_psi", result.estimated_spp_psi);
    object.emplace_back("pressure_margin_psi", result.pressure_margin_psi);
    object.emplace_back("spp_utilization_pct", result.spp_utilization_pct);
    object.emplace_back("bit_pressure_fraction_pct", result.bit_pressure_fraction_pct);
    object.emplace_back("system_hhp", result.system_hhp);
    object.emplace_back("max_flow_at_spp_gpm", result.max_flow_at_spp_gpm ? core::json::Value(*result.max_flow_at_spp_gpm)
                                                                         : core::json::Value(nullptr));
    return object;
}

std::string calculation_json(const FormInputs& form, const core::NozzleResult& result,
                             const std::vector<core::NozzleResult>& rows) {
    core::json::Array sweep;
    for (const auto& row : rows) sweep.push_back(result_json(row));
    core::json::Array notes;
    for (auto& note : core::recommendations(result, form.inputs)) notes.emplace_back(std::move(note));
    core::json::Object object;
    object.emplace_back("project_name", form.project_name);
    object.emplace_back("sensitivity_minimum_32", form.minimum_32);
    object.emplace_back("sensitivity_maximum_32", form.maximum_32);
    object.emplace_back("inputs", form.inputs.to_dict());
    object.emplace_back("result", result_json(result));
    object.emplace_back("sensitivity", std::move(sweep));
    object.emplace_back("notes", std::move(notes));
    return core::json::write(core::json::Value(std::move(object)));
}

// Reads, calculates and formats exactly as "Calculate & review" does.
void run_calc(const std::vector<std::string>& arguments, std::ostream& out) {
    const Arguments read = read_arguments(arguments, {{"--json", false, false}});
    const FormInputs form = read_form_texts(project_texts(read));
    const core::NozzleResult result = core::calculate_case(form.inputs);
    const std::vector<core::NozzleResult> rows = core::sensitivity(form.inputs, form.minimum_32, form.maximum_32);
    if (read.has("--json")) {
        out << calculation_json(form, result, rows) << '\n';
        return;
    }
    out << plain_lines(selected_case_text(result, form.inputs)) << "\n\n"
        << plain_lines(sensitivity_table_text(rows, form.inputs)) << '\n'
        << plain_lines(review_notes_text(result, form.inputs)) << '\n';
}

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
    const fs::path folder = fs::absolute(
        destination ? utf8_path(*destination)
                    : reports_directory() /
                          utf8_path(safe_name(form.project_name) + "-multi-parameter-" + package_time_stamp()));
    keep_freed_memory();
    reports::setup_chart_renderer();
    const reports::PathMap files = reports::generate_report_package(
        folder, form.project_name, form.inputs, specs, cases, resource_path("assets/brevanto-logo.jpg"));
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
    const Arguments read =
        read_arguments(arguments, {{"--count", true, false}, {"--sizes", true, false}, {"--flows", true, false},
                                   {"--min-margin", true, false}, {"--exponent", true, false},
                                   {"--objective", true, false}, {"--csv", true, false}});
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

// ---- help and dispatch ---------------------------------------------------------------------

const Subcommand* find_subcommand(std::string_view name) {
    for (const Subcommand& subcommand : SUBCOMMANDS) {
        if (subcommand.name == name) return &subcommand;
    }
    return nullptr;
}

std::string help_text(const Subcommand& subcommand) {
    if (subcommand.name == CALC.name) return std::string(CALC_HELP);
    if (subcommand.name == STUDY.name) return study_help();
    if (subcommand.name == OPTIMISE.name) return std::string(OPTIMISE_HELP);
    return std::string(GENERAL_HELP);
}

void run_help(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() > 1) throw UsageError("unexpected argument '" + arguments[1] + "'");
    if (arguments.empty()) {
        out << GENERAL_HELP;
        return;
    }
    const Subcommand* subcommand = find_subcommand(arguments[0]);
    if (subcommand == nullptr) throw UsageError("no subcommand '" + arguments[0] + "'");
    out << help_text(*subcommand);
}

bool asks_for_help(const std::vector<std::string>& arguments) {
    return std::any_of(arguments.begin(), arguments.end(),
                       [](const std::string& argument) { return argument == "--help" || argument == "-h"; });
}

}  // namespace

bool is_subcommand(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    if (std::find(arguments.begin(), arguments.end(), SELF_CHECK_SWITCH) != arguments.end()) return false;
    const std::string& first = arguments.front();
    return find_subcommand(first) != nullptr || first == "--help" || first == "-h" || first == "--version";
}

int run_command_line(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
#ifdef _WIN32
    // The texts hold "²", "·" and "–": the console shows them when it reads UTF-8.
    SetConsoleOutputCP(CP_UTF8);
#endif
    const std::string& first = arguments.empty() ? std::string() : arguments.front();
    if (first == "--version") {
        out << "orifexa " << VERSION << '\n';
        return COMMAND_SUCCEEDED;
    }
    const Subcommand* subcommand = find_subcommand(first);
    if (subcommand == nullptr) subcommand = &HELP;
    const std::vector<std::string> rest(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
    try {
        if (subcommand->name == HELP.name) {
            run_help(rest, out);
        } else if (asks_for_help(rest)) {
            out << help_text(*subcommand);
        } else if (subcommand->name == CALC.name) {
            run_calc(rest, out);
        } else if (subcommand->name == STUDY.name) {
            run_study_command(rest, out);
        } else {
            run_optimise(rest, out);
        }
        return COMMAND_SUCCEEDED;
    } catch (const UsageError& usage) {
        err << "orifexa " << subcommand->name << ": " << usage.what() << '\n' << "Usage: " << subcommand->usage;
        if (subcommand->name != HELP.name) err << "  (orifexa help " << subcommand->name << " tells more)";
        err << '\n';
        return COMMAND_USAGE_ERROR;
    } catch (const std::exception& refusal) {
        err << refusal.what() << '\n';
        return COMMAND_REFUSED;
    }
}

}  // namespace win_app
