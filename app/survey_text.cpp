#include "app/survey_text.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>

#include "app/form.h"
#include "core/units.h"
#include "core/files.h"
#include "core/hydraulics.h"
#include "core/numbers.h"
#include "core/paths.h"

namespace app {

using core::Quantity;
using core::UnitSet;

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view SEPARATORS = " \t,;\v\f";

// A column of a list: its heading as the count sentence lists it (in oilfield units), its name
// in the not-a-number sentence, and what its figures measure when they have a unit.
struct Column {
    std::string_view heading;
    std::string_view name;
    std::optional<Quantity> quantity;
};

// A list's rows: how its sentences name the list and a row of it, and its columns in order.
struct RowForm {
    std::string_view list;
    std::string_view row;
    std::span<const Column> columns;
};

constexpr std::array<Column, 3> SURVEY_COLUMNS{{{"MD (ft)", "MD", Quantity::length},
                                                {"inclination (°)", "inclination", std::nullopt},
                                                {"azimuth (°)", "azimuth", std::nullopt}}};
constexpr std::array<Column, 2> WINDOW_COLUMNS{
    {{"TVD (ft)", "TVD", Quantity::length}, {"EMW (ppg)", "EMW", Quantity::density}}};

constexpr RowForm SURVEY_ROWS{"the survey", "a survey row", SURVEY_COLUMNS};
constexpr RowForm PORE_ROWS{"the pore pressure", "a pore pressure row", WINDOW_COLUMNS};
constexpr RowForm FRACTURE_ROWS{"the fracture gradient", "a fracture gradient row", WINDOW_COLUMNS};

std::string heading_in_set(const Column& column, UnitSet units) {
    if (!column.quantity) return std::string(column.heading);
    return text_in_set(units, *column.quantity, column.heading);
}

// "MD (ft), inclination (°) and azimuth (°)", in the set's units.
std::string headings(std::span<const Column> columns, UnitSet units) {
    std::string text;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) text += i + 1 == columns.size() ? " and " : ", ";
        text += heading_in_set(columns[i], units);
    }
    return text;
}

// A figure of the column typed in the set, as its oilfield value.
std::optional<double> read_figure(const Column& column, std::string_view field, UnitSet units) {
    if (!column.quantity) return core::read_real(field);
    return read_typed(units, *column.quantity, field);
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

// One line of a text, as the grammar splits them: where it starts, its own characters and
// the line ending after it.
struct Line {
    std::size_t start = 0;
    std::string_view text;
};

// The text's lines after the byte order mark, numbered from 1 by their place.
std::vector<Line> lines_of(std::string_view text) {
    std::vector<Line> lines;
    std::size_t at = text.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        lines.push_back({at, text.substr(at, end - at)});
        at = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
    }
    return lines;
}

// The rows of figures among the text's lines: the lines that are neither blank nor header rows
// before the first row of figures.
std::vector<bool> row_lines(const std::vector<Line>& lines) {
    std::vector<bool> rows(lines.size(), false);
    bool figures_seen = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = fields_of(lines[i].text);
        if (fields.empty()) continue;
        const bool any_number = std::any_of(fields.begin(), fields.end(),
                                            [](std::string_view field) { return core::read_real(field).has_value(); });
        if (!figures_seen && !any_number) continue;  // a header row
        figures_seen = true;
        rows[i] = true;
    }
    return rows;
}

// A row's figures as oilfield values, each read in the set; fails with the sentence that names
// the row by its line number.
std::vector<double> read_row(const std::vector<std::string_view>& fields, std::size_t line_number, const RowForm& form,
                             UnitSet units) {
    const std::string row = "Row " + std::to_string(line_number) + " of " + std::string(form.list);
    if (fields.size() != form.columns.size()) {
        throw core::ValidationError(row + " has " + figures(fields.size()) + "; " + std::string(form.row) + " has " +
                                    std::to_string(form.columns.size()) + ": " + headings(form.columns, units) +
                                    ", separated by tabs, commas, semicolons or spaces.");
    }
    std::vector<double> values;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<double> value = read_figure(form.columns[i], fields[i], units);
        if (!value)
            throw core::ValidationError(row + ": the " + std::string(form.columns[i].name) + " is not a number.");
        values.push_back(*value);
    }
    return values;
}

// The text's rows of figures, row after row, each with the form's columns, as oilfield values.
std::vector<double> read_rows(std::string_view text, const RowForm& form, UnitSet units) {
    const std::vector<Line> lines = lines_of(text);
    const std::vector<bool> rows = row_lines(lines);
    std::vector<double> values;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!rows[i]) continue;
        for (const double value : read_row(fields_of(lines[i].text), i + 1, form, units)) values.push_back(value);
    }
    return values;
}

// The text with each row's figures that have a unit read in one set and written in another
// (box_text), everything else as it was; nullopt when a row does not read.
std::optional<std::string> rows_in_set(std::string_view text, const RowForm& form, UnitSet from, UnitSet to) {
    if (from == to) return std::string(text);
    const std::vector<Line> lines = lines_of(text);
    const std::vector<bool> rows = row_lines(lines);
    std::string shown;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!rows[i]) continue;
        const std::vector<std::string_view> fields = fields_of(lines[i].text);
        std::vector<double> values;
        try {
            values = read_row(fields, i + 1, form, from);
        } catch (const core::ValidationError&) {
            return std::nullopt;
        }
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (!form.columns[k].quantity) continue;
            const std::size_t field_start =
                lines[i].start + static_cast<std::size_t>(fields[k].data() - lines[i].text.data());
            shown.append(text.substr(copied, field_start - copied));
            shown += box_text(to, *form.columns[k].quantity, values[k]);
            copied = field_start + fields[k].size();
        }
    }
    return shown.append(text.substr(copied));
}

std::vector<circulation::WindowPoint> window_points(std::string_view text, const RowForm& form, UnitSet units) {
    const std::vector<double> values = read_rows(text, form, units);
    std::vector<circulation::WindowPoint> points;
    points.reserve(values.size() / 2);
    for (std::size_t i = 0; i < values.size(); i += 2) points.push_back({values[i], values[i + 1]});
    return points;
}

// The rows' figures as boxes show them in the set (exact_text in oilfield units), a tab between
// figures and CR LF between rows.
template <class Row, std::size_t N>
std::string rows_text(std::span<const Row> rows, const std::array<double Row::*, N>& figures,
                      std::span<const Column> columns, UnitSet units) {
    std::string text;
    for (const Row& row : rows) {
        if (!text.empty()) text += "\r\n";
        for (std::size_t i = 0; i < N; ++i) {
            if (i > 0) text += '\t';
            const std::optional<Quantity> quantity = columns[i].quantity;
            text += quantity ? box_text(units, *quantity, row.*figures[i]) : exact_text(row.*figures[i]);
        }
    }
    return text;
}

}  // namespace

std::vector<circulation::SurveyStation> read_survey_text(std::string_view text, UnitSet units) {
    const std::vector<double> values = read_rows(text, SURVEY_ROWS, units);
    std::vector<circulation::SurveyStation> survey;
    survey.reserve(values.size() / 3);
    for (std::size_t i = 0; i < values.size(); i += 3) survey.push_back({values[i], values[i + 1], values[i + 2]});
    return survey;
}

std::vector<circulation::WindowPoint> read_window_points_text(std::string_view text, PressureList list, UnitSet units) {
    return window_points(text, list == PressureList::pore ? PORE_ROWS : FRACTURE_ROWS, units);
}

circulation::PressureWindow read_pressure_window_texts(std::string_view pore_text, std::string_view fracture_text,
                                                       UnitSet units) {
    circulation::PressureWindow window;
    window.pore = read_window_points_text(pore_text, PressureList::pore, units);
    window.fracture = read_window_points_text(fracture_text, PressureList::fracture, units);
    return window;
}

std::string survey_text(std::span<const circulation::SurveyStation> survey, UnitSet units) {
    using circulation::SurveyStation;
    return rows_text(survey,
                     std::array{&SurveyStation::md_ft, &SurveyStation::inclination_deg, &SurveyStation::azimuth_deg},
                     SURVEY_COLUMNS, units);
}

std::string window_points_text(std::span<const circulation::WindowPoint> points, UnitSet units) {
    using circulation::WindowPoint;
    return rows_text(points, std::array{&WindowPoint::tvd_ft, &WindowPoint::emw_ppg}, WINDOW_COLUMNS, units);
}

std::optional<std::string> survey_text_in_set(UnitSet from, UnitSet to, std::string_view text) {
    return rows_in_set(text, SURVEY_ROWS, from, to);
}

std::optional<std::string> window_points_text_in_set(UnitSet from, UnitSet to, std::string_view text) {
    // Both lists have the same columns: either form converts them.
    return rows_in_set(text, PORE_ROWS, from, to);
}

std::vector<circulation::SurveyStation> read_survey_file(const std::filesystem::path& path, UnitSet units) {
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
        survey = read_survey_text(*text, units);
    } catch (const core::ValidationError& failure) {
        throw core::ValidationError("The survey file " + name + " does not read. " + failure.what());
    }
    if (survey.empty()) {
        throw core::ValidationError("The survey file " + name +
                                    " holds no survey rows: " + headings(SURVEY_COLUMNS, units) + ".");
    }
    return survey;
}

}  // namespace app
