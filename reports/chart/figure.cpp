/*
 * Collects the content of a grid of chart panels and renders it through cairo onto one pixel
 * surface. Callers fill the panels and set the texts first; nothing is measured or painted until
 * draw, which leaves the figure unchanged. There the title, subtitle and footnote are measured,
 * the panels' margins and the common plot size are solved together, and then each part is painted.
 * The returned Drawing carries the surface along with the boxes of the texts and of the plot
 * areas, in pixels.
 */
#include "reports/chart/figure.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "core/errors.h"
#include "reports/chart/panel_layout.h"
#include "reports/chart/text.h"

namespace reports::chart {

// Lines and reference lines live in separate lists, and draw_order keeps the order in which they
// were added across both. The index is taken before the push, when the list's size is the place
// the new item will get. Plot, reference_line, plot records (false, 0), (true, 0), (false, 1).
void Panel::plot(Line line) {
    content_.draw_order.push_back({false, content_.lines.size()});
    content_.lines.push_back(std::move(line));
}

void Panel::reference_line(ReferenceLine line) {
    content_.draw_order.push_back({true, content_.references.size()});
    content_.references.push_back(std::move(line));
}

// Fills add up over calls, whereas a second heat_map or bars call replaces the first.
void Panel::fill_to_zero(ZeroFill fill) { content_.fills.push_back(std::move(fill)); }
void Panel::heat_map(HeatMap map) { content_.heat_map = std::move(map); }
void Panel::bars(std::vector<Bar> bars) { content_.bars = std::move(bars); }

// A panel has room for one twin line, so a second call replaces the line, its title and the
// title's colour.
void Panel::twin_y(Line line, std::string title, Color title_color) {
    content_.twin_line = std::move(line);
    content_.twin_title = std::move(title);
    content_.twin_title_color = title_color;
}

Figure::Figure(int rows, int columns, double width_in, double height_in)
    : rows_(rows),
      columns_(columns),
      width_in_(width_in),
      height_in_(height_in),
      panels_(static_cast<std::size_t>(rows) * columns) {
    // The sizes are tested as "not above 0" so that not-a-number is refused as well.
    if (rows < 1 || columns < 1 || !(width_in > 0.0) || !(height_in > 0.0)) {
        throw std::invalid_argument("A chart figure needs at least one panel and a positive size.");
    }
}

Panel& Figure::panel(int row, int column) {
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) {
        throw std::out_of_range("The chart figure has no such panel.");
    }
    // Panels are stored row by row: in a figure of 2 rows and 3 columns, panel (1, 2) is at 1 x 3
    // + 2 = 5. The loops in draw use the same formula.
    return panels_[static_cast<std::size_t>(row) * columns_ + column];
}

void Figure::set_title(std::string text, double size_pt, bool bold, Color color) {
    title_ = std::move(text);
    title_size_pt_ = size_pt;
    title_bold_ = bold;
    title_color_ = color;
}

void Figure::set_subtitle(std::string text, double size_pt, Color color) {
    subtitle_ = std::move(text);
    subtitle_size_pt_ = size_pt;
    subtitle_color_ = color;
}

void Figure::set_footnote(std::string text, double size_pt, Color color) {
    footnote_ = std::move(text);
    footnote_size_pt_ = size_pt;
    footnote_color_ = color;
}

Drawing Figure::draw(double dpi) const {
    // Inches times dots per inch, rounded to whole pixels: 6.4 in at 100 dpi is 640. A positive
    // size can still round to 0 at a low dpi, hence the test below.
    const int width = static_cast<int>(std::lround(width_in_ * dpi));
    const int height = static_cast<int>(std::lround(height_in_ * dpi));
    if (width < 1 || height < 1) throw std::invalid_argument("A chart figure needs at least one pixel each way.");
    Drawing drawing{Surface(width, height), {}, {}};
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(drawing.surface.get()),
                                                                     cairo_destroy);
    cairo_t* cr = context.get();
    cairo_set_source_rgb(cr, background_.r, background_.g, background_.b);
    cairo_paint(cr);

    {
        TextPainter painter(cr, dpi);
        const detail::Metrics m(dpi);
        const double outer = detail::OUTER_PAD_PT * m.px_per_pt;
        const double gap = detail::PANEL_GAP_PT * m.px_per_pt;
        const TextStyle title_style{title_size_pt_, title_bold_, title_color_};
        const TextSize title_size = title_.empty() ? TextSize{} : painter.measure(title_, title_style);
        const TextStyle subtitle_style{subtitle_size_pt_, false, subtitle_color_};
        const TextSize subtitle_size = subtitle_.empty() ? TextSize{} : painter.measure(subtitle_, subtitle_style);
        const double subtitle_block = subtitle_.empty() ? 0.0 : subtitle_size.height;
        // The height kept above the panels, besides the outer pad. With a pad of 10, a title of 20
        // and a subtitle of 12 it is 42: the subtitle runs from 30 to 42 and the panels' block
        // starts at 52.
        const double title_block = (title_.empty() ? 0.0 : title_size.height + outer) + subtitle_block;
        const TextStyle footnote_style{footnote_size_pt_, false, footnote_color_};
        const TextSize footnote_size = footnote_.empty() ? TextSize{} : painter.measure(footnote_, footnote_style);
        const double footnote_block = footnote_.empty() ? 0.0 : footnote_size.height + outer;

        // Decorations depend on the tick choice and the tick choice on the area, so the
        // layout is solved a few times until the sizes settle.
        double w = width / static_cast<double>(columns_) * 0.7;
        // The first guess gives the plot areas 70% of their share and leaves the rest for
        // decorations: 600 px free over 2 rows starts at 210 px each. Later passes replace it with
        // solved sizes.
        double h = (height - title_block - footnote_block) / static_cast<double>(rows_) * 0.7;
        std::vector<detail::PanelPlan> plans(panels_.size());
        std::vector<double> lefts(columns_), rights(columns_), tops(rows_), bottoms(rows_);
        for (int pass = 0; pass < 4; ++pass) {
            for (std::size_t i = 0; i < panels_.size(); ++i)
                plans[i] = detail::plan_panel(panels_[i].content(), w, h, painter, m);
            // The maxima below only grow, so without this reset a wide margin from an earlier pass
            // would stay after the ticks that caused it had gone.
            std::fill(lefts.begin(), lefts.end(), 0.0);
            std::fill(rights.begin(), rights.end(), 0.0);
            std::fill(tops.begin(), tops.end(), 0.0);
            std::fill(bottoms.begin(), bottoms.end(), 0.0);
            for (int r = 0; r < rows_; ++r) {
                for (int c = 0; c < columns_; ++c) {
                    const detail::PanelPlan& plan = plans[static_cast<std::size_t>(r) * columns_ + c];
                    // A column takes the widest side margins among its panels and a row the
                    // tallest top and bottom, which keeps the plot areas aligned and all of one
                    // size.
                    lefts[c] = std::max(lefts[c], plan.left);
                    rights[c] = std::max(rights[c], plan.right);
                    tops[r] = std::max(tops[r], plan.top);
                    bottoms[r] = std::max(bottoms[r], plan.bottom);
                }
            }
            double across = 2 * outer + (columns_ - 1) * gap;
            for (int c = 0; c < columns_; ++c) across += lefts[c] + rights[c];
            double down = 2 * outer + title_block + footnote_block + (rows_ - 1) * gap;
            for (int r = 0; r < rows_; ++r) down += tops[r] + bottoms[r];
            // What the pads, gaps and margins leave is shared equally. At 1000 px wide, with pads
            // of 10, one gap of 20 and margins totalling 120 over 2 columns, across is 160 and
            // each plot area gets 420.
            const double new_w = (width - across) / columns_;
            const double new_h = (height - down) / rows_;
            if (new_w < 1.0 || new_h < 1.0) {
                throw core::ValidationError("The chart figure is too small for its texts.");
            }
            // The last pass keeps the smaller size so the decorations measured for it still fit.
            w = pass == 3 ? std::min(w, new_w) : new_w;
            h = pass == 3 ? std::min(h, new_h) : new_h;
        }

        if (!title_.empty()) {
            const double x = (width - title_size.width) / 2;
            painter.draw(title_, title_style, x, outer);
            drawing.texts.push_back({title_, {x, outer, x + title_size.width, outer + title_size.height}});
        }
        if (!subtitle_.empty()) {
            const double x = (width - subtitle_size.width) / 2;
            const double top = outer + title_size.height;
            painter.draw(subtitle_, subtitle_style, x, top);
            drawing.texts.push_back({subtitle_, {x, top, x + subtitle_size.width, top + subtitle_size.height}});
        }
        if (!footnote_.empty()) {
            const double y = height - outer - footnote_size.height;
            painter.draw(footnote_, footnote_style, outer, y);
            drawing.texts.push_back({footnote_, {outer, y, outer + footnote_size.width, y + footnote_size.height}});
        }
        // From here y and x walk the grid: each step adds the margin before a plot area, then the
        // area itself, the margin after it and the gap. The areas are recorded row by row, in the
        // order of the panels.
        double y = outer + title_block;
        for (int r = 0; r < rows_; ++r) {
            double x = outer;
            y += tops[r];
            for (int c = 0; c < columns_; ++c) {
                x += lefts[c];
                const std::size_t i = static_cast<std::size_t>(r) * columns_ + c;
                const Box area{x, y, x + w, y + h};
                drawing.plot_areas.push_back(area);
                detail::draw_panel(cr, painter, m, panels_[i].content(), plans[i], area, drawing.texts);
                x += w + rights[c] + gap;
            }
            y += h + bottoms[r] + gap;
        }
    }

    // A cairo context keeps its first error and ignores later drawing calls, so one check at the
    // end covers all the painting above.
    const cairo_status_t status = cairo_status(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw core::ValidationError(std::string("The chart could not be drawn: ") + cairo_status_to_string(status) + ".");
    }
    return drawing;
}

}  // namespace reports::chart
