#include "app/project_reader.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/circulating_system_file.h"
#include "app/circulating_system_reader.h"
#include "app/model_losses.h"
#include "core/errors.h"
#include "core/numbers.h"
#include "core/record_tables.h"

namespace app {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view NOT_JSON = "The project file is not valid JSON: ";

// Builds the members the reader looks at and drops every other as it is read: the top-level
// names and sweep bounds, "inputs" and, within it, the input fields, "circulating_system" and,
// within it, its string and hole sections, its survey stations, its pressure window's points
// and its trip settings, the members its reader takes. An ordered object finds each new member by a linear
// search, so building every member of a file with a hundred thousand of them took time growing
// with their square; this takes time in proportion to the file. Values inside a kept member
// are kept whole, objects within them only as empty objects (they are shown as "{...}" and
// never looked into). Lists and objects nested deeper than MAXIMUM_PROJECT_NESTING are refused
// as each opens, before its values are built (copying or destroying them would recurse),
// skipped ones too.
class ProjectBuilder final : public nlohmann::json_sax<Json> {
public:
    [[nodiscard]] Json take() { return std::move(root_); }

    bool null() override { return place(Json(nullptr)); }
    bool boolean(bool value) override { return place(Json(value)); }
    bool number_integer(number_integer_t value) override { return place(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return place(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return place(Json(value)); }
    bool string(string_t& value) override { return place(Json(std::move(value))); }
    bool binary(binary_t&) override { return place(Json()); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        const Level& level = levels_.back();
        keep_member_ = level.value != nullptr && kept(level.role, name);
        if (keep_member_) key_ = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        throw error;
    }

private:
    // A section is an element of a kept list: a string or hole section, a survey station, a
    // pressure window's point.
    enum class Role { project, inputs, circulation, window, trip, sections, section, other };
    struct Level {
        Json* value;  // nullptr while a dropped member is read
        Role role;
    };

    static bool one_of(std::string_view name, std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    static bool kept(Role role, std::string_view name) {
        switch (role) {
            case Role::project:
                return one_of(name, {"project_name", "inputs", "sensitivity_minimum_32", "sensitivity_maximum_32",
                                     "circulating_system", LOSSES_SOURCE_KEY});
            case Role::inputs:
                return name == core::NOZZLE_SIZES_KEY ||
                       std::any_of(core::REAL_INPUT_FIELDS.begin(), core::REAL_INPUT_FIELDS.end(),
                                   [&](const core::RealInputField& field) { return field.key == name; });
            case Role::circulation:
                return one_of(name, {"rheology_model", "surface_length_ft", "surface_id_in", "tvd_ft", "max_ecd_ppg",
                                     "string", "hole", "survey", "pressure_window", "trip"}) ||
                       std::any_of(circulation::FANN_READINGS.begin(), circulation::FANN_READINGS.end(),
                                   [&](const circulation::FannReading& reading) { return reading.key == name; });
            case Role::window:
                return one_of(name, {"pore", "fracture"});
            case Role::trip:
                return name == "pipe_end" ||
                       std::any_of(circulation::TRIP_SETTING_FIELDS.begin(), circulation::TRIP_SETTING_FIELDS.end(),
                                   [&](const circulation::TripSettingField& field) { return field.key == name; });
            case Role::section:
                return one_of(name, {"name", "od_in", "id_in", "length_ft", "bottom_md_ft", "md_ft", "inclination_deg",
                                     "azimuth_deg", "tvd_ft", "emw_ppg"});
            default:
                return false;
        }
    }

    // The role of a list or object opening where the reader stands.
    [[nodiscard]] Role role_of(const Json& container) const {
        if (levels_.empty()) return container.is_object() ? Role::project : Role::other;
        const Role parent = levels_.back().role;
        if (container.is_object()) {
            if (parent == Role::project && keep_member_ && key_ == "inputs") return Role::inputs;
            if (parent == Role::project && keep_member_ && key_ == "circulating_system") return Role::circulation;
            if (parent == Role::circulation && keep_member_ && key_ == "pressure_window") return Role::window;
            if (parent == Role::circulation && keep_member_ && key_ == "trip") return Role::trip;
            if (parent == Role::sections) return Role::section;
        } else if (parent == Role::circulation && keep_member_ &&
                   (key_ == "string" || key_ == "hole" || key_ == "survey")) {
            return Role::sections;
        } else if (parent == Role::window && keep_member_) {
            return Role::sections;
        }
        return Role::other;
    }

    // Where a new value goes: the root, the end of a kept list, a kept member (the last of
    // equal names wins, as before), or nowhere.
    Json* put(Json&& value) {
        if (levels_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json* parent = levels_.back().value;
        if (parent == nullptr) return nullptr;
        if (parent->is_array()) {
            parent->push_back(std::move(value));
            return &parent->back();
        }
        if (!keep_member_) return nullptr;
        Json& member = (*parent)[key_];
        member = std::move(value);
        return &member;
    }

    bool place(Json&& value) {
        static_cast<void>(put(std::move(value)));
        return true;
    }

    bool open(Json&& container) {
        if (levels_.size() >= static_cast<std::size_t>(MAXIMUM_PROJECT_NESTING)) {
            throw core::ValidationError("The project file nests its lists and objects more than " +
                                     std::to_string(MAXIMUM_PROJECT_NESTING) +
                                     " levels deep, which no project file does.");
        }
        const Role role = role_of(container);
        Json* value = put(std::move(container));
        // Only the objects the readers look into keep their members.
        if (value != nullptr && value->is_object() && role == Role::other) value = nullptr;
        levels_.push_back({value, role});
        return true;
    }

    bool close() {
        levels_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Level> levels_;
    std::string key_;
    bool keep_member_ = false;
};

// Parses the text, which must hold one JSON value and nothing after it. The JSON reader takes
// a NUL byte for the end of its input, so a NUL and whatever follows it (a second project)
// would pass unseen: JSON text never holds one, and it is refused first.
Json parse_project(std::string_view json_text) {
    if (const auto nul = json_text.find('\0'); nul != std::string_view::npos) {
        throw core::ValidationError(std::string(NOT_JSON) + "it holds a NUL character at byte " + std::to_string(nul + 1) +
                                 ", which JSON text never holds.");
    }
    ProjectBuilder builder;
    Json::sax_parse(json_text, &builder, nlohmann::json::input_format_t::json, true);
    return builder.take();
}

// A member that must be present; its absence reads "'flow_gpm'" to the user.
const Json& member(const Json& object, std::string_view key) {
    const auto found = object.find(std::string(key));
    if (found == object.end()) throw core::ValidationError("'" + std::string(key) + "'");
    return *found;
}

// A value as the user may be shown it: scalars as their JSON text, lists and objects only by
// their brackets, since writing them out would recurse through whatever the file nests.
std::string shown_value(const Json& value) {
    if (value.is_array()) return "[...]";
    if (value.is_object()) return "{...}";
    return value.dump();
}

// The field text of a JSON value: reals in round-trip text, integers as digits, strings as
// their content, anything else as shown_value. A field holds no NUL, so a string with one is
// refused rather than cut short at it.
std::string value_text(const Json& value, std::string_view key) {
    switch (value.type()) {
        case Json::value_t::number_float:
            return core::round_trip_text(value.get<double>());
        case Json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case Json::value_t::string: {
            const auto& text = value.get_ref<const std::string&>();
            if (text.find('\0') != std::string::npos) {
                throw core::ValidationError("The '" + std::string(key) +
                                         "' member of the project file holds a NUL character, which no form field "
                                         "can hold.");
            }
            return text;
        }
        default:
            return shown_value(value);
    }
}

double nozzle_size(const Json& element) {
    if (element.is_number()) return element.get<double>();
    if (element.is_string()) {
        if (const auto size = core::read_real(element.get<std::string>())) return *size;
    }
    throw core::ValidationError("The nozzle size " + shown_value(element) + " in the project file is not a number.");
}

// The reader's message without its "[json.exception.parse_error.101] " prefix.
std::string reader_message(const std::exception& error) {
    std::string_view text = error.what();
    if (text.starts_with("[json.exception.")) {
        const auto end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(NOT_JSON) + std::string(text);
}

}  // namespace

ProjectContents project_contents(std::string_view json_text, std::string_view fallback_name) {
    if (core::trimmed(json_text).empty()) throw core::ValidationError("The project file is empty.");
    Json project;
    try {
        project = parse_project(json_text);
    } catch (const Json::exception& error) {
        throw core::ValidationError(reader_message(error));
    }
    if (!project.is_object()) throw core::ValidationError("The project file does not hold a JSON object.");

    FormTexts texts;
    const Json& inputs = member(project, "inputs");
    if (!inputs.is_object()) throw core::ValidationError("The 'inputs' member of the project file is not an object.");
    const Json& nozzles = member(inputs, core::NOZZLE_SIZES_KEY);
    if (!nozzles.is_array())
        throw core::ValidationError("The 'nozzle_sizes_32' member of the project file is not a list.");
    texts.nozzle_sizes.clear();
    for (const auto& element : nozzles) {
        if (!texts.nozzle_sizes.empty()) texts.nozzle_sizes += ",";
        texts.nozzle_sizes += core::general_text(nozzle_size(element));
    }
    // The real fields follow the nozzle list in the form as in the record.
    for (const core::RealInputField& real : core::REAL_INPUT_FIELDS) {
        const auto field = std::find_if(FORM_FIELDS.begin(), FORM_FIELDS.end(),
                                        [&](const FormField& f) { return f.input == real.member; });
        texts.*field->text = value_text(member(inputs, real.key), real.key);
    }
    texts.sweep_minimum = value_text(member(project, "sensitivity_minimum_32"), "sensitivity_minimum_32");
    texts.sweep_maximum = value_text(member(project, "sensitivity_maximum_32"), "sensitivity_maximum_32");
    const auto name = project.find("project_name");
    texts.project_name = name == project.end() ? std::string(fallback_name) : value_text(*name, "project_name");

    ProjectContents contents{std::move(texts), std::nullopt, LossesSource::entered};
    if (const auto system = project.find(std::string(CIRCULATING_SYSTEM_KEY)); system != project.end()) {
        contents.circulating_system = read_circulating_system(*system);
    }
    if (const auto source = project.find(std::string(LOSSES_SOURCE_KEY)); source != project.end()) {
        if (source->is_string() && source->get<std::string>() == CIRCULATING_SYSTEM_SOURCE) {
            if (!contents.circulating_system) {
                throw core::ValidationError(
                    "The project file takes its losses from a circulating system ('losses_source') but holds none.");
            }
            contents.losses_source = LossesSource::circulating_system;
        } else if (!(source->is_string() && source->get<std::string>() == ENTERED_SOURCE)) {
            throw core::ValidationError(
                "The 'losses_source' member of the project file must be \"entered\" or \"circulating_system\".");
        }
    }
    return contents;
}

FormTexts project_form_texts(std::string_view json_text, std::string_view fallback_name) {
    return project_contents(json_text, fallback_name).texts;
}

std::optional<std::string> saved_project_name(std::string_view json_text) {
    try {
        const Json project = parse_project(json_text);
        if (!project.is_object()) return std::nullopt;
        const auto name = project.find("project_name");
        if (name == project.end() || !name->is_string()) return std::nullopt;
        return name->get<std::string>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace app
