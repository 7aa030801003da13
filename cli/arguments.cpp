#include "cli/arguments.h"

#include <algorithm>
#include <exception>

#include "app/project_file.h"
#include "app/survey_text.h"
#include "app/well_path_run.h"
#include "core/paths.h"

namespace cli {

bool Arguments::has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(), [&](const auto& option) { return option.first == name; });
}

void Arguments::fill(std::string_view name, std::string& box) const {
    if (const std::optional<std::string> given = value(name)) box = *given;
}

std::optional<std::string> Arguments::value(std::string_view name) const {
    for (const auto& [option, value] : options) {
        if (option == name) return value;
    }
    return std::nullopt;
}

core::UnitSet units_named(std::string_view name) {
    if (const std::optional<core::UnitSet> set = core::unit_set_named(name)) return *set;
    throw UsageError("--units takes oilfield, metric or si, not '" + std::string(name) + "'");
}

core::UnitSet Arguments::units() const {
    const std::optional<std::string> name = value(UNITS_OPTION.name);
    return name ? units_named(*name) : core::UnitSet::oilfield;
}

Arguments read_arguments(const std::vector<std::string>& arguments, std::span<const OptionRule> rules) {
    Arguments read;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.empty() || argument[0] != '-') {
            if (read.project) throw UsageError("unexpected argument '" + argument + "'");
            read.project = argument;
            continue;
        }
        const auto equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const auto rule = std::find_if(rules.begin(), rules.end(), [&](const OptionRule& r) { return r.name == name; });
        if (rule == rules.end()) throw UsageError("unknown option " + name);
        if (!rule->repeatable && read.has(name)) throw UsageError(name + " is given twice");
        if (!rule->takes_value) {
            if (equals != std::string::npos) throw UsageError(name + " takes no value");
            read.options.emplace_back(name, "");
            continue;
        }
        std::string value;
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        }
        if (value.empty()) throw UsageError(name + " needs a value");
        read.options.emplace_back(name, value);
    }
    return read;
}

// The reader's own sentence: the hint to match a saved project's name belongs to the window's
// box, where a name is typed; here a path is given.
app::ProjectContents project_contents(const Arguments& arguments) {
    if (!arguments.project) return {};
    return app::read_project_file(core::utf8_path(*arguments.project), app::FormTexts{}.project_name);
}

app::FormTexts project_texts(const Arguments& arguments) { return project_contents(arguments).texts; }

std::optional<circulation::CirculatingSystem> circulating_system(const Arguments& arguments,
                                                                 const app::ProjectContents& contents) {
    std::optional<circulation::CirculatingSystem> system =
        arguments.project ? contents.circulating_system : circulation::example_system();
    const auto survey = arguments.value("--survey");
    if (system && survey) {
        system = app::with_survey(*system, app::read_survey_file(core::utf8_path(*survey), arguments.units()));
    }
    return system;
}

}  // namespace cli
