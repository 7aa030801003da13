// The PDF study report's page footer, drawn by the layout engine on every page.
#pragma once

#include "reports/pdf/canvas.h"
#include "reports/pdf/doc_template.h"

namespace reports {

// "Brevanto · Orifexa · Engineering screening aid" at the left and "Page {n}" at the right,
// 18 points above the bottom edge, in 7-point Helvetica and the palette's gray.
void draw_page_footer(pdf::Canvas& canvas, const pdf::DocTemplate& doc);

}  // namespace reports
