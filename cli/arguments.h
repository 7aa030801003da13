// What the subcommands share: reading their arguments and the project they name, and
// turning their failures into exit statuses. The calculation subcommands (command_line.cpp)
// and the report subcommands (report_commands.cpp) live apart so that a program without the
// report libraries can run the former.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form.h"
#include "app/project_reader.h"

namespace cli {

// A command line that asks for something the subcommand does not take; what() says what.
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

inline constexpr std::array<OptionRule, 1> CALC_OPTIONS{{{"--json", false, false}}};
inline constexpr std::array<OptionRule, 2> STUDY_OPTIONS{{{"--vary", true, true}, {"--out", true, false}}};
inline constexpr std::array<OptionRule, 11> OPTIMISE_OPTIONS{{{"--count", true, false},
                                                              {"--sizes", true, false},
                                                              {"--flows", true, false},
                                                              {"--min-margin", true, false},
                                                              {"--exponent", true, false},
                                                              {"--objective", true, false},
                                                              {"--losses", true, false},
                                                              {"--max-ecd", true, false},
                                                              {"--min-annular-velocity", true, false},
                                                              {"--max-pump-power", true, false},
                                                              {"--csv", true, false}}};
inline constexpr std::array<OptionRule, 3> CIRCULATION_OPTIONS{
    {{"--flow", true, false}, {"--flows", true, false}, {"--json", false, false}}};

struct Subcommand {
    std::string_view name;
    std::string_view usage;
    std::span<const OptionRule> options;
};

inline constexpr Subcommand CALC{"calc", "orifexa calc [PROJECT.json] [--json]", CALC_OPTIONS};
inline constexpr Subcommand STUDY{"study", "orifexa study [PROJECT.json] --vary KEY=RANGE ... [--out DIR]",
                                  STUDY_OPTIONS};
inline constexpr Subcommand OPTIMISE{"optimise",
                                     "orifexa optimise [PROJECT.json] [--count N] [--sizes A:B] [--flows RANGE] "
                                     "[--min-margin PSI] [--exponent M] [--objective hhp|impact] "
                                     "[--losses model|scaled] [--max-ecd PPG] [--min-annular-velocity FTMIN] "
                                     "[--max-pump-power HP] [--csv FILE]",
                                     OPTIMISE_OPTIONS};
inline constexpr Subcommand CIRCULATION{
    "circulation", "orifexa circulation [PROJECT.json] [--flow GPM | --flows RANGE] [--json]", CIRCULATION_OPTIONS};
inline constexpr Subcommand HELP{"help", "orifexa help [calc | study | optimise | circulation]", {}};

// What a subcommand's arguments say: the project file (at most one) and its options, each
// with its value ("" for a switch), in the order given.
struct Arguments {
    std::optional<std::string> project;
    std::vector<std::pair<std::string, std::string>> options;

    [[nodiscard]] bool has(std::string_view name) const;
    [[nodiscard]] std::optional<std::string> value(std::string_view name) const;
};

// "--name VALUE" and "--name=VALUE" both give a value; a value is never empty. Anything else
// starting with "-" is an unknown option; the one other argument is the project file.
Arguments read_arguments(const std::vector<std::string>& arguments, std::span<const OptionRule> rules);

// The project's form texts and circulating system, or the built-in example's texts and no
// circulating system. A file that cannot be loaded fails with what "Load" would show.
[[nodiscard]] app::ProjectContents project_contents(const Arguments& arguments);
// project_contents' form texts.
[[nodiscard]] app::FormTexts project_texts(const Arguments& arguments);

// Runs one subcommand's work and gives its exit status: a usage error prints the hint on
// err, any other failure its own sentence.
int run_subcommand(const Subcommand& subcommand, const std::function<void()>& work, std::ostream& err);

}  // namespace cli
