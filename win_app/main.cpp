// Orifexa: a subcommand ("calc", "study", "help", "--version") runs on the command line and
// exits; otherwise the program sets up the chart renderer, declares itself DPI-aware, then
// either runs the headless self-check ("--ui-smoke-test [REPORT]") or starts the main window
// and runs until it is closed.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "reports/reports.h"
#include "win_app/win_app.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = win_app::command_line_arguments(argc, argv);
    // Before the renderer set-up, which only the drawing commands need: calc stays quick.
    if (win_app::is_subcommand(arguments)) return win_app::run_command_line(arguments, std::cout, std::cerr);

    reports::setup_chart_renderer();
    win_app::declare_dpi_aware();

    if (const auto report = win_app::smoke_test_output(arguments)) {
        try {
            return win_app::run_ui_smoke_test(*report);
        } catch (const std::exception& error) {
            // No report could be written; the status says the check did not pass.
            std::cerr << "Orifexa self-check: " << error.what() << '\n';
            return 1;
        }
    }

    try {
        win_app::run_gui();
    } catch (const std::exception& error) {
        // The main window could not be created; there is no window to show this in.
        std::cerr << "Orifexa could not open its main window: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
