// The example projects in examples/: each is a project file as the windows save it, loads with
// the project reader, carries a survey and a pressure window, and calculates; and each tells
// the story its README gives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/circulation_run.h"
#include "app/names.h"
#include "app/project_file.h"
#include "circulation/pressure_profile.h"
#include "tests/support/files.h"

namespace {

const std::filesystem::path EXAMPLES = std::filesystem::path(ORIFEXA_SOURCE_DIR) / "examples";

struct Example {
    app::FormInputs form;
    circulation::CirculatingSystem system;
    circulation::PressureProfile profile;  // at the form's flow
};

Example load(const char* file) {
    const app::ProjectContents contents = app::read_project_file(EXAMPLES / file, "fallback");
    const app::FormInputs form = app::read_form_texts(contents.texts);
    const circulation::CirculatingSystem system = contents.circulating_system.value();
    return {form, system, circulation::pressure_profile(system, form.inputs.mud_weight_ppg, form.inputs.flow_gpm)};
}

const char* const FILES[] = {"vertical-8.5in-section.json", "s-shaped-12.25in-section.json",
                             "horizontal-6.125in-lateral.json"};

TEST(Examples, EachIsAProjectFileAsTheWindowsSaveItAndCalculates) {
    for (const char* file : FILES) {
        const Example example = load(file);
        // The same text "Save project" writes for what the file holds, the program's version
        // in its "app" member aside.
        std::string text = test_support::read_bytes(EXAMPLES / file);
        const std::string app_member = "\"app\": \"";
        const auto from = text.find(app_member) + app_member.size();
        text.replace(from, text.find('"', from) - from, app::APP_TITLE);
        EXPECT_EQ(app::project_json(example.form, example.system), text) << file;

        EXPECT_GE(example.system.survey.size(), 30u) << file;
        EXPECT_LE(example.system.survey.size(), 150u) << file;
        EXPECT_FALSE(example.system.pressure_window.pore.empty()) << file;
        EXPECT_FALSE(example.system.pressure_window.fracture.empty()) << file;
        EXPECT_TRUE(example.profile.tightest_fracture_margin) << file;
        EXPECT_TRUE(example.profile.smallest_overbalance) << file;
        EXPECT_GT(example.profile.tightest_fracture_margin->ppg, 0.0) << file;  // a well drilled within its window
        EXPECT_GT(example.profile.smallest_overbalance->ppg, 0.0) << file;
        // The circulating system's command calculates it too, with the nozzles and limits of its form.
        const std::vector<app::CirculationFlow> flows =
            app::run_circulation(example.form, example.system, {example.form.inputs.flow_gpm});
        EXPECT_FALSE(app::circulation_flow_text(example.system, example.form, flows[0]).empty());
        EXPECT_LT(flows[0].bit.estimated_spp_psi, example.form.inputs.max_spp_psi) << file;
    }
}

TEST(Examples, TheVerticalSectionIsTheBuiltInExampleSurveyed) {
    const Example example = load(FILES[0]);
    const app::FormInputs built_in = app::read_form_texts({});
    EXPECT_EQ(example.form.inputs, built_in.inputs);
    EXPECT_EQ(example.form.project_name, built_in.project_name);
    circulation::CirculatingSystem unsurveyed = example.system;
    unsurveyed.survey.clear();
    unsurveyed.pressure_window = {};
    EXPECT_EQ(unsurveyed, circulation::example_system());
    // A drift of less than 1.5°: the bit within a foot of its MD, every section graded.
    const double bit_tvd = circulation::bit_tvd_ft(example.system);
    EXPECT_GT(bit_tvd, 9999.0);
    EXPECT_LT(bit_tvd, 10000.0);
    for (const circulation::SurveyStation& station : example.system.survey) EXPECT_LT(station.inclination_deg, 1.5);
    for (const circulation::SectionResult& section : circulation::evaluate(example.system, 10.0, 500.0).sections) {
        EXPECT_EQ(section.cleaning.has_value(), section.cci.has_value()) << section.name;
    }
}

TEST(Examples, TheSShapedSectionIsTightestJustBelowItsCasingShoe) {
    const Example example = load(FILES[1]);
    const circulation::WellPath path = circulation::well_path(example.system);
    // Built to 40°, held, and dropped back to vertical before the bit.
    EXPECT_GT(path.inclination_deg(0.0, example.system.bit_md_ft()), 39.0);
    EXPECT_LT(example.system.survey.back().inclination_deg, 1.0);
    const double shoe_md = example.system.hole[1].bottom_md_ft;  // 13⅜ in casing
    ASSERT_TRUE(example.profile.tightest_fracture_margin);
    EXPECT_GT(example.profile.tightest_fracture_margin->md_ft, shoe_md);
    EXPECT_LT(example.profile.tightest_fracture_margin->md_ft, shoe_md + 300.0);
    // The fracture line starts at the shoe: the cased hole above is not judged against it.
    EXPECT_GE(example.system.pressure_window.fracture.front().tvd_ft, path.tvd_at(shoe_md) - 20.0);
    // The tangent's annular sections keep their CCI without a grade.
    const auto sections = circulation::evaluate(example.system, 11.2, 900.0).sections;
    EXPECT_TRUE(std::any_of(sections.begin(), sections.end(),
                            [](const circulation::SectionResult& s) { return s.cci && !s.cleaning; }));
}

TEST(Examples, TheHorizontalLateralIsTightestAtItsToe) {
    const Example example = load(FILES[2]);
    const std::vector<circulation::SurveyStation>& survey = example.system.survey;
    EXPECT_GT(survey.back().inclination_deg, 85.0);
    // The lateral heads north, its azimuths either side of 0°.
    const auto lateral = std::find_if(survey.begin(), survey.end(),
                                      [](const circulation::SurveyStation& s) { return s.inclination_deg > 85.0; });
    EXPECT_TRUE(std::any_of(lateral, survey.end(), [](const auto& s) { return s.azimuth_deg > 355.0; }));
    EXPECT_TRUE(std::any_of(lateral, survey.end(), [](const auto& s) { return s.azimuth_deg < 5.0; }));
    // Along the lateral the TVD hardly changes while the friction grows: the toe is tightest.
    ASSERT_TRUE(example.profile.tightest_fracture_margin);
    EXPECT_EQ(example.profile.tightest_fracture_margin->md_ft, example.system.hole.back().bottom_md_ft);
}

}  // namespace
