// Paragraph styles of the PDF engine. A standard set is defined once; documents derive
// their own styles by copying one and changing what they need.
#pragma once

#include <string>

#include "reports/color.h"

namespace reports::pdf {

enum class Alignment { left, center, right };

struct ParagraphStyle {
    std::string font_family = "Helvetica";
    bool bold = false;
    bool italic = false;
    double font_size = 10.0;  // points
    double leading = 12.0;    // baseline to baseline, points
    Color text_color = BLACK;
    Alignment alignment = Alignment::left;
    double space_before = 0.0;
    double space_after = 0.0;
};

struct StandardStyles {
    ParagraphStyle title;
    ParagraphStyle heading1;
    ParagraphStyle heading2;
    ParagraphStyle heading3;
    ParagraphStyle body_text;
};

[[nodiscard]] const StandardStyles& standard_styles();

}  // namespace reports::pdf
