// The command line's argument reading on any argument vector (the input split at NUL bytes),
// under the option rules of every subcommand in the table: it gives at most one project file
// and options the rules name, each value-taking option with a value that is never empty and
// each option that may not repeat at most once, or it throws a UsageError.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/subcommands.h"

namespace {

void check(const std::vector<std::string>& arguments, std::span<const cli::OptionRule> rules) {
    try {
        const cli::Arguments read = cli::read_arguments(arguments, rules);
        if (read.project && read.project->starts_with("-")) __builtin_trap();
        if (read.options.size() > arguments.size()) __builtin_trap();
        for (const auto& option : read.options) {
            // Named, not bound: clang 14 lets no lambda capture a structured binding.
            const std::string& name = option.first;
            const std::string& value = option.second;
            const auto rule =
                std::find_if(rules.begin(), rules.end(), [&](const cli::OptionRule& r) { return r.name == name; });
            if (rule == rules.end()) __builtin_trap();
            if (rule->takes_value == value.empty()) __builtin_trap();
            const auto first = std::find_if(read.options.begin(), read.options.end(),
                                            [&](const auto& other) { return other.first == name; });
            if (!read.has(name) || read.value(name) != first->second) __builtin_trap();
            const auto given = std::count_if(read.options.begin(), read.options.end(),
                                             [&](const auto& other) { return other.first == name; });
            if (!rule->repeatable && given != 1) __builtin_trap();
        }
    } catch (const cli::UsageError&) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (const cli::Subcommand& subcommand : cli::subcommands()) check(arguments, subcommand.options);
    return 0;
}
