// Surge and swab by section and along the well, the fastest safe speeds, and the schedule of
// the shortened strings. The well is checked, cut and its mud fitted once; each speed costs the
// annular sections' losses and the sums at the judged points.
#include "circulation/tripping.h"

#include <cmath>
#include <string>
#include <utility>

#include "circulation/circuit.h"
#include "circulation/judged_points.h"
#include "core/numbers.h"

namespace circulation {

namespace {

using detail::Circuit;
using detail::JudgedPoint;
using detail::Section;

void fail(const std::string& sentence) { throw core::ValidationError(sentence); }

void check_finite(double value) {
    if (!std::isfinite(value)) fail(std::string(core::RESULTS_TOO_LARGE_MESSAGE));
}

// A string in its hole, ready to be judged at any speed: its annular sections and its judged
// points, each with its limits.
struct Layout {
    std::vector<Section> annulus;
    std::vector<JudgedPoint> points;
    std::vector<std::optional<double>> running_limits;  // per point
    std::vector<std::optional<double>> pulling_limits;
    bool running_judged = false;
    bool pulling_judged = false;
};

// The limits at the judged points: the fracture gradient, or the well's maximum ECD at every
// point when the window has no fracture values, less the margin; the pore pressure plus it.
Layout layout_of(std::vector<Section> annulus, const WellPath& path, const CirculatingSystem& system,
                 double margin_ppg) {
    Layout layout;
    layout.points = detail::judged_points(annulus, path, system.hole.back().bottom_md_ft, system.pressure_window);
    layout.annulus = std::move(annulus);
    const bool stand_in = system.pressure_window.fracture.empty() && system.max_ecd_ppg.has_value();
    layout.running_limits.reserve(layout.points.size());
    layout.pulling_limits.reserve(layout.points.size());
    for (const JudgedPoint& point : layout.points) {
        std::optional<double> running;
        if (point.fracture_ppg) running = *point.fracture_ppg - margin_ppg;
        if (stand_in) running = *system.max_ecd_ppg - margin_ppg;
        std::optional<double> pulling;
        if (point.pore_ppg) pulling = *point.pore_ppg + margin_ppg;
        layout.running_judged = layout.running_judged || running.has_value();
        layout.pulling_judged = layout.pulling_judged || pulling.has_value();
        layout.running_limits.push_back(running);
        layout.pulling_limits.push_back(pulling);
    }
    return layout;
}

// One annular section at a speed, as the formulas write it.
TripSection section_at(const Circuit& circuit, const Section& section, const TripSettings& settings,
                       double speed_ftmin) {
    const double vp = settings.peak_factor * speed_ftmin;
    const double d2 = *section.outer_in * *section.outer_in;
    const double d1 = section.inner_in * section.inner_in;
    const double di = section.bore_in * section.bore_in;
    TripSection result;
    result.name = section.name;
    result.top_md_ft = *section.top_md_ft;
    result.bottom_md_ft = *section.bottom_md_ft;
    result.displaced_velocity_ftmin =
        settings.pipe_end == PipeEnd::closed ? vp * d1 / (d2 - d1) : vp * (d1 - di) / (d2 - d1 + di);
    result.effective_velocity_ftmin = result.displaced_velocity_ftmin + settings.clinging_constant * vp;
    result.equivalent_flow_gpm = result.effective_velocity_ftmin * (d2 - d1) / 24.51;
    result.pressure_psi = detail::section_flow(circuit, section, result.equivalent_flow_gpm).loss_psi;
    check_finite(result.pressure_psi);
    return result;
}

enum class Side { running, pulling };

// The layout judged at speed after speed; what one speed needs is kept between them.
class Judge {
public:
    Judge(const Circuit& circuit, const Layout& layout, const TripSettings& settings)
        : circuit_(circuit), layout_(layout), settings_(settings) {}

    // The sections' pressures at the speed, summed down to the judged points.
    void at_speed(double speed_ftmin) {
        pressures_.clear();
        for (const Section& section : layout_.annulus) {
            pressures_.add(section_at(circuit_, section, settings_, speed_ftmin).pressure_psi);
        }
    }

    [[nodiscard]] double pressure_at(std::size_t point) const { return pressures_.above_point(layout_.points[point]); }
    // MW ± P / (0.052 · TVD).
    [[nodiscard]] double emw_at(std::size_t point, Side side) const {
        const double change = pressure_at(point) / (0.052 * layout_.points[point].tvd_ft);
        const double emw = side == Side::running ? circuit_.mud_weight_ppg + change : circuit_.mud_weight_ppg - change;
        check_finite(emw);
        return emw;
    }

    // The point furthest beyond its limit at the speed last set, the shallower on a tie; none
    // when every point keeps its limit.
    [[nodiscard]] std::optional<std::size_t> worst_failure(Side side) const {
        const auto& limits = side == Side::running ? layout_.running_limits : layout_.pulling_limits;
        std::optional<std::size_t> worst;
        double worst_excess = 0.0;
        for (std::size_t i = 0; i < layout_.points.size(); ++i) {
            if (!limits[i]) continue;
            const double emw = emw_at(i, side);
            const double excess = side == Side::running ? emw - *limits[i] : *limits[i] - emw;
            if (excess > worst_excess) {
                worst = i;
                worst_excess = excess;
            }
        }
        return worst;
    }

    [[nodiscard]] std::optional<std::size_t> fails_at(int speed_ftmin, Side side) {
        at_speed(speed_ftmin);
        return worst_failure(side);
    }

    [[nodiscard]] LimitingPoint place(std::size_t point) const {
        return {layout_.points[point].md_ft, layout_.points[point].tvd_ft};
    }

    // The largest whole speed from 1 to 1,000 at which every point keeps its limit. The
    // pressures grow with speed, so that the limits hold below it: halving finds it.
    [[nodiscard]] SafeSpeed fastest(Side side) {
        SafeSpeed result;
        if (!(side == Side::running ? layout_.running_judged : layout_.pulling_judged)) return result;
        if (const auto first = fails_at(1, side)) {
            result.kind = SafeSpeedKind::none;
            result.limiting_point = place(*first);
            return result;
        }
        std::optional<std::size_t> failing = fails_at(FASTEST_SPEED_SOUGHT_FTMIN, side);
        if (!failing) {
            result.kind = SafeSpeedKind::thousand_or_more;
            return result;
        }
        int passes = 1;
        int fails = FASTEST_SPEED_SOUGHT_FTMIN;
        while (fails - passes > 1) {
            const int middle = passes + (fails - passes) / 2;
            if (const auto at = fails_at(middle, side)) {
                fails = middle;
                failing = at;
            } else {
                passes = middle;
            }
        }
        result.kind = SafeSpeedKind::speed;
        result.speed_ftmin = passes;
        result.limiting_point = place(*failing);
        return result;
    }

private:
    const Circuit& circuit_;
    const Layout& layout_;
    const TripSettings& settings_;
    detail::AnnularPressures pressures_;
};

std::vector<Section> annulus_copy(const Circuit& circuit) {
    const std::span<const Section> annulus = detail::annulus_of(circuit);
    return {annulus.begin(), annulus.end()};
}

}  // namespace

std::string_view pipe_end_key(PipeEnd end) { return end == PipeEnd::closed ? "closed" : "open"; }

std::optional<PipeEnd> read_pipe_end(std::string_view key) {
    if (key == "closed") return PipeEnd::closed;
    if (key == "open") return PipeEnd::open;
    return std::nullopt;
}

void check_trip_settings(const TripSettings& settings, core::UnitSet units) {
    for (const TripSettingField& field : TRIP_SETTING_FIELDS) {
        if (!field.bounds.holds(settings.*field.member)) {
            fail(std::string(field.name) + " must be " +
                 (field.quantity ? field.bounds.text(units, *field.quantity) : field.bounds.text()) + ".");
        }
    }
}

double seconds_per_stand(double stand_length_ft, double speed_ftmin) { return stand_length_ft / speed_ftmin * 60; }

std::vector<StringSection> shortened_string(std::span<const StringSection> string, double bit_md_ft) {
    double full_md_ft = 0.0;
    for (const StringSection& section : string) full_md_ft += section.length_ft;
    if (bit_md_ft >= full_md_ft) return {string.begin(), string.end()};
    // From the bottom up, so that the sections below the cut keep their lengths exactly and the
    // one that is cut keeps what lies below the new surface.
    std::size_t first = string.size();
    double below = 0.0;
    while (first > 1 && below + string[first - 1].length_ft < bit_md_ft) below += string[--first].length_ft;
    std::vector<StringSection> shortened;
    shortened.reserve(string.size() - first + 1);
    StringSection cut = string[first - 1];
    cut.length_ft = bit_md_ft - below;
    shortened.push_back(std::move(cut));
    shortened.insert(shortened.end(), string.begin() + static_cast<std::ptrdiff_t>(first), string.end());
    return shortened;
}

std::vector<double> schedule_depths(double full_md_ft, double step_ft) {
    std::vector<double> depths;
    for (std::size_t k = 0;; ++k) {
        const double depth = full_md_ft - static_cast<double>(k) * step_ft;
        if (!(depth > 0)) break;
        depths.push_back(depth);
    }
    return depths;
}

TripResult trip(const CirculatingSystem& system, double mud_weight_ppg, const TripSettings& settings,
                core::UnitSet units) {
    const Circuit circuit = detail::prepare(system, mud_weight_ppg, units);
    check_trip_settings(settings, units);
    const Layout layout = layout_of(annulus_copy(circuit), circuit.path, system, settings.safety_margin_ppg);

    TripResult result;
    result.settings = settings;
    result.mud_weight_ppg = mud_weight_ppg;
    result.bit_md_ft = system.bit_md_ft();
    result.bit_tvd_ft = circuit.tvd_ft;
    result.sections.reserve(layout.annulus.size());
    for (const Section& section : layout.annulus) {
        result.sections.push_back(section_at(circuit, section, settings, settings.speed_ftmin));
    }
    if (system.pressure_window.fracture.empty()) result.max_ecd_stand_in_ppg = system.max_ecd_ppg;

    Judge judge(circuit, layout, settings);
    judge.at_speed(settings.speed_ftmin);
    result.profile.reserve(layout.points.size());
    for (std::size_t i = 0; i < layout.points.size(); ++i) {
        const JudgedPoint& judged = layout.points[i];
        TripPoint point;
        point.md_ft = judged.md_ft;
        point.tvd_ft = judged.tvd_ft;
        point.pressure_psi = judge.pressure_at(i);
        point.running_emw_ppg = judge.emw_at(i, Side::running);
        point.pulling_emw_ppg = judge.emw_at(i, Side::pulling);
        point.pore_ppg = judged.pore_ppg;
        point.fracture_ppg = judged.fracture_ppg;
        point.running_limit_ppg = layout.running_limits[i];
        point.pulling_limit_ppg = layout.pulling_limits[i];
        result.profile.push_back(point);
    }
    result.fastest_running = judge.fastest(Side::running);
    result.fastest_pulling = judge.fastest(Side::pulling);
    return result;
}

std::vector<ScheduleRow> trip_schedule(const CirculatingSystem& system, double mud_weight_ppg,
                                       const TripSettings& settings, core::UnitSet units) {
    const Circuit circuit = detail::prepare(system, mud_weight_ppg, units);
    check_trip_settings(settings, units);
    const double full_md_ft = system.bit_md_ft();
    if (full_md_ft / settings.schedule_step_ft > static_cast<double>(MAX_SCHEDULE_ROWS)) {
        fail("A schedule step of " +
             core::figure_with_symbol(units, core::Quantity::length, settings.schedule_step_ft) + " gives more than " +
             core::grouped_integer_text(static_cast<long long>(MAX_SCHEDULE_ROWS)) + " bit depths on this " +
             core::figure_with_symbol(units, core::Quantity::length, full_md_ft) + " string: enter a larger step.");
    }
    // The shortened string in the same hole, for the section cutter and its sentences.
    CirculatingSystem shorter;
    shorter.hole = system.hole;

    std::vector<ScheduleRow> rows;
    for (const double depth : schedule_depths(full_md_ft, settings.schedule_step_ft)) {
        shorter.string = shortened_string(system.string, depth);
        const Layout layout = layout_of(detail::annular_sections(shorter, circuit.rheology, units), circuit.path,
                                        system, settings.safety_margin_ppg);
        Judge judge(circuit, layout, settings);
        ScheduleRow row;
        row.bit_md_ft = depth;
        row.bit_tvd_ft = circuit.path.tvd_at(depth);
        row.fastest_running = judge.fastest(Side::running);
        row.fastest_pulling = judge.fastest(Side::pulling);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace circulation
