// The project file's circulating_system member: its exact text, the round trip through the
// reader, and every refusal with its sentence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/project_file.h"
#include "app/project_reader.h"
#include "core/errors.h"
#include "tests/support/expect_throw_message.h"

namespace {

using circulation::CirculatingSystem;

const app::FormInputs EXAMPLE_FORM = app::read_form_texts({});

// A well with every kind of value: a reading left out, a TVD, an ECD limit, a name that needs
// escapes.
CirculatingSystem small_well() {
    CirculatingSystem system;
    system.mud.model = circulation::RheologyModel::power_law;
    system.mud.fann_600 = 65.0;
    system.mud.fann_300 = 39.0;
    system.mud.fann_100 = 20.0;
    system.mud.fann_3 = 3.0;
    system.surface = {479.0, 3.826};
    system.string = {{"Drill pipe \"G\" \u00e9", 4.5, 3.78, 11400.25}};
    system.hole = {{"Open hole", 8.5, 11500.0}};
    system.tvd_ft = 10000.0;
    system.max_ecd_ppg = 13.1;
    return system;
}

const std::string SMALL_WELL_MEMBER = R"(,
  "circulating_system": {
    "rheology_model": "power_law",
    "fann_600": 65.0,
    "fann_300": 39.0,
    "fann_200": null,
    "fann_100": 20.0,
    "fann_6": null,
    "fann_3": 3.0,
    "surface_length_ft": 479.0,
    "surface_id_in": 3.826,
    "tvd_ft": 10000.0,
    "max_ecd_ppg": 13.1,
    "string": [
      {
        "name": "Drill pipe \"G\" \u00e9",
        "od_in": 4.5,
        "id_in": 3.78,
        "length_ft": 11400.25
      }
    ],
    "hole": [
      {
        "name": "Open hole",
        "id_in": 8.5,
        "bottom_md_ft": 11500.0
      }
    ]
  }
})";

TEST(CirculatingSystemMember, WrittenAfterTheInputsOnlyWhenTheProjectHasOne) {
    const std::string without = app::project_json(EXAMPLE_FORM);
    EXPECT_EQ(app::project_json(EXAMPLE_FORM, std::nullopt), without);
    EXPECT_EQ(without.find("circulating_system"), std::string::npos);

    // The same text up to the inputs' closing brace, then the member.
    const std::string with = app::project_json(EXAMPLE_FORM, small_well());
    ASSERT_EQ(without.back(), '}');
    const std::string before_member = without.substr(0, without.size() - 2);  // without "\n}"
    EXPECT_EQ(with.substr(0, before_member.size()), before_member);
    EXPECT_EQ(with.substr(before_member.size()), SMALL_WELL_MEMBER);
}

TEST(CirculatingSystemMember, ReadsBackAsWritten) {
    CirculatingSystem bingham = circulation::example_system();
    bingham.mud.model = circulation::RheologyModel::bingham_plastic;
    bingham.mud.fann_200.reset();
    bingham.mud.fann_100.reset();
    bingham.mud.fann_6.reset();
    bingham.mud.fann_3.reset();
    bingham.hole.clear();  // the model refuses it; the file keeps it as entered
    for (const CirculatingSystem& system : {circulation::example_system(), small_well(), bingham}) {
        const app::ProjectContents read = app::project_contents(app::project_json(EXAMPLE_FORM, system), "fallback");
        EXPECT_EQ(read.texts, app::project_form_texts(app::project_json(EXAMPLE_FORM), "fallback"));
        ASSERT_TRUE(read.circulating_system);
        EXPECT_EQ(*read.circulating_system, system);
    }
    // Without the member the project has none, and its form texts are as before.
    const app::ProjectContents plain = app::project_contents(app::project_json(EXAMPLE_FORM), "fallback");
    EXPECT_FALSE(plain.circulating_system);
    EXPECT_EQ(plain.texts, app::project_form_texts(app::project_json(EXAMPLE_FORM), "fallback"));
}

// The example's project text with one piece of the small well's member replaced.
std::string project_with(const std::string& from, const std::string& to) {
    std::string text = app::project_json(EXAMPLE_FORM, small_well());
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("no " + from + " in the project text");
    text.replace(at, from.size(), to);
    return text;
}

TEST(CirculatingSystemMember, WhatAReaderMayTakeBeyondTheWriter) {
    struct Case {
        const char* what;
        std::string text;
        void (*check)(const CirculatingSystem&);
    };
    const std::vector<Case> cases{
        {"max_ecd_ppg absent", project_with(R"("max_ecd_ppg": 13.1,)", ""),
         [](const CirculatingSystem& s) { EXPECT_FALSE(s.max_ecd_ppg); }},
        {"max_ecd_ppg null", project_with(R"("max_ecd_ppg": 13.1)", R"("max_ecd_ppg": null)"),
         [](const CirculatingSystem& s) { EXPECT_FALSE(s.max_ecd_ppg); }},
        {"whole numbers", project_with(R"("surface_length_ft": 479.0)", R"("surface_length_ft": 479)"),
         [](const CirculatingSystem& s) { EXPECT_EQ(s.surface.length_ft, 479.0); }},
        {"a number as text", project_with(R"("od_in": 4.5)", R"("od_in": " 4.5 ")"),
         [](const CirculatingSystem& s) { EXPECT_EQ(s.string[0].od_in, 4.5); }},
        {"a member the reader does not know",
         project_with(R"("tvd_ft": 10000.0,)", R"("tvd_ft": 10000.0, "comment": [1, {"a": 2}],)"),
         [](const CirculatingSystem& s) { EXPECT_EQ(s.tvd_ft, 10000.0); }},
        {"no sections", project_with(R"("hole": [)", R"("hole": [], "ignored": [)"),
         [](const CirculatingSystem& s) { EXPECT_TRUE(s.hole.empty()); }},
        // The characters beside the control characters are names' own.
        {"a tilde and a no-break space", project_with(R"("name": "Open hole")", R"("name": "Open~ hole")"),
         [](const CirculatingSystem& s) { EXPECT_EQ(s.hole[0].name, "Open~\u00a0hole"); }},
        // The ends of the model's ranges, and a reading of none.
        {"the smallest reading", project_with(R"("fann_3": 3.0)", R"("fann_3": 0.1)"),
         [](const CirculatingSystem& s) { EXPECT_EQ(s.mud.fann_3, 0.1); }},
        {"a reading of 0", project_with(R"("fann_6": null)", R"("fann_6": 0)"),
         [](const CirculatingSystem& s) { EXPECT_EQ(s.mud.fann_6, 0.0); }},
        {"the shortest length", project_with(R"("length_ft": 11400.25)", R"("length_ft": "0.01")"),
         [](const CirculatingSystem& s) { EXPECT_EQ(s.string[0].length_ft, 0.01); }},
        {"the widest hole", project_with(R"("id_in": 8.5)", R"("id_in": 60)"),
         [](const CirculatingSystem& s) { EXPECT_EQ(s.hole[0].id_in, 60.0); }},
    };
    for (const Case& c : cases) {
        const app::ProjectContents read = app::project_contents(c.text, "fallback");
        ASSERT_TRUE(read.circulating_system) << c.what;
        c.check(*read.circulating_system);
    }
}

TEST(CirculatingSystemMember, EachFaultRefusedWithOneSentence) {
    struct Case {
        std::string text;
        std::string sentence;
    };
    const std::string seven_sections = [] {
        std::string list = R"("string": [)";
        for (int i = 0; i < 7; ++i)
            list += std::string(i ? "," : "") + R"({"name": "P", "od_in": 5, "id_in": 4, "length_ft": 100})";
        return list + "], \"unused\": [";
    }();
    const std::vector<Case> cases{
        // Wrong types.
        {project_with(R"("circulating_system": {)", R"("circulating_system": [], "x": {)"),
         "The 'circulating_system' member of the project file is not an object."},
        {project_with(R"("rheology_model": "power_law")", R"("rheology_model": 2)"),
         "The 'rheology_model' member of the circulating system must be herschel_bulkley, power_law or "
         "bingham_plastic."},
        {project_with(R"("rheology_model": "power_law")", R"("rheology_model": "Power law")"),
         "The 'rheology_model' member of the circulating system must be herschel_bulkley, power_law or "
         "bingham_plastic."},
        {project_with(R"("fann_300": 39.0)", R"("fann_300": true)"),
         "The 'fann_300' member of the circulating system is neither a number nor null."},
        {project_with(R"("surface_id_in": 3.826)", R"("surface_id_in": null)"),
         "The 'surface_id_in' member of the circulating system is not a number."},
        {project_with(R"("tvd_ft": 10000.0)", R"("tvd_ft": [10000.0])"),
         "The 'tvd_ft' member of the circulating system is neither a number nor null."},
        {project_with(R"("max_ecd_ppg": 13.1)", R"("max_ecd_ppg": {})"),
         "The 'max_ecd_ppg' member of the circulating system is neither a number nor null."},
        {project_with(R"("string": [)", R"("string": "none", "unused": [)"),
         "The 'string' member of the circulating system is not a list."},
        {project_with(R"("hole": [)", R"("hole": ["Open hole", )"),
         "Hole section 1 of the circulating system is not an object."},
        {project_with(R"("name": "Open hole")", R"("name": 8.5)"),
         "The 'name' member of hole section 1 of the circulating system is not a text."},
        {project_with(R"("length_ft": 11400.25)", R"("length_ft": false)"),
         "The 'length_ft' member of string section 1 of the circulating system is not a number."},
        // Missing members.
        {project_with(R"("fann_200": null,)", ""),
         "The circulating system in the project file has no 'fann_200' member."},
        {project_with(R"("tvd_ft": 10000.0,)", ""),
         "The circulating system in the project file has no 'tvd_ft' member."},
        {project_with(R"("rheology_model": "power_law",)", ""),
         "The circulating system in the project file has no 'rheology_model' member."},
        {project_with(R"("bottom_md_ft": 11500.0)", R"("bottom_ft": 11500.0)"),
         "Hole section 1 of the circulating system has no 'bottom_md_ft' member."},
        {project_with(R"("name": "Open hole",)", ""), "Hole section 1 of the circulating system has no 'name' member."},
        // A NUL and the other control characters, and values that do not read.
        {project_with(R"("name": "Open hole")", R"("name": "Open\u0000hole")"),
         "The 'name' member of hole section 1 of the circulating system holds a NUL character, which no name can "
         "hold."},
        {project_with(R"("name": "Open hole")", R"("name": "Open\u001b]0;title\u0007hole")"),
         "The 'name' member of hole section 1 of the circulating system holds the control character U+001B, which no "
         "name can hold."},
        {project_with(R"("name": "Open hole")", R"("name": "Open\nhole")"),
         "The 'name' member of hole section 1 of the circulating system holds the control character U+000A, which no "
         "name can hold."},
        {project_with(R"("name": "Open hole")", R"("name": "Open hole\u007f")"),
         "The 'name' member of hole section 1 of the circulating system holds the control character U+007F, which no "
         "name can hold."},
        {project_with(R"(\u00e9")", R"(\u009b31m")"),
         "The 'name' member of string section 1 of the circulating system holds the control character U+009B, which "
         "no name can hold."},
        {project_with(R"(\u00e9")", R"(\u0080")"),
         "The 'name' member of string section 1 of the circulating system holds the control character U+0080, which "
         "no name can hold."},
        {project_with(R"(\u00e9")", R"(\u009f")"),
         "The 'name' member of string section 1 of the circulating system holds the control character U+009F, which "
         "no name can hold."},
        {project_with(R"("od_in": 4.5)", R"("od_in": "4.5 in")"),
         "The 'od_in' member of string section 1 of the circulating system does not read as a number."},
        {project_with(R"("fann_3": 3.0)", R"("fann_3": "3\u00000")"),
         "The 'fann_3' member of the circulating system does not read as a number."},
        {project_with(R"("surface_length_ft": 479.0)", R"("surface_length_ft": "1e999")"),
         "The 'surface_length_ft' member of the circulating system does not read as a number."},
        // Numbers outside the model's ranges, named by their member.
        {project_with(R"("fann_600": 65.0)", R"("fann_600": 1000.5)"),
         "The 'fann_600' member of the circulating system must be 0 or from 0.1 to 1,000 dial degrees."},
        {project_with(R"("fann_3": 3.0)", R"("fann_3": "1e-300")"),
         "The 'fann_3' member of the circulating system must be 0 or from 0.1 to 1,000 dial degrees."},
        {project_with(R"("surface_length_ft": 479.0)", R"("surface_length_ft": 0)"),
         "The 'surface_length_ft' member of the circulating system must be from 0.01 to 60,000 ft."},
        {project_with(R"("surface_id_in": 3.826)", R"("surface_id_in": 61)"),
         "The 'surface_id_in' member of the circulating system must be from 0.1 to 60 in."},
        {project_with(R"("tvd_ft": 10000.0)", R"("tvd_ft": 0.005)"),
         "The 'tvd_ft' member of the circulating system must be from 0.01 to 60,000 ft."},
        {project_with(R"("max_ecd_ppg": 13.1)", R"("max_ecd_ppg": 1e88)"),
         "The 'max_ecd_ppg' member of the circulating system must be from 0.1 to 30 ppg."},
        {project_with(R"("od_in": 4.5)", R"("od_in": -4.5)"),
         "The 'od_in' member of string section 1 of the circulating system must be from 0.1 to 60 in."},
        {project_with(R"("length_ft": 11400.25)", R"("length_ft": 1e-13)"),
         "The 'length_ft' member of string section 1 of the circulating system must be from 0.01 to 60,000 ft."},
        {project_with(R"("id_in": 8.5)", R"("id_in": 0.09)"),
         "The 'id_in' member of hole section 1 of the circulating system must be from 0.1 to 60 in."},
        {project_with(R"("bottom_md_ft": 11500.0)", R"("bottom_md_ft": 60000.5)"),
         "The 'bottom_md_ft' member of hole section 1 of the circulating system must be from 0.01 to 60,000 ft."},
        // Lists longer than the window takes.
        {project_with(R"("string": [)", seven_sections),
         "The circulating system in the project file has 7 string sections; it can hold at most 6."},
        {project_with(R"("hole": [)", R"("hole": [{}, {}, {}, {}, {}], "unused": [)"),
         "The circulating system in the project file has 5 hole sections; it can hold at most 4."},
    };
    for (const Case& c : cases) {
        EXPECT_THROW_MESSAGE(app::project_contents(c.text, "fallback"), core::ValidationError, c.sentence) << c.text;
        // The form's reader refuses the file too, so "Load" changes nothing.
        EXPECT_THROW_MESSAGE(app::project_form_texts(c.text, "fallback"), core::ValidationError, c.sentence);
    }
}

// The small well with a survey of two stations and a fracture line alone.
CirculatingSystem surveyed_well() {
    CirculatingSystem system = small_well();
    system.tvd_ft.reset();
    system.survey = {{0.0, 0.0, 0.0}, {11400.25, 12.5, 359.75}};
    system.pressure_window.fracture = {{0.0, 11.0}, {9000.0, 12.9}};
    return system;
}

// After "hole", the survey, and the window with its pore line null.
const std::string SURVEY_AND_WINDOW_MEMBERS = R"(    ],
    "survey": [
      {
        "md_ft": 0.0,
        "inclination_deg": 0.0,
        "azimuth_deg": 0.0
      },
      {
        "md_ft": 11400.25,
        "inclination_deg": 12.5,
        "azimuth_deg": 359.75
      }
    ],
    "pressure_window": {
      "pore": null,
      "fracture": [
        {
          "tvd_ft": 0.0,
          "emw_ppg": 11.0
        },
        {
          "tvd_ft": 9000.0,
          "emw_ppg": 12.9
        }
      ]
    }
  }
})";

TEST(WellPathMembers, WrittenAfterTheHoleOnlyWhenTheSystemHasThem) {
    const std::string text = app::project_json(EXAMPLE_FORM, surveyed_well());
    const std::string hole_end = R"("bottom_md_ft": 11500.0
      }
)";
    const auto at = text.find(hole_end);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.substr(at + hole_end.size()), SURVEY_AND_WINDOW_MEMBERS);

    // Without them the member ends with the hole, as before.
    CirculatingSystem plain = surveyed_well();
    plain.survey.clear();
    plain.pressure_window = {};
    plain.tvd_ft = 10000.0;
    EXPECT_EQ(app::project_json(EXAMPLE_FORM, plain), app::project_json(EXAMPLE_FORM, small_well()));
}

TEST(WellPathMembers, ReadBackAsWritten) {
    CirculatingSystem survey_only = surveyed_well();
    survey_only.pressure_window = {};
    CirculatingSystem window_only = small_well();
    window_only.pressure_window.pore = {{500.0, 8.6}, {12000.5, 10.25}};
    CirculatingSystem both = surveyed_well();
    both.pressure_window.pore = window_only.pressure_window.pore;
    for (const CirculatingSystem& system : {surveyed_well(), survey_only, window_only, both}) {
        const app::ProjectContents read = app::project_contents(app::project_json(EXAMPLE_FORM, system), "fallback");
        ASSERT_TRUE(read.circulating_system);
        EXPECT_EQ(*read.circulating_system, system);
    }
}

// The surveyed well's project text with one piece replaced.
std::string surveyed_with(const std::string& from, const std::string& to) {
    std::string text = app::project_json(EXAMPLE_FORM, surveyed_well());
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("no " + from + " in the project text");
    text.replace(at, from.size(), to);
    return text;
}

TEST(WellPathMembers, WhatAReaderMayTakeBeyondTheWriter) {
    const auto read = [](const std::string& text) {
        return *app::project_contents(text, "fallback").circulating_system;
    };
    const std::string survey_start = R"("survey": [)";
    const std::string window_start = R"("pressure_window": {)";
    // None: absent, null, an empty list.
    EXPECT_TRUE(read(surveyed_with(survey_start, R"("survey": null, "unused": [)")).survey.empty());
    EXPECT_TRUE(read(surveyed_with(survey_start, R"("survey": [], "unused": [)")).survey.empty());
    EXPECT_TRUE(read(surveyed_with(survey_start, R"("no_survey": [)")).survey.empty());
    EXPECT_TRUE(read(surveyed_with(window_start, R"("pressure_window": null, "unused": {)")).pressure_window.empty());
    EXPECT_TRUE(read(surveyed_with(R"("pore": null,)", "")).pressure_window.pore.empty());
    // Numbers as text, whole numbers, and members the reader does not know.
    const CirculatingSystem texts = read(surveyed_with(R"("azimuth_deg": 359.75)", R"("azimuth_deg": " 359.75 ")"));
    EXPECT_EQ(texts.survey[1].azimuth_deg, 359.75);
    const CirculatingSystem whole = read(surveyed_with(R"("emw_ppg": 11.0)", R"("emw_ppg": 11, "note": {"a": [1]})"));
    EXPECT_EQ(whole.pressure_window.fracture[0].emw_ppg, 11.0);
    EXPECT_EQ(whole, surveyed_well());
}

TEST(WellPathMembers, EachFaultRefusedWithOneSentence) {
    struct Case {
        std::string text;
        std::string sentence;
    };
    const std::vector<Case> cases{
        {surveyed_with(R"("survey": [)", R"("survey": {}, "unused": [)"),
         "The 'survey' member of the circulating system is neither a list nor null."},
        {surveyed_with(R"("survey": [)", R"("survey": [12.5, )"),
         "Survey station 1 of the circulating system is not an object."},
        {surveyed_with(R"("md_ft": 11400.25,)", ""),
         "Survey station 2 of the circulating system has no 'md_ft' member."},
        {surveyed_with(R"("inclination_deg": 0.0)", R"("inclination_deg": null)"),
         "The 'inclination_deg' member of survey station 1 of the circulating system is not a number."},
        {surveyed_with(R"("azimuth_deg": 359.75)", R"("azimuth_deg": "N 0.25 W")"),
         "The 'azimuth_deg' member of survey station 2 of the circulating system does not read as a number."},
        {surveyed_with(R"("pressure_window": {)", R"("pressure_window": [], "unused": {)"),
         "The 'pressure_window' member of the circulating system is neither an object nor null."},
        {surveyed_with(R"("pore": null)", R"("pore": 8.6)"),
         "The 'pore' member of the pressure window of the circulating system is neither a list nor null."},
        {surveyed_with(R"("fracture": [)", R"("fracture": [[0, 11.0], )"),
         "Fracture gradient point 1 of the circulating system is not an object."},
        {surveyed_with(R"("pore": null)", R"("pore": [{"tvd_ft": 0}])"),
         "Pore pressure point 1 of the circulating system has no 'emw_ppg' member."},
        {surveyed_with(R"("tvd_ft": 9000.0)", R"("tvd_ft": true)"),
         "The 'tvd_ft' member of fracture gradient point 2 of the circulating system is not a number."},
    };
    for (const Case& c : cases) {
        EXPECT_THROW_MESSAGE(app::project_contents(c.text, "fallback"), std::runtime_error, c.sentence) << c.text;
        EXPECT_THROW_MESSAGE(app::project_form_texts(c.text, "fallback"), std::runtime_error, c.sentence);
    }
}

// The surveyed well with trip settings of its own.
CirculatingSystem tripping_well() {
    CirculatingSystem system = surveyed_well();
    circulation::TripSettings trip;
    trip.speed_ftmin = 75.5;
    trip.pipe_end = circulation::PipeEnd::open;
    trip.clinging_constant = 0.5;
    trip.peak_factor = 2.0;
    trip.stand_length_ft = 62.0;
    trip.safety_margin_ppg = 0.2;
    trip.schedule_step_ft = 250.0;
    system.trip = trip;
    return system;
}

// After the pressure window, which ends the member without them.
const std::string TRIP_MEMBER = R"(    },
    "trip": {
      "speed_ftmin": 75.5,
      "pipe_end": "open",
      "clinging_constant": 0.5,
      "peak_factor": 2.0,
      "stand_length_ft": 62.0,
      "safety_margin_ppg": 0.2,
      "schedule_step_ft": 250.0
    }
  }
})";

TEST(TripMember, WrittenLastOnlyWhenTheSystemHasIt) {
    const std::string text = app::project_json(EXAMPLE_FORM, tripping_well());
    const std::string window_end = R"("emw_ppg": 12.9
        }
      ]
)";
    const auto at = text.find(window_end);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.substr(at + window_end.size()), TRIP_MEMBER);

    // Without it the member is as before.
    CirculatingSystem plain = tripping_well();
    plain.trip.reset();
    EXPECT_EQ(app::project_json(EXAMPLE_FORM, plain), app::project_json(EXAMPLE_FORM, surveyed_well()));
    // The settings as they come: the defaults are written too.
    CirculatingSystem defaults = small_well();
    defaults.trip = circulation::TripSettings{};
    const std::string written = app::project_json(EXAMPLE_FORM, defaults);
    EXPECT_NE(written.find(R"("trip": {
      "speed_ftmin": 90.0,
      "pipe_end": "closed",
      "clinging_constant": 0.45,
      "peak_factor": 1.5,
      "stand_length_ft": 93.0,
      "safety_margin_ppg": 0.0,
      "schedule_step_ft": 500.0
    })"),
              std::string::npos);
}

TEST(TripMember, ReadBackAsWritten) {
    CirculatingSystem defaults = small_well();
    defaults.trip = circulation::TripSettings{};
    for (const CirculatingSystem& system : {tripping_well(), defaults}) {
        const app::ProjectContents read = app::project_contents(app::project_json(EXAMPLE_FORM, system), "fallback");
        ASSERT_TRUE(read.circulating_system);
        EXPECT_EQ(*read.circulating_system, system);
    }
}

// The tripping well's project text with one piece replaced.
std::string tripping_with(const std::string& from, const std::string& to) {
    std::string text = app::project_json(EXAMPLE_FORM, tripping_well());
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("no " + from + " in the project text");
    text.replace(at, from.size(), to);
    return text;
}

TEST(TripMember, WhatAReaderMayTakeBeyondTheWriter) {
    const auto read = [](const std::string& text) {
        return app::project_contents(text, "fallback").circulating_system->trip;
    };
    const std::string trip_start = R"("trip": {)";
    EXPECT_FALSE(read(tripping_with(trip_start, R"("trip": null, "unused": {)")));
    EXPECT_FALSE(read(tripping_with(trip_start, R"("no_trip": {)")));
    // A setting absent or null is its default; numbers as text; members the reader does not know.
    const auto defaults = read(tripping_with(trip_start, R"("trip": {}, "unused": {)"));
    ASSERT_TRUE(defaults);
    EXPECT_EQ(*defaults, circulation::TripSettings{});
    const auto partly = read(tripping_with(R"("pipe_end": "open")", R"("pipe_end": null)"));
    ASSERT_TRUE(partly);
    EXPECT_EQ(partly->pipe_end, circulation::PipeEnd::closed);
    const auto no_speed = read(tripping_with(R"("speed_ftmin": 75.5,)", R"("note": [1, {"a": 2}],)"));
    ASSERT_TRUE(no_speed);
    EXPECT_EQ(no_speed->speed_ftmin, circulation::DEFAULT_TRIP_SPEED_FTMIN);
    EXPECT_EQ(no_speed->stand_length_ft, 62.0);
    const auto text = read(tripping_with(R"("peak_factor": 2.0)", R"("peak_factor": " 1.75 ")"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->peak_factor, 1.75);
}

TEST(TripMember, EachFaultRefusedWithOneSentence) {
    struct Case {
        std::string from;
        std::string to;
        std::string sentence;
    };
    const std::vector<Case> cases{
        {R"("trip": {)", R"("trip": [], "unused": {)",
         "The 'trip' member of the circulating system is neither an object nor null."},
        {R"("pipe_end": "open")", R"("pipe_end": "half")",
         "The 'pipe_end' member of the trip settings of the circulating system must be closed or open."},
        {R"("pipe_end": "open")", R"("pipe_end": 1)",
         "The 'pipe_end' member of the trip settings of the circulating system must be closed or open."},
        {R"("speed_ftmin": 75.5)", R"("speed_ftmin": "fast")",
         "The 'speed_ftmin' member of the trip settings of the circulating system does not read as a number."},
        {R"("clinging_constant": 0.5)", R"("clinging_constant": true)",
         "The 'clinging_constant' member of the trip settings of the circulating system is neither a number nor "
         "null."},
        {R"("speed_ftmin": 75.5)", R"("speed_ftmin": 1500)",
         "The 'speed_ftmin' member of the trip settings of the circulating system must be from 1 to 1,000 ft/min."},
        {R"("clinging_constant": 0.5)", R"("clinging_constant": 1.5)",
         "The 'clinging_constant' member of the trip settings of the circulating system must be from 0 to 1."},
        {R"("peak_factor": 2.0)", R"("peak_factor": 0.5)",
         "The 'peak_factor' member of the trip settings of the circulating system must be from 1 to 3."},
        {R"("stand_length_ft": 62.0)", R"("stand_length_ft": 0)",
         "The 'stand_length_ft' member of the trip settings of the circulating system must be from 1 to 200 ft."},
        {R"("safety_margin_ppg": 0.2)", R"("safety_margin_ppg": -1)",
         "The 'safety_margin_ppg' member of the trip settings of the circulating system must be from 0 to 5 ppg."},
        {R"("schedule_step_ft": 250.0)", R"("schedule_step_ft": 1)",
         "The 'schedule_step_ft' member of the trip settings of the circulating system must be from 10 to 10,000 ft."},
    };
    for (const Case& c : cases) {
        const std::string text = tripping_with(c.from, c.to);
        EXPECT_THROW_MESSAGE(app::project_contents(text, "fallback"), std::runtime_error, c.sentence) << c.to;
        EXPECT_THROW_MESSAGE(app::project_form_texts(text, "fallback"), std::runtime_error, c.sentence);
    }
}

}  // namespace
