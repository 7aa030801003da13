// The well path's paste-box reader on any text: it gives figures that are all finite, or
// throws a ValidationError; what it gives, shown back as rows, reads again as the same
// figures, for the survey and for a list of the pressure window alike.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/survey_text.h"
#include "core/hydraulics.h"

namespace {

void check_survey(std::string_view text) {
    try {
        const std::vector<circulation::SurveyStation> survey = app::read_survey_text(text);
        for (const circulation::SurveyStation& station : survey) {
            if (!std::isfinite(station.md_ft) || !std::isfinite(station.inclination_deg) ||
                !std::isfinite(station.azimuth_deg)) {
                __builtin_trap();
            }
        }
        if (app::read_survey_text(app::survey_text(survey)) != survey) __builtin_trap();
    } catch (const core::ValidationError&) {}
}

void check_points(std::string_view text) {
    try {
        const std::vector<circulation::WindowPoint> points =
            app::read_window_points_text(text, app::PressureList::pore);
        for (const circulation::WindowPoint& point : points) {
            if (!std::isfinite(point.tvd_ft) || !std::isfinite(point.emw_ppg)) __builtin_trap();
        }
        if (app::read_window_points_text(app::window_points_text(points), app::PressureList::fracture) != points) {
            __builtin_trap();
        }
    } catch (const core::ValidationError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_survey(text);
    check_points(text);
    return 0;
}
