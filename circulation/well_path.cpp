// The survey worked by minimum curvature, the depth between stations on their arc, and the
// pressure window's checks and interpolation.
#include "circulation/well_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "circulation/circuit.h"
#include "circulation/circulation.h"
#include "core/hydraulics.h"
#include "core/numbers.h"
#include "core/units.h"

namespace circulation {

using core::Quantity;
using core::UnitSet;

namespace {

// Turns a directional survey into a chain of nodes, each with its position and unit tangent, and
// answers depth queries from that chain. The WellPath constructor checks the stations, then
// accumulates positions from the top down, since each node builds on the one above it. A query at
// a depth finds the two nodes around it, turns the tangent part of the way and takes the same
// curvature step again from the upper node. Without a survey the node chain stays empty, and
// depths come from a straight line to the bit or from MD itself. The window functions stand apart
// from the path: a list must pass its check before interpolation, which relies on strictly rising
// TVDs. follow_path brings both together for a circuit.
constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180.0;
constexpr double DEGREES_PER_RADIAN = 180.0 / std::numbers::pi;
// Below this dog-leg the arc is taken as straight: RF = 1 and the tangent does not turn.
constexpr double STRAIGHT_DOGLEG_RAD = 1e-7;

// Throws, so it does not return: code after a failed test can rely on the value having passed.
void fail(const std::string& sentence) { throw core::ValidationError(sentence); }

// NaN compares false with everything, so a range test such as "below 0" would let it through; the
// checks therefore ask this first.
bool finite(double value) { return std::isfinite(value); }

// The dog-leg angle between two directions, the argument clamped against rounding.
double dogleg(double i1, double a1, double i2, double a2) {
    // When one direction is vertical its sine is 0 and the azimuths drop out: from 0° to 90°
    // inclination the argument is cos 90° = 0, a dog-leg of 90° whatever the azimuths.
    const double argument = std::cos(i2 - i1) - std::sin(i1) * std::sin(i2) * (1 - std::cos(a2 - a1));
    // Rounding can push the argument of two equal directions just above 1, where acos would give
    // NaN.
    return std::acos(std::clamp(argument, -1.0, 1.0));
}

// The minimum-curvature step over delta_md from (i1, a1) to (i2, a2), angles in radians.
CurvatureStep step(double delta_md, double i1, double a1, double i2, double a2) {
    CurvatureStep result;
    result.dogleg_rad = dogleg(i1, a1, i2, a2);
    // At a dog-leg of 0 the formula would be infinity times 0, which is NaN, so the limit 1 is
    // used near it. For 90° the factor is 2 / 1.5708 · tan 45° = 1.273.
    result.ratio_factor =
        result.dogleg_rad < STRAIGHT_DOGLEG_RAD ? 1.0 : (2 / result.dogleg_rad) * std::tan(result.dogleg_rad / 2);
    const double rf = result.ratio_factor;
    // Half the length goes along each end's direction, then the factor scales the sum onto the
    // arc. From vertical to horizontal due north over 100 ft: 50 · (1 + 0) · 1.273 = 63.7 ft of
    // TVD, and as much north.
    result.tvd_ft = delta_md / 2 * (std::cos(i1) + std::cos(i2)) * rf;
    result.north_ft = delta_md / 2 * (std::sin(i1) * std::cos(a1) + std::sin(i2) * std::cos(a2)) * rf;
    result.east_ft = delta_md / 2 * (std::sin(i1) * std::sin(a1) + std::sin(i2) * std::sin(a2)) * rf;
    return result;
}

// atan2(east, north) in [0, 2π).
double azimuth_of(double north, double east) {
    double azimuth = std::atan2(east, north);
    // atan2 gives −π to π, so a point due west comes out as −90° and becomes 270°.
    if (azimuth < 0) azimuth += 2 * std::numbers::pi;
    // A tiny negative angle plus 2π rounds to 2π itself, which is north.
    if (azimuth >= 2 * std::numbers::pi) azimuth = 0.0;
    return azimuth;
}

std::string station_label(std::size_t index) { return "Survey station " + std::to_string(index + 1); }

// "a number of feet, 0 or more", "a number (m), 0 or more".
std::string depth_number(UnitSet units) {
    return detail::number_in(units, Quantity::length, "a number of feet, 0 or more", "a number", ", 0 or more");
}

void check_station(std::span<const SurveyStation> survey, std::size_t i, UnitSet units) {
    const SurveyStation& station = survey[i];
    const std::string label = station_label(i);
    if (!finite(station.md_ft) || station.md_ft < 0) fail(label + ": MD must be " + depth_number(units) + ".");
    // Equal MDs are refused too, because the constructor and surveyed_at divide by the distance
    // between neighbouring stations.
    if (i > 0 && station.md_ft <= survey[i - 1].md_ft) {
        // The index i counts from 0, so printed as it is it gives the previous station's number
        // counted from 1.
        fail(label + ": MD must be deeper than station " + std::to_string(i) + "'s, " +
             core::figure_with_symbol(units, Quantity::length, survey[i - 1].md_ft) + ".");
    }
    if (!finite(station.inclination_deg) || station.inclination_deg < 0 || station.inclination_deg > 180) {
        fail(label + ": inclination must be a number of degrees from 0 to 180.");
    }
    if (!finite(station.azimuth_deg) || station.azimuth_deg < 0 || station.azimuth_deg > 360) {
        fail(label + ": azimuth must be a number of degrees from 0 to 360.");
    }
}

// An empty list passes. The strict increase of TVD is what window_emw_ppg needs for its binary
// search and for a divisor above 0.
void check_points(std::span<const WindowPoint> points, const char* list, UnitSet units) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const WindowPoint& point = points[i];
        const std::string label = std::string(list) + " point " + std::to_string(i + 1);
        if (!finite(point.tvd_ft) || point.tvd_ft < 0) fail(label + ": TVD must be " + depth_number(units) + ".");
        if (i > 0 && point.tvd_ft <= points[i - 1].tvd_ft) {
            fail(label + ": TVD must be deeper than point " + std::to_string(i) + "'s, " +
                 core::figure_with_symbol(units, Quantity::length, points[i - 1].tvd_ft) + ".");
        }
        if (!finite(point.emw_ppg) || point.emw_ppg <= 0) {
            fail(label + ": EMW must be " +
                 detail::number_in(units, Quantity::density, "a positive number of ppg", "a positive number") + ".");
        }
    }
}

}  // namespace

CurvatureStep minimum_curvature_step(const SurveyStation& from, const SurveyStation& to) {
    return step(to.md_ft - from.md_ft, from.inclination_deg * RADIANS_PER_DEGREE, from.azimuth_deg * RADIANS_PER_DEGREE,
                to.inclination_deg * RADIANS_PER_DEGREE, to.azimuth_deg * RADIANS_PER_DEGREE);
}

WellPath::WellPath(std::span<const SurveyStation> survey, UnitSet units) {
    // The whole survey is checked before any node is built, so the loop below can divide by
    // delta_md.
    for (std::size_t i = 0; i < survey.size(); ++i) check_station(survey, i, units);
    // With no nodes, surveyed() is false and the path behaves as a vertical well.
    if (survey.empty()) return;

    nodes_.reserve(survey.size() + 1);
    const auto node_of = [](const SurveyStation& station) {
        Node node;
        node.station = station;
        node.inclination_rad = station.inclination_deg * RADIANS_PER_DEGREE;
        node.azimuth_rad = station.azimuth_deg * RADIANS_PER_DEGREE;
        node.tangent_north = std::sin(node.inclination_rad) * std::cos(node.azimuth_rad);
        node.tangent_east = std::sin(node.inclination_rad) * std::sin(node.azimuth_rad);
        node.tangent_down = std::cos(node.inclination_rad);
        return node;
    };
    // A survey that starts at 500 ft thus gets an arc from a vertical start at the surface. One
    // that starts at MD 0 uses its own first station, with its entered angles, as the first node.
    // Either way the first node lies at MD 0.
    if (survey.front().md_ft > 0) nodes_.push_back(node_of(SurveyStation{}));
    stations_.reserve(survey.size());
    for (const SurveyStation& station : survey) {
        Node node = node_of(station);
        double dls = 0.0;
        if (!nodes_.empty()) {
            // A reference into nodes_, to be used only before the push_back at the end of this
            // pass.
            const Node& above = nodes_.back();
            const double delta_md = station.md_ft - above.station.md_ft;
            const CurvatureStep arc =
                step(delta_md, above.inclination_rad, above.azimuth_rad, node.inclination_rad, node.azimuth_rad);
            node.tvd_ft = above.tvd_ft + arc.tvd_ft;
            node.north_ft = above.north_ft + arc.north_ft;
            node.east_ft = above.east_ft + arc.east_ft;
            node.dogleg_rad = arc.dogleg_rad;
            // Degrees per 100 ft: a dog-leg of 3° over 50 ft is 6.
            dls = arc.dogleg_rad * DEGREES_PER_RADIAN * 100 / delta_md;
        }
        // Finite stations can still lie too far apart for a double (an MD of 1e308).
        for (const double value : {node.tvd_ft, node.north_ft, node.east_ft, dls}) {
            if (!finite(value)) fail(std::string(core::RESULTS_TOO_LARGE_MESSAGE));
        }
        stations_.push_back(
            {{station.md_ft, station.inclination_deg, station.azimuth_deg, node.tvd_ft, node.north_ft, node.east_ft},
             dls});
        nodes_.push_back(node);
    }
    const Node& deepest = nodes_.back();
    // The direction of a zero displacement means nothing, so the azimuth then keeps its default of
    // 0.
    if (deepest.north_ft != 0 || deepest.east_ft != 0) {
        vertical_section_azimuth_deg_ = azimuth_of(deepest.north_ft, deepest.east_ft) * DEGREES_PER_RADIAN;
    }
}

// Leaves the nodes empty, so at() takes its ratio branch, which divides by bit_md_ft.
WellPath WellPath::constant_inclination(double bit_md_ft, double bit_tvd_ft) {
    WellPath path;
    path.bit_md_ft_ = bit_md_ft;
    path.bit_tvd_ft_ = bit_tvd_ft;
    return path;
}

PathPoint WellPath::at(double md_ft) const {
    if (surveyed()) return surveyed_at(md_ft);
    if (!bit_md_ft_) return {md_ft, 0.0, 0.0, md_ft, 0.0, 0.0};
    // The bit lies exactly at its entered TVD, whatever the rounding of the ratio.
    const double tvd = md_ft == *bit_md_ft_ ? bit_tvd_ft_ : md_ft * bit_tvd_ft_ / *bit_md_ft_;
    // With the bit at 10,000 ft MD and 8,000 ft TVD the inclination is acos 0.8 = 36.9°. MD 5,000
    // then lies at 4,000 ft TVD and 5,000 · 0.6 = 3,000 ft of displacement, all booked as north
    // because no azimuth is known.
    const double inclination = std::acos(std::clamp(bit_tvd_ft_ / *bit_md_ft_, -1.0, 1.0));
    return {md_ft, inclination * DEGREES_PER_RADIAN, 0.0, tvd, md_ft * std::sin(inclination), 0.0};
}

// Needs at least one node. The two end cases come first so that the search below finds a node on
// each side of the depth.
PathPoint WellPath::surveyed_at(double md_ft) const {
    const auto point_of = [](const Node& node, double md) {
        return PathPoint{
            md, node.station.inclination_deg, node.station.azimuth_deg, node.tvd_ft, node.north_ft, node.east_ft};
    };
    const Node& deepest = nodes_.back();
    if (md_ft >= deepest.station.md_ft) {
        // Straight on along the deepest station's direction.
        const double beyond = md_ft - deepest.station.md_ft;
        // A depth exactly on a station returns that station's angles as entered, so an azimuth of
        // 360 stays 360.
        if (beyond == 0) return point_of(deepest, md_ft);
        return {md_ft,
                deepest.station.inclination_deg,
                deepest.station.azimuth_deg,
                deepest.tvd_ft + beyond * deepest.tangent_down,
                deepest.north_ft + beyond * deepest.tangent_north,
                deepest.east_ft + beyond * deepest.tangent_east};
    }
    if (md_ft <= nodes_.front().station.md_ft) return point_of(nodes_.front(), md_ft);

    // Finds the first node strictly deeper than md_ft. With stations at 0, 1,000 and 2,000 ft, an
    // MD of 1,000 gives the node at 2,000, and the one before it is the exact match tested next.
    const auto below = std::upper_bound(nodes_.begin(), nodes_.end(), md_ft,
                                        [](double md, const Node& node) { return md < node.station.md_ft; });
    const Node& to = *below;
    const Node& from = *(below - 1);
    if (md_ft == from.station.md_ft) return point_of(from, md_ft);

    // The tangent turned along the arc (spherical interpolation), then the step to it.
    const double t = (md_ft - from.station.md_ft) / (to.station.md_ft - from.station.md_ft);
    double north = from.tangent_north;
    double east = from.tangent_east;
    double down = from.tangent_down;
    const double beta = to.dogleg_rad;
    // Below the cutoff the weights would approach 0 / 0, so the upper node's tangent is kept.
    if (beta >= STRAIGHT_DOGLEG_RAD) {
        // Halfway along a 90° arc both weights are sin 45° / sin 90° = 0.707. From vertical to
        // horizontal, down is then 0.707, an inclination of 45°.
        const double w1 = std::sin((1 - t) * beta) / std::sin(beta);
        const double w2 = std::sin(t * beta) / std::sin(beta);
        north = w1 * from.tangent_north + w2 * to.tangent_north;
        east = w1 * from.tangent_east + w2 * to.tangent_east;
        down = w1 * from.tangent_down + w2 * to.tangent_down;
    }
    const double inclination = std::acos(std::clamp(down, -1.0, 1.0));
    const double azimuth = azimuth_of(north, east);
    // The part of the arc above the point is itself an arc of dog-leg t · β, so the same step
    // applies. Halfway down the 100 ft arc from vertical to horizontal it gives 45.0 ft of TVD,
    // more than half of 63.7 because the upper part is steeper.
    const CurvatureStep arc =
        step(md_ft - from.station.md_ft, from.inclination_rad, from.azimuth_rad, inclination, azimuth);
    return {md_ft,
            inclination * DEGREES_PER_RADIAN,
            azimuth * DEGREES_PER_RADIAN,
            from.tvd_ft + arc.tvd_ft,
            from.north_ft + arc.north_ft,
            from.east_ft + arc.east_ft};
}

double WellPath::inclination_deg(double top_md_ft, double bottom_md_ft) const {
    double largest = std::max(at(top_md_ft).inclination_deg, at(bottom_md_ft).inclination_deg);
    // The ends alone would miss a peak between them: a section with 5° at both ends and a 40°
    // station inside counts as 40°. A path without a survey has no nodes, so its ends decide.
    for (const Node& node : nodes_) {
        if (node.station.md_ft > top_md_ft && node.station.md_ft < bottom_md_ft) {
            largest = std::max(largest, node.station.inclination_deg);
        }
    }
    return largest;
}

double WellPath::vertical_section_ft(const PathPoint& point) const {
    const double azimuth = vertical_section_azimuth_deg_ * RADIANS_PER_DEGREE;
    // The projection of the displacement onto the section's direction, negative for a point on the
    // opposite side. At azimuth 90°, a point 300 ft north and 400 ft east gives 400 ft, while its
    // departure is 500 ft.
    return point.north_ft * std::cos(azimuth) + point.east_ft * std::sin(azimuth);
}

double WellPath::departure_ft(const PathPoint& point) {
    return std::sqrt(point.north_ft * point.north_ft + point.east_ft * point.east_ft);
}

WellPath well_path(const CirculatingSystem& system, UnitSet units) {
    if (system.survey.empty()) {
        if (system.tvd_ft) return WellPath::constant_inclination(system.bit_md_ft(), *system.tvd_ft);
        return WellPath();
    }
    if (system.tvd_ft) {
        fail(
            "The well has both a survey and a TVD of the bit; give one of them: the survey sets the TVD of every "
            "depth, the bit's too.");
    }
    WellPath path(system.survey, units);
    const double bit_tvd = path.tvd_at(system.bit_md_ft());
    // Written as a negation so that NaN would fail as well. Inclinations above 90° climb, so a
    // survey can bring the bit back to the surface.
    if (!(bit_tvd > 0)) {
        fail("The survey puts the bit at " + core::figure_with_symbol(units, Quantity::length, bit_tvd) +
             " TVD; the bit must lie below the surface.");
    }
    return path;
}

double bit_tvd_ft(const CirculatingSystem& system, UnitSet units) {
    // Without a survey no path is built. With one, the whole path is worked out on each call and
    // can throw any of well_path's sentences.
    if (system.survey.empty()) return system.tvd_ft.value_or(system.bit_md_ft());
    return well_path(system, units).tvd_at(system.bit_md_ft());
}

void check_pressure_window(const PressureWindow& window, UnitSet units) {
    check_points(window.pore, "Pore pressure", units);
    check_points(window.fracture, "Fracture gradient", units);
}

std::optional<double> window_emw_ppg(std::span<const WindowPoint> points, double tvd_ft) {
    // No extrapolation: a list with a single point has a value at that point's TVD alone.
    if (points.empty() || tvd_ft < points.front().tvd_ft || tvd_ft > points.back().tvd_ft) return std::nullopt;
    const auto upper = std::lower_bound(points.begin(), points.end(), tvd_ft,
                                        [](const WindowPoint& point, double tvd) { return point.tvd_ft < tvd; });
    if (upper->tvd_ft == tvd_ft) return upper->emw_ppg;
    // A point above exists here: the depth is not above the first point, and an exact match has
    // already returned. Between 9.0 ppg at 5,000 ft and 11.0 ppg at 10,000 ft, a TVD of 7,500
    // gives 9.0 + 0.5 · 2.0 = 10.0 ppg.
    const WindowPoint& lower = *(upper - 1);
    return lower.emw_ppg + (tvd_ft - lower.tvd_ft) / (upper->tvd_ft - lower.tvd_ft) * (upper->emw_ppg - lower.emw_ppg);
}

namespace detail {

// Sets the circuit's path first, since the bit's TVD and the section inclinations are read from
// it. The TVD is taken at the bit_md_ft passed in, whereas well_path works with the system's own
// bit depth.
void follow_path(Circuit& circuit, const CirculatingSystem& system, double bit_md_ft, UnitSet units) {
    circuit.path = well_path(system, units);
    check_pressure_window(system.pressure_window, units);
    circuit.tvd_ft = system.survey.empty() ? system.tvd_ft.value_or(bit_md_ft) : circuit.path.tvd_at(bit_md_ft);
    // Without a survey the sections keep the inclination they came with.
    if (!circuit.path.surveyed()) return;
    for (Section& section : circuit.sections) {
        // The section's optional depths are read only after this test, as dereferencing an empty
        // one is undefined.
        if (section.annular()) {
            section.inclination_deg = circuit.path.inclination_deg(*section.top_md_ft, *section.bottom_md_ft);
        }
    }
}

}  // namespace detail

}  // namespace circulation
