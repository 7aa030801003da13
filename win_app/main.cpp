// Orifexa: starts the main window and runs until it is closed.
#include <exception>
#include <iostream>

#include "win_app/win_app.h"

int main() {
    win_app::declare_dpi_aware();
    try {
        win_app::run_gui();
    } catch (const std::exception& error) {
        // The main window could not be created; there is no window to show this in.
        std::cerr << "Orifexa could not open its main window: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
