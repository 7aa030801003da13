// Text for the chart renderer: the process-wide text defaults and a pango painter that
// measures and draws single-line texts on a cairo context.
#pragma once

#include <string>

#include "reports/chart/color.h"

using cairo_t = struct _cairo;
using PangoLayout = struct _PangoLayout;

namespace reports::chart {

// Process-wide text settings; figures read them when they are drawn.
struct TextDefaults {
    std::string family = "DejaVu Sans";
    double size_pt = 10.0;
    bool bold_titles = false;
};
[[nodiscard]] TextDefaults& text_defaults();

// The one-time set-up: builds the shared font map (fontconfig's configuration and the
// default face) so the first figure does not pay for it. Drawing is always off-screen into
// memory; nothing is cached on disk by the renderer.
void setup_renderer();

struct TextStyle {
    double size_pt = 10.0;
    bool bold = false;
    Color color{};
};

struct TextSize {
    double width = 0.0;
    double height = 0.0;
};

// Measures and draws texts in pixels at the given resolution. Rotated texts read from the
// bottom up; their box is as wide as the text is high.
class TextPainter {
public:
    TextPainter(cairo_t* cr, double dpi);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    [[nodiscard]] TextSize measure(const std::string& text, const TextStyle& style, bool rotated = false);
    // Draws the text with its box's top-left corner at (x, y).
    void draw(const std::string& text, const TextStyle& style, double x, double y, bool rotated = false);

private:
    void prepare(const std::string& text, const TextStyle& style);

    cairo_t* cr_;
    double dpi_;
    PangoLayout* layout_;
};

}  // namespace reports::chart
