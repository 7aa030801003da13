// Project files: the exact JSON, save and load through the form, finding a project by name,
// bad files, safe names and the atomic replace of an earlier file.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "app/folders.h"
#include "app/project_file.h"
#include "app_fixture.h"
#include "core/time_stamps.h"

namespace {

using app_test::MainWindowTest;
using app_test::read_bytes;
using app_test::write_bytes;
using namespace win_app;

const std::string LOAD_HINT = "\n\nThe project name must match a saved project file.";

const std::string EXAMPLE_PROJECT = R"({
  "app": "Brevanto - Orifexa v2.1.0",
  "project_name": "Example well - 8.5in section",
  "sensitivity_minimum_32": 10,
  "sensitivity_maximum_32": 16,
  "inputs": {
    "nozzle_sizes_32": [
      12.0,
      12.0,
      12.0
    ],
    "flow_gpm": 500.0,
    "mud_weight_ppg": 10.0,
    "discharge_coefficient": 0.95,
    "bit_diameter_in": 8.5,
    "surface_loss_psi": 350.0,
    "drillstring_loss_psi": 1250.0,
    "motor_loss_psi": 650.0,
    "annular_loss_psi": 250.0,
    "max_spp_psi": 5000.0
  }
})";

// The example's project text with one piece replaced.
std::string example_with(const std::string& from, const std::string& to) {
    std::string text = EXAMPLE_PROJECT;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    return text;
}

class ProjectTest : public MainWindowTest {
protected:
    [[nodiscard]] std::filesystem::path projects() const {
        return home() / "Documents" / "Brevanto Bit Hydraulics Projects";
    }
};

TEST(SafeName, Table) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Example well - 8.5in section", "Example-well---8.5in-section"},
        {"Bit hydraulics project", "Bit-hydraulics-project"},
        {"Bohrung S\u00fcd #3", "Bohrung-Sd-3"},
        {"???", "bit-hydraulics-project"},
        {"", "bit-hydraulics-project"},
        {"  padded  ", "padded"},
        {"../../x", "....x"},
        {"a/b\\c", "abc"},
        {"C:\\Windows\\evil", "CWindowsevil"},
        {std::string(79, 'a') + " b", std::string(79, 'a') + "-"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(app::safe_name(value), expected) << value;
}

TEST(TimeStamps, WrittenForms) {
    std::tm time{};
    time.tm_year = 2026 - 1900;
    time.tm_mon = 7;
    time.tm_mday = 29;
    time.tm_hour = 14;
    time.tm_min = 5;
    time.tm_sec = 9;
    EXPECT_EQ(core::package_time_stamp(time), "20260829-140509");
    EXPECT_EQ(core::iso_local_time(time), "2026-08-29T14:05:09");
}

TEST_F(ProjectTest, FoldersLieUnderTheHomeDocuments) {
    EXPECT_EQ(app::projects_directory(), projects());
    EXPECT_EQ(app::reports_directory(), home() / "Documents" / "Brevanto Bit Hydraulics Reports");
}

TEST_F(ProjectTest, SaveWritesTheExampleByteForByte) {
    press(SAVE_PROJECT_ID);
    const auto path = projects() / "Example-well---8.5in-section.json";
    EXPECT_EQ(read_bytes(path), EXAMPLE_PROJECT);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Project saved");
    EXPECT_EQ(boxes()[0].text, "Project saved to:\n" + path.string());
    EXPECT_EQ(boxes()[0].type, MB_OK | MB_ICONINFORMATION);
}

TEST_F(ProjectTest, SaveKeepsValuesTheCalculationWouldRefuse) {
    type(DISCHARGE_COEFFICIENT_ID, "1.5");
    type(SWEEP_MINIMUM_ID, "16");
    type(SWEEP_MAXIMUM_ID, "10");
    const auto path = save_project(home() / "odd.json");
    const std::string saved = read_bytes(path);
    EXPECT_NE(saved.find("\"discharge_coefficient\": 1.5,"), std::string::npos);
    EXPECT_NE(saved.find("\"sensitivity_minimum_32\": 16,"), std::string::npos);
}

TEST_F(ProjectTest, SaveRefusesAFieldThatDoesNotRead) {
    type(MUD_WEIGHT_ID, "heavy");
    EXPECT_FALSE(run_shown(SAVE_FAILED_CAPTION, [&] { static_cast<void>(save_project()); }));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Mud weight must be a valid number.");
    EXPECT_EQ(boxes()[0].caption, "Project save failed");
    EXPECT_FALSE(std::filesystem::exists(projects()));
}

TEST_F(ProjectTest, SaveToAPathThenLoadFromIt) {
    const auto path = home() / "nested" / "folder" / "well.json";
    EXPECT_EQ(save_project(path), path);
    for (std::size_t i = 0; i < app::FORM_FIELDS.size(); ++i) type(form_field_id(i), "changed");
    type(RESULT_SUMMARY_ID, "");
    EXPECT_NO_THROW(static_cast<void>(load_project(path)));
    EXPECT_EQ(text(NOZZLE_SIZES_ID), "12,12,12");
    EXPECT_EQ(text(FLOW_ID), "500.0");
    EXPECT_EQ(text(MUD_WEIGHT_ID), "10.0");
    EXPECT_EQ(text(DISCHARGE_COEFFICIENT_ID), "0.95");
    EXPECT_EQ(text(MAX_SPP_ID), "5000.0");
    EXPECT_EQ(text(SWEEP_MINIMUM_ID), "10");
    EXPECT_EQ(text(SWEEP_MAXIMUM_ID), "16");
    EXPECT_EQ(text(PROJECT_NAME_ID), "Example well - 8.5in section");
    const core::EngineeringInputs example;
    EXPECT_EQ(text(RESULT_SUMMARY_ID), reports::selected_case_text(core::calculate_case(example), example));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ProjectTest, LoadFindsTheProjectByItsName) {
    app::write_project(projects() / "Well-A.json", {core::EngineeringInputs{}, 11, 15, "Well A"});
    app::write_project(projects() / "Bit-hydraulics-project.json", {core::EngineeringInputs{}, 9, 13, "Unnamed"});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Well A", "11"}, {"Well-A", "11"}, {"  Well A ", "11"}, {"", "9"}};
    for (const auto& [name, minimum] : cases) {
        reset_example();
        type(PROJECT_NAME_ID, name);
        win32::clear_message_boxes();
        press(LOAD_PROJECT_ID);
        EXPECT_EQ(text(SWEEP_MINIMUM_ID), minimum) << name;
        ASSERT_EQ(boxes().size(), 1u) << name;
        EXPECT_EQ(boxes()[0].caption, "Project loaded");
        EXPECT_EQ(boxes()[0].type, MB_OK | MB_ICONINFORMATION);
    }
    EXPECT_EQ(boxes()[0].text, "Project loaded from:\n" + (projects() / "Bit-hydraulics-project.json").string());
}

TEST_F(ProjectTest, LoadWithoutProjectNameKeepsTheFormsName) {
    const auto path = home() / "unnamed.json";
    write_bytes(path, example_with("  \"project_name\": \"Example well - 8.5in section\",\n", ""));
    type(PROJECT_NAME_ID, "Kept name");
    EXPECT_NO_THROW(static_cast<void>(load_project(path)));
    EXPECT_EQ(text(PROJECT_NAME_ID), "Kept name");
    type(PROJECT_NAME_ID, "   ");
    EXPECT_NO_THROW(static_cast<void>(load_project(path)));
    EXPECT_EQ(text(PROJECT_NAME_ID), "Bit hydraulics project");
}

TEST_F(ProjectTest, MissingMembersNameThemselvesAndChangeNothing) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\"inputs\"", "'inputs'"},
        {"\"nozzle_sizes_32\"", "'nozzle_sizes_32'"},
        {"\"flow_gpm\"", "'flow_gpm'"},
        {"\"max_spp_psi\"", "'max_spp_psi'"},
        {"\"sensitivity_maximum_32\"", "'sensitivity_maximum_32'"},
    };
    type(FLOW_ID, "612");
    const auto before = all_texts();
    for (const auto& [member, message] : cases) {
        const auto path = home() / "missing.json";
        write_bytes(path, example_with(member, "\"renamed\""));
        win32::clear_message_boxes();
        EXPECT_FALSE(run_shown(LOAD_FAILED_CAPTION, [&] { static_cast<void>(load_project(path)); }));
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, message + LOAD_HINT);
        EXPECT_EQ(boxes()[0].caption, "Project load failed");
        EXPECT_EQ(boxes()[0].type, MB_OK | MB_ICONERROR);
        EXPECT_EQ(all_texts(), before) << member;
    }
}

TEST_F(ProjectTest, RefusedValuesStillLoadSilently) {
    const auto path = home() / "cd.json";
    write_bytes(path, example_with("0.95", "1.5"));
    type(NOZZLE_SIZES_ID, "14,14,14");
    press(CALCULATE_ID);
    const std::string panes = text(RESULT_SUMMARY_ID);
    win32::clear_message_boxes();
    EXPECT_TRUE(run_shown(LOAD_FAILED_CAPTION, [&] {
        show_information("Project loaded from:\n" + load_project(path).string(), "Project loaded");
    }));
    EXPECT_EQ(text(DISCHARGE_COEFFICIENT_ID), "1.5");
    EXPECT_EQ(text(RESULT_SUMMARY_ID), panes);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Project loaded");
}

TEST_F(ProjectTest, FieldTextsOfOtherValueForms) {
    struct Case {
        std::string from, to;
        int field;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"12.0,\n      12.0,\n      12.0", "12.5,\n      \"9\",\n      10.1234567", 100, "12.5,9,10.1235"},
        {"500.0", "\"500 gpm\"", 101, "500 gpm"},
        {"500.0", "480", 101, "480"},
        {"\"sensitivity_minimum_32\": 10", "\"sensitivity_minimum_32\": 10.0", 110, "10.0"},
        {"\"project_name\": \"Example well - 8.5in section\"", "\"project_name\": \"Well \\\"B\\\"\"", 112,
         "Well \"B\""},
    };
    const auto path = home() / "forms.json";
    for (const Case& c : cases) {
        write_bytes(path, example_with(c.from, c.to));
        EXPECT_NO_THROW(static_cast<void>(load_project(path))) << c.to;
        EXPECT_EQ(text(c.field), c.shown);
    }
}

TEST_F(ProjectTest, NonAsciiNameIsEscapedAndReadBackUnchanged) {
    const std::string name = "Bohrung S\u00fcd \u2013 \u65e5\u672c \U0001F600";
    type(PROJECT_NAME_ID, name);
    const auto path = save_project(home() / "unicode.json");
    const std::string saved = read_bytes(path);
    EXPECT_NE(saved.find(R"("project_name": "Bohrung S\u00fcd \u2013 \u65e5\u672c \ud83d\ude00",)"), std::string::npos)
        << saved;
    for (const unsigned char c : saved) EXPECT_LT(c, 0x80);
    type(PROJECT_NAME_ID, "other");
    EXPECT_NO_THROW(static_cast<void>(load_project(path)));
    EXPECT_EQ(text(PROJECT_NAME_ID), name);
}

TEST_F(ProjectTest, BadFilesGiveASentenceAndChangeNothing) {
    const std::string huge = "{\"padding\": \"" + std::string(2 * 1024 * 1024, 'x') + "\"}";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{ \"app\": ", "The project file is not valid JSON: "},
        {EXAMPLE_PROJECT.substr(0, EXAMPLE_PROJECT.size() / 2), "The project file is not valid JSON: "},
        {"", "The project file is empty."},
        {"  \n ", "The project file is empty."},
        {"[1, 2, 3]", "The project file does not hold a JSON object."},
        {"\"text\"", "The project file does not hold a JSON object."},
        {huge, "The file "},
        {"\xff\xfe{}", "The project file is not valid JSON: "},
        {example_with("\"inputs\": {", "\"inputs\": [], \"x\": {"), "The 'inputs' member of the project file"},
        {example_with("12.0,\n      12.0", "\"twelve\",\n      12.0"),
         "The nozzle size \"twelve\" in the project file is not a number."},
        {example_with("500.0", "1e999"), "The project file is not valid JSON: number overflow"},
    };
    type(BIT_DIAMETER_ID, "9.875");
    const auto before = all_texts();
    const auto path = home() / "bad.json";
    for (const auto& [content, message] : cases) {
        write_bytes(path, content);
        win32::clear_message_boxes();
        EXPECT_FALSE(run_shown(LOAD_FAILED_CAPTION, [&] { static_cast<void>(load_project(path)); }));
        ASSERT_EQ(boxes().size(), 1u);
        const std::string& shown = boxes()[0].text;
        EXPECT_EQ(shown.rfind(message, 0), 0u) << shown;
        EXPECT_TRUE(shown.ends_with(LOAD_HINT)) << shown;
        EXPECT_EQ(all_texts(), before) << message;
    }
    EXPECT_FALSE(run_shown(LOAD_FAILED_CAPTION, [&] { static_cast<void>(load_project(home() / "absent.json")); }));
    EXPECT_EQ(boxes().back().text,
              "No project file was found at " + (home() / "absent.json").string() + "." + LOAD_HINT);
}

// A project's circulating system has no fields yet: it is kept from "Load" to "Save project"
// and the report package's project file, byte for byte, and the built-in example has none.
TEST_F(ProjectTest, ACirculatingSystemTravelsWithItsProject) {
    app::FormInputs form = app::read_form_texts({});
    form.project_name = "Well C";
    form.inputs.flow_gpm = 450.0;
    const std::string with_system = app::project_json(form, circulation::example_system());
    const auto path = home() / "well-c.json";
    write_bytes(path, with_system);

    EXPECT_NO_THROW(static_cast<void>(load_project(path)));
    ASSERT_TRUE(win_app::app().document.project().circulating_system);
    EXPECT_EQ(*win_app::app().document.project().circulating_system, circulation::example_system());
    EXPECT_EQ(text(FLOW_ID), "450.0");
    EXPECT_EQ(read_bytes(save_project(home() / "saved.json")), with_system);
    const auto package = export_report_package(home() / "package");
    EXPECT_EQ(read_bytes(package / "project.json"), with_system);

    // A project without one leaves none behind.
    write_bytes(path, EXAMPLE_PROJECT);
    EXPECT_NO_THROW(static_cast<void>(load_project(path)));
    EXPECT_FALSE(win_app::app().document.project().circulating_system);
    EXPECT_EQ(read_bytes(save_project(home() / "plain.json")), EXAMPLE_PROJECT);

    // "Reset example" puts the example back, which has none.
    write_bytes(path, with_system);
    EXPECT_NO_THROW(static_cast<void>(load_project(path)));
    press(RESET_ID);
    EXPECT_FALSE(win_app::app().document.project().circulating_system);
    EXPECT_EQ(read_bytes(save_project(home() / "reset.json")), EXAMPLE_PROJECT);
}

TEST_F(ProjectTest, AFaultyCirculatingSystemRefusesTheWholeFile) {
    app::FormInputs form = app::read_form_texts({});
    form.project_name = "Well D";
    circulation::CirculatingSystem loaded = circulation::example_system();
    loaded.tvd_ft = 9500.0;
    const auto path = home() / "well-d.json";
    write_bytes(path, app::project_json(form, loaded));
    ASSERT_NO_THROW(static_cast<void>(load_project(path)));
    type(BIT_DIAMETER_ID, "9.875");
    const auto before = all_texts();

    const std::string good = app::project_json(form, circulation::example_system());
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {with("\"circulating_system\": {", "\"circulating_system\": 7, \"x\": {"),
         "The 'circulating_system' member of the project file is not an object."},
        {with("\"tvd_ft\": null,", ""), "The circulating system in the project file has no 'tvd_ft' member."},
        {with("\"name\": \"Casing\"", "\"name\": \"Cas\\u0000ing\""),
         "The 'name' member of hole section 1 of the circulating system holds a NUL character, which no name can "
         "hold."},
        {with("\"id_in\": 8.835", "\"id_in\": \"8.835 in\""),
         "The 'id_in' member of hole section 1 of the circulating system does not read as a number."},
        {with("\"hole\": [", "\"hole\": [{}, {}, {}, {}, "),
         "The circulating system in the project file has 6 hole sections; it can hold at most 4."},
    };
    for (const auto& [content, message] : cases) {
        write_bytes(path, content);
        win32::clear_message_boxes();
        EXPECT_FALSE(run_shown(LOAD_FAILED_CAPTION, [&] { static_cast<void>(load_project(path)); }));
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].caption, "Project load failed");
        EXPECT_EQ(boxes()[0].text, message + LOAD_HINT);
        EXPECT_EQ(all_texts(), before) << message;
        ASSERT_TRUE(win_app::app().document.project().circulating_system) << message;
        EXPECT_EQ(*win_app::app().document.project().circulating_system, loaded) << message;
    }
}

TEST_F(ProjectTest, PathCharactersInTheNameStayInsideTheProjectsFolder) {
    for (const char* name : {"../../x", "a/b\\c", "/etc/passwd", "..", "C:\\temp\\x"}) {
        type(PROJECT_NAME_ID, name);
        const auto path = save_project();
        EXPECT_EQ(path.parent_path(), projects()) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << name;
        EXPECT_NO_THROW(static_cast<void>(load_project())) << name;
        EXPECT_EQ(text(PROJECT_NAME_ID), name);
    }
}

// A process file-size limit makes the next write fail part-way, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previous_handler_)(int) = nullptr;
};

TEST_F(ProjectTest, FailedSaveLeavesTheEarlierFileIntact) {
    const auto folder = home() / "atomic";
    const auto path = folder / "well.json";
    ASSERT_EQ(save_project(path), path);
    type(PROJECT_NAME_ID, std::string(200, 'N'));
    {
        const FileSizeLimit limit(64);
        EXPECT_FALSE(run_shown(SAVE_FAILED_CAPTION, [&] { static_cast<void>(save_project(path)); }));
    }
    EXPECT_EQ(read_bytes(path), EXAMPLE_PROJECT);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Project save failed");
    EXPECT_FALSE(boxes()[0].text.empty());
    const auto entries = std::distance(std::filesystem::directory_iterator(folder), {});
    EXPECT_EQ(entries, 1) << "no temporary file is left beside the project";
}

}  // namespace
