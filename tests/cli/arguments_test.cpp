// The command line's arguments as the subcommands read them, in the process.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_line.h"
#include "tests/support/expect_throw_message.h"

namespace {

TEST(ProcessStart, ArgumentsFollowTheProgramNameUnchanged) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows reads the arguments from its wide command line, not from argv; the Windows check "
                    "starts the programs with a path that holds \"é\"";
#endif
    char program[] = "orifexa";
    char flag[] = "--ui-smoke-test";
    char report[] = "/tmp/caf\xc3\xa9/r\xc3\xa9sum\xc3\xa9.json";
    char* argv[] = {program, flag, report, nullptr};
    EXPECT_EQ(cli::command_line_arguments(3, argv),
              (std::vector<std::string>{"--ui-smoke-test", "/tmp/caf\xc3\xa9/r\xc3\xa9sum\xc3\xa9.json"}));
    EXPECT_EQ(cli::command_line_arguments(1, argv), std::vector<std::string>{});
    EXPECT_EQ(cli::command_line_arguments(0, argv), std::vector<std::string>{});
}

TEST(Arguments, OptionsAndTheProjectAreReadInOrder) {
    constexpr std::array<cli::OptionRule, 2> rules{{{"--vary", true, true}, {"--json", false, false}}};
    const cli::Arguments read =
        cli::read_arguments({"well.json", "--vary", "flow_gpm=400", "--vary=mud_weight_ppg=10", "--json"}, rules);
    EXPECT_EQ(read.project, "well.json");
    ASSERT_EQ(read.options.size(), 3U);
    EXPECT_EQ(read.options[0], (std::pair<std::string, std::string>{"--vary", "flow_gpm=400"}));
    EXPECT_EQ(read.options[1], (std::pair<std::string, std::string>{"--vary", "mud_weight_ppg=10"}));
    EXPECT_TRUE(read.has("--json"));
    EXPECT_EQ(read.value("--vary"), "flow_gpm=400");
    EXPECT_EQ(read.value("--out"), std::nullopt);
}

TEST(Arguments, UsageErrorsNameWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},   {{"--out"}, "--out needs a value"},
        {{"--out="}, "--out needs a value"},       {{"--out", "a", "--out", "b"}, "--out is given twice"},
        {{"--json=yes"}, "--json takes no value"}, {{"one.json", "two.json"}, "unexpected argument 'two.json'"},
    };
    constexpr std::array<cli::OptionRule, 2> rules{{{"--out", true, false}, {"--json", false, false}}};
    for (const Case& c : cases) {
        EXPECT_THROW_MESSAGE(static_cast<void>(cli::read_arguments(c.arguments, rules)), cli::UsageError, c.message)
            << c.message;
    }
}

TEST(Arguments, TheUnitSetIsOilfieldUnlessNamed) {
    constexpr std::array<cli::OptionRule, 1> rules{cli::UNITS_OPTION};
    EXPECT_EQ(cli::read_arguments({}, rules).units(), core::UnitSet::oilfield);
    EXPECT_EQ(cli::read_arguments({"--units", "metric"}, rules).units(), core::UnitSet::metric);
    EXPECT_EQ(cli::read_arguments({"--units=si"}, rules).units(), core::UnitSet::si);
    EXPECT_EQ(cli::read_arguments({"--units", "oilfield"}, rules).units(), core::UnitSet::oilfield);
    EXPECT_THROW_MESSAGE(static_cast<void>(cli::read_arguments({"--units", "Metric"}, rules).units()), cli::UsageError,
                         "--units takes oilfield, metric or si, not 'Metric'");
}

TEST(Subcommands, TheSelfCheckSwitchKeepsItsMeaningBehindASubcommand) {
    EXPECT_TRUE(cli::is_subcommand({"calc"}));
    EXPECT_TRUE(cli::is_subcommand({"--version"}));
    EXPECT_FALSE(cli::is_subcommand({"calc", "--ui-smoke-test"}));
    EXPECT_FALSE(cli::is_subcommand({}));
    EXPECT_FALSE(cli::is_subcommand({"frobnicate"}));
}

}  // namespace
