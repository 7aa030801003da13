/*
 * Builds one set of styles on the first call and gives every caller a reference to that same const
 * object, so a style must be copied before it is changed.
 */
#include "reports/pdf/styles.h"

namespace reports::pdf {
namespace {

ParagraphStyle heading(double size, double leading, double space_before, bool italic) {
    ParagraphStyle style;
    style.bold = true;
    style.italic = italic;
    style.font_size = size;
    style.leading = leading;
    style.space_before = space_before;
    style.space_after = 6.0;
    return style;
}

StandardStyles make_standard_styles() {
    StandardStyles styles;
    styles.title = heading(18.0, 22.0, 0.0, false);
    styles.title.alignment = Alignment::center;
    styles.heading1 = heading(18.0, 22.0, 0.0, false);
    styles.heading2 = heading(14.0, 18.0, 12.0, false);
    styles.heading3 = heading(12.0, 14.4, 12.0, true);
    // The other fields keep the struct's defaults, so body text stays left-aligned at 10 points on
    // 12.
    styles.body_text.space_before = 6.0;
    return styles;
}

}  // namespace

const StandardStyles& standard_styles() {
    static const StandardStyles styles = make_standard_styles();
    return styles;
}

}  // namespace reports::pdf
