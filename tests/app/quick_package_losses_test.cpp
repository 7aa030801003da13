// The quick package's text report with the losses from the circulating system: its review
// gains the line that names them; as entered it is the report it always was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/calculation.h"
#include "app/quick_package.h"
#include "circulation/circulation.h"
#include "reports/quick_package.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

// Reads the report back from the folder that write_quick_package returned and cuts it at each
// newline, so the tests can point at a line by its index from 0.
std::vector<std::string> report_lines(const std::filesystem::path& folder) {
    return test_support::split(test_support::read_bytes(folder / reports::QUICK_PACKAGE_REPORT_NAME), "\n");
}

TEST(QuickPackageLosses, TheReviewNamesTheCirculatingSystemsLossesAfterTheEnginesNotes) {
    const test_support::ScratchFolder scratch("quick-package-losses");
    const app::FormInputs form = app::read_form_texts({});
    const circulation::CirculatingSystem well = circulation::example_system();

    // The well is passed here too, but the calculation was made without it, and that decides the
    // report: it stays at 60 lines. The size is asserted, not expected, so a short report ends the
    // test before an index runs past its end.
    const auto entered = report_lines(app::write_quick_package(form, well, app::calculate(form), scratch.path() / "a"));
    ASSERT_EQ(entered.size(), 60u) << "the built-in example's report as entered";
    EXPECT_EQ(entered[41], "ENGINEERING REVIEW");
    EXPECT_EQ(entered[45], "");

    const app::Calculation calculation = app::calculate(form, well);
    const auto model = report_lines(app::write_quick_package(form, well, calculation, scratch.path() / "b"));
    ASSERT_EQ(model.size(), 61u);
    EXPECT_EQ(model[39], "MAX FLOW @ ENTERED SPP 561 gpm");
    EXPECT_EQ(model[41], "ENGINEERING REVIEW");
    const std::vector<std::string> notes = app::review_notes(calculation);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(model.begin() + 42, model.begin() + 46), notes);
    EXPECT_EQ(model[45],
              "Losses from the circulating system (Herschel\u2013Bulkley (API RP 13D 2010)) at 500 gpm: surface 218.0, "
              "drillstring/BHA 1010.0, annular 210.2 psi.");
    EXPECT_EQ(model[46], "");
    EXPECT_EQ(model[47], "SENSITIVITY");
}

}  // namespace
