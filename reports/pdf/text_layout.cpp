/*
 * Builds Pango layouts from plain text or markup, measures them and draws chosen lines of them on
 * a cairo surface. Both builders start from new_layout, which sets font, wrapping and alignment,
 * and put the characters in only after xml_clean has gone over them. Callers work in points:
 * lengths are multiplied by SCALE on the way into Pango and divided by it on the way out. Drawing
 * goes by line range, so one layout can be spread over several calls.
 */
#include "reports/pdf/text_layout.h"

#include <string>
#include <vector>

#include "core/errors.h"
#include "reports/xml_text.h"

namespace reports::pdf::detail {
namespace {

// A double, so that dividing Pango's integer units keeps the fraction: 1536 units are 1.5 points,
// where integer division would give 1.
constexpr double SCALE = PANGO_SCALE;

LayoutPtr new_layout(PangoContext* context, const FontChoice& font, double width, Alignment alignment) {
    LayoutPtr layout(pango_layout_new(context));
    PangoFontDescription* description = pango_font_description_new();
    // The family is a string_view, which need not end in a null character, and Pango reads a C
    // string.
    const std::string family(font.family);
    pango_font_description_set_family(description, family.c_str());
    // An absolute size is not scaled by the context's resolution, so size 10 stays 10 units of the
    // page.
    pango_font_description_set_absolute_size(description, font.size * SCALE);
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_OBLIQUE : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout.get(), description);
    // The layout keeps its own copy of the description.
    pango_font_description_free(description);
    if (width > 0.0) {
        pango_layout_set_width(layout.get(), static_cast<int>(width * SCALE));
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    }
    switch (alignment) {
        case Alignment::left:
            pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
            break;
        case Alignment::center:
            pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
            break;
        case Alignment::right:
            pango_layout_set_alignment(layout.get(), PANGO_ALIGN_RIGHT);
            break;
    }
    return layout;
}

}  // namespace

ContextPtr text_context(cairo_t* cr) { return ContextPtr(pango_cairo_create_context(cr)); }

LayoutPtr plain_layout(PangoContext* context, const FontChoice& font, std::string_view text, double width,
                       Alignment alignment) {
    LayoutPtr layout = new_layout(context, font, width, alignment);
    const std::string clean = xml_clean(text);
    pango_layout_set_text(layout.get(), clean.c_str(), static_cast<int>(clean.size()));
    return layout;
}

LayoutPtr markup_layout(PangoContext* context, const ParagraphStyle& style, std::string_view markup, double width) {
    LayoutPtr layout =
        new_layout(context, {style.font_family, style.font_size, style.bold, style.italic}, width, style.alignment);
    const std::string clean = xml_clean(markup);
    PangoAttrList* attributes = nullptr;
    char* text = nullptr;
    GError* error = nullptr;
    if (!pango_parse_markup(clean.c_str(), static_cast<int>(clean.size()), 0, &attributes, &text, nullptr, &error)) {
        const std::string message = error != nullptr ? error->message : "unknown error";
        if (error != nullptr) g_error_free(error);
        throw core::ValidationError("A PDF paragraph could not be laid out (" + message + "): " + clean);
    }
    // Attribute positions are byte offsets into the parsed text without its tags, so text and
    // attributes must come from the same parse. The layout copies the one and references the
    // other, hence both are released here.
    pango_layout_set_text(layout.get(), text, -1);
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
    g_free(text);
    return layout;
}

int line_count(PangoLayout* layout) { return pango_layout_get_line_count(layout); }

void draw_lines(cairo_t* cr, PangoLayout* layout, int first, int last, double x, double top, double leading) {
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    int index = 0;
    do {
        if (index >= first && index < last) {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            const double ascent = (pango_layout_iter_get_baseline(iter) - logical.y) / SCALE;
            const double height = logical.height / SCALE;
            // With leading 12, line height 10 and ascent 8, the second line drawn has its baseline
            // at top + 12 + 1 + 8 = top + 21.
            const double baseline = top + (index - first) * leading + (leading - height) / 2.0 + ascent;
            // The line's own x offset carries the centre or right alignment.
            cairo_move_to(cr, x + logical.x / SCALE, baseline);
            pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
        }
        ++index;
    } while (index < last && pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

double text_width(PangoLayout* layout) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical.width / SCALE;
}

double first_baseline(PangoLayout* layout) { return pango_layout_get_baseline(layout) / SCALE; }

}  // namespace reports::pdf::detail
