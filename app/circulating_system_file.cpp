// Writing and reading the project file's circulating_system member.
#include "app/circulating_system_file.h"

#include <optional>
#include <string>
#include <utility>

#include "app/circulating_system_reader.h"
#include "core/errors.h"
#include "core/numbers.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;
using circulation::CirculatingSystem;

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

Place section_place(const char* kind, std::size_t index) {
    const std::string place =
        std::string(kind) + " section " + std::to_string(index + 1) + " of the circulating system";
    std::string subject = place;
    subject[0] = static_cast<char>(subject[0] - 'a' + 'A');
    return {std::move(subject), place};
}

const Json& required(const Json& object, std::string_view key, const Place& place) {
    const auto found = object.find(std::string(key));
    if (found == object.end()) fail(place.subject + " has no '" + std::string(key) + "' member.");
    return *found;
}

// A number (the JSON reader refuses one beyond a double), or a text that reads as one, as the
// form reads its fields.
double number(const Json& value, std::string_view key, const Place& place) {
    if (value.is_number()) return value.get<double>();
    if (!value.is_string()) fail(place.member(key) + " is not a number.");
    const std::optional<double> read = core::read_real(value.get_ref<const std::string&>());
    if (!read) fail(place.member(key) + " does not read as a number.");
    return *read;
}

std::optional<double> number_or_null(const Json& value, std::string_view key, const Place& place) {
    if (value.is_null()) return std::nullopt;
    if (!value.is_number() && !value.is_string()) fail(place.member(key) + " is neither a number nor null.");
    return number(value, key, place);
}

std::string name(const Json& section, const Place& place) {
    const Json& value = required(section, "name", place);
    if (!value.is_string()) fail(place.member("name") + " is not a text.");
    const auto& text = value.get_ref<const std::string&>();
    if (text.find('\0') != std::string::npos) {
        fail(place.member("name") + " holds a NUL character, which no name can hold.");
    }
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
        system.mud.*reading.member = number_or_null(required(member, reading.key, place), reading.key, place);
    }
    system.surface.length_ft = number(required(member, "surface_length_ft", place), "surface_length_ft", place);
    system.surface.id_in = number(required(member, "surface_id_in", place), "surface_id_in", place);
    system.tvd_ft = number_or_null(required(member, "tvd_ft", place), "tvd_ft", place);
    if (const auto limit = member.find("max_ecd_ppg"); limit != member.end()) {
        system.max_ecd_ppg = number_or_null(*limit, "max_ecd_ppg", place);
    }

    const auto real = [](const Json& section, std::string_view key, const Place& at) {
        return number(required(section, key, at), key, at);
    };
    system.string = sections<circulation::StringSection>(
        member, "string", "string", circulation::MAX_STRING_SECTIONS, place, [&](const Json& section, const Place& at) {
            return circulation::StringSection{name(section, at), real(section, "od_in", at), real(section, "id_in", at),
                                              real(section, "length_ft", at)};
        });
    system.hole = sections<circulation::HoleSection>(
        member, "hole", "hole", circulation::MAX_HOLE_SECTIONS, place, [&](const Json& section, const Place& at) {
            return circulation::HoleSection{name(section, at), real(section, "id_in", at),
                                            real(section, "bottom_md_ft", at)};
        });
    return system;
}

}  // namespace app
