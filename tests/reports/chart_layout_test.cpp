#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "reports/chart/figure.h"
#include "reports/chart/text.h"

namespace {

namespace chart = reports::chart;

// Every text and the colour bar inside the figure and clear of each other.
void expect_clear_layout(const chart::Drawing& drawing) {
    const double width = drawing.surface.width();
    const double height = drawing.surface.height();
    for (std::size_t i = 0; i < drawing.texts.size(); ++i) {
        const auto& a = drawing.texts[i];
        EXPECT_GE(a.box.x0, 0.0) << a.text;
        EXPECT_GE(a.box.y0, 0.0) << a.text;
        EXPECT_LE(a.box.x1, width) << a.text;
        EXPECT_LE(a.box.y1, height) << a.text;
        // Starts after i, so each pair is compared once and no text is compared with itself.
        for (std::size_t j = i + 1; j < drawing.texts.size(); ++j) {
            const auto& b = drawing.texts[j];
            EXPECT_FALSE(a.box.overlaps(b.box)) << "\"" << a.text << "\" overlaps \"" << b.text << "\"";
        }
    }
}

chart::Line line(std::vector<double> x, std::vector<double> y, std::string label = {}) {
    return {std::move(x),
            std::move(y),
            reports::parse_color("#09283e"),
            2.0,
            chart::Marker::circle,
            chart::LineStyle::solid,
            std::move(label)};
}

// Gives each panel something that needs room: wide signed tick labels and a legend, a second y
// axis, a map with long labels and a colour bar, and named bars.
chart::Figure crowded_figure() {
    chart::Figure figure(2, 2, 14.0, 8.5);
    figure.set_title("A long figure title that still has to stay clear of the panel titles", 18.0, true,
                     reports::parse_color("#09283e"));

    auto& a = figure.panel(0, 0);
    a.plot(line({0.001, 0.002, 0.003}, {123456.0, -98765.0, 5.0}, "A rather long legend entry"));
    a.reference_line({200000.0, reports::parse_color("#d94b4b"), 1.2, chart::LineStyle::dashed, "Limit"});
    a.set_title("Panel with a long title of its own");
    a.set_x_title("Discharge coefficient");
    a.set_y_title("Pressure (psi)");
    a.set_grid(chart::Grid::both, 0.22);
    a.show_legend();

    auto& b = figure.panel(0, 1);
    b.plot(line({1, 2, 3, 4}, {0.0001, 0.0002, 0.0003, 0.0004}));
    b.twin_y(line({1, 2, 3, 4}, {-5e6, 1e7, 3e6, 2e7}), "Jet velocity (ft/s)", reports::parse_color("#607482"));
    b.set_title("Twin axis");
    b.set_x_title("x");
    b.set_y_title("HSI (hp/in²)");

    auto& c = figure.panel(1, 0);
    chart::HeatMap map;
    for (int i = 0; i < 50; ++i) {
        // The last digit repeats every ten columns, but the shared start 0.33333 lets the test
        // count these labels among the other texts.
        map.column_labels.push_back("0.33333" + std::to_string(i % 10));
        map.row_labels.push_back(std::to_string(10000 + i));
    }
    // Fifty rows and columns are more labels than the panel can hold, so the axes have to thin
    // them.
    map.cells.assign(50, std::vector<std::optional<double>>(50, 0.5));
    map.lower = -1234567.0;
    map.upper = 1234567.0;
    map.colorbar_shrink = 0.82;
    c.heat_map(map);
    c.set_title("Average pressure-margin map (psi)");
    c.set_x_title("Discharge coefficient");
    c.set_y_title("Drillstring/BHA loss (psi)");

    auto& d = figure.panel(1, 1);
    std::vector<chart::Bar> bars;
    for (int i = 0; i < 8; ++i) bars.push_back({"Case " + std::to_string(100 + i * 50), 10.0 + i, {0, 0.7, 0.75}});
    d.bars(bars);
    d.set_title("Highest-HSI feasible cases");
    d.set_x_title("HSI (hp/in²)");
    d.set_grid(chart::Grid::x_only, 0.2);
    return figure;
}

TEST(ChartLayout, CrowdedPanelsStayClear) {
    // Set before the figure is built and drawn, so the text sizes under test are known. These are
    // shared defaults, and nothing here puts them back.
    chart::text_defaults() = {"DejaVu Sans", 9.0, true};
    const auto figure = crowded_figure();
    // One figure is drawn at both resolutions, 2520 and 840 pixels wide, so drawing must leave it
    // fit to be drawn again.
    for (const double dpi : {180.0, 60.0}) {
        SCOPED_TRACE(dpi);
        const auto drawing = figure.draw(dpi);
        EXPECT_EQ(drawing.surface.width(), static_cast<int>(14 * dpi));
        expect_clear_layout(drawing);
        // Thinned category labels: never fewer than two per axis, never all fifty at this size.
        int column_labels = 0;
        for (const auto& text : drawing.texts) column_labels += text.text.starts_with("0.33333") ? 1 : 0;
        EXPECT_GE(column_labels, 2);
        EXPECT_LT(column_labels, 50);
    }
}

// A footnote stands below every panel's texts, at the figure's left, clear of them all.
TEST(ChartLayout, AFootnoteStandsBelowThePanels) {
    chart::text_defaults() = {"DejaVu Sans", 9.0, true};
    chart::Figure figure = crowded_figure();
    const std::string note = "A footnote that is said beside every figure, in one line.";
    figure.set_footnote(note, 8.0, reports::parse_color("#607482"));
    const auto drawing = figure.draw(120.0);
    expect_clear_layout(drawing);
    const auto found = std::find_if(drawing.texts.begin(), drawing.texts.end(),
                                    [&](const chart::PlacedText& text) { return text.text == note; });
    ASSERT_NE(found, drawing.texts.end());
    for (const auto& text : drawing.texts) {
        if (&text == &*found) continue;
        EXPECT_LE(text.box.y1, found->box.y0) << text.text;
    }
    for (const auto& area : drawing.plot_areas) EXPECT_LE(area.y1, found->box.y0);
    EXPECT_LT(found->box.x0, drawing.surface.width() * 0.05);
}

// The colour of the pixel at a point of a drawing.
std::array<int, 3> pixel(const chart::Drawing& drawing, double x, double y) {
    // The view gives the byte distance between rows, the size of a pixel and the place of each
    // channel in it, so no channel order is assumed. Coordinates are cut down to whole pixels and
    // not checked, so the point must lie on the surface.
    const auto view = drawing.surface.pixels();
    const std::uint8_t* p =
        view.data + static_cast<std::size_t>(y) * view.stride + static_cast<std::size_t>(x) * view.bytes_per_pixel;
    return {p[view.red], p[view.green], p[view.blue]};
}

std::array<int, 3> bytes(reports::Color c) {
    // Adding 0.5 before the cut rounds to the nearest level: 0.5 x 255 = 127.5 becomes 128.
    return {static_cast<int>(c.r * 255 + 0.5), static_cast<int>(c.g * 255 + 0.5), static_cast<int>(c.b * 255 + 0.5)};
}

void expect_near(std::array<int, 3> got, std::array<int, 3> expected) {
    // One level of difference is allowed for rounding between the drawing and the expected colour.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 1) << "channel " << i;
}

TEST(ChartHeatMap, FirstRowAtTheBottomAndEmptyCellsUncoloured) {
    chart::Figure figure(1, 1, 4.0, 3.0);
    chart::HeatMap map;
    map.cells = {{-1.0, 1.0}, {std::nullopt, 0.0}};
    map.column_labels = {"a", "b"};
    map.row_labels = {"first", "second"};
    map.colorbar_shrink = 0.82;
    figure.panel(0, 0).heat_map(map);
    const auto drawing = figure.draw(100.0);
    const auto area = drawing.plot_areas.at(0);
    // Quarter and three-quarter points fall in the middle of the four cells of a 2 x 2 map, well
    // away from their edges.
    const double left = area.x0 + (area.x1 - area.x0) * 0.25;
    const double right = area.x0 + (area.x1 - area.x0) * 0.75;
    const double top = area.y0 + (area.y1 - area.y0) * 0.25;
    const double bottom = area.y0 + (area.y1 - area.y0) * 0.75;
    // No range is set, so the values -1 to 1 span the colour scale: -1 maps to 0, 0 to 0.5 and 1
    // to 1. The row given first is looked up in the lower half.
    expect_near(pixel(drawing, left, bottom), bytes(chart::rdylgn(0.0)));
    expect_near(pixel(drawing, right, bottom), bytes(chart::rdylgn(1.0)));
    expect_near(pixel(drawing, left, top), {255, 255, 255});
    expect_near(pixel(drawing, right, top), bytes(chart::rdylgn(0.5)));
    expect_clear_layout(drawing);
}

TEST(ChartBars, DrawnFromTheBottomUpInTheGivenOrder) {
    chart::Figure figure(1, 1, 4.0, 3.0);
    figure.panel(0, 0).bars(
        {{"low", 2.0, reports::parse_color("#d94b4b")}, {"high", 4.0, reports::parse_color("#0fb3be")}});
    const auto drawing = figure.draw(100.0);
    const auto area = drawing.plot_areas.at(0);
    // The bar of 2 is half as long as the bar of 4, so a point at 20 % of the width crosses both
    // and one at 70 % only the longer.
    const double x = area.x0 + (area.x1 - area.x0) * 0.2;
    expect_near(pixel(drawing, x, area.y0 + (area.y1 - area.y0) * 0.75), {217, 75, 75});
    expect_near(pixel(drawing, x, area.y0 + (area.y1 - area.y0) * 0.25), {15, 179, 190});
    // The longer bar reaches where the shorter one does not.
    const double far = area.x0 + (area.x1 - area.x0) * 0.7;
    expect_near(pixel(drawing, far, area.y0 + (area.y1 - area.y0) * 0.25), {15, 179, 190});
    expect_near(pixel(drawing, far, area.y0 + (area.y1 - area.y0) * 0.75), {255, 255, 255});
}

TEST(ChartFill, FillsRunsOfQualifyingPointsOnly) {
    // Points 0 and 2..3 qualify; the lone point 0 has no run, so only 2..3 is filled.
    chart::Figure figure(1, 1, 4.0, 3.0);
    figure.panel(0, 0).fill_to_zero(
        {{0, 1, 2, 3}, {1, -1, 1, 1}, {true, false, true, true}, reports::parse_color("green"), 1.0});
    figure.panel(0, 0).plot({{0, 1, 2, 3},
                             {1, -1, 1, 1},
                             reports::parse_color("black"),
                             1.0,
                             chart::Marker::none,
                             chart::LineStyle::solid,
                             ""});
    const auto drawing = figure.draw(100.0);
    const auto area = drawing.plot_areas.at(0);
    // x runs from -0.15 to 3.15 and y from -1.1 to 1.1 with the default margins.
    auto at = [&](double x, double y) {
        // The margins are 5 % of the data range on each side, 0.15 for x and 0.1 for y. The point
        // (2.5, 0.5) lies 2.65 / 3.3 = 80 % across and 1.6 / 2.2 = 73 % up, measured from the
        // lower edge.
        return pixel(drawing, area.x0 + (x + 0.15) / 3.3 * (area.x1 - area.x0),
                     area.y1 - (y + 1.1) / 2.2 * (area.y1 - area.y0));
    };
    expect_near(at(2.5, 0.5), {0, 128, 0});
    // The line falls from 1 at x = 0 to -1 at x = 1, so this point is below it and above zero: it
    // would be green if point 0 were filled towards its neighbour.
    expect_near(at(0.2, 0.2), {255, 255, 255});
    // The fill ends at zero and does not run on to the bottom of the plot.
    expect_near(at(2.5, -0.5), {255, 255, 255});
}

}  // namespace

// The y axis fits the range given rather than the data; a point beyond it is a small marker
// just inside the edge it lies beyond when its line asks for that, and clipped away otherwise.
TEST(ChartFitY, PointsBeyondTheAxisAreMarkedAtItsEdge) {
    // Red pixels in the top band of the plot area's right quarter, where the third point lies.
    const auto red_at_the_edge = [](bool mark) {
        chart::Figure figure(1, 1, 4.0, 3.0);
        // The line width is 0, so only markers can leave red pixels in the band.
        chart::Line points{{0, 1, 2}, {1, 2, 100},           reports::parse_color("#d94b4b"),
                           0.0,       chart::Marker::circle, chart::LineStyle::solid,
                           ""};
        points.mark_beyond_y = mark;
        figure.panel(0, 0).plot(points);
        figure.panel(0, 0).fit_y(1, 2);
        const auto drawing = figure.draw(100.0);
        const auto area = drawing.plot_areas.at(0);
        int red = 0;
        for (double y = area.y0; y < area.y0 + 8; y += 1.0) {
            // The second point lies on the top edge at mid-width, since its y of 2 is the axis
            // limit. Starting at 75 % keeps its marker out of the count.
            for (double x = area.x0 + (area.x1 - area.x0) * 0.75; x < area.x1; x += 1.0) {
                const auto p = pixel(drawing, x, y);
                // The marker colour is 217, 75, 75; the thresholds accept it and slightly blended
                // edges, but not white or grey.
                red += p[0] > 200 && p[1] < 120 && p[2] < 120 ? 1 : 0;
            }
        }
        return red;
    };
    EXPECT_GT(red_at_the_edge(true), 4);
    EXPECT_EQ(red_at_the_edge(false), 0);
}

// A depth axis: reversed, the smallest value at the top, and started at 0 without a margin above
// it; a fitted x axis spans the range given rather than the data's.
TEST(ChartDepthAxis, ReversedFromZeroAndFittedAcross) {
    chart::text_defaults() = {"DejaVu Sans", 9.0, true};
    // A red point at depth 0 and one at 1,000 on an axis that starts at 0.
    const auto draw = [](bool reversed) {
        chart::Figure figure(1, 1, 4.0, 3.0);
        chart::Line depths{
            {5, 5}, {0, 1000}, reports::parse_color("#d94b4b"), 0.0, chart::Marker::square, chart::LineStyle::solid,
            ""};
        chart::Panel& panel = figure.panel(0, 0);
        panel.plot(depths);
        panel.fit_x(-10, 10);
        panel.start_y_at_zero();
        if (reversed) panel.reverse_y();
        return figure.draw(100.0);
    };
    for (const bool reversed : {true, false}) {
        const auto drawing = draw(reversed);
        const auto area = drawing.plot_areas.at(0);
        // The zero tick sits on the edge nearer the surface: the top when reversed.
        const auto zero = std::find_if(drawing.texts.begin(), drawing.texts.end(), [&](const chart::PlacedText& t) {
            return t.text == "0" && t.box.x1 <= area.x0;
        });
        ASSERT_NE(zero, drawing.texts.end()) << reversed;
        const double centre = (zero->box.y0 + zero->box.y1) / 2;
        EXPECT_NEAR(centre, reversed ? area.y0 : area.y1, 2.0) << reversed;
        // The point at depth 0 lies on that edge, in the middle across (x = 5 of -10 to 10 and margins).
        const double x = area.x0 + (area.x1 - area.x0) * (5.0 + 11.0) / 22.0;
        const auto at_zero = pixel(drawing, x, reversed ? area.y0 + 1 : area.y1 - 1);
        EXPECT_GT(at_zero[0], 200) << reversed;
        EXPECT_LT(at_zero[1], 120) << reversed;
        // The fitted range's ends are ticks.
        for (const std::string end : {"\u221210", "10"}) {
            EXPECT_TRUE(std::any_of(drawing.texts.begin(), drawing.texts.end(), [&](const chart::PlacedText& t) {
                return t.text == end && t.box.y0 >= area.y1;
            })) << end;
        }
        expect_clear_layout(drawing);
    }
}
