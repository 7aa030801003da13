// The circulating system's texts of a surveyed well: the ECD at the bit's TVD from the survey,
// the hole-cleaning line of a section steeper than 35°, and a vertical survey that changes no
// text or JSON of the well without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/circulation_run.h"
#include "core/numbers.h"
#include "tests/support/files.h"

namespace {

using circulation::CirculatingSystem;

const app::FormInputs EXAMPLE_FORM = app::read_form_texts({});

// The lines after "HOLE CLEANING".
std::vector<std::string> cleaning_lines(const std::string& text) {
    const std::vector<std::string> lines = test_support::split(text, "\r\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "HOLE CLEANING") return {lines.begin() + static_cast<std::ptrdiff_t>(i) + 1, lines.end()};
    }
    return {};
}

std::string flow_text(const CirculatingSystem& system) {
    return app::circulation_flow_text(system, EXAMPLE_FORM, app::run_circulation(EXAMPLE_FORM, system, {500.0})[0]);
}

// The example well vertical to 3,000 ft, built to 30° and held to 7,000 ft, then built to the
// given inclination by 8,000 ft and held.
CirculatingSystem deviated(double inclination_deg) {
    CirculatingSystem system = circulation::example_system();
    system.survey = {{3000.0, 0.0, 0.0},
                     {4500.0, 30.0, 90.0},
                     {7000.0, 30.0, 90.0},
                     {8000.0, inclination_deg, 90.0},
                     {10000.0, inclination_deg, 90.0}};
    return system;
}

TEST(WellPathTexts, SectionsSteeperThan35DegreesKeepTheirFigureWithoutAGrade) {
    const CirculatingSystem system = deviated(62.0);
    const std::string text = flow_text(system);
    EXPECT_EQ(cleaning_lines(text),
              (std::vector<std::string>{
                  "Casing x Drill pipe                  CCI 1.99  good",
                  "Open hole x Drill pipe               CCI 2.24 · not graded above 35° (62° here)",
                  "Open hole x Heavy-weight drill pipe  CCI 2.24 · not graded above 35° (62° here)",
                  "Open hole x Drill collars            CCI 3.53 · not graded above 35° (62° here)",
              }));
    // The ECD at the bit's TVD from the survey.
    const double bit_tvd = circulation::bit_tvd_ft(system);
    const circulation::Totals totals = circulation::evaluate(system, 10.0, 500.0).totals;
    const std::string ecd_line = "ECD " + core::fixed_text(totals.ecd_ppg, 2) + " ppg at " +
                                 core::grouped_fixed_text(bit_tvd, 0) +
                                 " ft TVD · MINIMUM ANNULAR VELOCITY 231.0 ft/min";
    EXPECT_NE(text.find("\r\n" + ecd_line + "\r\n"), std::string::npos) << text;
    EXPECT_LT(bit_tvd, 9000.0);
}

TEST(WellPathTexts, TheInclinationReadsAbove35) {
    struct Case {
        double inclination;
        const char* note;
    };
    const Case cases[] = {
        {90.0, " · not graded above 35° (90° here)"},   {61.6, " · not graded above 35° (62° here)"},
        {35.4, " · not graded above 35° (35.4° here)"}, {35.04, " · not graded above 35° (35.04° here)"},
        {35.96, " · not graded above 35° (36° here)"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = cleaning_lines(flow_text(deviated(c.inclination)));
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "Casing x Drill pipe                  CCI 1.99  good");
        EXPECT_EQ(lines[3], std::string("Open hole x Drill collars            CCI 3.53") + c.note) << c.inclination;
    }
    // 35° itself is graded.
    EXPECT_EQ(cleaning_lines(flow_text(deviated(35.0)))[3], "Open hole x Drill collars            CCI 3.53  good");
}

TEST(WellPathTexts, AVerticalSurveyChangesNoTextOrJson) {
    const CirculatingSystem plain = circulation::example_system();
    CirculatingSystem surveyed = plain;
    for (int md = 0; md <= 10500; md += 100) surveyed.survey.push_back({static_cast<double>(md), 0.0, 0.0});
    EXPECT_EQ(flow_text(surveyed), flow_text(plain));
    const std::vector<double> flows{300.0, 500.0, 700.0};
    EXPECT_EQ(app::circulation_json(surveyed, app::run_circulation(EXAMPLE_FORM, surveyed, flows)),
              app::circulation_json(plain, app::run_circulation(EXAMPLE_FORM, plain, flows)));
    EXPECT_EQ(app::circulation_flows_text(surveyed, EXAMPLE_FORM, app::run_circulation(EXAMPLE_FORM, surveyed, flows)),
              app::circulation_flows_text(plain, EXAMPLE_FORM, app::run_circulation(EXAMPLE_FORM, plain, flows)));
}

}  // namespace
