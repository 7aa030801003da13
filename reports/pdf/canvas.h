// Drawing on a page outside the flow, for page decorations such as footers. Coordinates
// are points from the bottom-left corner of the page; text positions are baselines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/color.h"

using cairo_t = struct _cairo;
using PangoContext = struct _PangoContext;

namespace reports::pdf {

class Canvas {
public:
    // Draws on cr, laying text out in the document's text context.
    Canvas(cairo_t* cr, PangoContext* text, double page_height);

    void save_state();
    void restore_state();
    void set_font(std::string_view family, double size);
    void set_fill_color(Color color);
    // Plain text with its baseline starting at (x, y).
    void draw_string(double x, double y, std::string_view text);
    // Plain text with its baseline ending at (x, y).
    void draw_right_string(double x, double y, std::string_view text);

private:
    struct State {
        std::string font_family = "Helvetica";
        double font_size = 10.0;
    };
    void draw(double x, double y, std::string_view text, bool right_aligned);

    cairo_t* cr_;
    PangoContext* text_;
    double page_height_;
    State state_;
    std::vector<State> saved_;
};

}  // namespace reports::pdf
