// The nozzle optimiser window in the metric and SI sets: its labels and boxes in the set, a run
// read and shown in it, a change of set that redraws the pane and chart from the stored result,
// and "Use best set" and "Export CSV" in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/optimiser_pane.h"
#include "app_fixture.h"
#include "core/numbers.h"
#include "reports/optimiser_report.h"
#include "win_app/optimiser_commands.h"
#include "win_app/optimiser_window.h"

namespace {

namespace fs = std::filesystem;
using app_test::split;
using core::Quantity;
using core::UnitSet;

// Drives the nozzle optimiser window by its own command messages and checks that what it shows
// agrees with the app's stored result in the chosen unit set. A test sets the document's units,
// opens the window through the main window's button, types into boxes and sends a command. A run
// leaves its outcome in stored_optimisation; the pane text, the preview chart and the exported CSV
// are then compared with that. The window must be open before the box, pane and caption helpers
// are used, because window() dereferences the lookup without a check.
class OptimiserWindowUnits : public app_test::OwnedWindowTest {
protected:
    static win_app::OwnedWindow& window() { return *win_app::find_owned_window(win_app::OPTIMISER_WINDOW); }
    void open() const {
        press(win_app::NOZZLE_OPTIMISER_ID);
        ASSERT_NE(win_app::find_owned_window(win_app::OPTIMISER_WINDOW), nullptr);
    }
    // SendMessageW returns after the window has handled the command, so the result, the pane and
    // the message boxes can be checked on the next line. BN_CLICKED in the high word makes it the
    // message a button click sends.
    static void press_optimiser(int command) {
        SendMessageW(window().window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    }
    [[nodiscard]] static std::string box_text(int control_id) { return window().text(control_id); }
    static void type_box(int control_id, std::string_view text) { window().set_text(control_id, text); }
    // Reads the labels listed in unit_captions and no others, so a label without a unit does not
    // appear. A set makes the comparison independent of the order of the controls.
    [[nodiscard]] static std::set<std::string> captions() {
        std::set<std::string> texts;
        for (const auto& [handle, control] : window().unit_captions) texts.insert(win_app::window_text(handle));
        return texts;
    }
    [[nodiscard]] static std::string pane() { return box_text(win_app::OPTIMISER_RESULT_ID); }
    // A reference to the app's own object, not a copy: a later run or change of set shows through
    // it. value() throws when no run has been stored, which ends the test.
    [[nodiscard]] static const app::StoredOptimisation& stored() { return win_app::app().stored_optimisation.value(); }
    [[nodiscard]] fs::path preview_folder() const { return temp_.path() / app::OPTIMISER_PREVIEW_FOLDER_NAME; }
};

TEST_F(OptimiserWindowUnits, TheLabelsAndBoxesAreInTheSet) {
    win_app::app().document.set_units(UnitSet::metric);
    open();
    const std::set<std::string> expected{"Flows (L/min)",           "Minimum margin (bar)",
                                         "Maximum ECD (SG)",        "Minimum annular velocity (m/min)",
                                         "Maximum pump power (kW)", "Fracture margin (SG)"};
    EXPECT_EQ(captions(), expected);
    // The sizes, the count and the exponent have no unit; the zeros are zeros in every set.
    EXPECT_EQ(box_text(win_app::OPTIMISER_SMALLEST_SIZE_ID), "8");
    EXPECT_EQ(box_text(win_app::OPTIMISER_LOSS_EXPONENT_ID), "1.86");
    EXPECT_EQ(box_text(win_app::OPTIMISER_MINIMUM_MARGIN_ID), "0");
    EXPECT_EQ(box_text(win_app::OPTIMISER_FRACTURE_MARGIN_ID), "0");
}

TEST_F(OptimiserWindowUnits, ARunInMetricReadsTheBoxesInItAndShowsItsResultInIt) {
    win_app::app().document.set_units(UnitSet::metric);
    open();
    // From 1500 to 2300 in steps of 100 with both ends included makes nine flows, and index 4 is
    // 1500 + 4 x 100 = 1900 L/min.
    type_box(win_app::OPTIMISER_FLOWS_ID, "1500:2300:100");
    type_box(win_app::OPTIMISER_MINIMUM_MARGIN_ID, "10");
    press_optimiser(win_app::MAXIMISE_HHP_ID);
    // The streamed text is evaluated only when the assertion fails, and then there is at least one
    // box, so boxes()[0] never indexes an empty list.
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    const optimiser::Settings& settings = stored().result.settings;
    ASSERT_EQ(settings.flows_gpm.size(), 9u);
    // The settings hold gpm whatever set the box was typed in: 1900 L/min is about 501.93 gpm.
    // Going through read_typed gives the same double, so exact equality can be asked for.
    EXPECT_EQ(settings.flows_gpm[4], core::read_typed(UnitSet::metric, Quantity::flow_rate, "1900"));
    EXPECT_EQ(settings.minimum_margin_psi, core::read_typed(UnitSet::metric, Quantity::pressure, "10"));
    EXPECT_EQ(pane(), app::optimiser_summary_text(stored().result, stored().base, UnitSet::metric));
    // The current set comes from the form and not from the typed flows: its 500 gpm x 3.785411784
    // is 1892.705892, shown as 1892.71.
    EXPECT_TRUE(split(pane(), "\r\n")[0].starts_with("CURRENT SET 12/32 + 12/32 + 12/32 in at 1892.71 L/min"));
    EXPECT_EQ(stored().preview_units, UnitSet::metric);
    EXPECT_TRUE(fs::exists(preview_folder() / reports::OPTIMISER_CHART_NAME));

    // A refusal names the set's bound.
    type_box(win_app::OPTIMISER_FLOWS_ID, "20000");
    press_optimiser(win_app::MAXIMISE_HHP_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Flows (L/min): Values cannot exceed 18,927 L/min.");
}

// The scaffold converts the boxes; the window redraws its pane and chart from the stored result,
// computing nothing again, and the result stays the project's present one.
TEST_F(OptimiserWindowUnits, AChangeOfSetRedrawsThePaneAndChartFromTheStoredResult) {
    open();
    type_box(win_app::OPTIMISER_FLOWS_ID, "450:550:50");
    press_optimiser(win_app::MAXIMISE_HHP_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    const std::string oilfield_pane = pane();
    // The address of the case buffer serves as a mark that the stored cases were kept and not
    // replaced. It is compared, never read through.
    const optimiser::Case* const cases = stored().result.cases.data();
    const std::uint64_t revision = stored().revision;
    const fs::path chart = preview_folder() / reports::OPTIMISER_CHART_NAME;
    // Read now, because the redraw writes the new chart to the same path.
    const std::string oilfield_chart = app_test::read_bytes(chart);

    win_app::app().document.set_units(UnitSet::metric);
    // Start, end and step are each multiplied by 3.785411784: 450 gives 1703.4353028, 550 gives
    // 2081.9764812 and the step of 50 gives 189.2705892.
    EXPECT_EQ(box_text(win_app::OPTIMISER_FLOWS_ID), "1703.4353028:2081.9764812:189.2705892");
    EXPECT_TRUE(captions().contains("Flows (L/min)"));
    EXPECT_EQ(pane(), app::optimiser_summary_text(stored().result, stored().base, UnitSet::metric));
    EXPECT_NE(pane(), oilfield_pane);
    EXPECT_EQ(stored().result.cases.data(), cases);
    EXPECT_EQ(stored().revision, revision);
    // A change of set must not advance the document's revision; if it did, the result would no
    // longer count as belonging to the present project.
    EXPECT_EQ(stored().revision, win_app::app().document.revision());
    EXPECT_EQ(stored().preview_units, UnitSet::metric);
    EXPECT_NE(app_test::read_bytes(chart), oilfield_chart);

    win_app::app().document.set_units(UnitSet::si);
    EXPECT_EQ(pane(), app::optimiser_summary_text(stored().result, stored().base, UnitSet::si));
    win_app::app().document.set_units(UnitSet::oilfield);
    // After passing through metric and SI the text is again exactly what was typed, so the
    // conversions leave no rounding behind.
    EXPECT_EQ(box_text(win_app::OPTIMISER_FLOWS_ID), "450:550:50");
    EXPECT_EQ(pane(), oilfield_pane);
    EXPECT_EQ(stored().result.cases.data(), cases);
    // The same run again in US oilfield gives the same chart.
    EXPECT_EQ(app_test::read_bytes(chart), oilfield_chart);

    // A window opened after a change of set shows the stored result in it.
    press_optimiser(win_app::CLOSE_OPTIMISER_ID);
    // The set changes while the optimiser window is closed, so the metric pane text has to come
    // from opening it and not from a redraw.
    win_app::app().document.set_units(UnitSet::metric);
    open();
    EXPECT_EQ(pane(), app::optimiser_summary_text(stored().result, stored().base, UnitSet::metric));
    EXPECT_EQ(stored().preview_units, UnitSet::metric);
}

TEST_F(OptimiserWindowUnits, UseBestSetAndExportInMetric) {
    win_app::app().document.set_units(UnitSet::metric);
    open();
    type_box(win_app::OPTIMISER_FLOWS_ID, "1700:2100:200");
    press_optimiser(win_app::MAXIMISE_IMPACT_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    // A copy, because best and the later figures refer into it and must outlive whatever "Use best
    // set" does to the stored result when it changes the form.
    const optimiser::OptimiserResult result = stored().result;
    const optimiser::Case& best = result.best();

    press_optimiser(win_app::EXPORT_OPTIMISER_ID);
    ASSERT_EQ(boxes().size(), 1u);
    // The export's message box names the folder on its second line, hence index 1 after the split.
    const fs::path folder = split(boxes()[0].text, "\n")[1];
    const std::string csv = app_test::read_bytes(folder / reports::OPTIMISER_CSV_NAME);
    // Starts at byte 3 and compares the 54 characters of the first six column names, whose units
    // are those of the metric set.
    EXPECT_EQ(csv.substr(3, 54), "rank,nozzles,tfa_mm2,flow_lpm,bit_dp_bar,bit_share_pct");
    // The line break before "1," ties the match to the start of a row, so it is the row of rank 1
    // that must carry the best set's label.
    EXPECT_NE(csv.find("\r\n1," + result.set_of(best).label() + ","), std::string::npos);
    // Drops the export's box, so that the check for no boxes below concerns "Use best set" alone.
    win32::clear_message_boxes();

    // The document keeps oilfield texts whatever the windows show.
    press_optimiser(win_app::USE_BEST_SET_ID);
    EXPECT_TRUE(boxes().empty());
    const app::FormTexts& form = win_app::app().document.project().form;
    EXPECT_EQ(form.nozzle_sizes, result.set_of(best).size_list());
    EXPECT_EQ(form.flow, app::exact_text(best.flow_gpm));
    // A flow such as 1900 L/min has no short decimal in gpm. The text must carry enough digits for
    // reading it back to give the identical double.
    EXPECT_EQ(core::read_real(form.flow), best.flow_gpm);
    const optimiser::FlowLosses& losses = result.losses_of(best);
    EXPECT_EQ(form.surface_loss, app::exact_text(losses.surface_loss_psi));
    EXPECT_EQ(form.annular_loss, app::exact_text(losses.annular_loss_psi));
    // The button also recalculates: the calculation's inputs already hold the new flow.
    EXPECT_EQ(win_app::app().calculation.inputs.flow_gpm, best.flow_gpm);
}

}  // namespace
