// The pressure profile: the judged points placed once on the path and in the window, then at
// each flow the annular losses summed down to each of them.
#include "circulation/pressure_profile.h"

#include <cmath>
#include <string>

#include "circulation/circuit.h"
#include "circulation/judged_points.h"

namespace circulation {

namespace {

using detail::Circuit;
using detail::JudgedPoint;
using detail::Section;

// The part of a profile that does not depend on flow. profile_at only reads it, so one Plan serves
// every flow of a call.
struct Plan {
    Circuit circuit;
    std::vector<JudgedPoint> points;
};

Plan make_plan(const CirculatingSystem& system, double mud_weight_ppg, core::UnitSet units) {
    Plan plan{detail::prepare(system, mud_weight_ppg, units), {}};
    // The points start empty because placing them needs the annulus and path of the circuit
    // prepared just above.
    plan.points = detail::judged_points(detail::annulus_of(plan.circuit), plan.circuit.path,
                                        system.hole.back().bottom_md_ft, system.pressure_window);
    return plan;
}

void check_finite(double value) {
    if (!std::isfinite(value)) throw core::ValidationError(std::string(core::RESULTS_TOO_LARGE_MESSAGE));
}

// Keeps the point if its figure is smaller than the tightest so far, or as small and shallower.
void keep_tightest(std::optional<TightestPoint>& tightest, const ProfilePoint& point, std::optional<double> ppg) {
    // A point the window says nothing about has no figure and leaves the tightest as it was.
    if (!ppg) return;
    // Points arrive by increasing MD, but TVD can fall where a well turns upward, so a tie needs
    // the depth test: 0.4 ppg at 9,000 ft gives way to a later 0.4 ppg at 8,950 ft.
    if (!tightest || *ppg < tightest->ppg || (*ppg == tightest->ppg && point.tvd_ft < tightest->tvd_ft)) {
        tightest = TightestPoint{point.md_ft, point.tvd_ft, *ppg};
    }
}

PressureProfile profile_at(const Plan& plan, double flow_gpm, detail::AnnularPressures& losses) {
    const Circuit& circuit = plan.circuit;
    // The caller reuses this object from flow to flow, so the sums of the previous flow must go
    // first.
    losses.clear();
    for (const Section& section : detail::annulus_of(circuit)) {
        const double loss = detail::section_flow(circuit, section, flow_gpm).loss_psi;
        check_finite(loss);
        losses.add(loss);
    }

    PressureProfile profile;
    profile.flow_gpm = flow_gpm;
    profile.points.reserve(plan.points.size());
    for (const JudgedPoint& judged : plan.points) {
        ProfilePoint point;
        point.md_ft = judged.md_ft;
        point.tvd_ft = judged.tvd_ft;
        point.annular_friction_psi = losses.above_point(judged);
        point.esd_ppg = circuit.mud_weight_ppg;
        // With 10 ppg mud, 260 psi of friction and a TVD of 10,000 ft, this is 10 + 260 / 520 =
        // 10.5 ppg. Judged points lie below a TVD of 0, so the divisor is positive.
        point.ecd_ppg = ecd_ppg(circuit.mud_weight_ppg, point.annular_friction_psi, judged.tvd_ft);
        // Finite section losses can still overflow once summed or divided by a very small TVD.
        check_finite(point.ecd_ppg);
        point.pore_ppg = judged.pore_ppg;
        point.fracture_ppg = judged.fracture_ppg;
        // Fracture is set against the circulating density and pore pressure against the static
        // one, the harder case for each. A negative figure means the limit is passed.
        if (judged.fracture_ppg) point.fracture_margin_ppg = *judged.fracture_ppg - point.ecd_ppg;
        if (judged.pore_ppg) point.overbalance_ppg = point.esd_ppg - *judged.pore_ppg;
        keep_tightest(profile.tightest_fracture_margin, point, point.fracture_margin_ppg);
        keep_tightest(profile.smallest_overbalance, point, point.overbalance_ppg);
        profile.points.push_back(point);
    }
    return profile;
}

}  // namespace

PressureProfile pressure_profile(const CirculatingSystem& system, double mud_weight_ppg, double flow_gpm,
                                 core::UnitSet units) {
    const Plan plan = make_plan(system, mud_weight_ppg, units);
    detail::check_flow(flow_gpm, units);
    detail::AnnularPressures scratch;
    return profile_at(plan, flow_gpm, scratch);
}

std::vector<PressureProfile> pressure_profiles(const CirculatingSystem& system, double mud_weight_ppg,
                                               std::span<const double> flows_gpm, core::UnitSet units) {
    const Plan plan = make_plan(system, mud_weight_ppg, units);
    // Every flow is checked before the first profile is worked, so one bad flow fails the whole
    // call.
    for (const double flow : flows_gpm) detail::check_flow(flow, units);
    std::vector<PressureProfile> profiles;
    profiles.reserve(flows_gpm.size());
    detail::AnnularPressures scratch;
    for (const double flow : flows_gpm) profiles.push_back(profile_at(plan, flow, scratch));
    return profiles;
}

}  // namespace circulation
