// The trip speeds without their window: the settings' boxes and their sentences, the settings a
// project keeps, the text of the fastest speeds and the JSON of the answers that are not speeds.
#include "app/trip_run.h"
#include "app/trip_speeds_lab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/expect_throw_message.h"

namespace {

using circulation::CirculatingSystem;
using circulation::SafeSpeedKind;
using circulation::TripSettings;

// Two directions are checked: the defaults give these exact short texts, and settings that don't
// shorten well still come back equal.
TEST(TripBoxes, ShowTheSettingsInShortTextsThatReadBack) {
    const app::TripBoxes defaults = app::trip_boxes(TripSettings{});
    EXPECT_EQ(defaults.speed_ftmin, "90");
    EXPECT_EQ(defaults.pipe_end, circulation::PipeEnd::closed);
    EXPECT_EQ(defaults.clinging_constant, "0.45");
    EXPECT_EQ(defaults.peak_factor, "1.5");
    EXPECT_EQ(defaults.stand_length_ft, "93");
    EXPECT_EQ(defaults.safety_margin_ppg, "0");
    EXPECT_EQ(defaults.schedule_step_ft, "500");
    EXPECT_EQ(app::read_trip_boxes(defaults), TripSettings{});

    TripSettings entered;
    // A third of 100 has no finite decimal form, and the comparison below is exact, so the box
    // must show enough digits to give the same double again. The sum 0.1 + 0.2 tests the same for
    // the clinging constant.
    entered.speed_ftmin = 100.0 / 3.0;
    entered.pipe_end = circulation::PipeEnd::open;
    entered.clinging_constant = 0.1 + 0.2;
    entered.stand_length_ft = 62.5;
    entered.safety_margin_ppg = 0.25;
    entered.schedule_step_ft = 93.0;
    EXPECT_EQ(app::read_trip_boxes(app::trip_boxes(entered)), entered);
}

TEST(TripBoxes, ABoxThatDoesNotReadOrLiesOutsideItsRangeIsNamed) {
    struct Case {
        // A pointer to member, so that one loop can spoil any of the text boxes.
        std::string app::TripBoxes::*box;
        const char* text;
        const char* sentence;
    };
    // The first seven rows are texts that are no number, the other six numbers outside their
    // range. A decimal comma, a unit after the figure, an empty box and "inf" all belong to the
    // first kind, so "inf" gets no sentence about the range.
    const Case cases[] = {
        {&app::TripBoxes::speed_ftmin, "fast", "Trip speed must be a valid number."},
        {&app::TripBoxes::speed_ftmin, "", "Trip speed must be a valid number."},
        {&app::TripBoxes::clinging_constant, "0,45", "Clinging constant must be a valid number."},
        {&app::TripBoxes::peak_factor, "1.5x", "Peak factor must be a valid number."},
        {&app::TripBoxes::stand_length_ft, "93 ft", "Stand length must be a valid number."},
        {&app::TripBoxes::safety_margin_ppg, "inf", "Safety margin must be a valid number."},
        {&app::TripBoxes::schedule_step_ft, "a stand", "Schedule step must be a valid number."},
        {&app::TripBoxes::speed_ftmin, "1001", "Trip speed must be from 1 to 1,000 ft/min."},
        {&app::TripBoxes::clinging_constant, "-0.1", "Clinging constant must be from 0 to 1."},
        {&app::TripBoxes::peak_factor, "4", "Peak factor must be from 1 to 3."},
        {&app::TripBoxes::stand_length_ft, "300", "Stand length must be from 1 to 200 ft."},
        {&app::TripBoxes::safety_margin_ppg, "6", "Safety margin must be from 0 to 5 ppg."},
        {&app::TripBoxes::schedule_step_ft, "5", "Schedule step must be from 10 to 10,000 ft."},
    };
    for (const Case& c : cases) {
        // Fresh defaults on each pass leave just one bad box, so the sentence can come from no
        // other.
        app::TripBoxes boxes = app::trip_boxes(TripSettings{});
        boxes.*c.box = c.text;
        EXPECT_THROW_MESSAGE(app::read_trip_boxes(boxes), core::ValidationError, c.sentence) << c.text;
    }
    // The first box that fails, in the window's order, names itself.
    app::TripBoxes both = app::trip_boxes(TripSettings{});
    both.speed_ftmin = "x";
    both.schedule_step_ft = "y";
    EXPECT_THROW_MESSAGE(app::read_trip_boxes(both), core::ValidationError, "Trip speed must be a valid number.");
}

// Settings are written into the project only once entered: the defaults, where the project has
// none, leave it as it is.
TEST(TripSettingsOfTheProject, WrittenOnlyWhenEntered) {
    TripSettings faster;
    faster.speed_ftmin = 120.0;
    CirculatingSystem well = circulation::example_system();
    // Sets this well apart from the example system, so a result built on the example by mistake
    // would not compare equal.
    well.string[0].length_ft = 8000.0;
    CirculatingSystem tripping = well;
    tripping.trip = faster;

    EXPECT_EQ(app::project_trip_settings(std::nullopt), TripSettings{});
    // A project with a well but no trip settings gives the defaults, just as a project without a
    // well does.
    EXPECT_EQ(app::project_trip_settings(well), TripSettings{});
    EXPECT_EQ(app::project_trip_settings(tripping), faster);

    // Defaults create nothing: no system appears where there was none, and the well on the next
    // line comes back unchanged.
    EXPECT_EQ(app::with_trip_settings(std::nullopt, TripSettings{}), std::nullopt);
    EXPECT_EQ(app::with_trip_settings(well, TripSettings{}), well);
    CirculatingSystem example = circulation::example_system();
    example.trip = faster;
    // Entered settings need a system to be kept in, so a project without one gets the example
    // system. A project that has its own well keeps it, and only the settings are added.
    EXPECT_EQ(app::with_trip_settings(std::nullopt, faster), example);
    EXPECT_EQ(app::with_trip_settings(well, faster), tripping);
    // Settings once entered stay entered, the defaults too.
    CirculatingSystem back_to_defaults = well;
    // The incoming system already holds 120 ft/min. Leaving defaults out here, as for a well
    // without settings, would keep the old speed after the person had gone back to the defaults.
    back_to_defaults.trip = TripSettings{};
    EXPECT_EQ(app::with_trip_settings(tripping, TripSettings{}), back_to_defaults);
}

// A trip whose fastest speeds are given, on the example well at its mud weight.
circulation::TripResult trip_with(circulation::SafeSpeed running, circulation::SafeSpeed pulling) {
    // The engine computes a whole trip, and only the two fastest speeds are then replaced. The
    // text and JSON tests can so cover each kind of answer without a well that leads to it.
    circulation::TripResult trip = circulation::trip(circulation::example_system(), 10.0, TripSettings{});
    trip.fastest_running = running;
    trip.fastest_pulling = pulling;
    return trip;
}

// The lines after "FASTEST SAFE TRIP".
std::vector<std::string> fastest_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = text.find("FASTEST SAFE TRIP\r\n");
    // Without the heading the list stays empty, and the caller's comparison fails showing that.
    if (at == std::string::npos) return lines;
    // The heading was found together with its CRLF, so this search succeeds; the 2 steps over it
    // to the next line.
    at = text.find("\r\n", at) + 2;
    while (at < text.size()) {
        // The last line may have no CRLF after it. find then gives npos, and min turns that into
        // the end of the text; the step of 2 below passes the end and stops the loop.
        const std::size_t end = std::min(text.find("\r\n", at), text.size());
        // A blank line closes the section.
        if (end == at) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST(TripText, TheFastestSpeedsAndTheAnswersThatAreNotSpeeds) {
    using circulation::LimitingPoint;
    using circulation::SafeSpeed;
    const app::FormInputs form = app::read_form_texts({});
    // The stand time follows from the speed: 93 ft at 187 ft/min is 93 / 187 x 60 = 29.8 s. The
    // vertical depth 5036.4 is shown as 5,036.
    const SafeSpeed speed{SafeSpeedKind::speed, 187, LimitingPoint{5700.0, 5036.4}};
    // For this kind the point is where even 1 ft/min fails, and the speed of 0 isn't shown. The
    // two kinds below have no point at all.
    const SafeSpeed none{SafeSpeedKind::none, 0, LimitingPoint{10500.0, 9466.0}};
    const SafeSpeed no_limit{SafeSpeedKind::no_limit, 0, std::nullopt};
    const SafeSpeed thousand{SafeSpeedKind::thousand_or_more, 0, std::nullopt};

    const auto text = [&](SafeSpeed running, SafeSpeed pulling) {
        return app::trip_text(circulation::example_system(), form, trip_with(running, pulling), nullptr);
    };
    EXPECT_EQ(fastest_lines(text(speed, none)),
              (std::vector<std::string>{
                  "Running in   187 ft/min \u00B7 29.8 s per 93 ft stand \u00B7 limited at 5,700 ft MD (5,036 ft TVD)",
                  "Pulling out  none: 1 ft/min already fails at 10,500 ft MD (9,466 ft TVD)"}));
    EXPECT_EQ(fastest_lines(text(no_limit, thousand)),
              (std::vector<std::string>{"Running in   no limit: nothing to judge against",
                                        "Pulling out  1,000 or more ft/min"}));

    // The JSON says them in words, and names the limiting points.
    const nlohmann::ordered_json words =
        nlohmann::ordered_json::parse(app::trip_json(trip_with(none, thousand), nullptr));
    // An answer that is no speed is a string, and here it is written "1000 or more", without the
    // comma the text uses.
    EXPECT_EQ(words["fastest_running_ftmin"], "none");
    EXPECT_EQ(words["fastest_pulling_ftmin"], "1000 or more");
    EXPECT_EQ(words["running_limiting_point"]["md_ft"].get<double>(), 10500.0);
    EXPECT_EQ(words["running_limiting_point"]["tvd_ft"].get<double>(), 9466.0);
    // The key stays in the JSON with a null when there is no limiting point.
    EXPECT_TRUE(words["pulling_limiting_point"].is_null());
    const nlohmann::ordered_json numbers =
        nlohmann::ordered_json::parse(app::trip_json(trip_with(speed, no_limit), nullptr));
    // A real speed is an integer, so a reader of this field must accept both a number and a
    // string.
    EXPECT_TRUE(numbers["fastest_running_ftmin"].is_number_integer());
    EXPECT_EQ(numbers["fastest_running_ftmin"].get<int>(), 187);
    EXPECT_EQ(numbers["fastest_pulling_ftmin"], "no limit");
    // With no schedule passed, the key is left out and not set to null.
    EXPECT_FALSE(numbers.contains("schedule"));
}

// Every text holds the caveat in one line, after the settings, and the schedule only when given.
TEST(TripText, TheCaveatBesideEveryFigureAndTheScheduleWhenGiven) {
    const app::FormInputs form = app::read_form_texts({});
    TripSettings settings;
    settings.schedule_step_ft = 2500.0;
    const app::TripCalculation calculation = app::calculate_trip(form, circulation::example_system(), settings);
    // The example's bit is at 10,000 ft, so a step of 2,500 ft gives 4 depths.
    ASSERT_EQ(calculation.schedule.size(), 4u);
    const std::string pane = app::trip_pane_text(calculation);
    const std::string plain = app::trip_text(calculation.system, form, calculation.trip, nullptr);
    // The pane's text must begin with the plain text byte for byte, and the schedule may only be
    // appended.
    EXPECT_EQ(pane.substr(0, plain.size()), plain);
    // The count is in bytes: 4 for the two line ends and 42 for the heading, whose middle dot
    // takes 2 in UTF-8. Another step would change the length, as its figure is part of the
    // heading.
    EXPECT_EQ(pane.substr(plain.size(), 46), "\r\n\r\nTRIP SCHEDULE \u00B7 BIT DEPTHS EVERY 2,500 FT");
    EXPECT_EQ(plain.find("TRIP SCHEDULE"), std::string::npos);
    // The peak is the speed times the peak factor, 90 x 1.5 = 135 ft/min.
    const std::vector<std::string> first_lines{
        "TRIP SPEEDS \u00B7 Herschel\u2013Bulkley (API RP 13D 2010) \u00B7 10 ppg \u00B7 bit at 10,000 ft MD, "
        "10,000 ft TVD",
        "90 ft/min, peak 135 ft/min (x 1.5) \u00B7 closed end \u00B7 Kc 0.45 \u00B7 margin 0 ppg \u00B7 93 ft stands",
        std::string(circulation::TRIP_CAVEAT)};
    std::size_t at = 0;
    for (const std::string& line : first_lines) {
        // Comparing each line with its CRLF, from where the last one ended, proves that nothing
        // stands between them and that the caveat isn't broken over two lines.
        EXPECT_EQ(plain.substr(at, line.size() + 2), line + "\r\n");
        at += line.size() + 2;
    }
}

}  // namespace
