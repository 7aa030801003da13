// The well's path and its pressure window: a directional survey worked by minimum curvature
// into the TVD, north and east of every depth, and the pore-pressure and fracture-gradient
// points that the pressure profile is judged against. Angles are entered in degrees; depths and
// displacements are in ft, equivalent mud weights (EMW) in ppg.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/units.h"

namespace circulation {

struct CirculatingSystem;

// One station of a survey: MD from 0 up, inclination from 0 to 180°, azimuth from 0 to 360°
// (360 is north, as 0).
struct SurveyStation {
    double md_ft = 0.0;
    double inclination_deg = 0.0;
    double azimuth_deg = 0.0;

    bool operator==(const SurveyStation&) const = default;
};

// An equivalent mud weight at a true vertical depth.
struct WindowPoint {
    double tvd_ft = 0.0;
    double emw_ppg = 0.0;

    bool operator==(const WindowPoint&) const = default;
};

// The pore pressure and the fracture gradient, each a list with TVD strictly increasing; an
// empty list is none. Between a list's first and last TVD its value is the linear interpolation
// in TVD; outside them the list says nothing.
struct PressureWindow {
    std::vector<WindowPoint> pore;
    std::vector<WindowPoint> fracture;

    [[nodiscard]] bool empty() const { return pore.empty() && fracture.empty(); }

    bool operator==(const PressureWindow&) const = default;
};

// Angles at which the carrying-capacity index, a vertical-well index, is no longer graded.
inline constexpr double MAX_GRADED_INCLINATION_DEG = 35.0;

// A point of the path: its angles (a station's as entered, elsewhere an azimuth in [0, 360))
// and its position from the surface.
struct PathPoint {
    double md_ft = 0.0;
    double inclination_deg = 0.0;
    double azimuth_deg = 0.0;
    double tvd_ft = 0.0;
    double north_ft = 0.0;
    double east_ft = 0.0;

    bool operator==(const PathPoint&) const = default;
};

// An entered station with its position and the dog-leg severity of the stretch above it
// (0 at the path's first station).
struct SurveyedStation {
    PathPoint point;
    double dls_deg_100ft = 0.0;

    bool operator==(const SurveyedStation&) const = default;
};

// The minimum-curvature step from one station to the next: the dog-leg angle β (rad), the
// ratio factor RF and the changes of TVD, north and east.
struct CurvatureStep {
    double dogleg_rad = 0.0;
    double ratio_factor = 0.0;
    double tvd_ft = 0.0;
    double north_ft = 0.0;
    double east_ft = 0.0;
};
[[nodiscard]] CurvatureStep minimum_curvature_step(const SurveyStation& from, const SurveyStation& to);

// The path of a well: a survey's, a vertical well's (TVD = MD) or, for a well that gives only
// its bit's TVD, one of constant inclination (TVD(m) = m · TVD(bit) / MD(bit)).
class WellPath {
public:
    // A vertical well.
    WellPath() = default;
    // The survey's path, from an implied station (0, 0, 0) at the surface when the first
    // station lies below MD 0. Fails with a sentence naming the station (core::ValidationError)
    // when an MD is not deeper than the one before it or below 0, an angle is outside its range,
    // or a figure is not a finite number; its figures in the set.
    explicit WellPath(std::span<const SurveyStation> survey, core::UnitSet units = core::UnitSet::oilfield);
    // A well of constant inclination whose bit, at bit_md_ft, lies at bit_tvd_ft
    // (0 < bit_tvd_ft ≤ bit_md_ft).
    [[nodiscard]] static WellPath constant_inclination(double bit_md_ft, double bit_tvd_ft);

    [[nodiscard]] bool surveyed() const { return !nodes_.empty(); }
    // The entered stations, top down; none for a well without a survey.
    [[nodiscard]] const std::vector<SurveyedStation>& stations() const { return stations_; }

    // The point at an MD of 0 or more: between stations on their arc, below the deepest
    // station straight on along its direction.
    [[nodiscard]] PathPoint at(double md_ft) const;
    [[nodiscard]] double tvd_at(double md_ft) const { return at(md_ft).tvd_ft; }
    // The inclination of the stretch from top to bottom MD: the largest of the inclinations at
    // its ends and at every station strictly between them.
    [[nodiscard]] double inclination_deg(double top_md_ft, double bottom_md_ft) const;

    // The azimuth of the vertical section: that of the deepest station's position (0 when it
    // lies at north 0, east 0, and for a well without a survey), in degrees.
    [[nodiscard]] double vertical_section_azimuth_deg() const { return vertical_section_azimuth_deg_; }
    // A point's displacement along the vertical section's azimuth, and its horizontal
    // departure √(N² + E²).
    [[nodiscard]] double vertical_section_ft(const PathPoint& point) const;
    [[nodiscard]] static double departure_ft(const PathPoint& point);

private:
    // One station of the path with what its arc to the next needs, angles in radians.
    struct Node {
        SurveyStation station;
        double inclination_rad = 0.0;
        double azimuth_rad = 0.0;
        double tangent_north = 0.0;  // the unit tangent
        double tangent_east = 0.0;
        double tangent_down = 1.0;
        double tvd_ft = 0.0;
        double north_ft = 0.0;
        double east_ft = 0.0;
        double dogleg_rad = 0.0;  // of the arc from the node before; 0 at the first
    };

    [[nodiscard]] PathPoint surveyed_at(double md_ft) const;

    std::vector<Node> nodes_;  // the path's stations, the implied surface station first when there is one
    std::vector<SurveyedStation> stations_;
    double vertical_section_azimuth_deg_ = 0.0;
    // A well of constant inclination: the bit's MD and TVD; none for a vertical well.
    std::optional<double> bit_md_ft_;
    double bit_tvd_ft_ = 0.0;
};

// The path of the system's well: its survey, the constant inclination to its bit's TVD, or a
// vertical well. Fails with a sentence when the system gives both a survey and a TVD of the
// bit, the survey fails WellPath's checks, or the survey puts the bit at or above the surface.
// An entered TVD of the bit is taken as the model's checks leave it (above 0, at most the MD):
// evaluate and pressure_profile refuse any other before they use the path. The sentences' figures
// are in the set.
[[nodiscard]] WellPath well_path(const CirculatingSystem& system, core::UnitSet units = core::UnitSet::oilfield);
// The TVD of the system's bit: from its survey, as entered, or its MD.
[[nodiscard]] double bit_tvd_ft(const CirculatingSystem& system, core::UnitSet units = core::UnitSet::oilfield);

// Fails with a sentence naming the list and the point when a TVD is below 0 or not deeper than
// the one before it, or an EMW is not a positive number of ppg; its figures in the set.
void check_pressure_window(const PressureWindow& window, core::UnitSet units = core::UnitSet::oilfield);
// A list's value at a TVD: the linear interpolation between its neighbouring points, a point's
// own EMW at its TVD, none outside the list's first–last range.
[[nodiscard]] std::optional<double> window_emw_ppg(std::span<const WindowPoint> points, double tvd_ft);

}  // namespace circulation
