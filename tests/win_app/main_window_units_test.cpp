// The main window in the unit sets: the "Units" list, a change of set redrawing the labels,
// boxes, greyed model losses and panes without changing a number, typed numbers kept as exact
// oilfield texts, projects that are the same file in every set, the quick package in the set,
// and the user's settings file read at start and written when a set is chosen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/calculation.h"
#include "app/settings.h"
#include "app_fixture.h"
#include "circulation/circulation.h"
#include "core/numbers.h"
#include "core/units.h"

namespace {

namespace fs = std::filesystem;
using app_test::MainWindowTest;
using app_test::TempFolder;
using core::UnitSet;
using namespace win_app;

// Changes the unit set of a hidden main window and checks that labels, boxes and panes follow
// while the project keeps its oilfield texts. A set is changed in two ways: choose() acts as the
// user at the list, and set_units() goes straight to the document, so both directions between list
// and document are covered. Numbers typed in another set are converted into the project's texts
// when calculated. The later fixture discards the window built by the base set-up, so that each
// test can prepare a settings file before a new window reads it.
class MainWindowUnitsTest : public MainWindowTest {
protected:
    [[nodiscard]] HWND list() const { return GetDlgItem(window_, UNITS_ID); }
    // The index follows the order of the list: 0 is oilfield, 1 metric and 2 SI. With nothing
    // selected the message answers CB_ERR, which is -1 and matches none of them.
    [[nodiscard]] LRESULT chosen() const { return SendMessageW(list(), CB_GETCURSEL, 0, 0); }
    // The user picks the set at `index` in the list.
    void choose(int index) const {
        // CB_SETCURSEL moves the selection without sending CBN_SELCHANGE, so the notification a
        // real pick would cause is delivered by hand on the next line. Without it the list would
        // change and the document would not.
        SendMessageW(list(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        main_window_proc(window_, WM_COMMAND, MAKEWPARAM(UNITS_ID, CBN_SELCHANGE), 0);
    }
    // Takes the position of the field in the form, not a control id: 1 is the flow and 4 the bit
    // diameter. A position without a label throws from at().
    [[nodiscard]] static std::string label(std::size_t field) {
        return window_text(win_app::app().main_window.field_labels.at(field));
    }
    [[nodiscard]] std::vector<std::string> items() const {
        std::vector<std::string> texts;
        for (LRESULT i = 0; i < SendMessageW(list(), CB_GETCOUNT, 0, 0); ++i) {
            // The length reported leaves out the terminating null that CB_GETLBTEXT also writes,
            // hence the extra character, which is dropped again below. "US oilfield" is 11
            // characters: 12 are reserved and 11 kept.
            std::wstring item(static_cast<std::size_t>(SendMessageW(list(), CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
            SendMessageW(list(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
            item.resize(item.size() - 1);
            texts.push_back(core::to_utf8(item));
        }
        return texts;
    }
    static void set_units(UnitSet units) { win_app::app().document.set_units(units); }
};

TEST_F(MainWindowUnitsTest, TheListOffersTheThreeSetsAndStartsInOilfield) {
    EXPECT_EQ(items(), (std::vector<std::string>{"US oilfield", "Metric (bar, L/min, SG)",
                                                 "SI (kPa, m\u00b3/min, kg/m\u00b3)"}));
    EXPECT_EQ(chosen(), 0);
    EXPECT_EQ(win_app::app().document.units(), UnitSet::oilfield);
    EXPECT_EQ(label(1), "Circulating flow (gpm)");
}

TEST_F(MainWindowUnitsTest, AChangeOfSetRedrawsTheFormAndPanesAndChangesNoNumber) {
    const std::vector<std::string> oilfield = all_texts();
    const std::uint64_t revision = win_app::app().document.revision();
    choose(1);
    EXPECT_EQ(win_app::app().document.units(), UnitSet::metric);
    EXPECT_EQ(label(1), "Circulating flow (L/min)");
    EXPECT_EQ(label(2), "Mud weight (SG)");
    // The coefficient has no unit and the sweep limits stay in 32nds of an inch, so these labels
    // are the same in metric.
    EXPECT_EQ(label(3), "Discharge coefficient Cd");
    EXPECT_EQ(label(4), "Bit diameter (mm)");
    EXPECT_EQ(label(9), "Maximum standpipe pressure (bar)");
    EXPECT_EQ(label(10), "Sensitivity minimum (32nds)");
    // 500 gpm × 3.785411784 L/gal; 10 ppg × 0.119826427 SG/ppg; 8.5 in × 25.4 mm/in.
    EXPECT_EQ(text(FLOW_ID), "1892.705892");
    // Only the leading digits are pinned by hand; the next line compares the whole text with what
    // the conversion gives for exactly 10 ppg.
    EXPECT_TRUE(text(MUD_WEIGHT_ID).starts_with("1.19826427")) << text(MUD_WEIGHT_ID);
    EXPECT_EQ(text(MUD_WEIGHT_ID), core::box_text(UnitSet::metric, core::Quantity::density, 10));
    EXPECT_EQ(text(BIT_DIAMETER_ID), "215.9");
    EXPECT_EQ(text(MAX_SPP_ID), core::box_text(UnitSet::metric, core::Quantity::pressure, 5000));
    EXPECT_EQ(text(NOZZLE_SIZES_ID), "12,12,12");
    EXPECT_EQ(text(DISCHARGE_COEFFICIENT_ID), "0.95");
    // Lines are compared whole, so the column spacing counts as well as the figures.
    const auto summary = test_support::split(text(RESULT_SUMMARY_ID), "\r\n");
    // These are the example's oilfield results converted: 0.33134 in² × 645.16 = 213.8 mm², 484.2
    // ft/s × 0.3048 = 147.6 m/s, and 2,099 psi × 0.0689476 = 144.7 bar. The margin is the 344.7
    // bar limit less 317.1, which leaves 27.6.
    for (const std::string line : {"TOTAL FLOW AREA        213.8 mm\u00b2", "JET VELOCITY           147.6 m/s",
                                   "NOZZLE PRESSURE LOSS   144.7 bar", "BIT HHP / HSI          456.7 kW / 12.47 W/mm\u00b2",
                                   "ESTIMATED SPP          317.1 bar", "PRESSURE MARGIN        27.6 bar",
                                   "MAX FLOW @ ENTERED SPP 2,065 L/min"}) {
        EXPECT_NE(std::find(summary.begin(), summary.end(), line), summary.end()) << line;
    }
    EXPECT_NE(text(RESULT_TABLE_ID).find("3 x 12/32          213.8    147.6     144.7     317.1      27.6    12.47"),
              std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // notes begin with the text.
    EXPECT_EQ(text(REVIEW_NOTES_ID).rfind("\u2022 AMBER: only 27.6 bar of entered", 0), 0u);
    // The project is as it was: same texts, no revision, nothing to save.
    EXPECT_EQ(form_texts(), app::FormTexts{});
    EXPECT_EQ(win_app::app().document.project().form, app::FormTexts{});
    EXPECT_EQ(win_app::app().document.revision(), revision);
    EXPECT_FALSE(project_changed_since_saved());

    // Goes from metric to SI directly, without passing through oilfield; the density must come out
    // a thousand times the SG figure, with no digits lost on the way.
    choose(2);
    EXPECT_TRUE(text(MUD_WEIGHT_ID).starts_with("1198.26427")) << text(MUD_WEIGHT_ID);
    EXPECT_EQ(label(1), "Circulating flow (m\u00b3/min)");
    choose(0);
    EXPECT_EQ(all_texts(), oilfield) << "back in oilfield every text is today's, \"10.0\" ppg among them";
}

// The reverse of choose(): the document is changed first and the list has to move its selection to
// match.
TEST_F(MainWindowUnitsTest, TheListFollowsTheDocumentsSet) {
    set_units(UnitSet::si);
    EXPECT_EQ(chosen(), 2);
    EXPECT_EQ(label(5), "Surface equipment loss (kPa)");
}

TEST_F(MainWindowUnitsTest, NumbersTypedInTheSetAreStoredAsExactOilfieldTexts) {
    set_units(UnitSet::metric);
    type(FLOW_ID, "1893");
    type(MUD_WEIGHT_ID, "1.2");
    type(SURFACE_LOSS_ID, "24");
    press(CALCULATE_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    const app::FormTexts& held = win_app::app().document.project().form;
    // The expected flow is 1893 / 3.785411784, about 500.08 gpm. It is kept as an unrounded double
    // for the exact comparisons below.
    const double flow = *core::read_typed(UnitSet::metric, core::Quantity::flow_rate, "1893");
    // Compared for equality without a tolerance, so the stored text needs enough digits to read
    // back as the same double; "500.08" would fail.
    EXPECT_EQ(core::read_real(held.flow), flow);
    EXPECT_EQ(core::read_real(held.mud_weight), *core::read_typed(UnitSet::metric, core::Quantity::density, "1.2"));
    // The motor loss was shown in bar but never typed over. Reading its box back would turn 650
    // into a converted number instead of the original text.
    EXPECT_EQ(held.motor_loss, "650") << "an untouched box keeps the document's text";
    EXPECT_EQ(win_app::app().calculation.inputs.flow_gpm, flow);
    EXPECT_NE(text(RESULT_SUMMARY_ID).find("MAX FLOW @ ENTERED SPP "), std::string::npos);
    // Shown again in the set, the typed numbers read as typed.
    set_units(UnitSet::oilfield);
    EXPECT_EQ(text(FLOW_ID), held.flow);
    set_units(UnitSet::metric);
    // The stored text is a long oilfield number, yet converting it back must give the four digits
    // that were typed, not something like 1892.9999.
    EXPECT_EQ(text(FLOW_ID), "1893");
    EXPECT_EQ(text(MUD_WEIGHT_ID), "1.2");
    EXPECT_EQ(text(SURFACE_LOSS_ID), "24");
}

TEST_F(MainWindowUnitsTest, TextThatIsNoNumberStaysAsTypedAndIsRefusedWithItsSentence) {
    set_units(UnitSet::metric);
    // There is no number to convert here, so the change of set must leave the box alone; the
    // refusal comes only when the form is calculated.
    type(FLOW_ID, "lots");
    set_units(UnitSet::si);
    EXPECT_EQ(text(FLOW_ID), "lots");
    press(CALCULATE_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Circulating flow must be a valid number.");
}

TEST_F(MainWindowUnitsTest, AProjectSavedInSiLoadsInOilfieldWithTheNumbersTheOilfieldUserTyped) {
    type(FLOW_ID, "525");
    type(MUD_WEIGHT_ID, "10.5");
    type(PROJECT_NAME_ID, "Units well");
    // Calculating before the first save brings the typed values into the project while the window
    // is still in oilfield.
    press(CALCULATE_ID);
    const fs::path oilfield_file = save_project(home() / "oilfield.json");
    set_units(UnitSet::si);
    EXPECT_EQ(text(FLOW_ID), "1.9873411866");  // 525 gpm × 0.003785411784 m³/min per gpm
    const fs::path si_file = save_project(home() / "si.json");
    // Compares bytes, so even a changed digit count or a unit written to the file would show.
    EXPECT_EQ(test_support::read_bytes(si_file), test_support::read_bytes(oilfield_file))
        << "a project is the same file whoever saved it";
    set_units(UnitSet::oilfield);
    // Both loads start from the example, so the second cannot pass merely because the first load's
    // values were still in the boxes.
    reset_example();
    static_cast<void>(load_project(oilfield_file));
    const std::vector<std::string> loaded_in_oilfield = all_texts();
    reset_example();
    static_cast<void>(load_project(si_file));
    EXPECT_EQ(all_texts(), loaded_in_oilfield);
    // Exact equality again: a trip through SI that left 524.9999999 would fail.
    EXPECT_EQ(core::read_real(text(FLOW_ID)), 525.0);
    EXPECT_EQ(core::read_real(text(MUD_WEIGHT_ID)), 10.5);
    EXPECT_EQ(text(PROJECT_NAME_ID), "Units well");
}

TEST_F(MainWindowUnitsTest, TheModelsGreyedLossesAndTheReviewsLineFollowTheSet) {
    win_app::app().document.set_circulating_system(circulation::example_system());
    press(LOSSES_FROM_SYSTEM_ID);
    // Fatal, because the metric figures below are worked out from this starting value.
    ASSERT_EQ(text(SURFACE_LOSS_ID), "218.0");
    set_units(UnitSet::metric);
    // 218.0, 1010.0 and 210.2 psi × 0.0689476 bar/psi, one decimal.
    EXPECT_EQ(text(SURFACE_LOSS_ID), "15.0");
    EXPECT_EQ(text(DRILLSTRING_LOSS_ID), "69.6");
    EXPECT_EQ(text(ANNULAR_LOSS_ID), "14.5");
    // The flow in the sentence is the 1892.7 L/min of the example rounded to a whole number, with
    // a thousands separator.
    EXPECT_TRUE(text(REVIEW_NOTES_ID).ends_with(
        "at 1,893 L/min: surface 15.0, drillstring/BHA 69.6, annular 14.5 bar."));
    // Calculates while the boxes hold rounded model losses. Taking the shown 15.0 bar as an entry
    // would store about 217.6 psi in place of the project's 350.
    press(CALCULATE_ID);
    EXPECT_EQ(text(SURFACE_LOSS_ID), "15.0");
    EXPECT_EQ(win_app::app().document.project().form.surface_loss, "350") << "the entered losses are kept";
    press(LOSSES_ENTERED_ID);
    EXPECT_EQ(text(SURFACE_LOSS_ID), core::box_text(UnitSet::metric, core::Quantity::pressure, 350));
}

TEST_F(MainWindowUnitsTest, TheQuickPackageIsInTheSetAndItsProjectFileIsNot) {
    // The package's file names are the same in both sets, so each export gets its own folder to
    // keep the first from being overwritten.
    const TempFolder oilfield_folder;
    const TempFolder metric_folder;
    static_cast<void>(export_report_package(oilfield_folder.path()));
    set_units(UnitSet::metric);
    static_cast<void>(export_report_package(metric_folder.path()));
    const std::string csv = test_support::read_bytes(metric_folder.path() / "nozzle-sensitivity.csv");
    // Begins and ends with a comma, so it matches a run of whole column names in the middle of the
    // header.
    EXPECT_NE(csv.find(",tfa_mm2,jet_velocity_ms,nozzle_dp_bar,hhp_kw,"), std::string::npos);
    EXPECT_NE(csv.find("12/32 + 12/32 + 12/32 in,3,213.8,147.6,144.7,456.7,12.47,317.1,27.6,"), std::string::npos);
    const std::string report = test_support::read_bytes(metric_folder.path() / "engineering-report.txt");
    EXPECT_NE(report.find("MAX FLOW @ ENTERED SPP 2,065 L/min"), std::string::npos);
    // No pressure anywhere in the report may keep its oilfield unit, not just those in the summary
    // lines.
    EXPECT_EQ(report.find(" psi"), std::string::npos);
    EXPECT_EQ(test_support::read_bytes(metric_folder.path() / "project.json"),
              test_support::read_bytes(oilfield_folder.path() / "project.json"));
}

// ---- The settings file -------------------------------------------------------------------

// A main window made afresh with the user's settings file in a folder of the test's own.
class UnitSettingsTest : public MainWindowUnitsTest {
protected:
    // The base set-up builds its window before the variable is changed, so that window is
    // destroyed here and none exists until open_window(). A test writes its settings file in
    // between.
    void SetUp() override {
        MainWindowUnitsTest::SetUp();
        // Stays empty when the variable was not set, which TearDown needs in order to tell "unset"
        // from "set to an empty text".
        if (const char* config = std::getenv("XDG_CONFIG_HOME")) saved_config_ = config;
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        DestroyWindow(window_);
        window_ = nullptr;
        MSG message;
        // Destroying the main window posts a quit message; left in the queue, it would be met by
        // the next code to read messages.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {}
        win_app::app() = win_app::App{};
        // Must follow the line above, since replacing the App puts the flag back to its default.
        win_app::app().ask_about_unsaved_changes = false;
    }
    void TearDown() override {
        // The base clean-up runs while the variable still points at the test's folder; the user's
        // own value comes back only afterwards.
        MainWindowUnitsTest::TearDown();
        if (saved_config_) {
            setenv("XDG_CONFIG_HOME", saved_config_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    void open_window() {
        // Cleared before the window is made, not after, because a warning about the settings file
        // is raised during creation and the tests count it.
        win32::clear_message_boxes();
        window_ = create_main_window(false);
    }
    [[nodiscard]] fs::path settings() const { return config_.path() / "orifexa" / "settings.json"; }

    // googletest makes a new fixture object for each test, so each one gets its own folder and no
    // settings pass from one test to another.
    TempFolder config_;
    std::optional<std::string> saved_config_;
};

TEST_F(UnitSettingsTest, TheWindowStartsInTheSetTheSettingsFileNames) {
    // Has to come before open_window(), as the file is read while the window is being made.
    test_support::write_bytes(settings(), "{\"units\": \"metric\"}");
    open_window();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(win_app::app().document.units(), UnitSet::metric);
    EXPECT_EQ(chosen(), 1);
    EXPECT_EQ(label(1), "Circulating flow (L/min)");
    EXPECT_EQ(text(FLOW_ID), "1892.705892");
    EXPECT_NE(text(RESULT_SUMMARY_ID).find("ESTIMATED SPP          317.1 bar"), std::string::npos);
    EXPECT_EQ(form_texts(), app::FormTexts{});
}

TEST_F(UnitSettingsTest, WithoutASettingsFileTheWindowIsInOilfieldAndWritesNone) {
    open_window();
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(chosen(), 0);
    // Merely starting leaves no file behind; the first one is written by the choice on the next
    // line.
    EXPECT_FALSE(fs::exists(settings()));
    choose(2);
    EXPECT_EQ(app::read_settings(settings()).settings.units, UnitSet::si);
}

TEST_F(UnitSettingsTest, ABrokenFileGivesOneWarningAndStaysUntouchedUntilASetIsChosen) {
    // Names a valid set but the object is never closed. Nothing may be taken from such a file, so
    // the window stays in oilfield although "metric" can be read in it.
    const std::string broken = "{\"units\": \"metric\", ";
    test_support::write_bytes(settings(), broken);
    open_window();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Settings file");
    EXPECT_EQ(boxes()[0].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(boxes()[0].text, app::read_settings(settings()).warning);
    EXPECT_NE(boxes()[0].text.find(core::path_text(settings())), std::string::npos);
    EXPECT_EQ(win_app::app().document.units(), UnitSet::oilfield);
    EXPECT_EQ(chosen(), 0);
    // Saving a project, which would add it to the recent projects, leaves the file alone.
    win32::clear_message_boxes();
    static_cast<void>(save_project(home() / "kept.json"));
    EXPECT_EQ(test_support::read_bytes(settings()), broken);
    // An explicit choice is what replaces the broken text: afterwards the file reads without a
    // warning and holds the new set.
    choose(1);
    EXPECT_TRUE(boxes().empty());
    const app::SettingsRead read = app::read_settings(settings());
    EXPECT_EQ(read.warning, "");
    EXPECT_EQ(read.settings.units, UnitSet::metric);
}

TEST_F(UnitSettingsTest, ChoosingASetKeepsTheRecentProjectsAndTheMembersThisVersionDoesNotKnow) {
    const fs::path recent = home() / "Well A.json";
    // The member "colour" is none of the settings this code knows. It must survive the read, the
    // change of set and the write, which is why it turns up in other_members below.
    test_support::write_bytes(settings(), "{\"units\": \"oilfield\", \"recent_projects\": [" +
                                              core::json::quote(core::path_text(recent)) +
                                              "], \"colour\": \"blue\"}");
    open_window();
    choose(1);
    const app::SettingsRead read = app::read_settings(settings());
    EXPECT_EQ(read.settings.units, UnitSet::metric);
    EXPECT_EQ(read.settings.recent_projects, (std::vector<fs::path>{recent}));
    ASSERT_EQ(read.settings.other_members.size(), 1u);
    EXPECT_EQ(read.settings.other_members[0].first, "colour");
}

TEST_F(UnitSettingsTest, AFailedWriteIsASentenceInABoxAndTheSetIsShownAllTheSame) {
    // Where the settings folder should be stands a file: nothing can be written beneath it.
    test_support::write_bytes(config_.path() / "orifexa", "not a folder");
    open_window();
    // Drops whatever the opening raised about the unusable path, so the single box expected below
    // comes from the failed write.
    win32::clear_message_boxes();
    choose(1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Settings not saved");
    EXPECT_FALSE(boxes()[0].text.empty());
    // The failed write does not undo the choice: document and labels are in metric, and only the
    // record for the next start is missing.
    EXPECT_EQ(win_app::app().document.units(), UnitSet::metric);
    EXPECT_EQ(label(1), "Circulating flow (L/min)");
}

TEST_F(UnitSettingsTest, TheSelfCheckNeitherReadsNorWritesTheFileAndReportsInOilfield) {
    // A set other than oilfield is put in the file on purpose; had the check read it, the document
    // would end in SI and the last line would fail.
    test_support::write_bytes(settings(), "{\"units\": \"si\"}");
    const TempFolder output;
    const fs::path report = output.path() / "check.json";
    EXPECT_EQ(run_self_check(report.string()), 0);
    EXPECT_NE(test_support::read_bytes(report).find("\"known_answer_visible\": true"), std::string::npos);
    EXPECT_EQ(test_support::read_bytes(settings()), "{\"units\": \"si\"}");
    EXPECT_EQ(win_app::app().document.units(), UnitSet::oilfield);
}

}  // namespace
