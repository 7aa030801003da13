// The judged points of a well, placed on its path and in its pressure window.
#include "circulation/judged_points.h"

#include <algorithm>

namespace circulation::detail {

namespace {

// The judged MDs, each once, in increasing order.
std::vector<double> judged_mds(std::span<const Section> annulus, const WellPath& path, double hole_bottom_md_ft) {
    std::vector<double> mds;
    mds.reserve(annulus.size() + path.stations().size() + 1);
    for (const Section& section : annulus) mds.push_back(*section.bottom_md_ft);
    for (const SurveyedStation& station : path.stations()) {
        if (station.point.md_ft > 0 && station.point.md_ft <= hole_bottom_md_ft) mds.push_back(station.point.md_ft);
    }
    mds.push_back(hole_bottom_md_ft);
    std::sort(mds.begin(), mds.end());
    mds.erase(std::unique(mds.begin(), mds.end()), mds.end());
    return mds;
}

}  // namespace

std::span<const Section> annulus_of(const Circuit& circuit) {
    const auto first = std::find_if(circuit.sections.begin(), circuit.sections.end(),
                                    [](const Section& section) { return section.annular(); });
    return {first, circuit.sections.end()};
}

std::vector<JudgedPoint> judged_points(std::span<const Section> annulus, const WellPath& path, double hole_bottom_md_ft,
                                       const PressureWindow& window) {
    const std::vector<double> mds = judged_mds(annulus, path, hole_bottom_md_ft);
    std::vector<JudgedPoint> points;
    points.reserve(mds.size());
    std::size_t above = 0;
    for (const double md : mds) {
        JudgedPoint point;
        point.md_ft = md;
        point.tvd_ft = path.tvd_at(md);
        if (!(point.tvd_ft > 0)) continue;
        while (above < annulus.size() && *annulus[above].bottom_md_ft <= md) ++above;
        point.sections_above = above;
        if (above < annulus.size()) {
            const Section& section = annulus[above];
            point.share = (md - *section.top_md_ft) / section.length_ft;
        }
        point.pore_ppg = window_emw_ppg(window.pore, point.tvd_ft);
        point.fracture_ppg = window_emw_ppg(window.fracture, point.tvd_ft);
        points.push_back(point);
    }
    return points;
}

}  // namespace circulation::detail
