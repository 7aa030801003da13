// The command line for batch work: the subcommands of the table in subcommands.h reach the
// same engines, reports and project files as the windows, print to the console and never make
// a window, so they need no display. Here is what the programs call: command_line.cpp defines
// the process's side (the arguments, standard output), subcommands.cpp what the table answers.
#pragma once

#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Exit statuses of a subcommand.
inline constexpr int COMMAND_SUCCEEDED = 0;
// The engines or the file system refused; their own sentence went to standard error.
inline constexpr int COMMAND_REFUSED = 1;
// An unknown option, a missing value or an unknown key; nothing was written.
inline constexpr int COMMAND_USAGE_ERROR = 2;

// The arguments after the program's name, in UTF-8. Windows hands main() its arguments in
// the ANSI code page, which cannot hold every path, so there they come from the wide command
// line; elsewhere argv already holds UTF-8.
[[nodiscard]] std::vector<std::string> command_line_arguments(int argc, char** argv);

// True when the arguments (program name excluded) ask for a subcommand: the first names one of
// the table or is "--help" or "-h", and none is the self-check switch, which keeps its meaning
// wherever it stands. Any other command line starts the windows.
[[nodiscard]] bool is_subcommand(const std::vector<std::string>& arguments);

// Runs the subcommand that the arguments name, printing results to out and failures and
// usage hints to err, with plain line ends; returns one of the exit statuses above. Defined
// with the report subcommands in report_commands.cpp.
int run_command_line(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// Standard output for the subcommands, written through the C library's stream as std::cout
// is, keeping the system's reason for the first write that failed (a full disk), which the
// C library does not keep once it has dropped what it could not write.
class StandardOutput final : public std::streambuf {
public:
    // The system's error number of the first failed write, or 0.
    [[nodiscard]] int error() const { return error_; }

protected:
    int_type overflow(int_type character) override;
    std::streamsize xsputn(const char* text, std::streamsize size) override;
    int sync() override;

private:
    void failed();
    int error_ = 0;
};

// The exit status once standard output has been flushed: when a write to it failed (a full
// disk, /dev/full), "Cannot write the output: {the system's reason}." goes to err and a
// status of success becomes COMMAND_REFUSED, since a batch loop trusts the status. Called
// after the last write of every subcommand, help and --version.
[[nodiscard]] int with_output_written(int status, StandardOutput& output, std::ostream& err);

// As run_command_line for the subcommands that need no report libraries (all but those whose
// work is in ReportWork, and every subcommand's help); std::nullopt, with nothing printed, for
// the others ("study", "optimise").
[[nodiscard]] std::optional<int> run_calculation_subcommand(const std::vector<std::string>& arguments,
                                                            std::ostream& out, std::ostream& err);

}  // namespace cli
