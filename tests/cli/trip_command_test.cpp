// "orifexa trip" in the process: its text on the built-in example, the project's settings and
// the options over them, the JSON members in order, and its refusals with their exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/project_file.h"
#include "app/trip_run.h"
#include "app/well_path_run.h"
#include "reports/result_texts.h"
#include "tests/cli/command_outcome.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

using circulation::CirculatingSystem;
using circulation::TripSettings;
using cli_test::Outcome;
using cli_test::run;

// The example well has no pressure window: nothing limits its trips.
const std::string EXAMPLE_TEXT =
    "TRIP SPEEDS · Herschel–Bulkley (API RP 13D 2010) · 10 ppg · bit at 10,000 ft MD, 10,000 ft TVD\n"
    "90 ft/min, peak 135 ft/min (x 1.5) · closed end · Kc 0.45 · margin 0 ppg · 93 ft stands\n"
    "Steady-state figures: gel strength, compressibility, pipe elasticity and acceleration, left out, make a "
    "stand's first surge larger.\n"
    "\n"
    "SURGE AND SWAB BY SECTION AT 90 FT/MIN\n"
    "Section                                MD from–to      Vd      Ve     Qe  Pressure\n"
    "                                               ft  ft/min  ft/min    gpm       psi\n"
    "Casing x Drill pipe                       0–7,000    63.6   124.4  269.2      95.5\n"
    "Open hole x Drill pipe                7,000–9,100    71.4   132.2  254.8      33.6\n"
    "Open hole x Heavy-weight drill pipe   9,100–9,700    71.4   132.2  254.8       9.6\n"
    "Open hole x Drill collars            9,700–10,000   190.1   250.9  307.1      15.8\n"
    "\n"
    "RUNNING AND PULLING EMW AT 90 FT/MIN\n"
    "Limits: the fracture gradient while running, the pore pressure while pulling, 0 ppg margin.\n"
    "    MD     TVD  Pressure  Running  Fracture  Pulling  Pore  Check\n"
    "    ft      ft       psi      ppg       ppg      ppg   ppg\n"
    " 7,000   7,000      95.5    10.26               9.74\n"
    " 9,100   9,100     129.1    10.27               9.73\n"
    " 9,700   9,700     138.7    10.28               9.72\n"
    "10,000  10,000     154.5    10.30               9.70\n"
    "\n"
    "FASTEST SAFE TRIP\n"
    "Running in   no limit: nothing to judge against\n"
    "Pulling out  no limit: nothing to judge against\n"
    "\n"
    "TRIP SCHEDULE · BIT DEPTHS EVERY 2,500 FT\n"
    "Bit MD  Bit TVD   Running  Per stand  Limited at   Pulling  Per stand  Limited at\n"
    "    ft       ft    ft/min          s       ft MD    ft/min          s       ft MD\n"
    "10,000   10,000  no limit                         no limit\n"
    " 7,500    7,500  no limit                         no limit\n"
    " 5,000    5,000  no limit                         no limit\n"
    " 2,500    2,500  no limit                         no limit\n";

// Printed after the sentence of a usage error, never after a refusal. RefusalsAndUsageErrors
// compares the whole of the error output, so an option added to the command's usage line has to be
// added here too, with the same spacing.
const std::string USAGE =
    "Usage: orifexa trip [PROJECT.json] [--speed FTMIN] [--pipe closed|open] [--clinging KC] [--peak-factor F] "
    "[--margin PPG] [--stand-length FT] [--schedule STEP_FT] [--survey FILE] [--json] [--units oilfield|metric|si]  "
    "(orifexa help trip tells more)\n";

// The example well inside a window that limits both trips, with trip settings of its own.
CirculatingSystem windowed_well() {
    // The window's entries are depth and ppg. With the example's 10 ppg mud the bottom of the hole
    // has 11.4 - 10 = 1.4 ppg left for running in and 10 - 9.75 = 0.25 ppg for pulling out.
    // EXAMPLE_TEXT shows that 90 ft/min with a closed end already pulls down to 9.70 ppg there,
    // under the pore pressure of 9.75.
    CirculatingSystem system = circulation::example_system();
    system.pressure_window.pore = {{0.0, 8.6}, {7000.0, 9.0}, {10000.0, 9.75}};
    system.pressure_window.fracture = {{0.0, 10.6}, {7000.0, 11.0}, {10000.0, 11.4}};
    TripSettings trip;
    // Speed, pipe end and stand length differ from the defaults (90 ft/min, closed, 93 ft), so a
    // run that ignored the project's settings would print other figures. Clinging constant, peak
    // factor and margin stay at their defaults.
    trip.speed_ftmin = 60.0;
    trip.pipe_end = circulation::PipeEnd::open;
    trip.stand_length_ft = 62.0;
    trip.schedule_step_ft = 1000.0;
    system.trip = trip;
    return system;
}

// GoogleTest builds a new fixture object for each test, so no test relies on a project file that
// another has written.
class TripCommand : public ::testing::Test {
protected:
    // A project file of the example form and this system; its path.
    [[nodiscard]] std::string project(const std::string& name, const std::optional<CirculatingSystem>& system) const {
        // An empty system gives a project that holds a form but no well, which the refusal test
        // needs. The name becomes the file's name in the scratch folder, so two projects in one
        // test need two names.
        const fs::path path = scratch_.path() / name;
        test_support::write_bytes(path, app::project_json(app::read_form_texts({}), system));
        return path.string();
    }

    // A member, not a local of project(), because the runs read the files after project() has
    // returned their paths.
    test_support::ScratchFolder scratch_{"trip-command"};
};

TEST_F(TripCommand, TheExampleWellWithItsSchedule) {
    // No project path is given, so the command falls back on the built-in example. The step of
    // 2,500 ft counts up from the bit at 10,000 ft: 10,000, 7,500, 5,000 and 2,500, with no row
    // for the surface.
    const Outcome outcome = run({"trip", "--schedule", "2500"});
    EXPECT_EQ(outcome.status, cli::COMMAND_SUCCEEDED);
    EXPECT_EQ(outcome.out, EXAMPLE_TEXT);
    EXPECT_EQ(outcome.err, "");
    // Without --schedule the text ends with the fastest speeds.
    const std::string without = run({"trip"}).out;
    // The match starts at the newline that makes the blank line before the heading. The cut
    // therefore keeps the newline that ends the "Pulling out" line and drops the blank line along
    // with the schedule.
    EXPECT_EQ(without, EXAMPLE_TEXT.substr(0, EXAMPLE_TEXT.find("\nTRIP SCHEDULE")));
}

// The project's settings where no option is given, the options over them, the defaults where
// the project has none; each as the window would calculate it.
TEST_F(TripCommand, TheProjectsSettingsAndTheOptionsOverThem) {
    // Two projects of the same well and window, one with trip settings and one without, so a
    // difference between their runs comes from the settings alone.
    const CirculatingSystem well = windowed_well();
    CirculatingSystem without_settings = well;
    without_settings.trip.reset();
    const std::string tripping = project("tripping.json", well);
    const std::string plain = project("plain.json", without_settings);
    // The same built-in form that project() writes into the files; trip_text needs it beside the
    // system, and another form here could change the expected text.
    const app::FormInputs form = app::read_form_texts({});

    // A command line and the settings it must come down to once defaults, project and options are
    // laid over one another. The second argument has to be the project's path, since the loop
    // picks the well by it.
    struct Case {
        std::vector<std::string> arguments;
        TripSettings settings;
    };
    // Starts from the project's settings and changes the field behind each of the seven options of
    // the second case. Closed end and 93 ft are also the defaults, so here they show an option
    // winning over the project's open end and 62 ft.
    TripSettings overridden = *well.trip;
    overridden.speed_ftmin = 150.0;
    overridden.pipe_end = circulation::PipeEnd::closed;
    overridden.clinging_constant = 0.5;
    overridden.peak_factor = 2.0;
    overridden.safety_margin_ppg = 0.1;
    overridden.stand_length_ft = 93.0;
    overridden.schedule_step_ft = 2000.0;
    // The other fields keep their defaults: an option on a project without trip settings changes
    // its own field and nothing else.
    TripSettings defaults_scheduled;
    defaults_scheduled.schedule_step_ft = 3000.0;
    // The second case writes the margin as --margin=0.1 and its other options as two arguments, so
    // both spellings are covered in one run.
    const std::vector<Case> cases{
        {{"trip", tripping}, *well.trip},
        {{"trip", tripping, "--speed", "150", "--pipe", "closed", "--clinging", "0.5", "--peak-factor", "2",
          "--margin=0.1", "--stand-length", "93", "--schedule", "2000"},
         overridden},
        {{"trip", plain}, TripSettings{}},
        {{"trip", plain, "--schedule", "3000"}, defaults_scheduled},
    };
    for (const Case& c : cases) {
        // Both systems have the same window; they differ in the stored trip settings, which the
        // calls below don't rely on because c.settings is passed in.
        const CirculatingSystem& system = c.arguments[1] == tripping ? well : without_settings;
        // 10.0 is the mud weight in ppg of the example form that both project files carry. It must
        // follow that form if the form changes.
        const circulation::TripResult trip = circulation::trip(system, 10.0, c.settings);
        // The option decides whether a schedule is printed, not the project's step: the first case
        // has a stored step of 1,000 ft and still expects none. The search is for a whole
        // argument, so a case spelled --schedule=2000 would not be found.
        const bool scheduled = std::find(c.arguments.begin(), c.arguments.end(), "--schedule") != c.arguments.end();
        // Worked out for each case, but handed on below only where the option was given; a null
        // pointer stands for "no schedule" in both the text and the JSON.
        const std::vector<circulation::ScheduleRow> schedule = circulation::trip_schedule(system, 10.0, c.settings);
        const Outcome outcome = run(c.arguments);
        ASSERT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
        // The expected text comes from the same functions the application offers, so this checks
        // how settings are merged and passed on. The figures themselves are pinned by
        // EXAMPLE_TEXT.
        EXPECT_EQ(outcome.out,
                  reports::plain_lines(app::trip_text(system, form, trip, scheduled ? &schedule : nullptr)) + "\n")
            << c.arguments.size();
        // A copy, so that the flag is added to the same command line and the JSON is held to the
        // same trip and schedule as the text.
        std::vector<std::string> json = c.arguments;
        json.push_back("--json");
        EXPECT_EQ(run(json).out, app::trip_json(trip, scheduled ? &schedule : nullptr) + "\n");
    }
    // The window limits both trips at the settings of the project.
    const circulation::TripResult limited = circulation::trip(well, 10.0, *well.trip);
    // Guards the cases above: on a well without a limit, as the plain example is, a wrong margin
    // or clinging constant could leave the fastest speeds untouched.
    EXPECT_EQ(limited.fastest_running.kind, circulation::SafeSpeedKind::speed);
    EXPECT_EQ(limited.fastest_pulling.kind, circulation::SafeSpeedKind::speed);
}

// A survey file in place of the project's: the trip of the well on that path, its judged points
// at the file's stations.
TEST_F(TripCommand, ASurveyFileInPlaceOfTheProjects) {
    const fs::path survey = scratch_.path() / "s-bend.csv";
    // A heading row and tabs between the figures, although the name ends in .csv: the separator is
    // found from the text, not from the file's name.
    test_support::write_bytes(survey,
                              "MD (ft)\tInc (deg)\tAzi (deg)\n0\t0\t0\n3000\t0\t0\n6000\t30\t45\n10000\t30\t45\n");
    const std::string tripping = project("tripping.json", windowed_well());
    // The same four stations given directly, past the file reader. Equal output below therefore
    // shows that the file was read to these stations and put in place of the project's path.
    const CirculatingSystem surveyed = app::with_survey(
        windowed_well(), {{0.0, 0.0, 0.0}, {3000.0, 0.0, 0.0}, {6000.0, 30.0, 45.0}, {10000.0, 30.0, 45.0}});
    // The settings are still the project's: the survey file replaces the path and leaves speed,
    // pipe end and stand length alone.
    const circulation::TripResult trip = circulation::trip(surveyed, 10.0, *surveyed.trip);
    const Outcome outcome = run({"trip", tripping, "--survey", survey.string(), "--json"});
    ASSERT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    EXPECT_EQ(outcome.out, app::trip_json(trip, nullptr) + "\n");
    const Json json = Json::parse(outcome.out);
    // Shows that the survey took effect. The path goes 3,000 ft straight down, gains about 2,865
    // ft of TVD while building to 30° and 4,000 x cos 30° = 3,464 ft after that, so it ends near
    // 9,329 ft TVD.
    EXPECT_LT(json["profile"].back()["tvd_ft"].get<double>(), 10000.0);

    const fs::path broken = scratch_.path() / "broken.csv";
    // The second row lacks its azimuth. There is no heading here, so the row number in the message
    // equals the station's number.
    test_support::write_bytes(broken, "0,0,0\n3000,0\n");
    const Outcome refused = run({"trip", tripping, "--survey", broken.string()});
    EXPECT_EQ(refused.status, cli::COMMAND_REFUSED);
    // A refusal leaves standard output empty, so a caller that pipes the JSON onward receives no
    // half result.
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("Row 2 of the survey has 2 figures"), std::string::npos) << refused.err;
}

TEST_F(TripCommand, JsonMembersInOrder) {
    // The windowed well is needed because a trip without a limit has no limiting point whose
    // members could be read. The option's 2,500 ft also replaces the project's step of 1,000 ft,
    // which would give ten rows instead of four.
    const Outcome outcome = run({"trip", project("tripping.json", windowed_well()), "--json", "--schedule", "2500"});
    ASSERT_EQ(outcome.status, cli::COMMAND_SUCCEEDED) << outcome.err;
    // Json is the ordered kind, which keeps members as they stand in the text. The library's
    // default type sorts them by name, and the order checks below would then say nothing about the
    // output.
    const Json json = Json::parse(outcome.out);
    const auto keys = [](const Json& object) {
        std::vector<std::string> names;
        for (const auto& item : object.items()) names.push_back(item.key());
        return names;
    };
    EXPECT_EQ(keys(json),
              (std::vector<std::string>{"sections", "profile", "fastest_running_ftmin", "fastest_pulling_ftmin",
                                        "running_limiting_point", "pulling_limiting_point", "schedule"}));
    // An assertion that stops the test, because the next lines index into the array. The four
    // sections are those of EXAMPLE_TEXT.
    ASSERT_EQ(json["sections"].size(), 4u);
    EXPECT_EQ(keys(json["sections"][0]),
              (std::vector<std::string>{"name", "top_md_ft", "bottom_md_ft", "effective_velocity_ftmin",
                                        "equivalent_flow_gpm", "pressure_psi"}));
    EXPECT_EQ(json["sections"][0]["name"], "Casing x Drill pipe");
    // One judged point at the bottom of each section: 7,000, 9,100, 9,700 and 10,000 ft MD.
    ASSERT_EQ(json["profile"].size(), 4u);
    EXPECT_EQ(keys(json["profile"][0]), (std::vector<std::string>{"md_ft", "tvd_ft", "pressure_psi", "running_emw_ppg",
                                                                  "pulling_emw_ppg", "pore_ppg", "fracture_ppg"}));
    EXPECT_EQ(keys(json["running_limiting_point"]), (std::vector<std::string>{"md_ft", "tvd_ft"}));
    ASSERT_EQ(json["schedule"].size(), 4u);
    EXPECT_EQ(keys(json["schedule"][0]),
              (std::vector<std::string>{"bit_md_ft", "bit_tvd_ft", "fastest_running_ftmin", "fastest_pulling_ftmin",
                                        "running_seconds_per_stand", "pulling_seconds_per_stand",
                                        "running_limiting_point", "pulling_limiting_point"}));
    EXPECT_EQ(json["schedule"][0]["bit_md_ft"].get<double>(), 10000.0);
    EXPECT_EQ(json["schedule"][3]["bit_md_ft"].get<double>(), 2500.0);
    // Read as a whole number since the fastest speed is given in whole ft/min.
    const int speed = json["schedule"][0]["fastest_running_ftmin"].get<int>();
    // 62 ft is the project's stand length, so 100 ft/min would give 37.2 s. The comparison is
    // exact: dividing first and multiplying by 60 afterwards can differ in the last bit from
    // another order.
    EXPECT_EQ(json["schedule"][0]["running_seconds_per_stand"].get<double>(), 62.0 / speed * 60);
    // The first row has the bit at its full depth, so its speed must agree with the one given for
    // the whole well.
    EXPECT_EQ(json["fastest_running_ftmin"].get<int>(), speed);
}

TEST_F(TripCommand, RefusalsAndUsageErrors) {
    // A valid project file whose well is absent, as opposed to a file that does not read.
    const std::string without = project("without.json", std::nullopt);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    // Two kinds of failure. A value that is no number or lies outside its range is refused with
    // its sentence alone; a malformed command line is a usage error, with the command's name in
    // front and the usage line behind. The "-1" after --margin must be taken as its value, not as
    // another option, to reach the range check.
    const std::vector<Case> cases{
        {{"trip", without},
         cli::COMMAND_REFUSED,
         "The project file " + without + " holds no circulating system to trip in.\n"},
        {{"trip", "--speed", "fast"}, cli::COMMAND_REFUSED, "Trip speed must be a valid number.\n"},
        {{"trip", "--speed", "0"}, cli::COMMAND_REFUSED, "Trip speed must be from 1 to 1,000 ft/min.\n"},
        {{"trip", "--clinging", "2"}, cli::COMMAND_REFUSED, "Clinging constant must be from 0 to 1.\n"},
        {{"trip", "--peak-factor", "0.5"}, cli::COMMAND_REFUSED, "Peak factor must be from 1 to 3.\n"},
        {{"trip", "--margin", "-1"}, cli::COMMAND_REFUSED, "Safety margin must be from 0 to 5 ppg.\n"},
        {{"trip", "--stand-length", "0"}, cli::COMMAND_REFUSED, "Stand length must be from 1 to 200 ft.\n"},
        {{"trip", "--schedule", "1"}, cli::COMMAND_REFUSED, "Schedule step must be from 10 to 10,000 ft.\n"},
        {{"trip", "--pipe", "half"},
         cli::COMMAND_USAGE_ERROR,
         "orifexa trip: --pipe must be closed or open, not 'half'\n" + USAGE},
        {{"trip", "--speed"}, cli::COMMAND_USAGE_ERROR, "orifexa trip: --speed needs a value\n" + USAGE},
        {{"trip", "--json=yes"}, cli::COMMAND_USAGE_ERROR, "orifexa trip: --json takes no value\n" + USAGE},
        {{"trip", "--speed", "60", "--speed", "70"},
         cli::COMMAND_USAGE_ERROR,
         "orifexa trip: --speed is given twice\n" + USAGE},
    };
    // The error text is compared whole, so an extra line would fail the case; it also serves as
    // the label that tells which case failed.
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.err;
        EXPECT_EQ(outcome.out, "") << c.err;
        EXPECT_EQ(outcome.err, c.err);
    }
}

}  // namespace
