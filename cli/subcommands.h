// The one table of the subcommands (subcommands.cpp): for each its name, usage, options, help,
// the line that lists it in the general help and the function that runs it. The general help,
// "help NAME", "NAME --help", the hint after a usage error and the dispatch are all made from
// it, so a subcommand is added by its row and its work (and, for one that writes reports, its
// place in ReportWork).
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

namespace cli {

inline constexpr std::array<OptionRule, 3> CALC_OPTIONS{
    {{"--json", false, false}, {"--losses", true, false}, UNITS_OPTION}};
inline constexpr std::array<OptionRule, 5> STUDY_OPTIONS{{{"--vary", true, true},
                                                          {"--out", true, false},
                                                          {"--losses", true, false},
                                                          {"--exponent", true, false},
                                                          UNITS_OPTION}};
inline constexpr std::array<OptionRule, 14> OPTIMISE_OPTIONS{{{"--count", true, false},
                                                              {"--sizes", true, false},
                                                              {"--flows", true, false},
                                                              {"--min-margin", true, false},
                                                              {"--exponent", true, false},
                                                              {"--objective", true, false},
                                                              {"--losses", true, false},
                                                              {"--max-ecd", true, false},
                                                              {"--min-annular-velocity", true, false},
                                                              {"--max-pump-power", true, false},
                                                              {"--fracture-margin", true, false},
                                                              {"--survey", true, false},
                                                              {"--csv", true, false},
                                                              UNITS_OPTION}};
inline constexpr std::array<OptionRule, 6> CIRCULATION_OPTIONS{{{"--flow", true, false},
                                                                {"--flows", true, false},
                                                                {"--survey", true, false},
                                                                {"--profile", false, false},
                                                                {"--json", false, false},
                                                                UNITS_OPTION}};
inline constexpr std::array<OptionRule, 3> WELL_PATH_OPTIONS{
    {{"--survey", true, false}, {"--json", false, false}, UNITS_OPTION}};
inline constexpr std::array<OptionRule, 10> TRIP_OPTIONS{{{"--speed", true, false},
                                                          {"--pipe", true, false},
                                                          {"--clinging", true, false},
                                                          {"--peak-factor", true, false},
                                                          {"--margin", true, false},
                                                          {"--stand-length", true, false},
                                                          {"--schedule", true, false},
                                                          {"--survey", true, false},
                                                          {"--json", false, false},
                                                          UNITS_OPTION}};

// A subcommand's work on the arguments after its name: it prints its result to out, throws a
// UsageError for a command line it does not take and any other exception, with the sentence
// for the user, when the engines or the file system refuse.
using Work = void (*)(const std::vector<std::string>& arguments, std::ostream& out);

// The work of the subcommands that write reports (report_commands.cpp). Their code needs the
// report libraries (cairo, pango...), which the Linux launcher must not name, and a row that
// held their function would bring that code into every program that holds the table. So a
// row names its place here instead, which names no code, and only the whole program fills
// the places, handing them to dispatch(); the launcher has none and passes such a command
// line on. A place left unfilled fails the build (-Wmissing-field-initializers).
struct ReportWork {
    Work study;
    Work optimise;
};

struct Subcommand {
    std::string_view name;
    // What follows "orifexa NAME" on a command line; the hint after a usage error shows it on
    // one line.
    std::string_view usage;
    // Where the usage breaks into lines, the next aligned under its first argument: before
    // each of these arguments, in the subcommand's own help and in the general help.
    std::span<const std::string_view> help_breaks{};
    std::span<const std::string_view> listed_breaks{};
    // The usage as the general help lists it, where that is not the usage itself.
    std::string_view listed_usage{};
    std::span<const OptionRule> options{};
    // Its line under the usage in the general help.
    std::string_view summary;
    // Its own help after the usage, with the option values, keys and names of the unit set
    // asked for, or nullptr for none ("help" is answered by the general help, "--version" by
    // the version).
    std::string (*help)(core::UnitSet units) = nullptr;
    // What runs it: a function that needs no report library, or its place in ReportWork.
    Work work = nullptr;
    Work ReportWork::*report_work = nullptr;
};

// Every subcommand, in the general help's order.
[[nodiscard]] std::span<const Subcommand> subcommands();

// What "orifexa help" prints.
[[nodiscard]] std::string general_help();

// Runs the subcommand that the arguments name, with "help" for any other first argument
// ("--help", "-h", or nothing): its own help when it has one and the arguments ask for help,
// else its work, printing results to out and failures and usage hints to err; gives the exit
// status. std::nullopt, with nothing printed, for a subcommand whose work is in ReportWork
// when reports is nullptr.
[[nodiscard]] std::optional<int> dispatch(const std::vector<std::string>& arguments, const ReportWork* reports,
                                          std::ostream& out, std::ostream& err);

}  // namespace cli
