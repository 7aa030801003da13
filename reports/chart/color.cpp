/*
 * Turns a number into a colour by mixing the two nearest entries of a fixed table in proportion to
 * the distance from each.
 */
#include "reports/chart/color.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace reports::chart {

namespace {

// The eleven anchors of the ColorBrewer RdYlGn scheme, red end first.
constexpr std::array<std::array<int, 3>, 11> RDYLGN_ANCHORS{{
    {165, 0, 38},
    {215, 48, 39},
    {244, 109, 67},
    {253, 174, 97},
    {254, 224, 139},
    {255, 255, 191},
    {217, 239, 139},
    {166, 217, 106},
    {102, 189, 99},
    {26, 152, 80},
    {0, 104, 55},
}};

}  // namespace

Color rdylgn(double t) {
    // Not-a-number becomes the middle yellow before the clamp, which would let it through to the
    // integer cast.
    const double position = std::clamp(std::isnan(t) ? 0.5 : t, 0.0, 1.0) * (RDYLGN_ANCHORS.size() - 1);
    // Capped at 9 so that low + 1 stays in the table: t = 1 gives position 10, low 9 and f 1, the
    // last anchor.
    const auto low = std::min(static_cast<std::size_t>(position), RDYLGN_ANCHORS.size() - 2);
    const double f = position - static_cast<double>(low);
    const auto& a = RDYLGN_ANCHORS[low];
    const auto& b = RDYLGN_ANCHORS[low + 1];
    auto mix = [f](int x, int y) { return ((1.0 - f) * x + f * y) / 255.0; };
    return {mix(a[0], b[0]), mix(a[1], b[1]), mix(a[2], b[2])};
}

}  // namespace reports::chart
