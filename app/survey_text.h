// The well path's paste boxes: rows of figures as a spreadsheet copies them, read into a
// survey (MD ft, inclination °, azimuth °) or a list of the pressure window (TVD ft, EMW ppg),
// and a survey or a list shown back as such rows. The command line reads a survey file in the
// same grammar. The MDs, TVDs and EMWs are typed and shown in a unit set (MD in m in the metric
// and SI sets), read as the boxes read them (core::read_typed); angles are degrees in every set.
//
// The grammar, line by line (a line ends at CR LF, LF or CR; its number counts every line):
// - the figures of a row are separated by tabs, commas, semicolons or spaces, any number of
//   them together, so a figure holds no comma (no decimal comma, no thousands separator); each
//   figure reads as the form's number boxes read (core::read_real, in the set's unit);
// - a blank line is skipped, and so is every line before the first row of figures in which no
//   field is a number (a header row, such as "MD (ft)<TAB>Inc (°)<TAB>Azi (°)"); a UTF-8 byte
//   order mark before the first line is skipped;
// - any other line is a row, and must hold exactly the list's figures in its order: a row
//   that does not fails with a sentence that names it by its line number.
// The reader checks the grammar only; the figures' ranges and order are the engine's checks
// (circulation::WellPath, circulation::check_pressure_window), with their sentences.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/units.h"
#include "circulation/well_path.h"

namespace app {

// The two lists of the pressure window, which name them in their sentences.
enum class PressureList { pore, fracture };

// The survey's stations in the text's order, MDs typed in the set's unit; none for a text with
// no rows. Fails (core::ValidationError) with "Row 4 of the survey has 2 figures; a survey row
// has 3: MD (ft), inclination (°) and azimuth (°), separated by tabs, commas, semicolons or
// spaces." (MD (m) in the metric and SI sets) or "Row 4 of the survey: the inclination is not
// a number."
[[nodiscard]] std::vector<circulation::SurveyStation> read_survey_text(std::string_view text,
                                                                       core::UnitSet units = core::UnitSet::oilfield);
// A list's points in the text's order; none for a text with no rows. Fails as
// read_survey_text, naming "the pore pressure" or "the fracture gradient" and its TVD or EMW.
[[nodiscard]] std::vector<circulation::WindowPoint> read_window_points_text(
    std::string_view text, PressureList list, core::UnitSet units = core::UnitSet::oilfield);
// Both lists of the window, the pore pressure read first.
[[nodiscard]] circulation::PressureWindow read_pressure_window_texts(std::string_view pore_text,
                                                                     std::string_view fracture_text,
                                                                     core::UnitSet units = core::UnitSet::oilfield);

// One row per station or point, its figures as a box shows them in the set (box_text: in
// oilfield units exact_text, the short text that reads back as the same number) separated by a
// tab, the rows joined with CR LF, as the boxes hold them; "" for none. Reading the text in the
// same set gives the same figures again.
[[nodiscard]] std::string survey_text(std::span<const circulation::SurveyStation> survey,
                                      core::UnitSet units = core::UnitSet::oilfield);
[[nodiscard]] std::string window_points_text(std::span<const circulation::WindowPoint> points,
                                             core::UnitSet units = core::UnitSet::oilfield);

// A paste box's text typed in one set as the other shows it: each row's MD (TVD and EMW) read
// in `from` and written in `to` as box_text writes them, every other character (header rows,
// blank lines, separators, angles) kept, so that a row keeps its line. Nullopt when a row does
// not read, so that the text stays as typed for the reader to refuse with its sentence.
[[nodiscard]] std::optional<std::string> survey_text_in_set(core::UnitSet from, core::UnitSet to,
                                                            std::string_view text);
[[nodiscard]] std::optional<std::string> window_points_text_in_set(core::UnitSet from, core::UnitSet to,
                                                                   std::string_view text);

// The most bytes a survey file (CSV or text) may hold.
inline constexpr std::size_t MAXIMUM_SURVEY_FILE_BYTES = 1024 * 1024;

// The survey of a file in the grammar above, MDs in the set's unit. Fails with a sentence
// naming the file when it is missing, larger than MAXIMUM_SURVEY_FILE_BYTES, does not read (the
// sentence of read_survey_text after the file's) or holds no station.
[[nodiscard]] std::vector<circulation::SurveyStation> read_survey_file(const std::filesystem::path& path,
                                                                       core::UnitSet units = core::UnitSet::oilfield);

}  // namespace app
