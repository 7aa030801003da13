/*
 * Places single pieces of text on a cairo page, turning bottom-up baseline positions into cairo's
 * top-down ones, with the colour kept in cairo's state and the font in state_.
 */
#include "reports/pdf/canvas.h"

#include <cairo.h>

#include "reports/pdf/text_layout.h"

namespace reports::pdf {

Canvas::Canvas(cairo_t* cr, PangoContext* text, double page_height) : cr_(cr), text_(text), page_height_(page_height) {}

void Canvas::save_state() {
    cairo_save(cr_);
    saved_.push_back(state_);
}

void Canvas::restore_state() {
    // A restore without a matching save is ignored, since cairo would put the whole context into a
    // lasting error state.
    if (saved_.empty()) return;
    cairo_restore(cr_);
    state_ = saved_.back();
    saved_.pop_back();
}

void Canvas::set_font(std::string_view family, double size) {
    state_.font_family = std::string(family);
    state_.font_size = size;
}

void Canvas::set_fill_color(Color color) { cairo_set_source_rgb(cr_, color.r, color.g, color.b); }

void Canvas::draw_string(double x, double y, std::string_view text) { draw(x, y, text, false); }

void Canvas::draw_right_string(double x, double y, std::string_view text) { draw(x, y, text, true); }

void Canvas::draw(double x, double y, std::string_view text, bool right_aligned) {
    const detail::LayoutPtr layout =
        detail::plain_layout(text_, {state_.font_family, state_.font_size, false, false}, text, 0.0);
    const double left = right_aligned ? x - detail::text_width(layout.get()) : x;
    // Pango places a layout by its top edge: on a page 842 high, y = 30 with a first baseline of 8
    // puts the top at 804.
    cairo_move_to(cr_, left, page_height_ - y - detail::first_baseline(layout.get()));
    pango_cairo_show_layout(cr_, layout.get());
}

}  // namespace reports::pdf
