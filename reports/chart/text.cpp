#include "reports/chart/text.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <numbers>

namespace reports::chart {

TextDefaults& text_defaults() {
    static TextDefaults defaults;
    return defaults;
}

void setup_renderer() {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    PangoFontDescription* description = pango_font_description_from_string(text_defaults().family.c_str());
    if (PangoFont* font = pango_font_map_load_font(map, context, description)) g_object_unref(font);
    pango_font_description_free(description);
    g_object_unref(context);
}

TextPainter::TextPainter(cairo_t* cr, double dpi) : cr_(cr), dpi_(dpi), layout_(pango_cairo_create_layout(cr)) {
    // Unhinted outlines and metrics: the same text measures the same wherever it stands.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout_), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout_);
}

TextPainter::~TextPainter() { g_object_unref(layout_); }

void TextPainter::prepare(const std::string& text, const TextStyle& style) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, text_defaults().family.c_str());
    pango_font_description_set_weight(description, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(description, style.size_pt * dpi_ / 72.0 * PANGO_SCALE);
    pango_layout_set_font_description(layout_, description);
    pango_font_description_free(description);
    pango_layout_set_text(layout_, text.c_str(), static_cast<int>(text.size()));
}

TextSize TextPainter::measure(const std::string& text, const TextStyle& style, bool rotated) {
    prepare(text, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    const double width = static_cast<double>(logical.width) / PANGO_SCALE;
    const double height = static_cast<double>(logical.height) / PANGO_SCALE;
    return rotated ? TextSize{height, width} : TextSize{width, height};
}

void TextPainter::draw(const std::string& text, const TextStyle& style, double x, double y, bool rotated) {
    prepare(text, style);
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    const double offset_x = static_cast<double>(logical.x) / PANGO_SCALE;
    const double offset_y = static_cast<double>(logical.y) / PANGO_SCALE;
    const double width = static_cast<double>(logical.width) / PANGO_SCALE;
    cairo_save(cr_);
    cairo_set_source_rgb(cr_, style.color.r, style.color.g, style.color.b);
    if (rotated) {
        cairo_translate(cr_, x, y + width);
        cairo_rotate(cr_, -std::numbers::pi / 2.0);
    } else {
        cairo_translate(cr_, x, y);
    }
    cairo_move_to(cr_, -offset_x, -offset_y);
    pango_cairo_show_layout(cr_, layout_);
    cairo_restore(cr_);
}

}  // namespace reports::chart
