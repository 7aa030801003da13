// "orifexa well-path", the pressure profile of "orifexa circulation" and the survey file that
// "--survey" puts in place of the project's, in the process: texts, JSON, refusals and usage
// errors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/circulation_run.h"
#include "app/project_file.h"
#include "app/survey_text.h"
#include "app/well_path_run.h"
#include "circulation/pressure_profile.h"
#include "core/numbers.h"
#include "tests/cli/command_outcome.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

using cli_test::Outcome;
using cli_test::run;

const fs::path EXAMPLES = fs::path(ORIFEXA_SOURCE_DIR) / "examples";
// Built from EXAMPLES, so it must stay below it: constants in one source file are initialised in
// the order in which they are defined.
const std::string S_SHAPED = (EXAMPLES / "s-shaped-12.25in-section.json").string();

// Returns the names in the order of the text, which works because Json is the ordered kind. The
// library's default type would hand them back sorted, and a change of order in the output would go
// unseen.
std::vector<std::string> keys(const Json& object) {
    std::vector<std::string> names;
    for (const auto& item : object.items()) names.push_back(item.key());
    return names;
}

// Each test gets its own fixture object and writes the files it needs itself, so the tests can run
// alone or in another order.
class WellPathCommand : public ::testing::Test {
protected:
    // The text brings its own separators and line ends, as these are part of what the survey
    // reader is tested on. Names must differ within a test, since the name is the path inside the
    // scratch folder.
    [[nodiscard]] std::string file(const std::string& name, const std::string& bytes) const {
        const fs::path path = scratch_.path() / name;
        test_support::write_bytes(path, bytes);
        return path.string();
    }
    // A project file of the built-in example's form with this circulating system; its path.
    [[nodiscard]] std::string project(const std::string& name,
                                      const std::optional<circulation::CirculatingSystem>& system) const {
        // Passing no system gives a project with a form and no well, which the refusal cases need.
        return file(name, app::project_json(app::read_form_texts({}), system));
    }

    // Kept as a member so that the folder outlives the helpers and is still there when a command
    // opens the paths they returned.
    test_support::ScratchFolder scratch_{"well-path-command"};
};

TEST_F(WellPathCommand, AWellWithoutASurveySaysWhichWellStandsInForIt) {
    // The built-in example has its bit at 10,000 ft in both MD and TVD and no survey, so the
    // heading says vertical.
    const Outcome vertical = run({"well-path"});
    EXPECT_EQ(vertical.status, cli::COMMAND_SUCCEEDED) << vertical.err;
    EXPECT_EQ(vertical.out,
              "WELL PATH · NO SURVEY · VERTICAL (TVD = MD)\n"
              "\n"
              "BIT AT 10,000.0 ft MD · 10,000.0 ft TVD\n");
    // Compared as text, not parsed, to fix the layout as well. A well without a survey gives an
    // empty list instead of leaving the member out, so a reader can loop over it unasked.
    EXPECT_EQ(run({"well-path", "--json"}).out,
              "{\n"
              "  \"stations\": [],\n"
              "  \"bit_tvd_ft\": 10000.0\n"
              "}\n");

    circulation::CirculatingSystem inclined = circulation::example_system();
    // A TVD short of the bit's 10,000 ft MD, still without a survey. One constant angle explains
    // it, the one whose cosine is 0.9, about 25.8°, and the heading must change accordingly.
    inclined.tvd_ft = 9000.0;
    EXPECT_EQ(run({"well-path", project("inclined.json", inclined)}).out,
              "WELL PATH · NO SURVEY · CONSTANT INCLINATION TO THE BIT'S TVD\n"
              "\n"
              "BIT AT 10,000.0 ft MD · 9,000.0 ft TVD\n");
}

TEST_F(WellPathCommand, TheStationTableOfASurveyFile) {
    // The deepest station lies halfway to the bit. The path carries on in the station's direction,
    // so the bit comes to 5,000 + 5,000 = 10,000 ft TVD.
    const std::string survey = file("vertical.csv", "MD (ft),Inc,Azi\n0,0,0\n5000,0,0\n");
    const Outcome outcome = run({"well-path", "--survey", survey});
    EXPECT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    EXPECT_EQ(outcome.out,
              "WELL PATH · 2 STATIONS\n"
              "\n"
              "     MD  Inclination  Azimuth      TVD  North  East       DLS\n"
              "     ft            °        °       ft     ft    ft  °/100 ft\n"
              "    0.0         0.00     0.00      0.0    0.0   0.0      0.00\n"
              "5,000.0         0.00     0.00  5,000.0    0.0   0.0      0.00\n"
              "\n"
              "BIT AT 10,000.0 ft MD · 10,000.0 ft TVD\n");
}

// The published minimum-curvature check between two stations: ΔTVD 94.01 ft, ΔN 27.22 ft,
// ΔE 19.45 ft over a dog-leg of 12.95° in 100 ft.
TEST_F(WellPathCommand, JsonStationsCarryThePublishedCheck) {
    // No heading and spaces between the figures. The first station lies at 3,500 ft MD, not at the
    // surface, so it has coordinates of its own and the check has to compare differences between
    // the two stations.
    const Outcome outcome = run({"well-path", "--survey", file("check.txt", "3500 15 20\n3600 25 45\n"), "--json"});
    ASSERT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    const Json json = Json::parse(outcome.out);
    EXPECT_EQ(keys(json), (std::vector<std::string>{"stations", "bit_tvd_ft"}));
    // Stops the test here if a row was lost, because both stations are indexed below.
    ASSERT_EQ(json["stations"].size(), 2U);
    const std::vector<std::string> station_keys{"md_ft",    "inclination_deg", "azimuth_deg",  "tvd_ft",
                                                "north_ft", "east_ft",         "dls_deg_100ft"};
    for (const Json& station : json["stations"]) EXPECT_EQ(keys(station), station_keys);
    const Json& first = json["stations"][0];
    const Json& second = json["stations"][1];
    // Takes the difference first and rounds it afterwards to the two decimals of the published
    // figures. Rounding both stations beforehand could shift the last digit.
    const auto change = [&](const char* key) {
        return core::fixed_text(second[key].get<double>() - first[key].get<double>(), 2);
    };
    // The angle between the two directions is 12.95°, which makes the ratio factor about 1.0043.
    // Then 100 / 2 x (cos 15° + cos 25°) x 1.0043 = 94.01 ft.
    EXPECT_EQ(change("tvd_ft"), "94.01");
    EXPECT_EQ(change("north_ft"), "27.22");
    EXPECT_EQ(change("east_ft"), "19.45");
    // Dog-leg severity is written at the lower station, for the stretch that leads to it. The
    // stations are 100 ft apart, so the angle and its value per 100 ft are the same number.
    EXPECT_EQ(core::fixed_text(second["dls_deg_100ft"].get<double>(), 2), "12.95");
    EXPECT_EQ(second["md_ft"].get<double>(), 3600.0);
    // This inclination also carries the bit's TVD checked next: it holds over the last 10,000 -
    // 3,600 = 6,400 ft.
    EXPECT_EQ(second["inclination_deg"].get<double>(), 25.0);
    // Below the deepest station the path runs straight on to the bit at 10,000 ft MD.
    EXPECT_DOUBLE_EQ(json["bit_tvd_ft"].get<double>(),
                     second["tvd_ft"].get<double>() + 6400.0 * std::cos(25.0 * std::acos(-1.0) / 180.0));
}

TEST_F(WellPathCommand, ASurveyFileStandsInForTheProjectsSurveyOrTvd) {
    // Tabs, Windows line ends and no heading. The same string goes into the survey file and
    // through read_survey_text into a project, so both wells have the same stations.
    const std::string survey_rows = "0\t0\t0\r\n4000\t0\t0\r\n6000\t40\t90\r\n10000\t40\t90\r\n";
    const std::string survey = file("deviated.txt", survey_rows);
    circulation::CirculatingSystem surveyed = circulation::example_system();
    surveyed.survey = app::read_survey_text(survey_rows);
    const std::string with_survey = project("surveyed.json", surveyed);
    circulation::CirculatingSystem inclined = circulation::example_system();
    // This project already states a TVD, which contradicts the survey's path. The survey file must
    // push it aside; if both were kept, the runs could not match the surveyed project's.
    inclined.tvd_ft = 9000.0;
    const std::string with_tvd = project("inclined.json", inclined);

    // Each pair runs a command with the survey file and again on the project that stores the same
    // survey. Paths, options and both spellings of --survey come in varying order, and optimise
    // needs --losses model, without which it accepts no survey.
    const struct {
        std::vector<std::string> given;
        std::vector<std::string> same_as;
    } cases[] = {
        {{"well-path", "--survey", survey}, {"well-path", with_survey}},
        {{"well-path", with_tvd, "--survey", survey, "--json"}, {"well-path", with_survey, "--json"}},
        {{"circulation", "--survey", survey}, {"circulation", with_survey}},
        {{"circulation", with_tvd, "--survey=" + survey, "--flows", "400,600", "--json"},
         {"circulation", with_survey, "--flows", "400,600", "--json"}},
        {{"optimise", "--losses", "model", "--survey", survey, "--flows", "400:600:100"},
         {"optimise", with_survey, "--losses", "model", "--flows", "400:600:100"}},
    };
    for (const auto& c : cases) {
        const Outcome given = run(c.given);
        const Outcome expected = run(c.same_as);
        // Checked apart from the text: two refused runs would both have empty output and so
        // compare equal.
        EXPECT_EQ(given.status, cli::COMMAND_SUCCEEDED) << given.err;
        EXPECT_EQ(given.out, expected.out) << ::testing::PrintToString(c.given);
    }
    // Shows that the survey matters at all. If both sides of the pairs ignored it, they would
    // still agree with each other.
    EXPECT_NE(run({"circulation", "--survey", survey}).out, run({"circulation"}).out);
}

// The example has no pressure window, so the columns that need one show a dash and the two closing
// lines give the reason. The text starts without a blank line; the tests add the separation
// themselves.
const std::string EXAMPLE_PROFILE =
    "PRESSURE PROFILE · 500 gpm · 10 ppg\n"
    "\n"
    "    MD     TVD  Pore  Fracture    ECD  Fracture margin  Overbalance\n"
    "    ft      ft   ppg       ppg    ppg              ppg          ppg\n"
    " 7,000   7,000     -         -  10.35                -            -\n"
    " 9,100   9,100     -         -  10.37                -            -\n"
    " 9,700   9,700     -         -  10.38                -            -\n"
    "10,000  10,000     -         -  10.40                -            -\n"
    "\n"
    "TIGHTEST FRACTURE MARGIN none: the fracture gradient covers no judged point\n"
    "SMALLEST OVERBALANCE none: the pore pressure covers no judged point\n";

TEST_F(WellPathCommand, TheProfileFollowsTheTableAtEachFlow) {
    const Outcome one = run({"circulation", "--profile"});
    EXPECT_EQ(one.status, cli::COMMAND_SUCCEEDED) << one.err;
    // The table is unchanged by --profile and already ends with a newline, so one more makes the
    // blank line in front of the profile.
    EXPECT_EQ(one.out, run({"circulation"}).out + "\n" + EXAMPLE_PROFILE);

    // 500 gpm is the flow of EXAMPLE_PROFILE and comes last in the list, so that constant can be
    // used again for the end of the text. Two flows must give one table followed by two profiles.
    const Outcome several = run({"circulation", "--flows", "400,500", "--profile"});
    const std::string table = run({"circulation", "--flows", "400,500"}).out;
    ASSERT_TRUE(several.out.starts_with(table + "\nPRESSURE PROFILE · 400 gpm · 10 ppg\n")) << several.out;
    // The two newlines require a blank line between the profile for 400 gpm and this one.
    EXPECT_TRUE(several.out.ends_with("\n\n" + EXAMPLE_PROFILE)) << several.out;

    // The S-shaped example's tightest points, as its README tells them.
    const std::string s_shaped = run({"circulation", S_SHAPED, "--profile"}).out;
    EXPECT_NE(s_shaped.find("\nPRESSURE PROFILE · 900 gpm · 11.2 ppg\n"), std::string::npos);
    EXPECT_TRUE(
        s_shaped.ends_with("TIGHTEST FRACTURE MARGIN 1.00 ppg at 5,700 ft MD · 5,036 ft TVD\n"
                           "SMALLEST OVERBALANCE 0.71 ppg at 10,500 ft MD · 9,466 ft TVD\n"))
        << s_shaped;
}

TEST_F(WellPathCommand, CirculationJsonCarriesTheProfileOfASurveyedWell) {
    // There is no --profile here: the survey and the window are enough for the JSON to carry the
    // profile, unlike the plain example at the end of this test.
    const Outcome outcome = run({"circulation", S_SHAPED, "--flows", "800,900", "--json"});
    ASSERT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    const Json json = Json::parse(outcome.out);

    const app::ProjectContents contents = app::read_project_file(S_SHAPED, "fallback");
    // Relies on the example project holding a circulating system; reading through an empty
    // optional would be undefined behaviour.
    const circulation::CirculatingSystem& system = *contents.circulating_system;
    // Taken from the project's form, as the mud weight is stored there and not in the circulating
    // system.
    const double mud_weight = app::read_form_texts(contents.texts).inputs.mud_weight_ppg;
    const std::vector<double> flows{800.0, 900.0};
    // Returns the profiles in the order of the flows, which lets the loop pair profiles[f] with
    // the JSON's entry f. The list must match the --flows of the run above.
    const std::vector<circulation::PressureProfile> profiles =
        circulation::pressure_profiles(system, mud_weight, flows);

    const std::vector<std::string> point_keys{
        "md_ft",    "tvd_ft",       "annular_pressure_psi", "esd_ppg",        "ecd_ppg",
        "pore_ppg", "fracture_ppg", "fracture_margin_ppg",  "overbalance_ppg"};
    // A null in the JSON stands for a depth that the window does not cover. It has to be tested
    // first, because reading null as a number throws.
    const auto optional = [](const Json& value) {
        return value.is_null() ? std::nullopt : std::optional<double>(value.get<double>());
    };
    // The whole object is null when no point could be judged, so the test comes before its members
    // are read.
    const auto tightest = [](const Json& value) {
        if (value.is_null()) return std::optional<circulation::TightestPoint>();
        return std::optional<circulation::TightestPoint>(
            {value["md_ft"].get<double>(), value["tvd_ft"].get<double>(), value["ppg"].get<double>()});
    };
    ASSERT_EQ(json["flows"].size(), 2U);
    for (std::size_t f = 0; f < flows.size(); ++f) {
        const Json& flow = json["flows"][f];
        std::vector<std::string> flow_keys = keys(flow);
        ASSERT_GE(flow_keys.size(), 3U);
        EXPECT_EQ(std::vector<std::string>(flow_keys.end() - 4, flow_keys.end()),
                  (std::vector<std::string>{"estimated_spp_psi", "profile", "tightest_fracture_margin",
                                            "smallest_overbalance"}));
        const circulation::PressureProfile& expected = profiles[f];
        // The points are walked by index next, so a difference in number must end the test here.
        ASSERT_EQ(flow["profile"].size(), expected.points.size());
        bool nulls = false;
        for (std::size_t p = 0; p < expected.points.size(); ++p) {
            const Json& point = flow["profile"][p];
            const circulation::ProfilePoint& want = expected.points[p];
            EXPECT_EQ(keys(point), point_keys);
            // Filled by position: the figures have to stand in the order in which ProfilePoint
            // declares its members, and swapping two of the same type would compile without
            // complaint.
            const circulation::ProfilePoint read{point["md_ft"].get<double>(),
                                                 point["tvd_ft"].get<double>(),
                                                 point["annular_pressure_psi"].get<double>(),
                                                 point["esd_ppg"].get<double>(),
                                                 point["ecd_ppg"].get<double>(),
                                                 optional(point["pore_ppg"]),
                                                 optional(point["fracture_ppg"]),
                                                 optional(point["fracture_margin_ppg"]),
                                                 optional(point["overbalance_ppg"])};
            // An exact comparison, so the JSON has to give the figures in full precision and not
            // rounded to two decimals as the text does.
            EXPECT_EQ(read, want) << p;
            nulls = nulls || point["fracture_ppg"].is_null();
        }
        // Makes sure that the points include some the fracture gradient does not cover. Otherwise
        // the null branch of the reader above would go untested.
        EXPECT_TRUE(nulls) << "the fracture gradient starts at the casing shoe";
        EXPECT_EQ(tightest(flow["tightest_fracture_margin"]), expected.tightest_fracture_margin);
        EXPECT_EQ(tightest(flow["smallest_overbalance"]), expected.smallest_overbalance);
    }
    // Entry 1 is 900 gpm. Its tightest point, 5,700 ft MD, is the one that the text names in
    // TheProfileFollowsTheTableAtEachFlow.
    EXPECT_EQ(json["flows"][1]["tightest_fracture_margin"]["md_ft"].get<double>(), 5700.0);

    // A well without a survey or a window keeps its JSON; with --profile it gains the members,
    // the tightest points null.
    const Json plain = Json::parse(run({"circulation", "--json"}).out);
    // The member is absent, not null, so output for a plain well stays as it is until the profile
    // is asked for.
    EXPECT_FALSE(plain["flows"][0].contains("profile"));
    const Json asked = Json::parse(run({"circulation", "--json", "--profile"}).out);
    EXPECT_EQ(asked["flows"][0]["profile"].size(), 4U);
    EXPECT_TRUE(asked["flows"][0]["tightest_fracture_margin"].is_null());
    EXPECT_TRUE(asked["flows"][0]["smallest_overbalance"].is_null());
    // Without a window the point still exists with its ECD; its limits alone are null, where the
    // text shows a dash.
    EXPECT_TRUE(asked["flows"][0]["profile"][0]["pore_ppg"].is_null());
}

TEST_F(WellPathCommand, RefusalsExitOneWithTheirSentenceAndPrintNothing) {
    const std::string without = project("without.json", std::nullopt);
    const std::string missing = (scratch_.path() / "missing.csv").string();
    // The heading counts as a row, so the row with two figures is reported as row 3.
    const std::string short_row = file("short.csv", "md,inc,azi\n0,0,0\n2500,12.5\n");
    // The third station, at 90 ft, lies above the second at 100 ft. The sentence counts stations,
    // not rows of the file.
    const std::string backwards = file("backwards.csv", "0,0,0\n100,0,0\n90,1,1\n");
    // Two quarter circles of 100 ft each take the path down about 63.7 ft and back up to the
    // surface at 200 ft MD. The other 9,800 ft to the bit run straight up, hence -9800 ft TVD.
    const std::string upwards = file("upwards.csv", "0,0,0\n100,90,0\n200,180,0\n");
    // A heading and nothing below it: the file exists and can be read, but it yields no stations,
    // which has a sentence of its own.
    const std::string empty = file("empty.csv", "md,inc,azi\n");
    circulation::CirculatingSystem thin = circulation::example_system();
    // Removes one viscometer reading, which the model cannot do without. The fault lies in the
    // mud, not in the path, yet well-path must refuse this well too.
    thin.mud.fann_600.reset();
    const std::string no_reading = project("thin.json", thin);
    // The circulating-system model's own sentence for the missing reading.
    std::string mud_sentence = run({"circulation", no_reading}).err;
    ASSERT_TRUE(mud_sentence.ends_with(".\n")) << mud_sentence;
    // Drops the final newline, which the loop adds back to each expected sentence. The assertion
    // above makes sure that a newline is what gets removed.
    mud_sentence.pop_back();
    // Shared by three commands, which must report a bad survey file in the same words; the path in
    // it changes with the scratch folder.
    const std::string short_sentence =
        "The survey file " + short_row +
        " does not read. Row 3 of the survey has 2 figures; a survey row has 3: MD (ft), inclination (°) and "
        "azimuth (°), separated by tabs, commas, semicolons or spaces.";
    // The second case has two faults, a project without a well and a survey that does not read,
    // and fixes which is reported: the project's. Faults in reading the file name its path; faults
    // in the stations themselves name the station.
    const struct {
        std::vector<std::string> arguments;
        std::string sentence;
    } cases[] = {
        {{"well-path", without},
         "The project file " + without + " holds no circulating system, and so no well path to show."},
        {{"well-path", without, "--survey", short_row},
         "The project file " + without + " holds no circulating system, and so no well path to show."},
        {{"well-path", "--survey", missing}, "No survey file was found at " + missing + "."},
        {{"well-path", "--survey", short_row}, short_sentence},
        {{"circulation", "--survey", short_row, "--json"}, short_sentence},
        {{"optimise", "--losses", "model", "--survey", short_row}, short_sentence},
        {{"well-path", "--survey", empty},
         "The survey file " + empty + " holds no survey rows: MD (ft), inclination (°) and azimuth (°)."},
        {{"well-path", "--survey", backwards}, "Survey station 3: MD must be deeper than station 2's, 100 ft."},
        {{"circulation", "--survey", backwards, "--profile"},
         "Survey station 3: MD must be deeper than station 2's, 100 ft."},
        {{"well-path", "--survey", upwards},
         "The survey puts the bit at -9800 ft TVD; the bit must lie below the surface."},
        {{"well-path", no_reading}, mud_sentence},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.arguments);
        // Prints the command line as the label of a failure, since several cases expect the same
        // sentence.
        const std::string line = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(outcome.status, cli::COMMAND_REFUSED) << line;
        EXPECT_EQ(outcome.err, c.sentence + "\n") << line;
        // Holds with --json too: a refusal is told on standard error and leaves no partial
        // document behind.
        EXPECT_EQ(outcome.out, "") << line;
    }
}

TEST_F(WellPathCommand, UsageErrorsExitTwoWithTheHint) {
    const std::string usage =
        "Usage: orifexa well-path [PROJECT.json] [--survey FILE] [--json] [--units oilfield|metric|si]  (orifexa help "
        "well-path tells more)\n";
    // The files named here are not created by the test. The errors must come from the command line
    // alone, before a file is opened, or a missing file would be reported instead.
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"well-path", "--survey"}, "orifexa well-path: --survey needs a value\n" + usage},
        {{"well-path", "--survey", "a.csv", "--survey=b.csv"}, "orifexa well-path: --survey is given twice\n" + usage},
        {{"well-path", "--profile"}, "orifexa well-path: unknown option --profile\n" + usage},
        {{"well-path", "--json=yes"}, "orifexa well-path: --json takes no value\n" + usage},
        {{"well-path", "a.json", "b.json"}, "orifexa well-path: unexpected argument 'b.json'\n" + usage},
        {{"optimise", "--survey", "a.csv"},
         "orifexa optimise: --survey needs --losses model: the scaled losses follow no well path\n"},
        {{"circulation", "--profile=yes"}, "orifexa circulation: --profile takes no value\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.arguments);
        const std::string line = ::testing::PrintToString(c.arguments);
        EXPECT_EQ(outcome.status, cli::COMMAND_USAGE_ERROR) << line;
        // Compares the beginning, because the cases for optimise and circulation list their
        // sentence without the usage line that belongs to those commands.
        EXPECT_TRUE(outcome.err.starts_with(c.error)) << line << outcome.err;
        EXPECT_EQ(outcome.out, "") << line;
    }
    const std::string help = run({"help", "well-path"}).out;
    // The help opens with the usage line but without the closing hint that points to the help
    // itself, so the usage constant above cannot be used here.
    EXPECT_TRUE(help.starts_with(
        "Usage: orifexa well-path [PROJECT.json] [--survey FILE] [--json] [--units oilfield|metric|si]\n\n"))
        << help;
    // The short option must give the same text as the help command, letter for letter.
    EXPECT_EQ(run({"well-path", "-h"}).out, help);
    // The commands that accept a survey file must also say so in their help; the two spaces in
    // front and the one behind match the option's own entry and not a mention in a sentence.
    for (const char* name : {"circulation", "optimise"}) {
        EXPECT_NE(run({"help", name}).out.find("  --survey FILE "), std::string::npos) << name;
    }
    EXPECT_NE(run({"help", "circulation"}).out.find("  --profile "), std::string::npos);
}

}  // namespace
