#include "cli/command_line.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <optional>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#endif

#include "app/calculation.h"
#include "app/circulation_run.h"
#include "app/form.h"
#include "app/names.h"
#include "cli/arguments.h"
#include "core/numbers.h"
#include "core/wide_text.h"
#include "core/version.h"
#include "reports/result_texts.h"
#include "study/study.h"

namespace cli {

namespace {

// ---- Usage and help ------------------------------------------------------------------------

constexpr Subcommand SUBCOMMANDS[] = {CALC, STUDY, OPTIMISE, CIRCULATION, HELP};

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
    "           [--exponent M] [--objective hhp|impact] [--losses model|scaled]\n"
    "           [--max-ecd PPG] [--min-annular-velocity FTMIN] [--max-pump-power HP] [--csv FILE]\n"
    "      the nozzle optimiser's ranked nozzle sets, and its CSV\n"
    "  circulation [PROJECT.json] [--flow GPM | --flows RANGE] [--json]\n"
    "      the circulating system's section losses, ECD and hole cleaning, at one flow or several\n"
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
    for (const study::Parameter& parameter : study::PARAMETERS) {
        std::string line = "                      " + std::string(parameter.key);
        line.resize(std::max<std::size_t>(line.size() + 1, 44), ' ');
        text += line + core::general_text(parameter.minimum) + " to " + core::general_text(parameter.maximum) + "\n";
    }
    text +=
        "  --out DIR         the package folder; without it a new folder\n"
        "                    {project}-multi-parameter-{YYYYMMDD-HHMMSS} in\n"
        "                    Documents/Brevanto Bit Hydraulics Reports, as the study lab uses\n";
    return text;
}

constexpr std::string_view OPTIMISE_HELP =
    "Usage: orifexa optimise [PROJECT.json] [--count N] [--sizes A:B] [--flows RANGE]\n"
    "                        [--min-margin PSI] [--exponent M] [--objective hhp|impact]\n"
    "                        [--losses model|scaled] [--max-ecd PPG] [--min-annular-velocity FTMIN]\n"
    "                        [--max-pump-power HP] [--csv FILE]\n"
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
    "  --exponent M        the exponent of the scaled losses' growth with flow, 1 to 2.5 (1.86)\n"
    "  --objective OBJ     hhp for the most bit hydraulic horsepower, impact for the most jet\n"
    "                      impact force (hhp)\n"
    "  --losses FORM       where the surface, drillstring/BHA and annular losses at each flow come\n"
    "                      from: scaled, the project's entered losses x (Q/Q0)^M; model, the\n"
    "                      project's circulating system (the example well without PROJECT.json;\n"
    "                      a project without one is refused). The motor differential stays as\n"
    "                      entered (scaled)\n"
    "  --max-ecd PPG       the highest ECD at the bit a feasible case may have (model losses only;\n"
    "                      the well's own maximum ECD, when it has one)\n"
    "  --min-annular-velocity FTMIN\n"
    "                      the smallest annular velocity a feasible case may have, in ft/min\n"
    "                      (model losses only)\n"
    "  --max-pump-power HP the highest pump power, SPP x Q / 1714, a feasible case may need; it\n"
    "                      stands in for a maximum SPP that the project lacks\n"
    "  --csv FILE          write the optimiser CSV of every case there as well\n";

constexpr std::string_view CIRCULATION_HELP =
    "Usage: orifexa circulation [PROJECT.json] [--flow GPM | --flows RANGE] [--json]\n"
    "\n"
    "Calculates the project's circulating system (the built-in example and its example well\n"
    "without PROJECT.json; a project without one is refused) at the project's flow and mud\n"
    "weight, and prints every section of the surface equipment, the string and the annulus\n"
    "(MD, geometry, velocity, Re, regime, loss), the three sums, the ECD at the bit, the\n"
    "smallest annular velocity and each annular section's hole cleaning.\n"
    "\n"
    "  --flow GPM      one flow in gpm instead of the project's\n"
    "  --flows RANGE   several flows in gpm, start:end:step or comma-separated values as the\n"
    "                  study lab reads them, 1 to 5000: one line per flow with the three losses,\n"
    "                  the SPP with the project's nozzles and motor differential, the ECD and\n"
    "                  the smallest annular velocity\n"
    "  --json          print one JSON object instead: the rheology model and, per flow, every\n"
    "                  section, the sums, the ECD, the smallest annular velocity and the SPP,\n"
    "                  with reals in round-trip text and null where a figure does not apply\n";

// ---- calc ----------------------------------------------------------------------------------

// Reads, calculates and formats exactly as "Calculate & review" does.
void run_calc(const std::vector<std::string>& arguments, std::ostream& out) {
    const Arguments read = read_arguments(arguments, CALC.options);
    const app::FormInputs form = app::read_form_texts(project_texts(read));
    const app::Calculation calculation = app::calculate(form);
    if (read.has("--json")) {
        out << app::calculation_json(form, calculation) << '\n';
        return;
    }
    using reports::plain_lines;
    out << plain_lines(reports::selected_case_text(calculation.result, form.inputs)) << "\n\n"
        << plain_lines(reports::nozzle_sweep_table_text(calculation.rows, form.inputs)) << '\n'
        << plain_lines(reports::review_notes_text(calculation.result, form.inputs)) << '\n';
}

// ---- circulation ---------------------------------------------------------------------------

// A project, or the built-in example with its example well, at the project's flow, one
// flow or a range of flows.
void run_circulation(const std::vector<std::string>& arguments, std::ostream& out) {
    const Arguments read = read_arguments(arguments, CIRCULATION.options);
    if (read.has("--flow") && read.has("--flows")) throw UsageError("--flow and --flows cannot be given together");
    app::ProjectContents contents = project_contents(read);
    const app::FormInputs form = app::read_form_texts(contents.texts);
    if (!read.project) contents.circulating_system = circulation::example_system();
    if (!contents.circulating_system) {
        throw std::runtime_error("The project file " + *read.project + " holds no circulating system to calculate.");
    }
    std::vector<double> flows{form.inputs.flow_gpm};
    if (const auto flow = read.value("--flow")) {
        // Whatever does not read as a number gets the model's sentence for a flow.
        flows = {core::read_real(*flow).value_or(0.0)};
    }
    if (const auto range = read.value("--flows")) flows = app::read_circulation_flows(*range);
    const std::vector<app::CirculationFlow> results = app::run_circulation(form, *contents.circulating_system, flows);
    if (read.has("--json")) {
        out << app::circulation_json(*contents.circulating_system, results) << '\n';
    } else if (read.has("--flows")) {
        out << reports::plain_lines(app::circulation_flows_text(*contents.circulating_system, form, results)) << '\n';
    } else {
        out << reports::plain_lines(app::circulation_flow_text(*contents.circulating_system, form, results.front()))
            << '\n';
    }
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
    if (subcommand.name == CIRCULATION.name) return std::string(CIRCULATION_HELP);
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

std::vector<std::string> command_line_arguments(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide != nullptr) {
        std::vector<std::string> arguments;
        for (int i = 1; i < count; ++i) arguments.push_back(core::to_utf8(wide[i]));
        LocalFree(wide);
        return arguments;
    }
#endif
    if (argc < 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

bool is_subcommand(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    if (std::find(arguments.begin(), arguments.end(), app::SELF_CHECK_SWITCH) != arguments.end()) return false;
    const std::string& first = arguments.front();
    return find_subcommand(first) != nullptr || first == "--help" || first == "-h" || first == "--version";
}

void StandardOutput::failed() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

StandardOutput::int_type StandardOutput::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
    errno = 0;
    if (std::fputc(traits_type::to_char_type(character), stdout) == EOF) {
        failed();
        return traits_type::eof();
    }
    return character;
}

std::streamsize StandardOutput::xsputn(const char* text, std::streamsize size) {
    errno = 0;
    const std::size_t written = std::fwrite(text, 1, static_cast<std::size_t>(size), stdout);
    if (written != static_cast<std::size_t>(size)) failed();
    return static_cast<std::streamsize>(written);
}

int StandardOutput::sync() {
    errno = 0;
    if (std::fflush(stdout) == 0) return 0;
    failed();
    return -1;
}

int with_output_written(int status, StandardOutput& output, std::ostream& err) {
    output.pubsync();
    if (output.error() == 0 && !std::ferror(stdout)) return status;
    err << "Cannot write the output: " << std::generic_category().message(output.error() != 0 ? output.error() : EIO)
        << ".\n";
    return status == COMMAND_SUCCEEDED ? COMMAND_REFUSED : status;
}

std::optional<int> run_calculation_subcommand(const std::vector<std::string>& arguments, std::ostream& out,
                                              std::ostream& err) {
#ifdef _WIN32
    // The texts hold "²", "·" and "–": the console shows them when it reads UTF-8.
    SetConsoleOutputCP(CP_UTF8);
#endif
    const std::string& first = arguments.empty() ? std::string() : arguments.front();
    if (first == "--version") {
        out << "orifexa " << core::VERSION << '\n';
        return COMMAND_SUCCEEDED;
    }
    const Subcommand* subcommand = find_subcommand(first);
    if (subcommand == nullptr) subcommand = &HELP;
    const std::vector<std::string> rest(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end());
    if (subcommand->name == HELP.name)
        return run_subcommand(
            HELP, [&] { run_help(rest, out); }, err);
    if (asks_for_help(rest)) {
        out << help_text(*subcommand);
        return COMMAND_SUCCEEDED;
    }
    if (subcommand->name == CALC.name)
        return run_subcommand(
            CALC, [&] { run_calc(rest, out); }, err);
    if (subcommand->name == CIRCULATION.name)
        return run_subcommand(
            CIRCULATION, [&] { run_circulation(rest, out); }, err);
    return std::nullopt;
}

}  // namespace cli
