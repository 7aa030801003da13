// Orifexa: a subcommand (of the table in cli/subcommands.h, or "--help" or "-h") runs on the
// command line and exits; otherwise the program sets up the chart renderer, declares itself
// DPI-aware, then either runs the headless self-check ("--ui-smoke-test [REPORT]") or starts
// the main window, with the project file the command line names ("orifexa Well A.json", as
// "Open with" starts it), and runs until it is closed.
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/process_tuning.h"
#include "cli/command_line.h"
#include "reports/reports.h"
#ifndef _WIN32
#include "win32/testing.h"
#endif
#include "win_app/main_window.h"
#include "win_app/self_check.h"
#include "win_app/shell.h"

namespace {

// Why the windows cannot open, or nothing when they can. Without a display (Linux, no
// DISPLAY or one that cannot be opened) they would live unseen in the window model while the
// program waited for a close that never comes; the console twin opens none, so that an unknown
// subcommand cannot block a batch loop.
std::optional<std::string> no_windows_reason(const std::vector<std::string>& arguments) {
#if defined(ORIFEXA_CONSOLE_TWIN)
    const std::string what =
        arguments.empty() ? "a subcommand is needed" : "unknown subcommand '" + arguments.front() + "'";
    return "orifexa-cli: " + what +
           "; the console twin opens no window (orifexa.exe does).\n"
           "Usage: orifexa-cli SUBCOMMAND [ARGUMENTS]  (orifexa-cli help lists the subcommands)";
#elif defined(_WIN32)
    static_cast<void>(arguments);
    return std::nullopt;
#else
    static_cast<void>(arguments);
    if (win32::display_available()) return std::nullopt;
    return "Orifexa cannot open its windows: no display was found (DISPLAY is unset or cannot be opened).\n"
           "The subcommands need none (orifexa help lists them), nor does the headless self-check "
           "(orifexa --ui-smoke-test [REPORT.json]).";
#endif
}

}  // namespace

int main(int argc, char** argv) {
    app::keep_large_blocks_for_reuse();
    const std::vector<std::string> arguments = cli::command_line_arguments(argc, argv);
    // Before the renderer set-up, which only the drawing commands need: calc stays quick.
    if (cli::is_subcommand(arguments)) {
        cli::StandardOutput output;
        std::ostream out(&output);
        return cli::with_output_written(cli::run_command_line(arguments, out, std::cerr), output, std::cerr);
    }

    reports::setup_chart_renderer();
    win_app::declare_dpi_aware();

    if (const auto report = win_app::self_check_output(arguments)) {
        try {
            return win_app::run_self_check(*report);
        } catch (const std::exception& error) {
            // No report could be written; the status says the check did not pass.
            std::cerr << "Orifexa self-check: " << error.what() << '\n';
            return 1;
        }
    }

    if (const std::optional<std::string> reason = no_windows_reason(arguments)) {
        std::cerr << *reason << '\n';
#if defined(ORIFEXA_CONSOLE_TWIN)
        return cli::COMMAND_USAGE_ERROR;
#else
        return 1;
#endif
    }

    try {
        win_app::run_gui(win_app::project_argument(arguments));
    } catch (const std::exception& error) {
        // The main window could not be created; there is no window to show this in.
        std::cerr << "Orifexa could not open its main window: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
