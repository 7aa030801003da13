// What the subcommands' work shares: reading their arguments and the project they name, and
// the one exception for a command line that a subcommand does not take. The calculation
// subcommands (calculation_commands.cpp) and the report subcommands (report_commands.cpp)
// live apart so that a program without the report libraries can run the former.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form.h"
#include "app/project_reader.h"
#include "core/units.h"
#include "circulation/circulation.h"

namespace cli {

// A command line that asks for something the subcommand does not take; what() says what, and
// the dispatch adds the subcommand's usage. The only exception that means a usage error.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An option a subcommand takes: whether it takes a value, and whether it may be given more
// than once.
struct OptionRule {
    std::string_view name;
    bool takes_value;
    bool repeatable;
};

// "--units oilfield|metric|si": the unit set a subcommand reads its values in and writes its
// texts and names in. Every subcommand takes it; without it the command line is in US oilfield
// units whatever the windows show, so a script gives the same files on every machine.
inline constexpr OptionRule UNITS_OPTION{"--units", true, false};

// What a subcommand's arguments say: the project file (at most one) and its options, each
// with its value ("" for a switch), in the order given.
struct Arguments {
    std::optional<std::string> project;
    std::vector<std::pair<std::string, std::string>> options;

    [[nodiscard]] bool has(std::string_view name) const;
    // The option's value into a window's box text, as if typed there; the box keeps its
    // default without the option.
    void fill(std::string_view name, std::string& box) const;
    [[nodiscard]] std::optional<std::string> value(std::string_view name) const;
    // The set "--units" names, US oilfield without it; another name is a UsageError.
    [[nodiscard]] core::UnitSet units() const;
};

// The set a text names as "--units" takes it; another name is a UsageError.
[[nodiscard]] core::UnitSet units_named(std::string_view name);

// "--name VALUE" and "--name=VALUE" both give a value; a value is never empty. Anything else
// starting with "-" is an unknown option; the one other argument is the project file.
Arguments read_arguments(const std::vector<std::string>& arguments, std::span<const OptionRule> rules);

// The project's form texts and circulating system, or the built-in example's texts and no
// circulating system. A file that cannot be loaded fails with what "Load" would show.
[[nodiscard]] app::ProjectContents project_contents(const Arguments& arguments);
// project_contents' form texts.
[[nodiscard]] app::FormTexts project_texts(const Arguments& arguments);

// The circulating system a subcommand works on: the project's (none when it has none), or
// without PROJECT.json the built-in example's example well; with "--survey FILE" the file's
// survey in place of its own survey or its bit's TVD (app::read_survey_file, its MDs in the set
// "--units" names, failing with its sentence).
[[nodiscard]] std::optional<circulation::CirculatingSystem> circulating_system(const Arguments& arguments,
                                                                               const app::ProjectContents& contents);

}  // namespace cli
