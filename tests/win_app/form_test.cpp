// The input form and the "Calculate & review" command, driven through the hidden main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/circulating_system_lab.h"
#include "app/circulation_run.h"
#include "app/model_losses.h"
#include "app_fixture.h"
#include "optimiser/optimiser.h"
#include "tests/support/expect_throw_message.h"

namespace {

using app_test::MainWindowTest;
using namespace win_app;

const char* const CAPTION = "Check the engineering inputs";

class FormTest : public MainWindowTest {
protected:
    // Presses "Calculate & review" and expects one error box with the message.
    void expect_refused(const std::string& message) {
        const auto before = all_texts();
        win32::clear_message_boxes();
        press(CALCULATE_ID);
        ASSERT_EQ(boxes().size(), 1u) << message;
        EXPECT_EQ(boxes()[0].text, message);
        EXPECT_EQ(boxes()[0].caption, CAPTION);
        EXPECT_EQ(boxes()[0].type, MB_OK | MB_ICONERROR);
        EXPECT_EQ(boxes()[0].owner, window_);
        EXPECT_EQ(all_texts(), before) << "the panes keep the last result";
    }
};

TEST_F(FormTest, DefaultsReadAsTheBuiltInExample) {
    EXPECT_EQ(form_texts(), app::FormTexts{});
    const app::FormInputs form = read_form();
    EXPECT_EQ(form.inputs, core::EngineeringInputs{});
    EXPECT_EQ(form.minimum_32, 10);
    EXPECT_EQ(form.maximum_32, 16);
    EXPECT_EQ(form.project_name, "Example well - 8.5in section");
}

TEST_F(FormTest, CalculateFillsThePanesAndTheState) {
    type(RESULT_SUMMARY_ID, "");
    press(CALCULATE_ID);
    EXPECT_TRUE(boxes().empty());
    const core::EngineeringInputs example;
    EXPECT_EQ(text(RESULT_SUMMARY_ID), reports::selected_case_text(core::calculate_case(example), example));
    EXPECT_EQ(text(RESULT_TABLE_ID), reports::nozzle_sweep_table_text(core::sensitivity(example, 10, 16), example));
    EXPECT_EQ(text(REVIEW_NOTES_ID), reports::review_notes_text(core::calculate_case(example), example));
    EXPECT_EQ(win_app::app().calculation.inputs, example);
    ASSERT_TRUE(win_app::app().calculation.result.has_value());
    EXPECT_EQ(win_app::app().calculation.result->configuration, "12/32 + 12/32 + 12/32 in");
    ASSERT_EQ(win_app::app().calculation.rows.size(), 7u);
    EXPECT_EQ(win_app::app().calculation.rows.front().configuration, "10/32 + 10/32 + 10/32 in");
}

TEST_F(FormTest, EachFieldNamesItselfWhenItDoesNotRead) {
    const std::vector<std::pair<int, std::string>> cases = {
        {FLOW_ID, "Circulating flow must be a valid number."},
        {MUD_WEIGHT_ID, "Mud weight must be a valid number."},
        {DISCHARGE_COEFFICIENT_ID, "Discharge coefficient must be a valid number."},
        {BIT_DIAMETER_ID, "Bit diameter must be a valid number."},
        {SURFACE_LOSS_ID, "Surface equipment loss must be a valid number."},
        {DRILLSTRING_LOSS_ID, "Drillstring / BHA loss must be a valid number."},
        {MOTOR_LOSS_ID, "Motor differential must be a valid number."},
        {ANNULAR_LOSS_ID, "Annular loss must be a valid number."},
        {MAX_SPP_ID, "Maximum SPP must be a valid number."},
        {SWEEP_MINIMUM_ID, "Sensitivity minimum must be a valid whole number."},
        {SWEEP_MAXIMUM_ID, "Sensitivity maximum must be a valid whole number."},
    };
    for (const auto& [id, message] : cases) {
        reset_example();
        type(id, id >= SWEEP_MINIMUM_ID ? "10.0" : "abc");
        expect_refused(message);
    }
}

TEST_F(FormTest, ChecksComeInTheirOrder) {
    type(FLOW_ID, "abc");
    type(NOZZLE_SIZES_ID, "12,x");
    expect_refused("Nozzle sizes must be comma-separated numbers, for example 12,12,12.");
    type(NOZZLE_SIZES_ID, "12,12,12");
    type(SWEEP_MINIMUM_ID, "ten");
    expect_refused("Circulating flow must be a valid number.");
    type(FLOW_ID, "0");
    expect_refused("Sensitivity minimum must be a valid whole number.");
    type(SWEEP_MINIMUM_ID, "16");
    type(SWEEP_MAXIMUM_ID, "10");
    expect_refused("Nozzle, flow, mud, coefficient and bit inputs must be positive.");
    type(FLOW_ID, "500");
    expect_refused("Sensitivity range must be between 4/32 and 64/32 inch, with minimum no greater than maximum.");
}

TEST_F(FormTest, RefusedSweepLeavesPanesButUpdatesTheInputs) {
    type(NOZZLE_SIZES_ID, "10,10,10");
    type(SWEEP_MINIMUM_ID, "16");
    type(SWEEP_MAXIMUM_ID, "10");
    expect_refused("Sensitivity range must be between 4/32 and 64/32 inch, with minimum no greater than maximum.");
    // The record and the single case had already succeeded; only the panes wait for all three.
    EXPECT_EQ(win_app::app().calculation.inputs.nozzle_sizes_32, (std::vector<double>{10, 10, 10}));
    EXPECT_EQ(win_app::app().calculation.result->configuration, "10/32 + 10/32 + 10/32 in");
    EXPECT_NE(text(RESULT_SUMMARY_ID).find("12/32 + 12/32 + 12/32 in"), std::string::npos);
}

TEST_F(FormTest, BlankProjectNameReadsAsTheDefaultName) {
    for (const char* blank : {"", "   ", "\t \t"}) {
        type(PROJECT_NAME_ID, blank);
        EXPECT_EQ(read_form().project_name, "Bit hydraulics project");
    }
    type(PROJECT_NAME_ID, "  Well A  ");
    EXPECT_EQ(read_form().project_name, "Well A");
}

TEST_F(FormTest, ResetAfterInvalidInputRestoresEverythingSilently) {
    const auto fresh = all_texts();
    for (std::size_t i = 0; i < app::FORM_FIELDS.size(); ++i) type(form_field_id(i), "nonsense");
    press(CALCULATE_ID);
    win32::clear_message_boxes();
    press(RESET_ID);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(all_texts(), fresh);
    EXPECT_EQ(form_texts(), app::FormTexts{});
}

TEST_F(FormTest, TheCommandFailsWithItsBoxAndShowsNothingItself) {
    type(FLOW_ID, "abc");
    try {
        calculate_and_display();
        ADD_FAILURE() << "the calculation should have failed";
    } catch (const CommandFailure& failure) {
        EXPECT_STREQ(failure.what(), "Circulating flow must be a valid number.");
        EXPECT_EQ(failure.caption(), CAPTION);
        EXPECT_EQ(failure.owner(), window_);
    }
    EXPECT_TRUE(boxes().empty());
}

}  // namespace

namespace {

// With the example well and the losses from the circulating system, a form at 650 gpm shows
// the model's losses at 650 gpm, the SPP of the circulation command at that flow, and the
// model's maximum flow; the choice is greyed without a well.
TEST_F(FormTest, TheLossesFromTheCirculatingSystemFollowTheFormsFlow) {
    const HWND from_system = GetDlgItem(window_, win_app::LOSSES_FROM_SYSTEM_ID);
    EXPECT_FALSE(IsWindowEnabled(from_system));
    press(win_app::LOSSES_FROM_SYSTEM_ID);
    EXPECT_EQ(win_app::app().document.project().losses_source, app::LossesSource::entered);

    const circulation::CirculatingSystem well = circulation::example_system();
    win_app::app().document.set_circulating_system(well);
    EXPECT_TRUE(IsWindowEnabled(from_system));
    press(win_app::LOSSES_FROM_SYSTEM_ID);
    type(win_app::FLOW_ID, "650");
    press(win_app::CALCULATE_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;

    app::FormTexts texts;
    texts.flow = "650";
    const app::FormInputs form = app::read_form_texts(texts);
    const app::CirculationFlow at_650 = app::run_circulation(form, well, {650.0}).front();
    const app::LossTexts losses = app::loss_texts(at_650.result.totals);
    EXPECT_EQ(text(win_app::SURFACE_LOSS_ID), losses.surface_loss);
    EXPECT_EQ(text(win_app::DRILLSTRING_LOSS_ID), losses.drillstring_loss);
    EXPECT_EQ(text(win_app::ANNULAR_LOSS_ID), losses.annular_loss);
    for (const int id : {win_app::SURFACE_LOSS_ID, win_app::DRILLSTRING_LOSS_ID, win_app::ANNULAR_LOSS_ID}) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window_, id))) << id;
    }
    const win_app::LastCalculation& last = win_app::app().calculation;
    ASSERT_TRUE(last.result);
    EXPECT_NEAR(last.result->estimated_spp_psi, at_650.bit.estimated_spp_psi, 0.1);
    EXPECT_NEAR(last.result->estimated_spp_psi, 6327.0, 0.1);
    EXPECT_EQ(last.result->max_flow_at_spp_gpm, optimiser::model_max_flow_gpm(form.inputs, well));
    EXPECT_EQ(win_app::app().document.project().form.surface_loss, "350") << "the entered loss stays the project's";

    // Without the well again, the losses are as entered.
    win_app::app().document.set_circulating_system(std::nullopt);
    EXPECT_FALSE(IsWindowEnabled(from_system));
    EXPECT_EQ(text(win_app::SURFACE_LOSS_ID), "350");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window_, win_app::SURFACE_LOSS_ID)));
}

}  // namespace
