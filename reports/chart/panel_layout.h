// The layout of one panel: the sizes of its decorations in pixels and the axes chosen for a
// given plot area, and the painter that draws it. Private to the chart renderer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reports/chart/figure.h"
#include "reports/chart/text.h"

namespace reports::chart::detail {

inline constexpr Color GRID_GRAY{0xb0 / 255.0, 0xb0 / 255.0, 0xb0 / 255.0};

// Sizes in points, after the usual conventions of scientific plots.
inline constexpr double TICK_LENGTH_PT = 3.5;
inline constexpr double TICK_PAD_PT = 3.5;
inline constexpr double AXIS_TITLE_PAD_PT = 4.0;
inline constexpr double PANEL_TITLE_PAD_PT = 6.0;
inline constexpr double SPINE_WIDTH_PT = 0.8;
inline constexpr double GRID_WIDTH_PT = 0.8;
inline constexpr double MARKER_SIZE_PT = 6.0;
inline constexpr double OUTER_PAD_PT = 8.0;
inline constexpr double PANEL_GAP_PT = 12.0;
inline constexpr double COLORBAR_PAD_PT = 10.0;

// Proportions: panel titles 1.2 times the base text size, a colour bar 20 times as long as
// wide, 5 % of the data span added at each end of a numeric axis, bars 0.8 of the category
// spacing thick.
inline constexpr double PANEL_TITLE_SCALE = 1.2;
inline constexpr double COLORBAR_ASPECT = 20.0;
inline constexpr double DATA_MARGIN = 0.05;
inline constexpr double BAR_THICKNESS = 0.8;

// Pixel sizes at one resolution.
struct Metrics {
    double px_per_pt;
    double tick_length;
    double tick_pad;
    double axis_title_pad;
    double panel_title_pad;
    double font_px;  // the base text size in pixels

    explicit Metrics(double dpi)
        : px_per_pt(dpi / 72.0),
          tick_length(TICK_LENGTH_PT * px_per_pt),
          tick_pad(TICK_PAD_PT * px_per_pt),
          axis_title_pad(AXIS_TITLE_PAD_PT * px_per_pt),
          panel_title_pad(PANEL_TITLE_PAD_PT * px_per_pt),
          font_px(text_defaults().size_pt * px_per_pt) {}
};

inline TextStyle base_style(Color color = BLACK) { return {text_defaults().size_pt, false, color}; }
inline TextStyle panel_title_style() {
    return {text_defaults().size_pt * PANEL_TITLE_SCALE, text_defaults().bold_titles, BLACK};
}

// One axis: its limits and its ticks, each with a label (an empty label draws only the mark).
struct Axis {
    double lo = 0.0;
    double hi = 1.0;
    std::vector<double> ticks;
    std::vector<std::string> labels;
    double label_extent = 0.0;  // widest label (vertical axes) or tallest label (horizontal)
    bool reversed = false;      // a vertical axis whose values grow downwards
};

// A panel's axes for a plot area of w x h pixels, and the room its decorations take on
// each side of that area.
struct PanelPlan {
    Axis x;
    Axis y;
    std::optional<Axis> twin;
    std::optional<Axis> colorbar;
    double left = 0.0;
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

// Chooses the axes for a plot area of w x h pixels: nice ticks as many as fit their labels,
// category labels thinned until they stand apart.
[[nodiscard]] PanelPlan plan_panel(const PanelContent& content, double w, double h, TextPainter& painter,
                                   const Metrics& m);

// Draws one laid-out panel into its plot area and records every text it places.
void draw_panel(cairo_t* cr, TextPainter& painter, const Metrics& m, const PanelContent& content, const PanelPlan& plan,
                Box area, std::vector<PlacedText>& texts);

}  // namespace reports::chart::detail
