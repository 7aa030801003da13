// The pressure profile: the judged points placed once on the path and in the window, then at
// each flow the annular losses summed down to each of them.
#include "circulation/pressure_profile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "circulation/circuit.h"

namespace circulation {

namespace {

using detail::Circuit;
using detail::Section;

// A judged point with what no flow changes: how much of the annulus lies above it.
struct JudgedPoint {
    double md_ft = 0.0;
    double tvd_ft = 0.0;
    std::size_t sections_above = 0;  // annular sections that end at or above the point
    double share = 0.0;              // of the next section's MD length above the point; 0 when none
    std::optional<double> pore_ppg;
    std::optional<double> fracture_ppg;
};

struct Plan {
    Circuit circuit;
    std::vector<std::size_t> annulus;  // the annular sections' places in the circuit, top down
    std::vector<JudgedPoint> points;
};

// The judged MDs, each once, in increasing order.
std::vector<double> judged_mds(const Plan& plan, double hole_bottom_md_ft) {
    std::vector<double> mds;
    mds.reserve(plan.annulus.size() + plan.circuit.path.stations().size() + 1);
    for (const std::size_t i : plan.annulus) mds.push_back(*plan.circuit.sections[i].bottom_md_ft);
    for (const SurveyedStation& station : plan.circuit.path.stations()) {
        if (station.point.md_ft > 0 && station.point.md_ft <= hole_bottom_md_ft) mds.push_back(station.point.md_ft);
    }
    mds.push_back(hole_bottom_md_ft);
    std::sort(mds.begin(), mds.end());
    mds.erase(std::unique(mds.begin(), mds.end()), mds.end());
    return mds;
}

Plan make_plan(const CirculatingSystem& system, double mud_weight_ppg) {
    Plan plan{detail::prepare(system, mud_weight_ppg), {}, {}};
    const std::vector<Section>& sections = plan.circuit.sections;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (sections[i].annular()) plan.annulus.push_back(i);
    }
    const std::vector<double> mds = judged_mds(plan, system.hole.back().bottom_md_ft);
    plan.points.reserve(mds.size());
    std::size_t above = 0;
    for (const double md : mds) {
        JudgedPoint point;
        point.md_ft = md;
        point.tvd_ft = plan.circuit.path.tvd_at(md);
        if (!(point.tvd_ft > 0)) continue;
        while (above < plan.annulus.size() && *sections[plan.annulus[above]].bottom_md_ft <= md) ++above;
        point.sections_above = above;
        if (above < plan.annulus.size()) {
            const Section& section = sections[plan.annulus[above]];
            point.share = (md - *section.top_md_ft) / section.length_ft;
        }
        point.pore_ppg = window_emw_ppg(system.pressure_window.pore, point.tvd_ft);
        point.fracture_ppg = window_emw_ppg(system.pressure_window.fracture, point.tvd_ft);
        plan.points.push_back(point);
    }
    return plan;
}

void check_finite(double value) {
    if (!std::isfinite(value)) throw core::ValidationError(std::string(core::RESULTS_TOO_LARGE_MESSAGE));
}

// Keeps the point if its figure is smaller than the tightest so far, or as small and shallower.
void keep_tightest(std::optional<TightestPoint>& tightest, const ProfilePoint& point, std::optional<double> ppg) {
    if (!ppg) return;
    if (!tightest || *ppg < tightest->ppg || (*ppg == tightest->ppg && point.tvd_ft < tightest->tvd_ft)) {
        tightest = TightestPoint{point.md_ft, point.tvd_ft, *ppg};
    }
}

// The annular losses at one flow, and their sums from the top: above[k] is the sum of the first
// k, added top down as the totals add them, so that the sum below the bit is the annular loss.
struct AnnularLosses {
    std::vector<double> each;
    std::vector<double> above;
};

PressureProfile profile_at(const Plan& plan, double flow_gpm, AnnularLosses& scratch) {
    const Circuit& circuit = plan.circuit;
    std::vector<double>& losses = scratch.each;
    std::vector<double>& losses_above = scratch.above;
    losses.clear();
    losses_above.assign(1, 0.0);
    for (const std::size_t i : plan.annulus) {
        const double loss = detail::section_flow(circuit, circuit.sections[i], flow_gpm).loss_psi;
        check_finite(loss);
        losses.push_back(loss);
        losses_above.push_back(losses_above.back() + loss);
    }

    PressureProfile profile;
    profile.flow_gpm = flow_gpm;
    profile.points.reserve(plan.points.size());
    for (const JudgedPoint& judged : plan.points) {
        ProfilePoint point;
        point.md_ft = judged.md_ft;
        point.tvd_ft = judged.tvd_ft;
        point.annular_friction_psi = losses_above[judged.sections_above];
        if (judged.sections_above < losses.size()) {
            point.annular_friction_psi += losses[judged.sections_above] * judged.share;
        }
        point.esd_ppg = circuit.mud_weight_ppg;
        point.ecd_ppg = ecd_ppg(circuit.mud_weight_ppg, point.annular_friction_psi, judged.tvd_ft);
        check_finite(point.ecd_ppg);
        point.pore_ppg = judged.pore_ppg;
        point.fracture_ppg = judged.fracture_ppg;
        if (judged.fracture_ppg) point.fracture_margin_ppg = *judged.fracture_ppg - point.ecd_ppg;
        if (judged.pore_ppg) point.overbalance_ppg = point.esd_ppg - *judged.pore_ppg;
        keep_tightest(profile.tightest_fracture_margin, point, point.fracture_margin_ppg);
        keep_tightest(profile.smallest_overbalance, point, point.overbalance_ppg);
        profile.points.push_back(point);
    }
    return profile;
}

}  // namespace

PressureProfile pressure_profile(const CirculatingSystem& system, double mud_weight_ppg, double flow_gpm) {
    const Plan plan = make_plan(system, mud_weight_ppg);
    detail::check_flow(flow_gpm);
    AnnularLosses scratch;
    return profile_at(plan, flow_gpm, scratch);
}

std::vector<PressureProfile> pressure_profiles(const CirculatingSystem& system, double mud_weight_ppg,
                                               std::span<const double> flows_gpm) {
    const Plan plan = make_plan(system, mud_weight_ppg);
    for (const double flow : flows_gpm) detail::check_flow(flow);
    std::vector<PressureProfile> profiles;
    profiles.reserve(flows_gpm.size());
    AnnularLosses scratch;
    for (const double flow : flows_gpm) profiles.push_back(profile_at(plan, flow, scratch));
    return profiles;
}

}  // namespace circulation
