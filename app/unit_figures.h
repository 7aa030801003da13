// The result texts' figures (reports/result_texts.h: the main window's panes, the quick
// package, the command line's calc) in a unit set: the set's units, decimals and names, and in
// US oilfield exactly today's texts.
#pragma once

#include "app/units.h"
#include "reports/result_texts.h"

namespace app {

// The quantity of each measure the result texts write.
[[nodiscard]] Quantity quantity_of(reports::Measure measure);

// The style of a set; it lives as long as the program.
[[nodiscard]] const reports::FigureStyle& figure_style(UnitSet set);

}  // namespace app
