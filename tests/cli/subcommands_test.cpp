// The table of subcommands and the texts and dispatch made from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/subcommands.h"
#include "tests/cli/command_outcome.h"
#include "tests/support/files.h"

namespace {

using cli_test::Outcome;
using cli_test::run;

// The README's indented block that starts "$ orifexa help", without its indent and prompt.
std::string readme_help_block() {
    const std::string readme = test_support::read_bytes(std::string(ORIFEXA_SOURCE_DIR) + "/README.md");
    const std::vector<std::string> lines = test_support::split(readme, "\n");
    std::vector<std::string> block;
    bool inside = false;
    for (const std::string& line : lines) {
        if (!inside) {
            inside = line == "    $ orifexa help";
            continue;
        }
        if (!line.empty() && !line.starts_with("    ")) break;
        block.push_back(line.empty() ? line : line.substr(4));
    }
    while (!block.empty() && block.back().empty()) block.pop_back();
    std::string text;
    for (const std::string& line : block) text += line + '\n';
    return text;
}

TEST(Subcommands, TheReadmeShowsWhatHelpPrints) {
    const std::string block = readme_help_block();
    ASSERT_FALSE(block.empty()) << "README.md has no indented block starting \"    $ orifexa help\"";
    EXPECT_EQ(block, run({"help"}).out);
    EXPECT_EQ(cli::general_help(), run({"help"}).out);
}

// "orifexa NAME USAGE" on one line, as the hint after a usage error shows it.
std::string one_line_usage(const cli::Subcommand& subcommand) {
    std::string usage = "orifexa " + std::string(subcommand.name);
    if (!subcommand.usage.empty()) usage += " " + std::string(subcommand.usage);
    return usage;
}

// The text with every line break and the indent after it made one space.
std::string joined_lines(std::string_view text) {
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            joined += text[i];
            continue;
        }
        joined += ' ';
        while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
    return joined;
}

TEST(Subcommands, HelpNamesEverySubcommandWithItsOwnHelp) {
    std::string names;
    const cli::Subcommand* help = nullptr;
    for (const cli::Subcommand& subcommand : cli::subcommands()) {
        if (subcommand.name == "help") help = &subcommand;
        if (subcommand.help == nullptr) continue;
        names += (names.empty() ? "" : " | ") + std::string(subcommand.name);
    }
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->usage, "[" + names + "]");
}

// Each usage is written once; its own help, the general help and the usage hint lay it out.
TEST(Subcommands, EveryLayoutOfAUsageSaysTheSameUsage) {
    const std::vector<std::string> general = test_support::split(run({"help"}).out, "\n");
    for (const cli::Subcommand& subcommand : cli::subcommands()) {
        const std::string usage = one_line_usage(subcommand);
        const std::string name(subcommand.name);
        if (subcommand.listed_usage.empty()) {
            // Its lines in the general help: "  NAME ..." and those indented deeper than the summary's six spaces.
            auto line = std::find_if(general.begin(), general.end(), [&](const std::string& text) {
                return text == "  " + name || text.starts_with("  " + name + " ");
            });
            ASSERT_NE(line, general.end()) << name;
            std::string listed = *line;
            while (++line != general.end() && line->starts_with("       ")) listed += "\n" + *line;
            EXPECT_EQ(joined_lines(listed), "  " + usage.substr(std::string_view("orifexa ").size())) << name;
        }
        if (subcommand.help == nullptr) continue;
        const std::string own = run({"help", name}).out;
        EXPECT_EQ(joined_lines(own.substr(0, own.find("\n\n"))), "Usage: " + usage) << name;
        const Outcome wrong = run({name, "--no-such-option"});
        EXPECT_EQ(wrong.status, cli::COMMAND_USAGE_ERROR) << name;
        EXPECT_EQ(wrong.err, "orifexa " + name + ": unknown option --no-such-option\nUsage: " + usage +
                                 "  (orifexa help " + name + " tells more)\n");
    }
}

TEST(Subcommands, TheOptimisersLongUsageBreaksAsItAlwaysHas) {
    EXPECT_TRUE(
        run({"optimise", "--help"})
            .out.starts_with(
                "Usage: orifexa optimise [PROJECT.json] [--count N] [--sizes A:B] [--flows RANGE]\n"
                "                        [--min-margin PSI] [--exponent M] [--objective hhp|impact]\n"
                "                        [--losses model|scaled] [--max-ecd PPG] "
                "[--min-annular-velocity FTMIN]\n"
                "                        [--max-pump-power HP] [--fracture-margin PPG] [--survey FILE] [--csv FILE]\n"
                "                        [--units oilfield|metric|si]\n"
                "\n"
                "Runs the nozzle optimiser"));
}

// What the launcher answers itself and what it passes on: every row's help, and all work but
// the reports'.
TEST(Subcommands, WithoutTheReportsOnlyTheirWorkIsPassedOn) {
    for (const cli::Subcommand& subcommand : cli::subcommands()) {
        const std::string name(subcommand.name);
        EXPECT_TRUE(cli::is_subcommand({name})) << name;
        std::ostringstream out;
        std::ostringstream err;
        if (subcommand.help != nullptr) {
            EXPECT_EQ(cli::run_calculation_subcommand({name, "--help"}, out, err), cli::COMMAND_SUCCEEDED) << name;
            EXPECT_EQ(out.str(), run({"help", name}).out);
        }
        out.str("");
        const std::optional<int> status = cli::run_calculation_subcommand({name, "--no-such-option"}, out, err);
        EXPECT_EQ(status.has_value(), subcommand.report_work == nullptr) << name;
        if (!status) {
            EXPECT_EQ(out.str() + err.str(), "") << name;
        }
    }
    for (const char* help : {"--help", "-h"}) {
        EXPECT_TRUE(cli::is_subcommand({help}));
        EXPECT_EQ(run({help, "study"}).out, run({"help", "study"}).out);
    }
}

TEST(Subcommands, TheVersionAndHelpHaveNoHelpOfTheirOwn) {
    EXPECT_EQ(run({"--version", "--help"}).out, run({"--version"}).out);
    EXPECT_TRUE(run({"--version"}).out.starts_with("orifexa "));
    EXPECT_EQ(run({"help", "help"}).out, run({"help"}).out);
    const Outcome version = run({"help", "--version"});
    EXPECT_EQ(version.status, cli::COMMAND_USAGE_ERROR);
    EXPECT_EQ(version.err,
              "orifexa help: no subcommand '--version'\nUsage: orifexa help [calc | study | optimise | circulation | "
              "well-path | trip]\n");
    EXPECT_EQ(run({"help", "--help"}).err,
              "orifexa help: no subcommand '--help'\nUsage: orifexa help [calc | study | optimise | circulation | "
              "well-path | trip]\n");
}

}  // namespace
