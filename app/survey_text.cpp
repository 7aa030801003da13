#include "app/survey_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "app/form.h"
#include "core/files.h"
#include "core/hydraulics.h"
#include "core/numbers.h"
#include "core/paths.h"

namespace app {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view SEPARATORS = " \t,;\v\f";

// A column of a list: its heading as the count sentence lists it, and its name in the
// not-a-number sentence.
struct Column {
    std::string_view heading;
    std::string_view name;
};

// A list's rows: how its sentences name the list and a row of it, and its columns in order.
struct RowForm {
    std::string_view list;
    std::string_view row;
    std::span<const Column> columns;
};

constexpr std::array<Column, 3> SURVEY_COLUMNS{
    {{"MD (ft)", "MD"}, {"inclination (°)", "inclination"}, {"azimuth (°)", "azimuth"}}};
constexpr std::array<Column, 2> WINDOW_COLUMNS{{{"TVD (ft)", "TVD"}, {"EMW (ppg)", "EMW"}}};

constexpr RowForm SURVEY_ROWS{"the survey", "a survey row", SURVEY_COLUMNS};
constexpr RowForm PORE_ROWS{"the pore pressure", "a pore pressure row", WINDOW_COLUMNS};
constexpr RowForm FRACTURE_ROWS{"the fracture gradient", "a fracture gradient row", WINDOW_COLUMNS};

// "MD (ft), inclination (°) and azimuth (°)"
std::string headings(std::span<const Column> columns) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) text += i + 1 == columns.size() ? " and " : ", ";
        text += columns[i].heading;
    }
    return text;
}

std::string figures(std::size_t count) { return std::to_string(count) + (count == 1 ? " figure" : " figures"); }

std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = line.find_first_not_of(SEPARATORS);
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(line.find_first_of(SEPARATORS, start), line.size());
        fields.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(SEPARATORS, end);
    }
    return fields;
}

// The text's rows of figures, row after row, each with the form's columns.
std::vector<double> read_rows(std::string_view text, const RowForm& form) {
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    std::vector<double> values;
    bool figures_seen = false;
    std::size_t line_number = 0;
    while (!text.empty()) {
        ++line_number;
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end);
        if (text.starts_with("\r\n")) {
            text.remove_prefix(2);
        } else if (!text.empty()) {
            text.remove_prefix(1);
        }

        const std::vector<std::string_view> fields = fields_of(line);
        if (fields.empty()) continue;
        std::vector<std::optional<double>> numbers;
        numbers.reserve(fields.size());
        bool any_number = false;
        for (const std::string_view field : fields) {
            numbers.push_back(core::read_real(field));
            any_number = any_number || numbers.back().has_value();
        }
        if (!figures_seen && !any_number) continue;  // a header row
        figures_seen = true;

        const std::string row = "Row " + std::to_string(line_number) + " of " + std::string(form.list);
        if (fields.size() != form.columns.size()) {
            throw core::ValidationError(row + " has " + figures(fields.size()) + "; " + std::string(form.row) +
                                        " has " + std::to_string(form.columns.size()) + ": " + headings(form.columns) +
                                        ", separated by tabs, commas, semicolons or spaces.");
        }
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            if (!numbers[i]) {
                throw core::ValidationError(row + ": the " + std::string(form.columns[i].name) + " is not a number.");
            }
            values.push_back(*numbers[i]);
        }
    }
    return values;
}

std::vector<circulation::WindowPoint> window_points(std::string_view text, const RowForm& form) {
    const std::vector<double> values = read_rows(text, form);
    std::vector<circulation::WindowPoint> points;
    points.reserve(values.size() / 2);
    for (std::size_t i = 0; i < values.size(); i += 2) points.push_back({values[i], values[i + 1]});
    return points;
}

// The rows' figures in exact_text, a tab between figures and CR LF between rows.
template <class Row, std::size_t N>
std::string rows_text(std::span<const Row> rows, const std::array<double Row::*, N>& figures) {
    std::string text;
    for (const Row& row : rows) {
        if (!text.empty()) text += "\r\n";
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) text += '\t';
            text += exact_text(row.*figures[i]);
        }
    }
    return text;
}

}  // namespace

std::vector<circulation::SurveyStation> read_survey_text(std::string_view text) {
    const std::vector<double> values = read_rows(text, SURVEY_ROWS);
    std::vector<circulation::SurveyStation> survey;
    survey.reserve(values.size() / 3);
    for (std::size_t i = 0; i < values.size(); i += 3) survey.push_back({values[i], values[i + 1], values[i + 2]});
    return survey;
}

std::vector<circulation::WindowPoint> read_window_points_text(std::string_view text, PressureList list) {
    return window_points(text, list == PressureList::pore ? PORE_ROWS : FRACTURE_ROWS);
}

circulation::PressureWindow read_pressure_window_texts(std::string_view pore_text, std::string_view fracture_text) {
    circulation::PressureWindow window;
    window.pore = read_window_points_text(pore_text, PressureList::pore);
    window.fracture = read_window_points_text(fracture_text, PressureList::fracture);
    return window;
}

std::string survey_text(std::span<const circulation::SurveyStation> survey) {
    using circulation::SurveyStation;
    return rows_text(survey,
                     std::array{&SurveyStation::md_ft, &SurveyStation::inclination_deg, &SurveyStation::azimuth_deg});
}

std::string window_points_text(std::span<const circulation::WindowPoint> points) {
    using circulation::WindowPoint;
    return rows_text(points, std::array{&WindowPoint::tvd_ft, &WindowPoint::emw_ppg});
}

std::vector<circulation::SurveyStation> read_survey_file(const std::filesystem::path& path) {
    const std::string name = core::path_text(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw std::runtime_error("No survey file was found at " + name + ".");
    }
    const std::optional<std::string> text = core::read_file_up_to(path, MAXIMUM_SURVEY_FILE_BYTES);
    if (!text) {
        throw std::runtime_error("The file " + name +
                                 " is too large to be a survey file (a survey file holds less than 1 MB).");
    }
    std::vector<circulation::SurveyStation> survey;
    try {
        survey = read_survey_text(*text);
    } catch (const core::ValidationError& failure) {
        throw core::ValidationError("The survey file " + name + " does not read. " + failure.what());
    }
    if (survey.empty()) {
        throw core::ValidationError("The survey file " + name +
                                    " holds no survey rows: MD (ft), inclination (°) and azimuth (°).");
    }
    return survey;
}

}  // namespace app
