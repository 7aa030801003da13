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
        // A NUL, and values that do not read.
        {project_with(R"("name": "Open hole")", R"("name": "Open\u0000hole")"),
         "The 'name' member of hole section 1 of the circulating system holds a NUL character, which no name can "
         "hold."},
        {project_with(R"("od_in": 4.5)", R"("od_in": "4.5 in")"),
         "The 'od_in' member of string section 1 of the circulating system does not read as a number."},
        {project_with(R"("fann_3": 3.0)", R"("fann_3": "3\u00000")"),
         "The 'fann_3' member of the circulating system does not read as a number."},
        {project_with(R"("surface_length_ft": 479.0)", R"("surface_length_ft": "1e999")"),
         "The 'surface_length_ft' member of the circulating system does not read as a number."},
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

}  // namespace
