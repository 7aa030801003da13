// The trip-speeds window's commands: calculating the trip at the entered speed and its schedule
// (with the preview of both charts and the pane), exporting the CSVs and charts, and putting
// the settings the window's boxes show into the project document. They use the controls of
// the trip-speeds window (trip_speeds_window.h). Each returns its result or throws; the
// buttons show failures (command_failures.h).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/trip_run.h"
#include "app/trip_speeds_lab.h"
#include "circulation/trip_settings.h"
#include "win_app/control_ids.h"

namespace win_app {

struct OwnedWindow;

inline constexpr std::string_view TRIP_SPEEDS_FAILED_CAPTION = "Trip speeds failed";
inline constexpr std::string_view TRIP_SPEEDS_EXPORTED_CAPTION = "Trip speeds exported";
inline constexpr std::string_view TRIP_PREVIEW_LOAD_FAILED =
    "The trip-speed charts were created but could not be loaded into the preview panel.";

// The pipe-end buttons, in the order of their ends.
inline constexpr std::array<circulation::PipeEnd, 2> PIPE_ENDS{circulation::PipeEnd::closed,
                                                               circulation::PipeEnd::open};
inline constexpr std::array<int, 2> PIPE_END_BUTTON_IDS{PIPE_CLOSED_ID, PIPE_OPEN_ID};

// The texts of the window's boxes, in the order of circulation::TRIP_SETTING_FIELDS.
[[nodiscard]] std::array<std::string*, circulation::TRIP_SETTING_FIELDS.size()> trip_box_texts(app::TripBoxes& boxes);

// The window's boxes and pipe-end buttons as texts, and their replacement by settings.
[[nodiscard]] app::TripBoxes trip_window_boxes();
void show_trip_settings(OwnedWindow& window, const circulation::TripSettings& settings);
// The last calculation's pane and charts drawn again in the window's set (App::trip_shown), when
// there is one. Fails as "Calculate" fails to show the preview, leaving the pane as it was.
void show_trip_in_units(OwnedWindow& window);

// The settings the window's boxes show, read and given to the project document as the
// window's own change (app::with_trip_settings: nothing is written for settings never
// entered). A box that does not read fails with a CommandFailure captioned "Trip speeds
// failed", owned by the window, and nothing changes.
void store_boxes_settings(OwnedWindow& window);

// "Calculate": reads the main form (its mud weight) and the boxes, runs the trip at the entered
// speed and the schedule on the project's circulating system (the example well without one),
// draws both charts into the preview folder (output_folder, or TEMP's trip-speeds folder),
// shows the preview, writes the pane (in the window's unit set), keeps the calculation for a
// change of set (App::trip_shown) and gives the boxes' settings to the project. A failure
// changes nothing.
void calculate_trip_speeds(const std::optional<std::filesystem::path>& output_folder = std::nullopt);

// "Export CSV": calculates as "Calculate" does and writes the folder
// "{safe name}-trip-speeds-{time stamp}" in the reports folder (or destination) with
// trip-speeds.csv (the schedule), trip-profile.csv and both charts; gives the boxes' settings
// to the project.
struct ExportedTripFiles {
    std::filesystem::path folder;
    app::TripFiles files;
};
ExportedTripFiles export_trip_files(const std::optional<std::filesystem::path>& destination = std::nullopt);
// The box that names the four files.
void show_trip_files_exported(const ExportedTripFiles& exported);

}  // namespace win_app
