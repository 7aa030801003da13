// The study lab window in the metric and SI sets: its labels and boxes in the set, a range in
// L/min giving every flow, a change of set redrawing the summary and the dashboard preview from
// the stored study without a run, and the export in the set the window shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab_test_support.h"
#include "tests/support/files.h"

namespace {

using namespace lab_test;
using core::UnitSet;

void press(HWND window, int command_id) { SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(command_id), 0); }

// The captions the window shows in its set, in their order: the labels of the boxes that hold
// figures with a unit.
std::vector<std::string> unit_captions() {
    std::vector<std::string> captions;
    for (const auto& [handle, control] : win_app::open_owned_window(win_app::STUDY_LAB_WINDOW).unit_captions) {
        captions.push_back(win_app::window_text(handle));
    }
    return captions;
}

class StudyLabUnits : public LabFixture {
protected:
    void TearDown() override {
        win_app::app().document.set_units(UnitSet::oilfield);
        LabFixture::TearDown();
    }
};

TEST_F(StudyLabUnits, LabelsAndBoxesFollowTheSet) {
    win_app::app().document.set_units(UnitSet::metric);
    EXPECT_EQ(unit_captions(),
              (std::vector<std::string>{"Circulating flow (L/min)", "Mud weight (SG)", "Bit diameter (mm)",
                                        "Surface loss (bar)", "Drillstring / BHA loss (bar)",
                                        "Motor differential (bar)", "Annular loss (bar)", "Maximum SPP (bar)"}));
    // 400:600:50 gpm as its boxes show it in L/min; the nozzle sizes stay.
    EXPECT_EQ(study_text(win_app::FLOW_RANGE_ID), "1514.1647136:2271.2470704:189.2705892");
    EXPECT_EQ(study_text(win_app::NOZZLE_RANGE_ID), "10:16:1");
    win_app::app().document.set_units(UnitSet::si);
    EXPECT_EQ(unit_captions().front(), "Circulating flow (m\u00B3/min)");
    EXPECT_EQ(unit_captions()[2], "Bit diameter (mm)");
    EXPECT_EQ(study_text(win_app::FLOW_RANGE_ID), "1.5141647136:2.2712470704:0.1892705892");
    win_app::app().document.set_units(UnitSet::oilfield);
    EXPECT_EQ(unit_captions().front(), "Circulating flow (gpm)");
    EXPECT_EQ(unit_captions().back(), "Maximum SPP (psi)");
    EXPECT_EQ(study_text(win_app::FLOW_RANGE_ID), "400:600:50");
}

TEST_F(StudyLabUnits, ARangeInLitresGivesEveryFlowAndABoundIsNamedInTheSet) {
    win_app::app().document.set_units(UnitSet::metric);
    set_study_text(win_app::NOZZLE_RANGE_ID, "12");
    set_study_text(win_app::FLOW_RANGE_ID, "1500:2300:100");
    press(study_window(), win_app::RUN_STUDY_ID);
    ASSERT_EQ(stored_cases().size(), 9U);
    EXPECT_EQ(stored_cases().back().parameters.back().second,
              *core::read_typed(UnitSet::metric, core::Quantity::flow_rate, "2300"));
    EXPECT_TRUE(study_text(win_app::STUDY_SUMMARY_ID).find(", flow_lpm=2000 | HSI ") != std::string::npos)
        << study_text(win_app::STUDY_SUMMARY_ID);

    win32::clear_message_boxes();
    set_study_text(win_app::FLOW_RANGE_ID, "1500:20000:1000");
    press(study_window(), win_app::RUN_STUDY_ID);
    ASSERT_EQ(win32::message_boxes().size(), 1U);
    EXPECT_EQ(win32::message_boxes().front().text, "Values cannot exceed 18,927 L/min.");
    EXPECT_EQ(stored_cases().size(), 9U);  // the stored study stays
}

TEST_F(StudyLabUnits, AChangeOfSetRedrawsTheStoredStudyWithoutARun) {
    press(study_window(), win_app::RUN_STUDY_ID);
    ASSERT_EQ(stored_cases().size(), 35U);
    const std::string oilfield_summary = study_text(win_app::STUDY_SUMMARY_ID);
    const std::string oilfield_png = win_app::app().stored_study->dashboard.png;
    const HBITMAP oilfield_preview = shown_preview();
    const std::vector<study::StudyCase> cases = stored_cases();
    const auto revision = win_app::app().document.revision();

    win_app::app().document.set_units(UnitSet::metric);
    EXPECT_EQ(study_text(win_app::STUDY_SUMMARY_ID), app::study_summary_text(cases, {}, UnitSet::metric));
    EXPECT_TRUE(study_text(win_app::STUDY_SUMMARY_ID).find("SPP RANGE 201.7\u2013604.6 bar") != std::string::npos);
    EXPECT_NE(win_app::app().stored_study->dashboard.png, oilfield_png);
    EXPECT_NE(shown_preview(), oilfield_preview);
    EXPECT_EQ(stored_cases(), cases);  // the same cases: no run
    EXPECT_EQ(win_app::app().document.revision(), revision);

    // Export writes the package in the set the window shows.
    const auto folder = export_study_package(false, home_ / "metric-package");
    ASSERT_TRUE(folder.has_value());
    const std::string csv = test_support::read_bytes(*folder / "multi-parameter-sensitivity.csv");
    EXPECT_NE(csv.find("case,nozzle_uniform_32,flow_lpm,feasible,configuration,tfa_mm2,"), std::string::npos);
    EXPECT_EQ(test_support::read_bytes(*folder / "sensitivity-dashboard.png"),
              win_app::app().stored_study->dashboard.png);

    // Back in oilfield, the texts and the dashboard are those of the run.
    win_app::app().document.set_units(UnitSet::oilfield);
    EXPECT_EQ(study_text(win_app::STUDY_SUMMARY_ID), oilfield_summary);
    EXPECT_EQ(win_app::app().stored_study->dashboard.png, oilfield_png);
    EXPECT_TRUE(win32::message_boxes().empty());
}

}  // namespace
