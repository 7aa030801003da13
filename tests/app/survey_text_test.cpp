// The well path's paste boxes: rows as a spreadsheet, a CSV file or a person types them, read
// into a survey and the window's lists, the bad rows named by their line, and the lists shown
// back as rows that read again as the same figures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/project_file.h"
#include "app/survey_text.h"
#include "core/hydraulics.h"
#include "tests/support/expect_throw_message.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

using app::PressureList;
using circulation::SurveyStation;
using circulation::WindowPoint;

// Depth, inclination and azimuth, in that order. The figures are all exact in a double, so the
// tests compare them with == whichever form they were typed in: 2.5e3, 125e-1 and 4.5E+1 must give
// this same second station.
const std::vector<SurveyStation> TWO_STATIONS{{0.0, 0.0, 0.0}, {2500.0, 12.5, 45.0}};

// Spaces, tabs, commas and semicolons separate alike, a run of them counts once, and one at the
// end of a row adds no figure. Leading rows without a single figure are a header, be it one row or
// two, and a byte order mark is dropped before the first row is judged.
TEST(SurveyText, ReadsRowsAsSpreadsheetsAndFilesGiveThem) {
    const struct {
        // Printed when the row fails, since the texts differ mainly in characters that don't show.
        const char* what;
        std::string text;
        std::vector<SurveyStation> survey;
    } cases[] = {
        {"a spreadsheet's copy", "MD (ft)\tInc (°)\tAzi (°)\r\n0\t0\t0\r\n2500\t12.5\t45\r\n", TWO_STATIONS},
        {"a CSV file", "md_ft,inclination_deg,azimuth_deg\n0,0,0\n2500,12.5,45\n", TWO_STATIONS},
        {"semicolons", "0;0;0\n2500;12.5;45", TWO_STATIONS},
        {"runs of spaces", "  0   0  0 \n2500 12.5      45", TWO_STATIONS},
        {"separators mixed and padded", "0 , 0 ,0\r2500 ;12.5\t 45", TWO_STATIONS},
        {"a trailing separator", "0,0,0,\n2500,12.5,45,", TWO_STATIONS},
        {"blank lines anywhere", "\n\n0 0 0\n\n \t \n2500 12.5 45\n\n", TWO_STATIONS},
        {"a header of two rows", "MD\tInc\tAzi\nft\tdeg\tdeg\n0\t0\t0\n2500\t12.5\t45", TWO_STATIONS},
        {"a byte order mark", "\xEF\xBB\xBFmd,inc,azi\n0,0,0\n2500,12.5,45", TWO_STATIONS},
        {"a byte order mark before figures",
         "\xEF\xBB\xBF"
         "0,0,0\n2500,12.5,45",
         TWO_STATIONS},
        {"the number boxes' forms", "+0 0. .0\n2.5e3 125e-1 4.5E+1", TWO_STATIONS},
        {"one row", "3600\t25\t45", {{3600.0, 25.0, 45.0}}},
        {"figures the engine refuses", "-5 200 400", {{-5.0, 200.0, 400.0}}},
        {"nothing", "", {}},
        {"white space only", " \r\n\t\r\n", {}},
        {"a header alone", "MD (ft)\tInc (°)\tAzi (°)\r\n", {}},
    };
    // The reader judges form and not range, so -5 200 400 comes back as typed. Empty text, white
    // space and a header alone give an empty survey and no exception; it is read_survey_file that
    // refuses those.
    for (const auto& c : cases) EXPECT_EQ(app::read_survey_text(c.text), c.survey) << c.what;
}

TEST(SurveyText, ABadRowIsNamedByItsLine) {
    // The common ending of the wrong-count sentences. The count follows from the separators:
    // "2,500.0\t12\t45" splits into 2, 500.0, 12 and 45, so 4 figures, while the empty cell in
    // "2500\t\t45" vanishes into a run of tabs and leaves 2.
    const std::string survey_count =
        "; a survey row has 3: MD (ft), inclination (°) and azimuth (°), separated by tabs, commas, semicolons or "
        "spaces.";
    const struct {
        const char* what;
        std::string text;
        std::string sentence;
    } cases[] = {
        {"a figure short", "0 0 0\n2500 12.5", "Row 2 of the survey has 2 figures" + survey_count},
        {"a figure too many", "0 0 0 0", "Row 1 of the survey has 4 figures" + survey_count},
        {"an empty cell", "MD\tInc\tAzi\n2500\t\t45", "Row 2 of the survey has 2 figures" + survey_count},
        {"a thousands separator", "2,500.0\t12\t45", "Row 1 of the survey has 4 figures" + survey_count},
        {"a decimal comma", "0;0;0\n2500;12,5;45", "Row 2 of the survey has 4 figures" + survey_count},
        {"lines counted with the header and blanks", "MD Inc Azi\n\n0 0 0\n2500 12.5 4x5",
         "Row 4 of the survey: the azimuth is not a number."},
        {"every line end counts a line", "0 0 0\r\r\n\n1 2° 3",
         "Row 4 of the survey: the inclination is not a number."},
        {"a header after the figures", "0 0 0\nMD Inc Azi", "Row 2 of the survey: the MD is not a number."},
        {"a first row with a figure is no header", "Depth 0 0", "Row 1 of the survey: the MD is not a number."},
        {"not a number", "nan 0 0", "Row 1 of the survey: the MD is not a number."},
        {"an infinity", "0 inf 0", "Row 1 of the survey: the inclination is not a number."},
        {"too large for a double", "0 0 1e999", "Row 1 of the survey: the azimuth is not a number."},
    };
    // A row with the right count is named by its first column that is no number, which is why a
    // header below the figures is reported as a bad MD. "Depth 0 0" fails the same way on the
    // first line, because its two figures keep it from being a header.
    for (const auto& c : cases) {
        EXPECT_THROW_MESSAGE(app::read_survey_text(c.text), core::ValidationError, c.sentence) << c.what;
    }
}

TEST(SurveyText, ReadsThePressureWindowsListsAndNamesEachInItsSentences) {
    // Also the expected result for the fracture text below: the list argument picks the words of a
    // sentence and leaves the figures alone.
    const std::vector<WindowPoint> pore{{0.0, 8.6}, {9000.0, 9.4}};
    EXPECT_EQ(app::read_window_points_text("TVD (ft)\tEMW (ppg)\r\n0\t8.6\r\n9000\t9.4\r\n", PressureList::pore), pore);
    EXPECT_EQ(app::read_window_points_text("0,8.6\n9000,9.4", PressureList::fracture), pore);
    EXPECT_EQ(app::read_window_points_text("", PressureList::fracture), std::vector<WindowPoint>{});

    // The wrong-count sentence names the list twice and gives its own columns, two here against
    // the survey's three. "9,000 9.4" has 3 figures, as the comma splits the depth into 9 and 000.
    const struct {
        PressureList list;
        std::string text;
        std::string sentence;
    } cases[] = {
        {PressureList::pore, "0 8.6\n9000",
         "Row 2 of the pore pressure has 1 figure; a pore pressure row has 2: TVD (ft) and EMW (ppg), separated by "
         "tabs, commas, semicolons or spaces."},
        {PressureList::fracture, "0 11 12",
         "Row 1 of the fracture gradient has 3 figures; a fracture gradient row has 2: TVD (ft) and EMW (ppg), "
         "separated by tabs, commas, semicolons or spaces."},
        {PressureList::pore, "0 8.6\n9,000 9.4",
         "Row 2 of the pore pressure has 3 figures; a pore pressure row has 2: TVD (ft) and EMW (ppg), separated by "
         "tabs, commas, semicolons or spaces."},
        {PressureList::fracture, "TVD EMW\n9000 ppg", "Row 2 of the fracture gradient: the EMW is not a number."},
        {PressureList::pore, "x9000 9.4", "Row 1 of the pore pressure: the TVD is not a number."},
    };
    // The text itself labels a failure here, as these rows have no description of their own.
    for (const auto& c : cases) {
        EXPECT_THROW_MESSAGE(app::read_window_points_text(c.text, c.list), core::ValidationError, c.sentence) << c.text;
    }
}

TEST(SurveyText, ReadsBothListsOfTheWindowThePoreFirst) {
    const circulation::PressureWindow window = app::read_pressure_window_texts("0 8.6\n9000 9.4", "0\t11\n9000\t10.9");
    EXPECT_EQ(window, (circulation::PressureWindow{{{0.0, 8.6}, {9000.0, 9.4}}, {{0.0, 11.0}, {9000.0, 10.9}}}));
    EXPECT_TRUE(app::read_pressure_window_texts("", "").empty());
    // Both texts are bad, and the sentence names the pore pressure, which shows which list is
    // reported first. The cast drops the result, since only the exception counts.
    EXPECT_THROW_MESSAGE(static_cast<void>(app::read_pressure_window_texts("0 x", "0 y")), core::ValidationError,
                         "Row 1 of the pore pressure: the EMW is not a number.");
}

TEST(SurveyText, ShowsTheListsBackAsRowsThatReadAsTheSameFigures) {
    // 0.1 + 0.2 is not the double 0.3, so a writer that rounded to a few digits would lose it on
    // the way back. It takes all 17 digits, 0.30000000000000004, while 3000.1 and 359.99 stay as
    // short as they were typed.
    const std::vector<SurveyStation> survey{{0.0, 0.0, 0.0}, {2500.0, 12.5, 45.0}, {3000.1, 0.1 + 0.2, 359.99}};
    const std::string text = app::survey_text(survey);
    // Tabs between figures and CRLF between rows, with none after the last row; whole numbers
    // carry no decimal point.
    EXPECT_EQ(text, "0\t0\t0\r\n2500\t12.5\t45\r\n3000.1\t0.30000000000000004\t359.99");
    EXPECT_EQ(app::read_survey_text(text), survey);

    const std::vector<WindowPoint> points{{0.0, 11.0}, {12345.678, 10.95}};
    EXPECT_EQ(app::window_points_text(points), "0\t11\r\n12345.678\t10.95");
    EXPECT_EQ(app::read_window_points_text(app::window_points_text(points), PressureList::fracture), points);

    // An empty list gives an empty text, the counterpart of the readers turning "" into an empty
    // list.
    EXPECT_EQ(app::survey_text({}), "");
    EXPECT_EQ(app::window_points_text({}), "");
}

TEST(SurveyText, TheExamplesSurveysAndWindowsComeBackFromTheirText) {
    const std::filesystem::path examples = std::filesystem::path(ORIFEXA_SOURCE_DIR) / "examples";
    for (const char* file :
         {"vertical-8.5in-section.json", "s-shaped-12.25in-section.json", "horizontal-6.125in-lateral.json"}) {
        // value() throws if an example holds no circulating system, so such an example fails the
        // test and is not passed over.
        const circulation::CirculatingSystem system =
            app::read_project_file(examples / file, "fallback").circulating_system.value();
        EXPECT_EQ(app::read_survey_text(app::survey_text(system.survey)), system.survey) << file;
        const circulation::PressureWindow& window = system.pressure_window;
        // The pore text must come first: swapped arguments would read without complaint and give a
        // window with its lists exchanged.
        EXPECT_EQ(app::read_pressure_window_texts(app::window_points_text(window.pore),
                                                  app::window_points_text(window.fracture)),
                  window)
            << file;
    }
}

class SurveyFile : public ::testing::Test {
protected:
    // The folder has to exist before write() puts a file in it; create_directories accepts one
    // that is already there.
    void SetUp() override {
        folder_ = test_support::scratch_folder("survey-file");
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { test_support::keep_folder_if_failed(folder_); }

    // Returns the path written, so that a test can write a file and read it in one expression.
    std::filesystem::path write(const char* name, std::string_view bytes) {
        test_support::write_bytes(folder_ / name, bytes);
        return folder_ / name;
    }

    std::filesystem::path folder_;
};

// The same two stations come from commas under a header and from bare spaces, and the line end
// after the last row adds no station.
TEST_F(SurveyFile, ReadsTheSurveyOfACsvOrTextFile) {
    EXPECT_EQ(
        app::read_survey_file(write("well.csv", "md_ft,inclination_deg,azimuth_deg\r\n0,0,0\r\n2500,12.5,45\r\n")),
        TWO_STATIONS);
    EXPECT_EQ(app::read_survey_file(write("well.txt", "0 0 0\n2500 12.5 45\n")), TWO_STATIONS);
}

// Content that gives no survey throws a ValidationError, with the text reader's own sentence after
// the path where a row is bad. A file that is missing or too large throws a std::runtime_error.
TEST_F(SurveyFile, RefusesAFileThatDoesNotReadWithASentenceNamingIt) {
    // One byte over the limit, and nothing but line ends: were it read, it would be reported as
    // holding no survey rows, so the sentence expected below shows that the size is what refuses
    // it.
    const std::string big(app::MAXIMUM_SURVEY_FILE_BYTES + 1, '\n');
    const struct {
        const char* name;
        std::string bytes;
        std::string sentence;  // after the file's path
    } cases[] = {
        {"short.csv", "0,0,0\n2500,12.5\n",
         " does not read. Row 2 of the survey has 2 figures; a survey row has 3: MD (ft), inclination (°) and azimuth "
         "(°), separated by tabs, commas, semicolons or spaces."},
        {"header.csv", "md_ft,inclination_deg,azimuth_deg\n",
         " holds no survey rows: MD (ft), inclination (°) and azimuth (°)."},
        {"empty.csv", "", " holds no survey rows: MD (ft), inclination (°) and azimuth (°)."},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = write(c.name, c.bytes);
        EXPECT_THROW_MESSAGE(app::read_survey_file(path), core::ValidationError,
                             "The survey file " + path.string() + c.sentence)
            << c.name;
    }
    const std::filesystem::path large = write("large.csv", big);
    EXPECT_THROW_MESSAGE(
        app::read_survey_file(large), std::runtime_error,
        "The file " + large.string() + " is too large to be a survey file (a survey file holds less than 1 MB).");
    EXPECT_THROW_MESSAGE(app::read_survey_file(folder_ / "missing.csv"), std::runtime_error,
                         "No survey file was found at " + (folder_ / "missing.csv").string() + ".");
    // The folder exists but is no file, and gets the same sentence as a path where nothing is.
    EXPECT_THROW_MESSAGE(app::read_survey_file(folder_), std::runtime_error,
                         "No survey file was found at " + folder_.string() + ".");
}

}  // namespace
