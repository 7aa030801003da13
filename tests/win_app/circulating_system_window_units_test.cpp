// The circulating-system window in the metric and SI sets: its headings and boxes, a well typed
// in metric saved as the oilfield project it is, the ranges its sentences name, the CSV it
// exports, and a change of set with the window open redrawing its pane and chart from the
// calculation it holds. The example well at the form's 500 gpm and 10 ppg.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/circulating_system_lab.h"
#include "app_fixture.h"
#include "core/files.h"
#include "win_app/circulating_system_commands.h"
#include "win_app/circulating_system_window.h"
#include "win_app/main_commands.h"

namespace {

namespace fs = std::filesystem;
using core::Quantity;
using core::UnitSet;

class CirculatingSystemWindowUnits : public app_test::OwnedWindowTest {
protected:
    static win_app::OwnedWindow& open() {
        static_cast<void>(win_app::create_circulating_system_window(false));
        return win_app::open_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW);
    }
    static void press_window(int command) {
        SendMessageW(open().window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    }
    // The captions that name a unit, as the window shows them.
    static std::vector<std::string> unit_captions() {
        std::vector<std::string> captions;
        for (const auto& [handle, control] : open().unit_captions) captions.push_back(win_app::window_text(handle));
        return captions;
    }
    static bool shows_caption(const std::string& caption) {
        const std::vector<std::string> captions = unit_captions();
        return std::find(captions.begin(), captions.end(), caption) != captions.end();
    }
    [[nodiscard]] static HBITMAP shown_preview() {
        return reinterpret_cast<HBITMAP>(
            SendMessageW(open().control(win_app::CIRCULATION_PREVIEW_ID), STM_GETIMAGE, IMAGE_BITMAP, 0));
    }
    static app::CirculationCalculation example() {
        return app::calculate_circulation(app::read_form_texts(app::FormTexts{}), circulation::example_system());
    }
};

TEST_F(CirculatingSystemWindowUnits, OpenedInMetricTheWellIsInMetres) {
    win_app::app().document.set_units(UnitSet::metric);
    const win_app::OwnedWindow& window = open();
    for (const char* caption : {"OD (mm)", "ID (mm)", "Length (m)", "Bottom MD (m)", "Surface length (m)",
                                "Surface ID (mm)", "TVD of the bit (m)", "Maximum ECD (SG)"}) {
        EXPECT_TRUE(shows_caption(caption)) << caption;
    }
    // 9,100 ft = 2,773.68 m, 10,000 ft = 3,048 m, 2.764 in = 70.2056 mm, 6.5 in = 165.1 mm.
    EXPECT_EQ(window.text(win_app::string_box_id(0, 3)), "2773.68");
    EXPECT_EQ(window.text(win_app::hole_box_id(1, 2)), "3048");
    EXPECT_EQ(window.text(win_app::SURFACE_ID_ID), "70.2056");
    EXPECT_EQ(window.text(win_app::string_box_id(2, 1)), "165.1");
    EXPECT_EQ(window.text(win_app::string_box_id(0, 0)), "Drill pipe");
    // Fann readings are dial degrees in every set.
    EXPECT_EQ(window.text(win_app::fann_box_id(0)), "56");
    EXPECT_EQ(window.text(win_app::TVD_ID), "");
    EXPECT_EQ(win_app::circulating_system_window_boxes(), app::circulating_system_boxes(circulation::example_system()));
}

// A project is the same file whoever saved it: a well typed in metric saves the oilfield
// numbers under today's member names, byte for byte as the same well saved in US oilfield.
TEST_F(CirculatingSystemWindowUnits, AWellTypedInMetricSavesTheOilfieldProject) {
    win_app::app().document.set_units(UnitSet::metric);
    const win_app::OwnedWindow& window = open();
    window.set_text(win_app::string_box_id(0, 3), "3000");
    window.set_text(win_app::hole_box_id(1, 2), "3300");
    window.set_text(win_app::SURFACE_ID_ID, "76.2");
    window.set_text(win_app::MAX_ECD_ID, "1.4");
    const fs::path metric_file = win_app::save_project(home() / "metric.json");
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    const circulation::CirculatingSystem& saved = *win_app::app().document.project().circulating_system;
    EXPECT_EQ(saved.string[0].length_ft, core::read_typed(UnitSet::metric, Quantity::length, "3000"));
    EXPECT_EQ(saved.surface.id_in, 3.0);  // 76.2 mm
    EXPECT_EQ(saved.max_ecd_ppg, core::read_typed(UnitSet::metric, Quantity::density, "1.4"));

    const auto json = nlohmann::json::parse(core::read_file(metric_file));
    const auto& member = json.at("circulating_system");
    EXPECT_EQ(member.at("surface_id_in").get<double>(), 3.0);
    EXPECT_NEAR(member.at("string").at(0).at("length_ft").get<double>(), 9842.519685, 1e-6);
    EXPECT_NEAR(member.at("hole").at(1).at("bottom_md_ft").get<double>(), 10826.771654, 1e-6);
    EXPECT_NEAR(member.at("max_ecd_ppg").get<double>(), 11.6835, 1e-4);

    // The boxes show the same well in oilfield, and the file saved from there is the same.
    win_app::app().document.set_units(UnitSet::oilfield);
    EXPECT_EQ(window.text(win_app::SURFACE_ID_ID), "3");
    const fs::path oilfield_file = win_app::save_project(home() / "oilfield.json");
    EXPECT_EQ(core::read_file(oilfield_file), core::read_file(metric_file));
}

TEST_F(CirculatingSystemWindowUnits, ASentenceNamesItsRangeInTheSet) {
    win_app::app().document.set_units(UnitSet::metric);
    open().set_text(win_app::string_box_id(0, 1), "1");
    press_window(win_app::CALCULATE_LOSSES_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Circulating system failed");
    EXPECT_EQ(boxes()[0].text, "String row 1: OD must be from 2.5 to 1,524 mm.");
}

TEST_F(CirculatingSystemWindowUnits, TheCsvIsExportedInTheSet) {
    win_app::app().document.set_units(UnitSet::si);
    static_cast<void>(open());
    const fs::path folder = temp_.path() / "exported";
    const win_app::ExportedCirculationFiles exported = win_app::export_circulation_files(folder);
    const std::string csv = core::read_file(exported.files.csv);
    EXPECT_TRUE(
        csv.starts_with("\xEF\xBB\xBF"
                        "flow_m3min,kind,section,top_md_m,bottom_md_m,length_m,outer_mm,inner_mm,"
                        "velocity_mmin,reynolds,friction_factor,regime,loss_kpa,cci,hole_cleaning\r\n"
                        "1.893,surface,Surface equipment,,,133.2,,70.2,488.9,21839,"))
        << csv;
}

// The set changes with the window open: the headings, boxes, pane and chart follow from the
// calculation the window holds, which stays current for "Use these losses".
TEST_F(CirculatingSystemWindowUnits, AChangeOfSetRedrawsThePaneAndTheChart) {
    const win_app::OwnedWindow& window = open();
    press_window(win_app::CALCULATE_LOSSES_ID);
    ASSERT_TRUE(boxes().empty()) << boxes()[0].text;
    const app::CirculationCalculation expected = example();
    const std::string oilfield_pane = window.text(win_app::CIRCULATION_RESULT_ID);
    EXPECT_EQ(oilfield_pane, app::circulation_pane_text(expected));
    const std::uint64_t revision = win_app::app().circulation_calculation->revision;
    const HBITMAP oilfield_preview = shown_preview();
    ASSERT_NE(oilfield_preview, nullptr);

    for (const UnitSet set : {UnitSet::metric, UnitSet::si}) {
        const HBITMAP before = shown_preview();
        win_app::app().document.set_units(set);
        EXPECT_EQ(window.text(win_app::CIRCULATION_RESULT_ID), app::circulation_pane_text(expected, set));
        EXPECT_NE(shown_preview(), nullptr);
        EXPECT_NE(shown_preview(), before) << "the chart is drawn again in the new set";
        EXPECT_TRUE(shows_caption("Maximum ECD (" + std::string(core::unit_of(set, Quantity::density).symbol) + ")"));
        EXPECT_EQ(window.text(win_app::hole_box_id(1, 2)), "3048");
    }
    EXPECT_NE(window.text(win_app::CIRCULATION_RESULT_ID).find("SURFACE 1,503 kPa"), std::string::npos);

    win_app::app().document.set_units(UnitSet::oilfield);
    EXPECT_EQ(window.text(win_app::CIRCULATION_RESULT_ID), oilfield_pane);
    EXPECT_EQ(window.text(win_app::hole_box_id(1, 2)), "10000");
    EXPECT_TRUE(shows_caption("Bottom MD (ft)"));
    // No number changed: the calculation is the one made, and still the project's.
    EXPECT_EQ(win_app::app().circulation_calculation->revision, revision);
    EXPECT_EQ(win_app::app().document.revision(), revision);
    press_window(win_app::USE_LOSSES_ID);
    EXPECT_TRUE(boxes().empty()) << boxes()[0].text;
    EXPECT_EQ(win_app::app().document.project().losses_source, app::LossesSource::circulating_system);
}

// Before any calculation a change of set leaves the ready text.
TEST_F(CirculatingSystemWindowUnits, WithoutACalculationTheReadyTextStays) {
    const win_app::OwnedWindow& window = open();
    win_app::app().document.set_units(UnitSet::metric);
    EXPECT_EQ(window.text(win_app::CIRCULATION_RESULT_ID), win_app::CIRCULATION_READY_TEXT);
    EXPECT_EQ(shown_preview(), nullptr);
}

}  // namespace
