// The windows on a laptop's screen of 1366 x 768 (tests/private_display.sh at that size): the
// main window (1250 x 885 at full size) and the nozzle optimiser, circulating-system, well-path
// and trip-speeds windows beside it scale to fit the work area, with every control and the fonts
// scaled alike, so nothing lies off screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "app_fixture.h"
#include "win_app/circulating_system_window.h"
#include "win_app/optimiser_window.h"
#include "win_app/well_path_window.h"
#include "win_app/trip_speeds_window.h"
#include "tests/win32/private_display.h"

namespace {

RECT rect_of(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Every control inside its window's outer rectangle.
void expect_controls_inside(HWND window, const std::map<int, HWND>& controls) {
    const RECT outer = rect_of(window);
    for (const auto& [id, control] : controls) {
        const RECT inner = rect_of(control);
        EXPECT_GE(inner.left, outer.left) << "control " << id;
        EXPECT_GE(inner.top, outer.top) << "control " << id;
        EXPECT_LE(inner.right, outer.right) << "control " << id;
        EXPECT_LE(inner.bottom, outer.bottom) << "control " << id;
    }
}

TEST(FitToWorkAreaOnScreen, WindowsScaleToTheLaptopScreen) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    const app_test::TempFolder home;
    setenv("HOME", home.path().c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win_app::app() = win_app::App{};
    const HWND main = win_app::create_main_window(false);

    RECT work{};
    ASSERT_NE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0), FALSE);
    ASSERT_EQ(work.bottom - work.top, 768) << "the private display has no panels";
    const double scale = 768.0 / win_app::MAIN_WINDOW_HEIGHT;
    EXPECT_DOUBLE_EQ(win_app::app().theme.scale, scale);

    const RECT outer = rect_of(main);
    EXPECT_EQ(outer.bottom - outer.top, 768);
    EXPECT_EQ(outer.right - outer.left, win_app::scaled(win_app::app().theme, win_app::MAIN_WINDOW_WIDTH));
    EXPECT_GE(outer.left, work.left);
    EXPECT_GE(outer.top, work.top);
    EXPECT_LE(outer.right, work.right);
    EXPECT_LE(outer.bottom, work.bottom);
    expect_controls_inside(main, win_app::app().main_window.controls);

    LOGFONTW body{};
    GetObjectW(win_app::app().theme.font(win_app::Font::body), sizeof body, &body);
    EXPECT_EQ(body.lfHeight, -13) << "15 px at the scale";

    const HWND optimiser = win_app::create_optimiser_window(false);
    ASSERT_NE(optimiser, nullptr);
    const RECT optimiser_outer = rect_of(optimiser);
    EXPECT_LE(optimiser_outer.bottom, work.bottom);
    expect_controls_inside(optimiser, win_app::find_owned_window(win_app::OPTIMISER_WINDOW)->controls);

    // The main window's size, so it fits wherever the main window does.
    const HWND circulating = win_app::create_circulating_system_window(false);
    ASSERT_NE(circulating, nullptr);
    const RECT circulating_outer = rect_of(circulating);
    EXPECT_EQ(circulating_outer.bottom - circulating_outer.top, 768);
    EXPECT_GE(circulating_outer.left, work.left);
    EXPECT_GE(circulating_outer.top, work.top);
    EXPECT_LE(circulating_outer.right, work.right);
    EXPECT_LE(circulating_outer.bottom, work.bottom);
    expect_controls_inside(circulating, win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW)->controls);

    // The well-path window, also of the main window's size.
    const HWND well_path = win_app::create_well_path_window(false);
    ASSERT_NE(well_path, nullptr);
    const RECT well_path_outer = rect_of(well_path);
    EXPECT_EQ(well_path_outer.bottom - well_path_outer.top, 768);
    EXPECT_GE(well_path_outer.left, work.left);
    EXPECT_GE(well_path_outer.top, work.top);
    EXPECT_LE(well_path_outer.right, work.right);
    EXPECT_LE(well_path_outer.bottom, work.bottom);
    expect_controls_inside(well_path, win_app::find_owned_window(win_app::WELL_PATH_WINDOW)->controls);

    // The trip-speeds window, of the main window's size too.
    const HWND trip = win_app::create_trip_speeds_window(false);
    ASSERT_NE(trip, nullptr);
    const RECT trip_outer = rect_of(trip);
    EXPECT_EQ(trip_outer.bottom - trip_outer.top, 768);
    EXPECT_GE(trip_outer.left, work.left);
    EXPECT_GE(trip_outer.top, work.top);
    EXPECT_LE(trip_outer.right, work.right);
    EXPECT_LE(trip_outer.bottom, work.bottom);
    expect_controls_inside(trip, win_app::find_owned_window(win_app::TRIP_SPEEDS_WINDOW)->controls);
    DestroyWindow(main);
}

}  // namespace
