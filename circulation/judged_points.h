// Inside the circulating-system model: the judged points of a well (pressure_profile.h), placed
// once on its path and in its pressure window, and the sums of the annular sections' pressures
// down to each of them. The pressure profile sums the sections' frictional losses while
// circulating, the trip speeds (tripping.h) their surge and swab pressures.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "circulation/circuit.h"

namespace circulation::detail {

// A judged point with what no flow or speed changes: how much of the annulus lies above it.
struct JudgedPoint {
    double md_ft = 0.0;
    double tvd_ft = 0.0;
    std::size_t sections_above = 0;  // annular sections that end at or above the point
    double share = 0.0;              // of the next section's MD length above the point; 0 when none
    std::optional<double> pore_ppg;
    std::optional<double> fracture_ppg;
};

// The annular sections of a circuit, top down: they follow the surface and string sections.
[[nodiscard]] std::span<const Section> annulus_of(const Circuit& circuit);

// The judged points of a string whose annular sections are `annulus` (top down) in a hole whose
// bottom is at hole_bottom_md_ft, in MD order: the bottom of every annular section, every
// station of the path deeper than 0 and not deeper than the hole's bottom, and the hole's
// bottom, each once; those at a TVD of 0 or above are left out.
[[nodiscard]] std::vector<JudgedPoint> judged_points(std::span<const Section> annulus, const WellPath& path,
                                                     double hole_bottom_md_ft, const PressureWindow& window);

// The annular sections' pressures, each and summed from the top: above[k] is the sum of the
// first k, added top down as the totals add them, so that the sum below the bit is the whole.
struct AnnularPressures {
    std::vector<double> each;
    std::vector<double> above;

    void clear() {
        each.clear();
        above.assign(1, 0.0);
    }
    void add(double psi) {
        each.push_back(psi);
        above.push_back(above.back() + psi);
    }
    // The pressure above a judged point: the sections that end at or above it, and the share
    // of the one that contains it; below the bit, the whole annulus's.
    [[nodiscard]] double above_point(const JudgedPoint& point) const {
        double psi = above[point.sections_above];
        if (point.sections_above < each.size()) psi += each[point.sections_above] * point.share;
        return psi;
    }
};

}  // namespace circulation::detail
