// The owned windows' scaffold in a unit set: captions that name a unit, boxes that hold figures
// in it, and a change of set while a window is open.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/win_app/app_fixture.h"
#include "win_app/owned_window.h"

namespace {

using core::Quantity;
using win_app::ControlDescription;
using win_app::in_units;

// Opens a small window made from a table of four controls and checks how the owned-window scaffold
// converts figures between unit sets. A Boxes value holds oilfield texts; show_box_texts writes it
// to the window in the document's set, and read_box_texts turns the window's texts back into
// oilfield. Changing the document's set while the window is open must redraw its caption and flow
// box without losing a number.
constexpr int FLOW_BOX = 9901;
constexpr int NAME_BOX = 9902;

struct Boxes {
    std::string flow;
    std::string name;
};
// The order of the pointers matches the last argument of the box() entries in CONTROLS: 0 is flow,
// 1 is name. Change both together, or texts land in the wrong boxes.
constexpr auto box_fields = [](Boxes& boxes) { return std::array<std::string*, 2>{&boxes.flow, &boxes.name}; };

// Entries wrapped in in_units follow the unit set; the name label and box are plain and keep their
// text in every set.
constexpr std::array<ControlDescription, 4> CONTROLS{{
    in_units(win_app::label("Flows, gpm", {20, 160, 200, 22}), Quantity::flow_rate),
    in_units(win_app::box(FLOW_BOX, {250, 160, 130, 26}, 0), Quantity::flow_rate),
    win_app::label("Name", {20, 200, 200, 22}),
    win_app::box(NAME_BOX, {250, 200, 130, 26}, 1),
}};

const win_app::WindowDescription UNITS_TEST_WINDOW{
    .class_name = "OrifexaUnitsTestWindow",
    .title = "Units test",
    .closed_text = "The units test window is not open.",
    .width = 600,
    .height = 400,
    .header = {"Units test", "", 200},
    .controls = CONTROLS,
    .commands = {},
    .preview_id = 0,
    .opened = nullptr,
    .project_changed = nullptr,
    .commit = nullptr,
    .closed = nullptr,
};

class OwnedWindowUnits : public app_test::OwnedWindowTest {
protected:
    // Destroys the window before the fixture's own teardown, so the next test starts without it.
    // The lookup gives null when a test left no window open.
    void TearDown() override {
        if (const win_app::OwnedWindow* window = win_app::find_owned_window(UNITS_TEST_WINDOW)) {
            DestroyWindow(window->window);
        }
        app_test::OwnedWindowTest::TearDown();
    }
    static win_app::OwnedWindow& open() {
        static_cast<void>(win_app::show_or_create_owned_window(UNITS_TEST_WINDOW, false));
        return win_app::open_owned_window(UNITS_TEST_WINDOW);
    }
    // Index 0 is the flow label, the one label in CONTROLS with a unit; at() throws if no caption
    // was registered.
    static std::string caption(const win_app::OwnedWindow& window) {
        return win_app::window_text(window.unit_captions.at(0).first);
    }
};

TEST_F(OwnedWindowUnits, AWindowOpenedInASetShowsItsCaptionsAndBoxesInIt) {
    win_app::app().document.set_units(core::UnitSet::metric);
    win_app::OwnedWindow& window = open();
    // Given in gpm, shown in L/min: 400 x 3.785411784 = 1514.1647136, 600 gives 2271.2470704 and
    // the step of 50 gives 189.2705892.
    win_app::show_box_texts(window, Boxes{"400:600:50", "Well A"}, box_fields);
    EXPECT_EQ(caption(window), "Flows, L/min");
    EXPECT_EQ(window.text(FLOW_BOX), "1514.1647136:2271.2470704:189.2705892");
    EXPECT_EQ(window.text(NAME_BOX), "Well A");
    window.set_text(FLOW_BOX, "1900");
    const Boxes read = win_app::read_box_texts<Boxes>(window, box_fields);
    // Reading converts back to gpm, here about 501.93. The expected text goes through box_text so
    // that both sides are written with the same digits.
    EXPECT_EQ(read.flow, core::box_text(core::UnitSet::oilfield, Quantity::flow_rate, 1900 / 3.785411784));
    EXPECT_EQ(read.name, "Well A");
}

TEST_F(OwnedWindowUnits, AChangeOfSetRedrawsAnOpenWindowAndKeepsEveryNumber) {
    win_app::OwnedWindow& window = open();
    win_app::show_box_texts(window, Boxes{"500", "Well A"}, box_fields);
    EXPECT_EQ(caption(window), "Flows, gpm");

    win_app::app().document.set_units(core::UnitSet::si);
    EXPECT_EQ(caption(window), "Flows, m\u00b3/min");
    // 500 gpm is 1892.705892 L/min, which is 1.892705892 m³/min; the next change, from SI to
    // metric, must move the decimal point and lose no digits.
    EXPECT_EQ(window.text(FLOW_BOX), "1.892705892");
    win_app::app().document.set_units(core::UnitSet::metric);
    EXPECT_EQ(window.text(FLOW_BOX), "1892.705892");
    win_app::app().document.set_units(core::UnitSet::oilfield);
    EXPECT_EQ(caption(window), "Flows, gpm");
    EXPECT_EQ(window.text(FLOW_BOX), "500");

    // What is no number stays as typed, for the reader to refuse with its own sentence.
    window.set_text(FLOW_BOX, "lots");
    win_app::app().document.set_units(core::UnitSet::metric);
    EXPECT_EQ(window.text(FLOW_BOX), "lots");
    EXPECT_EQ(win_app::read_box_texts<Boxes>(window, box_fields).flow, "lots");
}

}  // namespace
