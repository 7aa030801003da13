// The circulating-system window opens beside the main window rather than over it, within the
// work area: on a wide screen right of the main form's loss fields and maximum SPP, so that
// "Use these losses" changes figures that stay in view; on a laptop's screen, which cannot
// show the two windows side by side, as far right as the work area allows. Headless: a screen
// of the size asked stands in for the display.
#include <gtest/gtest.h>

#include <array>

#include "app_fixture.h"
#include "win32/screen.h"

namespace {

// A display of one work area that shows nothing.
class SizedScreen : public win32::detail::Screen {
public:
    explicit SizedScreen(RECT area) : area_(area) {}
    bool open() override { return true; }
    bool work_area(RECT& area) override {
        area = area_;
        return true;
    }

private:
    RECT area_;
};

RECT rect_of(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

constexpr std::array<int, 5> LOSS_AND_SPP_FIELDS{win_app::SURFACE_LOSS_ID, win_app::DRILLSTRING_LOSS_ID,
                                                 win_app::MOTOR_LOSS_ID, win_app::ANNULAR_LOSS_ID, win_app::MAX_SPP_ID};

struct Placed {
    RECT work;
    RECT main;
    RECT circulating;
    std::array<RECT, LOSS_AND_SPP_FIELDS.size()> fields;
};

class CirculatingSystemPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("HOME", home_.path().c_str(), 1);
        app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    }
    void TearDown() override {
        win32::detail::install_screen(before_);
        win32::set_display_allowed(false);
    }

    // The main window and then the circulating-system window on a screen of this work area.
    Placed open_on(RECT work) {
        screen_.emplace(work);
        win32::detail::install_screen(*screen_);
        win32::set_display_allowed(true);
        win_app::app() = win_app::App{};
        const HWND main = win_app::create_main_window(false);
        Placed placed{work, rect_of(main), rect_of(win_app::create_circulating_system_window(false)), {}};
        for (std::size_t i = 0; i < LOSS_AND_SPP_FIELDS.size(); ++i) {
            placed.fields[i] = rect_of(win_app::app().main_window.controls.at(LOSS_AND_SPP_FIELDS[i]));
        }
        DestroyWindow(main);
        return placed;
    }

private:
    app_test::TempFolder home_;
    win32::detail::Screen& before_ = win32::detail::screen();
    std::optional<SizedScreen> screen_;
};

void expect_within(const RECT& window, const RECT& work) {
    EXPECT_GE(window.left, work.left);
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.right, work.right);
    EXPECT_LE(window.bottom, work.bottom);
}

TEST_F(CirculatingSystemPlacement, OnAWideScreenRightOfTheLossFieldsAndMaximumSpp) {
    const Placed placed = open_on(RECT{0, 0, 1920, 1080});
    expect_within(placed.circulating, placed.work);
    for (const RECT& field : placed.fields) EXPECT_FALSE(overlap(field, placed.circulating));
    EXPECT_EQ(placed.circulating.left, placed.fields[0].right + 8);
    EXPECT_EQ(placed.circulating.top, placed.main.top);
    EXPECT_GT(placed.circulating.right, placed.main.right) << "beside the main window, over its right part only";
}

TEST_F(CirculatingSystemPlacement, WhereBothFitEntirelyBesideTheMainWindow) {
    const Placed placed = open_on(RECT{0, 0, 2560, 1440});
    expect_within(placed.circulating, placed.work);
    EXPECT_EQ(placed.circulating.left, placed.main.right);
    EXPECT_EQ(placed.circulating.top, placed.main.top);
}

// 1366 x 768: both windows are 1,085 pixels wide at the screen's scale, so the circulating
// system can lie no further right than 281 pixels from the left and keeps the right edge.
TEST_F(CirculatingSystemPlacement, OnALaptopsScreenAsFarRightAsTheWorkAreaAllows) {
    const Placed placed = open_on(RECT{0, 0, 1366, 768});
    expect_within(placed.circulating, placed.work);
    EXPECT_EQ(placed.circulating.right, placed.work.right);
    EXPECT_EQ(placed.circulating.right - placed.circulating.left, placed.main.right - placed.main.left);
    EXPECT_EQ(placed.circulating.top, placed.work.top);
}

}  // namespace
