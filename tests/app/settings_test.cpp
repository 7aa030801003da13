// The user's settings file: where it lives, what a missing or unreadable one means, and that
// writing keeps what a later version wrote beside the unit set.
#include "app/settings.h"
#include "core/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/files.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Makes the expected path from UTF-8 text through core::utf8_path, for names with characters
// outside ASCII.
fs::path app_test_utf8(const char* text) { return core::utf8_path(text); }

using core::UnitSet;

// The variables that place the file, set for one test and restored after it.
class SettingsFiles : public testing::Test {
protected:
    // Each value is copied into a string before setenv runs, as the pointer from getenv may not
    // outlive a change to the environment. A variable that was not set is kept as nullopt, apart
    // from one set to empty text. HOME then points into the scratch folder, so no test touches the
    // real settings of whoever runs it.
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value == nullptr ? std::nullopt : std::optional<std::string>(value));
        }
        setenv("HOME", (scratch_.path() / "home").c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
    }
    // A variable that was unset is unset again rather than set to empty text, so the tests that
    // follow find the same environment as before.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

    // The path is handed to the read and write calls directly in most tests. It equals
    // settings_path() only once a test sets XDG_CONFIG_HOME to the scratch folder's "config".
    // Nothing creates the file or its folder beforehand.
    [[nodiscard]] fs::path file() const { return scratch_.path() / "config" / "orifexa" / "settings.json"; }

    // Built with the fixture, before SetUp needs its path, and destroyed after TearDown has
    // restored the variables.
    test_support::ScratchFolder scratch_{"settings"};
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SettingsFiles, TheFileLivesInTheConfigurationFolderTheEnvironmentNames) {
    const fs::path home = scratch_.path() / "home";
    EXPECT_EQ(app::settings_path(), home / ".config" / "orifexa" / "settings.json");
    // A variable set to empty text counts as not set: the path falls back to ".config" under HOME.
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(app::settings_path(), home / ".config" / "orifexa" / "settings.json");
    // A relative XDG_CONFIG_HOME is no configuration folder.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(app::settings_path(), home / ".config" / "orifexa" / "settings.json");
    setenv("XDG_CONFIG_HOME", (scratch_.path() / "config").c_str(), 1);
    EXPECT_EQ(app::settings_path(), file());
    // With an absolute XDG_CONFIG_HOME the path does not depend on HOME, so a missing HOME changes
    // nothing. TearDown puts it back.
    unsetenv("HOME");
    EXPECT_EQ(app::settings_path(), file());
}

TEST_F(SettingsFiles, AMissingFileMeansUsOilfieldWithoutAWord) {
    const app::SettingsRead read = app::read_settings(file());
    EXPECT_EQ(read.settings.units, UnitSet::oilfield);
    EXPECT_TRUE(read.settings.other_members.empty());
    EXPECT_EQ(read.warning, "");
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsFiles, EachSetIsWrittenAndReadBack) {
    for (const UnitSet set : core::UNIT_SETS) {
        // The two empty braces leave out other members and recent projects. Neither leaves a trace
        // in the file: the exact bytes hold the units alone, with no newline after the closing
        // brace.
        app::write_settings(file(), app::Settings{set, {}, {}});
        EXPECT_EQ(test_support::read_bytes(file()),
                  "{\n  \"units\": \"" + std::string(core::unit_set_name(set)) + "\"\n}");
        const app::SettingsRead read = app::read_settings(file());
        EXPECT_EQ(read.settings.units, set);
        EXPECT_EQ(read.warning, "");
    }
}

TEST_F(SettingsFiles, TheUsersFileIsTheOneAtTheSettingsPath) {
    setenv("XDG_CONFIG_HOME", (scratch_.path() / "config").c_str(), 1);
    // No file exists yet, so this first read gives the default. The set written next is SI, which
    // differs from that default, so the last read can only pass if the file was really used.
    EXPECT_EQ(app::read_user_settings().settings.units, UnitSet::oilfield);
    app::write_user_settings(app::Settings{UnitSet::si, {}, {}});
    EXPECT_TRUE(fs::is_regular_file(file()));
    EXPECT_EQ(app::read_user_settings().settings.units, UnitSet::si);
}

TEST_F(SettingsFiles, UnknownMembersAreKeptInTheirOrderAfterTheUnits) {
    test_support::write_bytes(file(), R"({
  "recent_projects": ["/home/ana/Well A.json", "/home/ana/Wé\u00ffll B.json"],
  "units": "si",
  "window": {"x": 40, "y": -3, "maximised": false, "scale": 1.25, "note": null},
  "big": 18446744073709551615
})");
    app::SettingsRead read = app::read_settings(file());
    ASSERT_EQ(read.warning, "");
    EXPECT_EQ(read.settings.units, UnitSet::si);
    // The two are "window" and "big": the units and the recent projects have fields of their own
    // and are not kept here a second time.
    ASSERT_EQ(read.settings.other_members.size(), 2u);
    EXPECT_EQ(read.settings.recent_projects,
              (std::vector<fs::path>{"/home/ana/Well A.json", app_test_utf8("/home/ana/W\u00e9\u00ffll B.json")}));
    read.settings.units = UnitSet::metric;
    app::write_settings(file(), read.settings);
    // The units come first and the recent projects second, although the file had them the other
    // way round; the rest follow in their old order. Text outside ASCII is written as escapes. The
    // value of "big", 2^64 - 1, comes back as a floating-point number, so its last digits are not
    // kept.
    EXPECT_EQ(test_support::read_bytes(file()),
              "{\n"
              "  \"units\": \"metric\",\n"
              "  \"recent_projects\": [\n"
              "    \"/home/ana/Well A.json\",\n"
              "    \"/home/ana/W\\u00e9\\u00ffll B.json\"\n"
              "  ],\n"
              "  \"window\": {\n"
              "    \"x\": 40,\n"
              "    \"y\": -3,\n"
              "    \"maximised\": false,\n"
              "    \"scale\": 1.25,\n"
              "    \"note\": null\n"
              "  },\n"
              "  \"big\": 1.8446744073709552e+19\n"
              "}");
    EXPECT_EQ(app::read_settings(file()).settings.units, UnitSet::metric);
}

TEST_F(SettingsFiles, TheRecentProjectsAreTheLastFiveNewestFirstEachOnce) {
    app::Settings settings;
    // The second "/b.json" moves to the front instead of being added again: b, a becomes c, b, a
    // and then b, c, a. After d and e the list is full at e, d, b, c, a, so f pushes out a, the
    // oldest.
    for (const char* path : {"/a.json", "/b.json", "/c.json", "/b.json", "/d.json", "/e.json", "/f.json"}) {
        app::remember_recent_project(settings, path);
    }
    EXPECT_EQ(settings.recent_projects, (std::vector<fs::path>{"/f.json", "/e.json", "/d.json", "/b.json", "/c.json"}));
    app::write_settings(file(), settings);
    EXPECT_EQ(app::read_settings(file()).settings.recent_projects, settings.recent_projects);
    // A longer list, as another program may leave it, is read to its first five.
    test_support::write_bytes(file(), R"({"recent_projects": ["/1", "/2", "/3", "/4", "/5", "/6"]})");
    EXPECT_EQ(app::read_settings(file()).settings.recent_projects.size(), app::MAXIMUM_RECENT_PROJECTS);
    // One bad entry spoils the whole list: "/a.json" beside the number 3 is dropped too. Empty
    // text is no path either.
    for (const char* bad : {R"({"recent_projects": "/a.json"})", R"({"recent_projects": ["/a.json", 3]})",
                            R"({"recent_projects": [""]})"}) {
        test_support::write_bytes(file(), bad);
        const app::SettingsRead read = app::read_settings(file());
        EXPECT_NE(read.warning.find("its \"recent_projects\" member is not a list of paths"), std::string::npos) << bad;
        EXPECT_TRUE(read.settings.recent_projects.empty());
    }
}

TEST_F(SettingsFiles, AnUnreadableFileMeansUsOilfieldAndOneWarningNamingItAndIsLeftAsItIs) {
    // Each text fails at a different point. The unclosed object is 18 characters long, so its
    // error is at column 19, where the input ends. Names of unit sets match by exact case, so
    // "Metric" fails. Of two equal names the later counts: "si" would be accepted, but the null
    // after it is not.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "it is empty"},
        {"{\"units\": \"metric\"",
         "it is not valid JSON (parse error at line 1, column 19: syntax error while parsing object - unexpected "
         "end of input; expected '}')"},
        {"units = metric",
         "it is not valid JSON (parse error at line 1, column 1: syntax error while parsing value - invalid literal; "
         "last read: 'u')"},
        {"\xff\xfe{}",
         "it is not valid JSON (parse error at line 1, column 1: syntax error while parsing value - invalid literal; "
         "last read: '\xff')"},
        {"[\"metric\"]", "it does not hold a JSON object"},
        {"\"metric\"", "it does not hold a JSON object"},
        {"{\"units\": \"imperial\"}", "its \"units\" member is not \"oilfield\", \"metric\" or \"si\""},
        {"{\"units\": \"Metric\"}", "its \"units\" member is not \"oilfield\", \"metric\" or \"si\""},
        {"{\"units\": 2}", "its \"units\" member is not \"oilfield\", \"metric\" or \"si\""},
        {"{\"units\": \"si\", \"units\": null}", "its \"units\" member is not \"oilfield\", \"metric\" or \"si\""},
        {"{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}",
         "it nests lists or objects more than 64 deep"},
    };
    for (const auto& c : cases) {
        test_support::write_bytes(file(), c.text);
        const app::SettingsRead read = app::read_settings(file());
        EXPECT_EQ(read.settings.units, UnitSet::oilfield) << c.text;
        EXPECT_TRUE(read.settings.other_members.empty()) << c.text;
        EXPECT_EQ(read.warning, "The settings file " + file().string() + " could not be read: " + c.reason +
                                    ". The windows show US oilfield units, and the file is left as it is until a unit "
                                    "set is chosen.")
            << c.text;
        // Reading leaves the bytes as they were, so a file with a slip in it can still be mended
        // by hand.
        EXPECT_EQ(test_support::read_bytes(file()), c.text);
    }
}

TEST_F(SettingsFiles, AFileThatCannotBeReadOrIsTooLargeIsUnreadableToo) {
    // This makes a folder at the very path of the file, so the path exists but its content cannot
    // be read. It has to be removed before a regular file can take its name below.
    fs::create_directories(file());
    EXPECT_EQ(app::read_settings(file()).warning,
              "The settings file " + file().string() +
                  " could not be read: Is a directory. The windows show US oilfield units, and the file is left as it "
                  "is until a unit set is chosen.");
    fs::remove(file());
    // The padding alone is 1,048,576 bytes, so the text around it takes the file past the limit.
    // The JSON is valid and names SI; getting oilfield units shows that size alone refuses it.
    test_support::write_bytes(file(), "{\"units\": \"si\", \"pad\": \"" + std::string(1024 * 1024, ' ') + "\"}");
    const app::SettingsRead read = app::read_settings(file());
    EXPECT_EQ(read.settings.units, UnitSet::oilfield);
    EXPECT_EQ(read.warning, "The settings file " + file().string() +
                                " could not be read: it is larger than 1 MB, which no settings file is. The windows "
                                "show US oilfield units, and the file is left as it is until a unit set is chosen.");
}

TEST_F(SettingsFiles, WritingMakesTheFolderAndReplacesAnUnreadableFileWhole) {
    test_support::write_bytes(file(), "not json");
    ASSERT_NE(app::read_settings(file()).warning, "");
    app::write_settings(file(), app::Settings{UnitSet::metric, {}, {}});
    EXPECT_EQ(test_support::read_bytes(file()), "{\n  \"units\": \"metric\"\n}");
    // Only the file remains: the temporary file it was written through is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), fs::directory_iterator{}), 1);

    // None of these folders exists yet, so the write has to make the whole chain, not just the
    // last one.
    const fs::path deeper = scratch_.path() / "a" / "b" / "c" / "settings.json";
    app::write_settings(deeper, app::Settings{UnitSet::si, {}, {}});
    EXPECT_EQ(app::read_settings(deeper).settings.units, UnitSet::si);
}

TEST_F(SettingsFiles, AFailedWriteSaysWhyAndLeavesTheOldFile) {
    app::write_settings(file(), app::Settings{UnitSet::si, {}, {}});
    // A file where the folder should be.
    const fs::path blocked = file().parent_path() / "settings.json" / "settings.json";
    EXPECT_THROW(app::write_settings(blocked, app::Settings{UnitSet::metric, {}, {}}), core::FileError);
    EXPECT_EQ(app::read_settings(file()).settings.units, UnitSet::si);
}

}  // namespace
