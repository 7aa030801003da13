// Every control ID of the windows, in one space with explicit values: the main window's
// input fields (100 to 112), buttons (200 to 212), the losses' source (220, 221), the project
// file's line, the recent projects and the units (230 to 232), result panes (300 to 302) and
// header band (900); the study lab window's range boxes (500 to 509), buttons
// (600 to 603), summary box (610), preview (611) and losses' choice (620 to 623); the
// optimiser window's boxes (700 to 709), buttons (710 to 714), result pane (720), preview
// (721) and loss choice (730, 731); the circulating-system window's rheology buttons (800 to
// 802), boxes (810 to 871), buttons (880 to 883), pane (890) and preview (891); the well-path
// window's paste boxes (1000 to 1002), buttons (1010 to 1012), panes (1020, 1021) and
// previews (1030, 1031); the trip-speeds window's boxes (1100 to 1105), pipe-end buttons (1110,
// 1111), buttons (1120 to 1122), pane (1130) and preview (1131). A command reaches its handler
// by the same ID from every button.
#pragma once

#include <cstddef>

namespace win_app {

// ---- Main window --------------------------------------------------------------------------

// The input fields, in form order.
inline constexpr int NOZZLE_SIZES_ID = 100;
inline constexpr int FLOW_ID = 101;
inline constexpr int MUD_WEIGHT_ID = 102;
inline constexpr int DISCHARGE_COEFFICIENT_ID = 103;
inline constexpr int BIT_DIAMETER_ID = 104;
inline constexpr int SURFACE_LOSS_ID = 105;
inline constexpr int DRILLSTRING_LOSS_ID = 106;
inline constexpr int MOTOR_LOSS_ID = 107;
inline constexpr int ANNULAR_LOSS_ID = 108;
inline constexpr int MAX_SPP_ID = 109;
inline constexpr int SWEEP_MINIMUM_ID = 110;
inline constexpr int SWEEP_MAXIMUM_ID = 111;
inline constexpr int PROJECT_NAME_ID = 112;

inline constexpr int CALCULATE_ID = 200;
inline constexpr int SAVE_PROJECT_ID = 201;
inline constexpr int LOAD_PROJECT_ID = 202;
inline constexpr int EXPORT_ID = 203;
inline constexpr int RESET_ID = 204;
inline constexpr int STUDY_LAB_ID = 206;
inline constexpr int NOZZLE_OPTIMISER_ID = 207;
inline constexpr int CIRCULATING_SYSTEM_ID = 208;
inline constexpr int WELL_PATH_ID = 209;
inline constexpr int TRIP_SPEEDS_ID = 210;
// "Open…" and "Save as…": a project file chosen in the system's dialogs.
inline constexpr int OPEN_PROJECT_ID = 211;
inline constexpr int SAVE_PROJECT_AS_ID = 212;
// The line naming the project's file and whether the project has changed since it was saved.
inline constexpr int PROJECT_FILE_LINE_ID = 230;
// The recent projects, a drop-down list in the header band.
inline constexpr int RECENT_PROJECTS_ID = 231;
// The unit set the windows show, a drop-down list beside the losses' source.
inline constexpr int UNITS_ID = 232;

// Where the form's losses come from, one group of radio buttons.
inline constexpr int LOSSES_ENTERED_ID = 220;
inline constexpr int LOSSES_FROM_SYSTEM_ID = 221;

// The read-only result panes.
inline constexpr int RESULT_SUMMARY_ID = 300;
inline constexpr int RESULT_TABLE_ID = 301;
inline constexpr int REVIEW_NOTES_ID = 302;

inline constexpr int HEADER_PANEL_ID = 900;

// ---- Study lab window ----------------------------------------------------------------------

// Every ID of the study lab window lies in this range, and so for each owned window below: its
// description is checked against its range when it is compiled.
inline constexpr int STUDY_LAB_FIRST_ID = 500;
inline constexpr int STUDY_LAB_LAST_ID = 699;

// The range boxes, in screen order.
inline constexpr int NOZZLE_RANGE_ID = 500;
inline constexpr int FLOW_RANGE_ID = 501;
inline constexpr int MUD_WEIGHT_RANGE_ID = 502;
inline constexpr int DISCHARGE_COEFFICIENT_RANGE_ID = 503;
inline constexpr int BIT_DIAMETER_RANGE_ID = 504;
inline constexpr int SURFACE_LOSS_RANGE_ID = 505;
inline constexpr int DRILLSTRING_LOSS_RANGE_ID = 506;
inline constexpr int MOTOR_LOSS_RANGE_ID = 507;
inline constexpr int ANNULAR_LOSS_RANGE_ID = 508;
inline constexpr int MAX_SPP_RANGE_ID = 509;

// The range box of study::PARAMETERS[index]: the boxes' IDs follow their screen order.
[[nodiscard]] constexpr int study_box_id(std::size_t index) { return NOZZLE_RANGE_ID + static_cast<int>(index); }

inline constexpr int RUN_STUDY_ID = 600;
inline constexpr int EXPORT_STUDY_ID = 601;
inline constexpr int OPEN_STUDY_FOLDER_ID = 602;
inline constexpr int CLOSE_STUDY_ID = 603;

inline constexpr int STUDY_SUMMARY_ID = 610;
inline constexpr int STUDY_PREVIEW_ID = 611;

// The study's losses: as entered, scaled (with the exponent's box) or from the circulating system.
inline constexpr int STUDY_ENTERED_LOSSES_ID = 620;
inline constexpr int STUDY_SCALED_LOSSES_ID = 621;
inline constexpr int STUDY_MODEL_LOSSES_ID = 622;
inline constexpr int STUDY_LOSS_EXPONENT_ID = 623;

// ---- Optimiser window ---------------------------------------------------------------------

inline constexpr int OPTIMISER_FIRST_ID = 700;
inline constexpr int OPTIMISER_LAST_ID = 799;

// The boxes, in screen order.
inline constexpr int OPTIMISER_NOZZLE_COUNT_ID = 700;
inline constexpr int OPTIMISER_SMALLEST_SIZE_ID = 701;
inline constexpr int OPTIMISER_LARGEST_SIZE_ID = 702;
inline constexpr int OPTIMISER_FLOWS_ID = 703;
inline constexpr int OPTIMISER_MINIMUM_MARGIN_ID = 704;
inline constexpr int OPTIMISER_LOSS_EXPONENT_ID = 705;
inline constexpr int OPTIMISER_MAX_ECD_ID = 706;
inline constexpr int OPTIMISER_MIN_ANNULAR_VELOCITY_ID = 707;
inline constexpr int OPTIMISER_MAX_PUMP_POWER_ID = 708;
inline constexpr int OPTIMISER_FRACTURE_MARGIN_ID = 709;

// The box of app::OPTIMISER_BOXES[index]: the boxes' IDs follow their screen order.
[[nodiscard]] constexpr int optimiser_box_id(std::size_t index) {
    return OPTIMISER_NOZZLE_COUNT_ID + static_cast<int>(index);
}

inline constexpr int MAXIMISE_HHP_ID = 710;
inline constexpr int MAXIMISE_IMPACT_ID = 711;
inline constexpr int USE_BEST_SET_ID = 712;
inline constexpr int EXPORT_OPTIMISER_ID = 713;
inline constexpr int CLOSE_OPTIMISER_ID = 714;

inline constexpr int OPTIMISER_RESULT_ID = 720;
inline constexpr int OPTIMISER_PREVIEW_ID = 721;

// The losses at each flow, one group of radio buttons.
inline constexpr int OPTIMISER_MODEL_LOSSES_ID = 730;
inline constexpr int OPTIMISER_SCALED_LOSSES_ID = 731;

// ---- Circulating-system window --------------------------------------------------------------

inline constexpr int CIRCULATING_SYSTEM_FIRST_ID = 800;
inline constexpr int CIRCULATING_SYSTEM_LAST_ID = 899;

// The rheology model's radio buttons, in the order of circulation::RheologyModel.
inline constexpr int HERSCHEL_BULKLEY_ID = 800;
inline constexpr int POWER_LAW_ID = 801;
inline constexpr int BINGHAM_PLASTIC_ID = 802;

// The Fann readings at 600, 300, 200, 100, 6 and 3 rpm.
inline constexpr int FANN_600_ID = 810;
[[nodiscard]] constexpr int fann_box_id(std::size_t index) { return FANN_600_ID + static_cast<int>(index); }

inline constexpr int SURFACE_LENGTH_ID = 820;
inline constexpr int SURFACE_ID_ID = 821;
inline constexpr int TVD_ID = 822;
inline constexpr int MAX_ECD_ID = 823;

// The string's rows of name, OD, ID and length, and the hole's rows of name, ID and bottom MD.
inline constexpr int STRING_ROWS_ID = 830;
inline constexpr int HOLE_ROWS_ID = 860;
[[nodiscard]] constexpr int string_box_id(std::size_t row, std::size_t column) {
    return STRING_ROWS_ID + static_cast<int>(4 * row + column);
}
[[nodiscard]] constexpr int hole_box_id(std::size_t row, std::size_t column) {
    return HOLE_ROWS_ID + static_cast<int>(3 * row + column);
}

inline constexpr int CALCULATE_LOSSES_ID = 880;
inline constexpr int USE_LOSSES_ID = 881;
inline constexpr int EXPORT_CIRCULATION_ID = 882;
inline constexpr int CLOSE_CIRCULATION_ID = 883;

inline constexpr int CIRCULATION_RESULT_ID = 890;
inline constexpr int CIRCULATION_PREVIEW_ID = 891;

// ---- Well-path window -----------------------------------------------------------------------

inline constexpr int WELL_PATH_FIRST_ID = 1000;
inline constexpr int WELL_PATH_LAST_ID = 1099;

// The paste boxes: the survey, the pore pressure and the fracture gradient.
inline constexpr int SURVEY_BOX_ID = 1000;
inline constexpr int PORE_PRESSURE_BOX_ID = 1001;
inline constexpr int FRACTURE_GRADIENT_BOX_ID = 1002;

inline constexpr int CALCULATE_WELL_PATH_ID = 1010;
inline constexpr int EXPORT_WELL_PATH_ID = 1011;
inline constexpr int CLOSE_WELL_PATH_ID = 1012;

inline constexpr int STATIONS_PANE_ID = 1020;
inline constexpr int PROFILE_PANE_ID = 1021;

inline constexpr int WELL_PATH_PREVIEW_ID = 1030;
inline constexpr int PRESSURE_WINDOW_PREVIEW_ID = 1031;

// ---- Trip-speeds window ---------------------------------------------------------------------

inline constexpr int TRIP_SPEEDS_FIRST_ID = 1100;
inline constexpr int TRIP_SPEEDS_LAST_ID = 1199;

// The boxes of circulation::TRIP_SETTING_FIELDS, in their order: the speed, the clinging
// constant, the peak factor, the stand length, the safety margin and the schedule's step.
inline constexpr int TRIP_SPEED_BOX_ID = 1100;
[[nodiscard]] constexpr int trip_box_id(std::size_t index) { return TRIP_SPEED_BOX_ID + static_cast<int>(index); }

// The pipe's end, one group of radio buttons.
inline constexpr int PIPE_CLOSED_ID = 1110;
inline constexpr int PIPE_OPEN_ID = 1111;

inline constexpr int CALCULATE_TRIP_ID = 1120;
inline constexpr int EXPORT_TRIP_ID = 1121;
inline constexpr int CLOSE_TRIP_ID = 1122;

inline constexpr int TRIP_RESULT_ID = 1130;
inline constexpr int TRIP_PREVIEW_ID = 1131;

}  // namespace win_app
