// The study lab's commands: running a study against the main form's baseline (with its
// dashboard preview and summary text), exporting the comprehensive report package and
// opening the last package's folder. They use the range boxes, the summary box and the
// preview control of the study lab window (study_lab_window.h); the stored study and the last
// package's folder live in App (app.h). Each returns its result or throws; the buttons show failures
// (command_failures.h).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <optional>
#include <string_view>

#include "app/study_lab.h"
#include "win_app/app.h"
#include "win_app/platform.h"

namespace win_app {

// The dashboard preview is shown stretched to this size.
inline constexpr int STUDY_PREVIEW_WIDTH = 680;
inline constexpr int STUDY_PREVIEW_HEIGHT = 410;

inline constexpr std::string_view STUDY_FAILED_CAPTION = "Sensitivity study failed";
inline constexpr std::string_view EXPORT_FAILED_CAPTION = "Comprehensive report export failed";
inline constexpr std::string_view EXPORTED_CAPTION = "Word, PDF and graphs exported";
inline constexpr std::string_view FOLDER_NOT_OPENED_CAPTION = "Report folder not opened";
inline constexpr std::string_view PREVIEW_LOAD_FAILED =
    "The chart dashboard was created but could not be loaded into the preview panel.";

// The study lab window, or nullptr when it does not exist.
[[nodiscard]] HWND study_lab_window_handle();
// Failures are owned by the study lab window, else by the main window, else by none.
[[nodiscard]] HWND study_lab_box_owner();

// The study lab window's range boxes as typed, in the window's unit set (app::read_study_boxes
// reads them in it), and the record's texts in the boxes' order.
[[nodiscard]] app::StudyBoxes study_boxes();
[[nodiscard]] std::array<std::string*, app::STUDY_BOX_TEXTS.size()> study_box_texts(app::StudyBoxes& boxes);

// The choice of losses: its radio buttons as they stand, the exponent read for the scaled
// losses (failing with the optimiser box's sentence), the project's circulating system for the
// model's.
[[nodiscard]] study::StudyLosses study_losses();
// Checks "as entered" on a new window (keep_choice false) or when the checked choice is no
// longer offered; "from the circulating system" is enabled while the project has one.
void show_study_loss_choice(OwnedWindow& window, bool keep_choice);

// "Run sensitivity study": reads the main form and the boxes, runs the study and stores it,
// draws the dashboard into output_folder (the preview folder unless given), shows its preview
// and the summary. Fails with a CommandFailure captioned STUDY_FAILED_CAPTION.
void run_study(const std::optional<std::filesystem::path>& output_folder = std::nullopt);

// The stored study's summary and dashboard preview in the window's unit set, drawn again from
// the stored cases when the set differs from the one it was drawn in; nothing without a study.
// A failure to draw or load the preview is a box, as after a run.
void show_stored_study(OwnedWindow& window);

// "Export Word + PDF": the stored study's package (a study is run first when none is stored)
// into destination or a new folder in the reports folder, in the unit set the window shows. Fails with a CommandFailure
// captioned EXPORT_FAILED_CAPTION (or STUDY_FAILED_CAPTION for the study run first).
app::StudyPackage export_study_package(const std::optional<std::filesystem::path>& destination = std::nullopt);
// The box that tells the user where the package went.
void show_study_package_exported(const app::StudyPackage& package);

// "Open report folder": the last exported package in the file manager. Without one, or when
// the file manager cannot be started, a warning says so (a CommandFailure).
void open_study_report_folder();

}  // namespace win_app
