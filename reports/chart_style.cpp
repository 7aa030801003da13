#include "reports/chart_style.h"

#include <utility>

#include "reports/chart/text.h"
#include "reports/reports.h"

namespace reports {

chart::Figure house_figure(int rows, int columns, double width_in, double height_in, std::string title,
                           double title_pt) {
    auto& defaults = chart::text_defaults();
    defaults.family = "DejaVu Sans";
    defaults.size_pt = 9.0;
    defaults.bold_titles = true;

    chart::Figure figure(rows, columns, width_in, height_in);
    figure.set_background(parse_color("white"));
    figure.set_title(std::move(title), title_pt, true, parse_color(NAVY));
    return figure;
}

}  // namespace reports
