// "orifexa well-path" and "orifexa trip" with --units: values read in the set (the survey file's
// MDs, the trip's options), texts, names and JSON reals written in it, the help naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/cli/command_outcome.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using cli_test::Outcome;
using cli_test::run;

// ORIFEXA_SOURCE_DIR has to be defined by the build. The trip test reads this project in place, so
// a change to the example's well or window can move the speeds it compares, though both runs would
// move together.
const std::string S_SHAPED = (fs::path(ORIFEXA_SOURCE_DIR) / "examples" / "s-shaped-12.25in-section.json").string();

// Holds no project helper: the tests here run on the built-in example or S_SHAPED and write
// nothing but survey files.
class UnitsCommand : public ::testing::Test {
protected:
    test_support::ScratchFolder folder_{"units-command"};
};

TEST_F(UnitsCommand, WellPathReadsTheSurveyFilesMdsInTheSetAndWritesTheStationsInIt) {
    // 3,048 m is the example well's 10,000 ft, straight down.
    const fs::path survey = folder_.path() / "survey.csv";
    // The heading says metres, but the heading does not decide: the last run on this file, without
    // --units, takes the same 3048 as feet.
    test_support::write_bytes(survey, "MD (m),Inc,Azi\n0,0,0\n3048,0,0\n");
    const Outcome metric = run({"well-path", "--survey", survey.string(), "--units", "metric"});
    ASSERT_EQ(metric.status, 0) << metric.err;
    // The bit's line closes the text, hence the check on the ending. The example's bit and the
    // deepest station are the same point, 10,000 x 0.3048 = 3,048 m.
    EXPECT_TRUE(metric.out.ends_with("BIT AT 3,048.0 m MD · 3,048.0 m TVD\n")) << metric.out;
    // The units row of the table. Dog-leg severity changes its base length along with its unit,
    // from 100 ft to 30 m.
    EXPECT_NE(metric.out.find("      m            °        °        m      m     m  °/30 m\n"), std::string::npos)
        << metric.out;

    const Outcome json = run({"well-path", "--survey=" + survey.string(), "--json", "--units=si"});
    ASSERT_EQ(json.status, 0) << json.err;
    const Json read = Json::parse(json.out);
    // Exact equality: the depth has to come back out as the number that went in, with no trace of
    // a conversion to feet and back.
    EXPECT_EQ(read["bit_tvd_m"], 3048.0);
    EXPECT_EQ(read["stations"][1]["md_m"], 3048.0);
    EXPECT_EQ(read["stations"][1]["dls_deg_30m"], 0.0);
    // The member is renamed, not added beside the old one, so a reader cannot pick up metres under
    // a name in feet.
    EXPECT_FALSE(read["stations"][1].contains("md_ft"));

    // Without --units the same file is read in feet.
    const Outcome feet = run({"well-path", "--survey", survey.string(), "--json"});
    ASSERT_EQ(feet.status, 0) << feet.err;
    EXPECT_EQ(Json::parse(feet.out)["stations"][1]["md_ft"], 3048.0);

    const Outcome bad = run({"well-path", "--survey", survey.string(), "--units", "imperial"});
    // Status 2 is a usage error and 1, further down, a refusal. The usage line follows the
    // sentence, so the beginning alone is compared.
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.starts_with("orifexa well-path: --units takes oilfield, metric or si, not 'imperial'\n"))
        << bad.err;
}

TEST_F(UnitsCommand, SurveyRowSentencesNameTheSetsUnits) {
    const fs::path survey = folder_.path() / "short.txt";
    // Separated by spaces and one figure short in its second row. The fault doesn't depend on
    // units, but the sentence must ask for MD in the set that was chosen.
    test_support::write_bytes(survey, "0 0 0\n900 1\n");
    const Outcome outcome = run({"well-path", "--survey", survey.string(), "--units", "metric"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find("Row 2 of the survey has 2 figures; a survey row has 3: MD (m), inclination (°) and "
                               "azimuth (°), separated by tabs, commas, semicolons or spaces.\n"),
              std::string::npos)
        << outcome.err;
}

TEST_F(UnitsCommand, TheModelsSentencesNameTheirFiguresInTheSet) {
    // 609.6 m and 1,219.2 m are 2,000 ft and 4,000 ft: the survey turns back up and puts the
    // example's bit, 10,000 ft down the string, 4,000 ft above the surface.
    const fs::path survey = folder_.path() / "back-up.csv";
    // The path runs 2,000 ft down, then turns through 180° over the next 2,000 ft, a half circle
    // that ends at the TVD it began from. The remaining 10,000 - 4,000 = 6,000 ft run straight up:
    // 2,000 - 6,000 = -4,000 ft, or -1,219.2 m.
    test_support::write_bytes(survey, "0,0,0\n609.6,0,0\n1219.2,180,0\n");
    const Outcome metric = run({"well-path", "--survey", survey.string(), "--units", "metric"});
    EXPECT_EQ(metric.status, 1);
    EXPECT_NE(metric.err.find("The survey puts the bit at -1,219.2 m TVD; the bit must lie below the surface.\n"),
              std::string::npos)
        << metric.err;
}

TEST_F(UnitsCommand, TripOptionsInMetricGiveTheOilfieldTripInMetric) {
    // 27.432 m/min = 90 ft/min, 0.0599132135 SG ≈ 0.5 ppg, 28.3464 m = 93 ft, 762 m = 2,500 ft.
    const Outcome oilfield =
        run({"trip", S_SHAPED, "--json", "--speed", "90", "--margin", "0.5", "--schedule", "2500"});
    // The stand length is given here and left to its default of 93 ft in the oilfield run, so the
    // metric value must equal that default once converted.
    const Outcome metric = run({"trip", S_SHAPED, "--json", "--units", "metric", "--speed", "27.432", "--margin",
                                "0.05991321", "--stand-length", "28.3464", "--schedule", "762"});
    ASSERT_EQ(oilfield.status, 0) << oilfield.err;
    ASSERT_EQ(metric.status, 0) << metric.err;
    const Json feet = Json::parse(oilfield.out);
    const Json metres = Json::parse(metric.out);
    // Reading a null or a text as a number would throw, so this makes sure first that the well
    // limits the trip.
    ASSERT_TRUE(feet["fastest_running_ftmin"].is_number());
    // Whole ft/min, shown in m/min.
    EXPECT_DOUBLE_EQ(metres["fastest_running_mmin"].get<double>(), feet["fastest_running_ftmin"].get<int>() * 0.3048);
    EXPECT_DOUBLE_EQ(metres["running_limiting_point"]["md_m"].get<double>(),
                     feet["running_limiting_point"]["md_ft"].get<double>() * 0.3048);
    // 762 m must come back to a step of 2,500 ft; a step even slightly off could add or lose a row
    // at the end of the schedule.
    EXPECT_EQ(metres["schedule"].size(), feet["schedule"].size());
    // 0.119826427 is the SG of 1 ppg, so 10 ppg is about 1.198. The factor is rounded to nine
    // decimals here, which is why a tolerance stands in place of equality.
    EXPECT_NEAR(metres["profile"][3]["running_emw_sg"].get<double>(),
                feet["profile"][3]["running_emw_ppg"].get<double>() * 0.119826427, 1e-6);

    // The peak is 27.432 x 1.5 = 41.148 m/min, shown as 41.1, and the default stand of 93 ft
    // appears as 28.3 m.
    const Outcome text = run({"trip", S_SHAPED, "--units", "metric", "--speed", "27.432"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("\n27.4 m/min, peak 41.1 m/min (x 1.5) · closed end · Kc 0.45 · margin 0.000 SG · 28.3 m "
                            "stands\n"),
              std::string::npos)
        << text.out;
}

TEST_F(UnitsCommand, TripRefusesAValueOutsideItsRangeInTheSet) {
    // The limits are the oilfield ones converted: 5 ppg becomes 599 kg/m³ and 200 ft becomes 60.96
    // m, which 61 just passes. 400 m/min is about 1,312 ft/min and must be refused, although the
    // bare number 400 would lie within 1 to 1,000.
    const struct {
        std::vector<std::string> arguments;
        std::string sentence;
    } cases[] = {
        {{"trip", "--units", "metric", "--speed", "400"}, "Trip speed must be from 0.3048 to 304.8 m/min.\n"},
        {{"trip", "--units", "si", "--margin", "700"}, "Safety margin must be from 0 to 599 kg/m³.\n"},
        {{"trip", "--units", "metric", "--stand-length", "61"}, "Stand length must be from 0.3048 to 60.96 m.\n"},
        {{"trip", "--speed", "1001"}, "Trip speed must be from 1 to 1,000 ft/min.\n"},
        {{"trip", "--units", "metric", "--speed", "fast"}, "Trip speed must be a valid number.\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 1) << c.sentence;
        EXPECT_EQ(outcome.err, c.sentence);
    }
}

TEST_F(UnitsCommand, TheHelpNamesTheSetsUnitsAndNames) {
    // The placeholder FTMIN stays as it is in each set; the range and the default in brackets are
    // what change, 90 ft/min reading as 27.432.
    const std::string metric = run({"help", "trip", "--units", "metric"}).out;
    EXPECT_NE(metric.find("  --speed FTMIN       the average speed of a stand, 0.3048 to 304.8 m/min (27.432)\n"),
              std::string::npos)
        << metric;
    EXPECT_NE(metric.find("the stand's length for the seconds per stand, 0.3048 to 60.96 m (28.3464)\n"),
              std::string::npos);
    // The wording for a speed at the top of the range, 1,000 ft/min, has to be converted too, as
    // scripts may compare against it.
    EXPECT_NE(metric.find("\"304.8 or more\""), std::string::npos);
    // The same help reached through the option. The margin's range is the one that the refusal
    // above names, so the two must change together.
    EXPECT_NE(run({"trip", "--help", "--units", "si"}).out.find("0 to 599 kg/m³ (0)"), std::string::npos);
    const std::string well_path = run({"help", "well-path", "--units", "metric"}).out;
    EXPECT_NE(well_path.find("a row per station with MD (m), inclination (deg)"), std::string::npos) << well_path;
    // The break and the indentation are part of the match, so rewrapping the help text fails this
    // check even if the names are right.
    EXPECT_NE(well_path.find("\"stations\" (md_m, inclination_deg,\n                  azimuth_deg, tvd_m, north_m, "
                             "east_m, dls_deg_30m) and\n                  \"bit_tvd_m\""),
              std::string::npos)
        << well_path;
    // In oilfield units the help is the one it was, with --units.
    const std::string oilfield = run({"help", "trip"}).out;
    // Guards the default: leaving --units out must give the oilfield ranges, with the thousands
    // separator in 1,000.
    EXPECT_NE(oilfield.find("  --speed FTMIN       the average speed of a stand, 1 to 1,000 ft/min (90)\n"),
              std::string::npos);
    EXPECT_NE(oilfield.find("  --stand-length FT   the stand's length for the seconds per stand, 1 to 200 (93)\n"),
              std::string::npos);
    EXPECT_NE(oilfield.find("                      STEP_FT, 10 to 10,000, the string shortened from its top\n"),
              std::string::npos);
}

}  // namespace
