// The pressure profile along the well: at every judged point the annular friction above it, the
// ESD and ECD, and where the pressure window has values the fracture margin and the overbalance,
// with the tightest points. Units as in circulation.h; EMW, ESD and ECD in ppg.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "circulation/circulation.h"

namespace circulation {

// One judged point. The judged points are the MDs, each once and in increasing order, of the
// bottom of every annular section, every survey station deeper than 0 and not deeper than the
// hole's bottom, and the hole's bottom; those at a TVD of 0 or above are left out.
struct ProfilePoint {
    double md_ft = 0.0;
    double tvd_ft = 0.0;
    // P_ann: the losses of the annular sections above the point, a section's loss spread evenly
    // along its MD; below the bit, the whole annular loss.
    double annular_friction_psi = 0.0;
    double esd_ppg = 0.0;  // the mud weight
    double ecd_ppg = 0.0;  // MW + P_ann / (0.052 · TVD)
    // The window's values at the point's TVD, and fracture − ECD and ESD − pore; none where the
    // window says nothing.
    std::optional<double> pore_ppg;
    std::optional<double> fracture_ppg;
    std::optional<double> fracture_margin_ppg;
    std::optional<double> overbalance_ppg;

    bool operator==(const ProfilePoint&) const = default;
};

// Where a figure is smallest, and the figure.
struct TightestPoint {
    double md_ft = 0.0;
    double tvd_ft = 0.0;
    double ppg = 0.0;

    bool operator==(const TightestPoint&) const = default;
};

struct PressureProfile {
    double flow_gpm = 0.0;
    std::vector<ProfilePoint> points;
    // The judged points of the smallest fracture margin and of the smallest overbalance, the
    // shallower on a tie; none where the window has no values.
    std::optional<TightestPoint> tightest_fracture_margin;
    std::optional<TightestPoint> smallest_overbalance;

    bool operator==(const PressureProfile&) const = default;
};

// The profile at one flow. Checks the system, the mud weight and the flow as evaluate does, and
// fails with the same sentences.
[[nodiscard]] PressureProfile pressure_profile(const CirculatingSystem& system, double mud_weight_ppg, double flow_gpm,
                                               core::UnitSet units = core::UnitSet::oilfield);
// The profile at each flow, in the given order: the well is cut, its path worked and its judged
// points placed in the window once; each flow costs only the annular losses and the sums.
[[nodiscard]] std::vector<PressureProfile> pressure_profiles(const CirculatingSystem& system, double mud_weight_ppg,
                                                             std::span<const double> flows_gpm,
                                                             core::UnitSet units = core::UnitSet::oilfield);

}  // namespace circulation
