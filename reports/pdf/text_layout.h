// Pango text layouts for the PDF engine: paragraphs from markup, table cells and canvas
// strings from plain text. Lengths are points.
#pragma once

#include <memory>
#include <string_view>

#include <pango/pangocairo.h>

#include "reports/pdf/styles.h"

namespace reports::pdf::detail {

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

struct ContextDeleter {
    void operator()(PangoContext* context) const { g_object_unref(context); }
};
using ContextPtr = std::unique_ptr<PangoContext, ContextDeleter>;

// One text context per document: every layout made from it measures as it will draw on cr.
[[nodiscard]] ContextPtr text_context(cairo_t* cr);

struct FontChoice {
    std::string_view family;
    double size = 10.0;
    bool bold = false;
    bool italic = false;
};

// A layout in the given font; width <= 0 means no wrapping. Characters that the markup
// forbids are dropped first, so plain text can never fail.
[[nodiscard]] LayoutPtr plain_layout(PangoContext* context, const FontChoice& font, std::string_view text, double width,
                                     Alignment alignment = Alignment::left);
// A layout of markup text in the style's font, wrapped at width. Throws core::ValidationError
// when the markup is malformed.
[[nodiscard]] LayoutPtr markup_layout(PangoContext* context, const ParagraphStyle& style, std::string_view markup,
                                      double width);

// Number of lines of a layout.
[[nodiscard]] int line_count(PangoLayout* layout);
// Draws lines [first, last) of the layout, each in a band of the given leading starting at
// top, the text centred in its band.
void draw_lines(cairo_t* cr, PangoLayout* layout, int first, int last, double x, double top, double leading);
// Width of a single-line layout's text.
[[nodiscard]] double text_width(PangoLayout* layout);
// Distance from a layout's top to its first baseline.
[[nodiscard]] double first_baseline(PangoLayout* layout);

}  // namespace reports::pdf::detail
