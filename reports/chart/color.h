// The chart renderer's colour map.
#pragma once

#include "reports/color.h"

namespace reports::chart {

// The red-yellow-green diverging map, continuous over t from 0 (red) through 0.5 (yellow)
// to 1 (green); t outside 0..1 is clamped.
[[nodiscard]] Color rdylgn(double t);

}  // namespace reports::chart
