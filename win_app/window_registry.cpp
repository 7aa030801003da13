#include "win_app/window_registry.h"

#include <array>
#include <exception>

#include "win_app/circulating_system_window.h"
#include "win_app/control_ids.h"
#include "win_app/optimiser_window.h"
#include "win_app/study_lab_window.h"
#include "win_app/trip_speeds_window.h"
#include "win_app/well_path_window.h"

namespace win_app {

namespace {

const std::array<RegisteredWindow, 5> WINDOWS{{
    {STUDY_LAB_ID, "Advanced study + reports", {245, 696, 195, 32}, &STUDY_LAB_WINDOW},
    {NOZZLE_OPTIMISER_ID, "Nozzle optimiser", {20, 740, 160, 32}, &OPTIMISER_WINDOW},
    {CIRCULATING_SYSTEM_ID, "Circulating system", {190, 740, 160, 32}, &CIRCULATING_SYSTEM_WINDOW},
    {WELL_PATH_ID, "Well path", {360, 740, 114, 32}, &WELL_PATH_WINDOW},
    {TRIP_SPEEDS_ID, "Trip speeds", {20, 784, 160, 32}, &TRIP_SPEEDS_WINDOW},
}};

}  // namespace

std::span<const RegisteredWindow> registered_windows() { return WINDOWS; }

bool open_registered_window(int button_id) {
    for (const RegisteredWindow& window : WINDOWS) {
        if (window.button_id != button_id) continue;
        try {
            show_or_create_owned_window(*window.description, true);
        } catch (const std::exception&) {
            // Nothing is shown.
        }
        return true;
    }
    return false;
}

}  // namespace win_app
