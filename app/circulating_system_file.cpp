// Writing and reading the project file's circulating_system member.
#include "app/circulating_system_file.h"

#include <optional>
#include <string>
#include <utility>

#include "app/circulating_system_reader.h"
#include "app/section_names.h"
#include "circulation/bounds.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;
using circulation::Bounds;
using circulation::CirculatingSystem;

core::json::Value survey_json(const std::vector<circulation::SurveyStation>& survey) {
    core::json::Array stations;
    stations.reserve(survey.size());
    for (const circulation::SurveyStation& station : survey) {
        stations.emplace_back(core::json::Object{{"md_ft", station.md_ft},
                                                 {"inclination_deg", station.inclination_deg},
                                                 {"azimuth_deg", station.azimuth_deg}});
    }
    return stations;
}

// A list of the window's points, or null for none.
core::json::Value window_points_json(const std::vector<circulation::WindowPoint>& points) {
    if (points.empty()) return nullptr;
    core::json::Array list;
    list.reserve(points.size());
    for (const circulation::WindowPoint& point : points) {
        list.emplace_back(core::json::Object{{"tvd_ft", point.tvd_ft}, {"emw_ppg", point.emw_ppg}});
    }
    return list;
}

// The speed, the pipe's end, then the other settings in their order.
core::json::Value trip_json(const circulation::TripSettings& trip) {
    core::json::Object object;
    for (const circulation::TripSettingField& field : circulation::TRIP_SETTING_FIELDS) {
        object.emplace_back(field.key, trip.*field.member);
        if (field.member == &circulation::TripSettings::speed_ftmin) {
            object.emplace_back("pipe_end", circulation::pipe_end_key(trip.pipe_end));
        }
    }
    return object;
}

// ---- Reading -------------------------------------------------------------------------------

[[noreturn]] void fail(const std::string& sentence) { throw core::ValidationError(sentence); }

// Where a value sits, as the sentences name it: at their start ("String section 2 of the
// circulating system") and after "member of" ("string section 2 of the circulating system").
struct Place {
    std::string subject;
    std::string object;

    [[nodiscard]] std::string member(std::string_view key) const {
        return "The '" + std::string(key) + "' member of " + object;
    }
};

// "string section 2", "survey station 3", "pore pressure point 1" of the circulating system.
Place numbered_place(const std::string& what, std::size_t index) {
    const std::string place = what + " " + std::to_string(index + 1) + " of the circulating system";
    std::string subject = place;
    subject[0] = static_cast<char>(subject[0] - 'a' + 'A');
    return {std::move(subject), place};
}

Place section_place(const char* kind, std::size_t index) {
    return numbered_place(std::string(kind) + " section", index);
}

const Json& required(const Json& object, std::string_view key, const Place& place) {
    const auto found = object.find(std::string(key));
    if (found == object.end()) fail(place.subject + " has no '" + std::string(key) + "' member.");
    return *found;
}

// A number (the JSON reader refuses one beyond a double), or a text that reads as one, as the
// form reads its fields; within the model's range for its kind of figure.
double number(const Json& value, std::string_view key, const Place& place, const Bounds& bounds) {
    double read = 0.0;
    if (value.is_number()) {
        read = value.get<double>();
    } else {
        if (!value.is_string()) fail(place.member(key) + " is not a number.");
        const std::optional<double> text = core::read_real(value.get_ref<const std::string&>());
        if (!text) fail(place.member(key) + " does not read as a number.");
        read = *text;
    }
    if (!bounds.holds(read)) fail(place.member(key) + " must be " + bounds.text() + ".");
    return read;
}

std::optional<double> number_or_null(const Json& value, std::string_view key, const Place& place,
                                     const Bounds& bounds) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_number() && !value.is_string()) fail(place.member(key) + " is neither a number nor null.");
    return number(value, key, place, bounds);
}

std::string name(const Json& section, const Place& place) {
    const Json& value = required(section, "name", place);
    if (!value.is_string()) fail(place.member("name") + " is not a text.");
    const auto& text = value.get_ref<const std::string&>();
    if (const std::optional<std::string> fault = name_fault(text)) fail(place.member("name") + " " + *fault + ".");
    return text;
}

// The sections of a list member, each an object read by read_one, at most `limit` of them.
template <class Section, class ReadOne>
std::vector<Section> sections(const Json& system, std::string_view key, const char* kind, std::size_t limit,
                              const Place& place, ReadOne read_one) {
    const Json& list = required(system, key, place);
    if (!list.is_array()) fail(place.member(key) + " is not a list.");
    if (list.size() > limit) {
        fail("The circulating system in the project file has " + std::to_string(list.size()) + " " + kind +
             " sections; it can hold at most " + std::to_string(limit) + ".");
    }
    std::vector<Section> read;
    read.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Place at = section_place(kind, i);
        if (!list[i].is_object()) fail(at.subject + " is not an object.");
        read.push_back(read_one(list[i], at));
    }
    return read;
}

// A list member that may be absent or null (none), each element an object read by read_one at
// the place numbered_place gives it.
template <class Item, class ReadOne>
std::vector<Item> optional_list(const Json& object, std::string_view key, const std::string& item, const Place& place,
                                ReadOne read_one) {
    const auto found = object.find(std::string(key));
    if (found == object.end() || found->is_null()) return {};
    if (!found->is_array()) fail(place.member(key) + " is neither a list nor null.");
    std::vector<Item> read;
    read.reserve(found->size());
    for (std::size_t i = 0; i < found->size(); ++i) {
        const Place at = numbered_place(item, i);
        if (!(*found)[i].is_object()) fail(at.subject + " is not an object.");
        read.push_back(read_one((*found)[i], at));
    }
    return read;
}

double real_member(const Json& object, std::string_view key, const Place& place, const Bounds& bounds) {
    return number(required(object, key, place), key, place, bounds);
}

std::vector<circulation::WindowPoint> window_points(const Json& window, std::string_view key, const char* list,
                                                    const Place& place) {
    return optional_list<circulation::WindowPoint>(
        window, key, std::string(list) + " point", place, [](const Json& point, const Place& at) {
            return circulation::WindowPoint{real_member(point, "tvd_ft", at, circulation::SURVEY_DEPTH_BOUNDS),
                                            real_member(point, "emw_ppg", at, circulation::MUD_WEIGHT_BOUNDS)};
        });
}

circulation::PressureWindow pressure_window(const Json& system, const Place& place) {
    const auto found = system.find("pressure_window");
    if (found == system.end() || found->is_null()) return {};
    if (!found->is_object()) fail(place.member("pressure_window") + " is neither an object nor null.");
    const Place window{"The pressure window of the circulating system",
                       "the pressure window of the circulating system"};
    return {window_points(*found, "pore", "pore pressure", window),
            window_points(*found, "fracture", "fracture gradient", window)};
}

// The trip settings, or none for a member absent or null; a setting absent or null is its
// default, one outside its range is refused, so that a project never holds a trip the window
// would refuse to save.
std::optional<circulation::TripSettings> trip_settings(const Json& system, const Place& place) {
    const auto found = system.find(std::string(TRIP_KEY));
    if (found == system.end() || found->is_null()) return std::nullopt;
    if (!found->is_object()) fail(place.member(TRIP_KEY) + " is neither an object nor null.");
    const Place trip{"The trip settings of the circulating system", "the trip settings of the circulating system"};
    circulation::TripSettings settings;
    for (const circulation::TripSettingField& field : circulation::TRIP_SETTING_FIELDS) {
        const auto value = found->find(std::string(field.key));
        if (value == found->end()) continue;
        if (const std::optional<double> number = number_or_null(*value, field.key, trip, field.bounds)) {
            settings.*field.member = *number;
        }
    }
    if (const auto end = found->find("pipe_end"); end != found->end() && !end->is_null()) {
        const std::optional<circulation::PipeEnd> read =
            end->is_string() ? circulation::read_pipe_end(end->get_ref<const std::string&>()) : std::nullopt;
        if (!read) fail(trip.member("pipe_end") + " must be closed or open.");
        settings.pipe_end = *read;
    }
    return settings;
}

}  // namespace

core::json::Value circulating_system_json(const CirculatingSystem& system) {
    core::json::Object object;
    object.emplace_back("rheology_model", circulation::rheology_model_key(system.mud.model));
    for (const circulation::FannReading& reading : circulation::FANN_READINGS)
        object.emplace_back(reading.key, core::json::optional_real(system.mud.*reading.member));
    object.emplace_back("surface_length_ft", system.surface.length_ft);
    object.emplace_back("surface_id_in", system.surface.id_in);
    object.emplace_back("tvd_ft", core::json::optional_real(system.tvd_ft));
    object.emplace_back("max_ecd_ppg", core::json::optional_real(system.max_ecd_ppg));
    core::json::Array string;
    for (const circulation::StringSection& section : system.string) {
        string.emplace_back(core::json::Object{{"name", section.name},
                                               {"od_in", section.od_in},
                                               {"id_in", section.id_in},
                                               {"length_ft", section.length_ft}});
    }
    object.emplace_back("string", std::move(string));
    core::json::Array hole;
    for (const circulation::HoleSection& section : system.hole) {
        hole.emplace_back(core::json::Object{
            {"name", section.name}, {"id_in", section.id_in}, {"bottom_md_ft", section.bottom_md_ft}});
    }
    object.emplace_back("hole", std::move(hole));
    if (!system.survey.empty()) object.emplace_back("survey", survey_json(system.survey));
    if (!system.pressure_window.empty()) {
        object.emplace_back("pressure_window",
                            core::json::Object{{"pore", window_points_json(system.pressure_window.pore)},
                                               {"fracture", window_points_json(system.pressure_window.fracture)}});
    }
    if (system.trip) object.emplace_back(TRIP_KEY, trip_json(*system.trip));
    return object;
}

CirculatingSystem read_circulating_system(const Json& member) {
    if (!member.is_object()) {
        fail("The '" + std::string(CIRCULATING_SYSTEM_KEY) + "' member of the project file is not an object.");
    }
    const Place place{"The circulating system in the project file", "the circulating system"};
    CirculatingSystem system;
    const Json& model = required(member, "rheology_model", place);
    const std::optional<circulation::RheologyModel> read_model =
        model.is_string() ? circulation::read_rheology_model(model.get_ref<const std::string&>()) : std::nullopt;
    if (!read_model) fail(place.member("rheology_model") + " must be herschel_bulkley, power_law or bingham_plastic.");
    system.mud.model = *read_model;
    for (const circulation::FannReading& reading : circulation::FANN_READINGS) {
        system.mud.*reading.member = number_or_null(required(member, reading.key, place), reading.key, place,
                                                      circulation::READING_BOUNDS);
    }
    system.surface.length_ft =
        number(required(member, "surface_length_ft", place), "surface_length_ft", place, circulation::LENGTH_BOUNDS);
    system.surface.id_in =
        number(required(member, "surface_id_in", place), "surface_id_in", place, circulation::DIAMETER_BOUNDS);
    system.tvd_ft = number_or_null(required(member, "tvd_ft", place), "tvd_ft", place, circulation::LENGTH_BOUNDS);
    if (const auto limit = member.find("max_ecd_ppg"); limit != member.end()) {
        system.max_ecd_ppg = number_or_null(*limit, "max_ecd_ppg", place, circulation::MUD_WEIGHT_BOUNDS);
    }

    const auto real = [](const Json& section, std::string_view key, const Place& at, const Bounds& bounds) {
        return number(required(section, key, at), key, at, bounds);
    };
    const Bounds& diameter = circulation::DIAMETER_BOUNDS;
    const Bounds& length = circulation::LENGTH_BOUNDS;
    system.string = sections<circulation::StringSection>(
        member, "string", "string", circulation::MAX_STRING_SECTIONS, place, [&](const Json& section, const Place& at) {
            return circulation::StringSection{name(section, at), real(section, "od_in", at, diameter),
                                              real(section, "id_in", at, diameter),
                                              real(section, "length_ft", at, length)};
        });
    system.hole = sections<circulation::HoleSection>(
        member, "hole", "hole", circulation::MAX_HOLE_SECTIONS, place, [&](const Json& section, const Place& at) {
            return circulation::HoleSection{name(section, at), real(section, "id_in", at, diameter),
                                            real(section, "bottom_md_ft", at, length)};
        });
    system.survey = optional_list<circulation::SurveyStation>(
        member, "survey", "survey station", place, [](const Json& station, const Place& at) {
            return circulation::SurveyStation{
                real_member(station, "md_ft", at, circulation::SURVEY_DEPTH_BOUNDS),
                real_member(station, "inclination_deg", at, circulation::INCLINATION_BOUNDS),
                real_member(station, "azimuth_deg", at, circulation::AZIMUTH_BOUNDS)};
        });
    system.pressure_window = pressure_window(member, place);
    system.trip = trip_settings(member, place);
    return system;
}

}  // namespace app
