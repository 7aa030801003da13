// "Open…" and "Save as…" through the system's dialogs, answered by the layer's test hook; the
// line naming the project's file; the question about unsaved changes before closing, "Reset
// example", "Load" and "Open…".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/folders.h"
#include "app/project_file.h"
#include "app_fixture.h"
#include "app/settings.h"
#include "core/paths.h"
#include "core/wide_text.h"
#include "win32/internal.h"

namespace {

using app_test::MainWindowTest;
using app_test::read_bytes;
using app_test::TempFolder;
using app_test::write_bytes;
using namespace win_app;
namespace fs = std::filesystem;

const std::string LOADED_CAPTION = "Project loaded";

// Shared ground for the tests of project files: a helper queues the answer of a system dialog,
// presses the button, and the test then reads the form, the message boxes and the dialog records.
// Two fixtures below build on it, so a change in its helpers or its set-up reaches their tests
// too.
class OpenSaveAsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The dialog records outlive a window, so they are emptied here; otherwise dialogs()[0]
        // and the counts could speak of an earlier test.
        win32::clear_file_dialogs();
    }

    // Gives the path without making the folder. Several tests check that it does not exist until
    // something is really saved there.
    [[nodiscard]] fs::path projects() const { return app::projects_directory(); }

    // A project of its own in another folder than the projects folder.
    [[nodiscard]] fs::path well_a() const {
        // The file name keeps its space on purpose for the checks: "Save project" derives
        // "Well-A.json" from the same project name, so the two files can be told apart. Nothing
        // here makes the "mailed" folder, so the write has to. Calling this again puts 612 gpm and
        // the sweep from 11 back into the file.
        const fs::path path = elsewhere_.path() / "mailed" / "Well A.json";
        core::EngineeringInputs inputs;
        inputs.flow_gpm = 612.0;
        app::write_project(path, {inputs, 11, 15, "Well A"});
        return path;
    }

    // No path stands for the user cancelling. The answer has to be queued before the press,
    // because the dialog is asked for while the press is being handled. The message boxes stay
    // recorded, so a test that opens twice clears them in between if it counts them.
    void open(const std::optional<fs::path>& answer) const {
        win32::answer_next_file_dialog(answer ? std::optional(core::path_text(*answer)) : std::nullopt);
        press(OPEN_PROJECT_ID);
    }
    // Works as open() does, with the same order of answer and press; the path given is the one the
    // user would have picked, not the name the dialog proposes.
    void save_as(const std::optional<fs::path>& answer) const {
        win32::answer_next_file_dialog(answer ? std::optional(core::path_text(*answer)) : std::nullopt);
        press(SAVE_PROJECT_AS_ID);
    }
    [[nodiscard]] std::string file_line() const { return text(PROJECT_FILE_LINE_ID); }
    [[nodiscard]] static const std::vector<win32::FileDialogRecord>& dialogs() { return win32::file_dialogs(); }

    // The test framework builds a new fixture for each test, so files written here are not seen by
    // the next one.
    TempFolder elsewhere_;
};

// Follows the file's name directly, hence the leading spaces. The tests turn it into a std::string
// before joining it, since a literal and a string_view have no + between them.
constexpr std::string_view CHANGED = "  \u2022  changed since it was opened or saved";

TEST_F(OpenSaveAsTest, OpenReadsAProjectFromAnotherFolderAsLoadDoes) {
    const fs::path path = well_a();
    // Checked before the open, so that the line further down is known to have changed because of
    // it.
    EXPECT_EQ(file_line(), "Project file: none (not saved yet)");
    open(path);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_FALSE(dialogs()[0].save);
    EXPECT_EQ(dialogs()[0].first_filter, "Project files (*.json)");
    EXPECT_EQ(dialogs()[0].first_patterns, "*.json");
    EXPECT_EQ(dialogs()[0].initial_folder, core::path_text(projects()));
    // Tests the one bit instead of the whole value, so other flags may be added to the dialog
    // without breaking this.
    EXPECT_NE(dialogs()[0].flags & OFN_FILEMUSTEXIST, 0u);
    EXPECT_EQ(text(PROJECT_NAME_ID), "Well A");
    EXPECT_EQ(text(FLOW_ID), "612.0");
    EXPECT_EQ(text(SWEEP_MINIMUM_ID), "11");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Project loaded from:\n" + core::path_text(path));
    EXPECT_EQ(boxes()[0].caption, LOADED_CAPTION);
    EXPECT_EQ(file_line(), "Project file: Well A.json");
    EXPECT_EQ(win_app::app().document.file(), path);
    // The next dialog starts where the project came from.
    open(std::nullopt);
    // The records add up within a test, so back() is the second dialog. Its folder is now "mailed"
    // and no longer the projects folder.
    EXPECT_EQ(dialogs().back().initial_folder, core::path_text(path.parent_path()));
}

TEST_F(OpenSaveAsTest, CancellingEitherDialogChangesNothing) {
    // Gives the form an unsaved change, so the test also shows that a cancelled "Save as…" does
    // not count as a save: the mark is still there at the end.
    type(FLOW_ID, "640");
    const auto before = all_texts();
    open(std::nullopt);
    save_as(std::nullopt);
    EXPECT_EQ(dialogs().size(), 2u);
    EXPECT_EQ(all_texts(), before);
    EXPECT_TRUE(boxes().empty());
    // The dialogs are offered the projects folder as their starting place, yet a cancelled one
    // must not leave it behind on the disk.
    EXPECT_FALSE(fs::exists(projects()));
    EXPECT_EQ(file_line(), "Project file: none (not saved yet)" + std::string(CHANGED));
}

// Each bad file gets the sentence "Load" gives it, in the box "Load" shows, and nothing changes.
TEST_F(OpenSaveAsTest, BadFilesGetLoadsSentenceAndChangeNothing) {
    // A folder whose name ends in .json fits the dialog's filter, so the name alone cannot tell it
    // from a project file.
    const fs::path folder = elsewhere_.path() / "a folder.json";
    fs::create_directories(folder);
    const fs::path missing = elsewhere_.path() / "gone.json";
    const fs::path not_a_project = elsewhere_.path() / "notes.json";
    write_bytes(not_a_project, "{\"shopping\": [\"bits\"]}");
    const fs::path not_json = elsewhere_.path() / "picture.json";
    write_bytes(not_json, "Dear colleague, the well is attached.");
    // The file is first made empty by a stream that closes at once, because resize_file works on a
    // file that exists.
    const fs::path huge = elsewhere_.path() / "huge.json";
    { std::ofstream{huge}; }
    // 2 × 1024 × 1024 × 1024 is 2,147,483,648 bytes; the ull keeps the product from overflowing a
    // 32-bit int.
    fs::resize_file(huge, 2ull * 1024 * 1024 * 1024);  // sparse: 2 GB claimed, nothing written
    // With a project open and then changed, a failed load has something to lose: the typed 640,
    // the project's name and the document's file.
    const fs::path kept = well_a();
    open(kept);
    type(FLOW_ID, "640");
    const auto before = all_texts();
    for (const fs::path& bad : {folder, missing, not_a_project, not_json, huge}) {
        // The sentence is taken from load_project itself instead of being spelled out here, so the
        // test holds both ways of loading to the same words. If a file loaded after all, the text
        // would stay empty and the assertion below would stop the test.
        std::string expected;
        try {
            static_cast<void>(app::load_project("Well A", bad));
        } catch (const std::exception& failure) {
            expected = failure.what();
        }
        ASSERT_FALSE(expected.empty()) << bad;
        // Drops the box of the previous round, and in the first round the "Project loaded" box of
        // well A.
        win32::clear_message_boxes();
        open(bad);
        ASSERT_EQ(boxes().size(), 1u) << bad;
        EXPECT_EQ(boxes()[0].text, expected);
        EXPECT_EQ(boxes()[0].caption, "Project load failed");
        EXPECT_EQ(boxes()[0].type, MB_OK | MB_ICONERROR);
        EXPECT_EQ(all_texts(), before) << bad;
        EXPECT_EQ(win_app::app().document.file(), kept) << bad;
    }
    // The boxes are cleared in each round, so this one belongs to the last file of the list. The
    // huge file must stay last for this line to hold.
    EXPECT_NE(boxes()[0].text.find("is too large to be a project file"), std::string::npos);
}

TEST_F(OpenSaveAsTest, SaveAsWritesWhatSaveProjectWritesWhereTheUserChose) {
    type(FLOW_ID, "640");
    const fs::path chosen = elsewhere_.path() / "sent" / "copy.json";
    fs::create_directories(chosen.parent_path());
    save_as(chosen);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_TRUE(dialogs()[0].save);
    EXPECT_EQ(dialogs()[0].first_filter, "Project files (*.json)");
    EXPECT_NE(dialogs()[0].flags & OFN_OVERWRITEPROMPT, 0u);
    EXPECT_EQ(dialogs()[0].initial_folder, core::path_text(projects()));
    // The proposed name comes from the project's name, "Example well - 8.5in section": each space
    // becomes a hyphen, so " - " turns into "---", while the dot in 8.5 stays.
    EXPECT_EQ(dialogs()[0].initial_name, "Example-well---8.5in-section.json");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Project saved to:\n" + core::path_text(chosen));
    EXPECT_EQ(boxes()[0].caption, "Project saved");
    // The expected bytes are built from the form as it stands after the save, with the typed 640
    // in it.
    EXPECT_EQ(read_bytes(chosen), app::project_json(app::read_form_texts(form_texts())));
    EXPECT_EQ(file_line(), "Project file: copy.json");
    EXPECT_FALSE(fs::exists(projects())) << "Save as… writes only the chosen file";
    // "Save project" still writes the projects folder's file, byte for byte the same.
    press(SAVE_PROJECT_ID);
    // The document's file is copy.json by now, but "Save project" goes by the project's name and
    // not by that file.
    EXPECT_EQ(read_bytes(projects() / "Example-well---8.5in-section.json"), read_bytes(chosen));
}

// The dialog named the file and asked before replacing it, so a file of another project that the
// user chose is replaced; "Save project" keeps refusing a derived file of another project.
TEST_F(OpenSaveAsTest, SaveAsReplacesTheChosenFileEvenOfAnotherProject) {
    // The file holds well A while the form holds the example, so the bytes compared at the end can
    // come only from the save.
    const fs::path other = well_a();
    save_as(other);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Project saved");
    EXPECT_EQ(read_bytes(other), app::project_json(app::read_form_texts(form_texts())));
}

TEST_F(OpenSaveAsTest, NamesTheFileSystemRefusesGetASentenceAndNothingIsWritten) {
    const fs::path a_file = elsewhere_.path() / "plain";
    write_bytes(a_file, "plain");
    // An open project with a typed change shows that a failed save moves neither the document's
    // file nor the mark of the change.
    const fs::path kept = well_a();
    open(kept);
    type(FLOW_ID, "640");
    // Three different reasons to fail: a name of 305 characters, where common Linux file systems
    // stop at 255 bytes; a path that runs through a plain file as if it were a folder; and a
    // target that is itself a folder.
    for (const fs::path& refused : {elsewhere_.path() / (std::string(300, 'x') + ".json"), a_file / "under.json",
                                    elsewhere_.path() / "a folder"}) {
        // Just the third target has to exist beforehand; the other two must fail without any
        // preparation.
        if (refused.filename() == "a folder") fs::create_directories(refused);
        win32::clear_message_boxes();
        save_as(refused);
        ASSERT_EQ(boxes().size(), 1u) << refused;
        EXPECT_EQ(boxes()[0].caption, "Project save failed") << boxes()[0].text;
        EXPECT_EQ(boxes()[0].type, MB_OK | MB_ICONERROR);
        // The wording of the failure is left open, but it has to name the folder in which the save
        // was tried.
        EXPECT_NE(boxes()[0].text.find(core::path_text(refused.parent_path())), std::string::npos) << boxes()[0].text;
        EXPECT_EQ(win_app::app().document.file(), kept);
        EXPECT_EQ(file_line(), "Project file: Well A.json" + std::string(CHANGED));
    }
    EXPECT_EQ(read_bytes(a_file), "plain");
    // Being empty also rules out a partly written or temporary file left inside the folder.
    EXPECT_TRUE(fs::is_empty(elsewhere_.path() / "a folder"));
}

TEST_F(OpenSaveAsTest, TheLineMarksAChangeUntilTheProjectIsSaved) {
    const fs::path path = well_a();
    open(path);
    EXPECT_EQ(file_line(), "Project file: Well A.json");
    // Typed on screen: the edit tells its window at once.
    type(FLOW_ID, "650");
    // An edit control sends this notification to its parent when its text changes: the control's
    // number in the low word and EN_CHANGE in the high word. The test sends it itself, so the line
    // is checked without pressing a button.
    main_window_proc(window_, WM_COMMAND, MAKEWPARAM(FLOW_ID, EN_CHANGE), 0);
    EXPECT_EQ(file_line(), "Project file: Well A.json" + std::string(CHANGED));
    press(SAVE_PROJECT_ID);
    // The hyphen shows that the document has moved to the file in the projects folder; the "Well
    // A.json" it was opened from is no longer its file.
    EXPECT_EQ(file_line(), "Project file: Well-A.json");
    press(RESET_ID);
    EXPECT_EQ(file_line(), "Project file: none (not saved yet)");
}

// ---- A project on the command line ---------------------------------------------------------

TEST_F(OpenSaveAsTest, TheWindowsReadTheFirstArgumentThatNamesAnExistingFile) {
    const fs::path path = well_a();
    const fs::path other = elsewhere_.path() / "other.json";
    write_bytes(other, "{}");
    const std::string folder = core::path_text(elsewhere_.path());
    const std::string missing = core::path_text(elsewhere_.path() / "gone.json");
    // Pairs of arguments and the expected path. An option, an empty text, a missing file and a
    // folder are passed over, and they do not end the search: in the last case the third argument
    // is taken, and the fourth, which also exists, is not.
    const std::vector<std::pair<std::vector<std::string>, std::optional<fs::path>>> cases = {
        {{}, std::nullopt},
        {{"--verbose", "", missing, folder}, std::nullopt},
        {{core::path_text(path)}, path},
        {{"--verbose", missing, core::path_text(path), core::path_text(other)}, path},
    };
    for (const auto& [arguments, expected] : cases) {
        // back() on an empty list is undefined, and the first case has no arguments, hence the
        // check in the message.
        EXPECT_EQ(project_argument(arguments), expected) << (arguments.empty() ? "" : arguments.back());
    }
    // A relative path is made whole against the working folder it was given in.
    const fs::path working = fs::current_path();
    // The working folder belongs to the whole process, so it is put back before the check; a
    // failure then leaves later tests unaffected. Comparing afterwards also shows that the result
    // no longer depends on it.
    fs::current_path(path.parent_path());
    const std::optional<fs::path> relative = project_argument({"Well A.json"});
    fs::current_path(working);
    EXPECT_EQ(relative, path);
}

TEST_F(OpenSaveAsTest, AStartProjectOpensWithoutABoxAndOneThatDoesNotLoadShowsLoadsBox) {
    const fs::path path = well_a();
    open_start_project(path);
    EXPECT_EQ(text(PROJECT_NAME_ID), "Well A");
    EXPECT_EQ(text(FLOW_ID), "612.0");
    EXPECT_EQ(file_line(), "Project file: Well A.json");
    EXPECT_TRUE(boxes().empty());

    // Back to the example with no file, so that the bad files below can be seen to leave the form
    // and the line naming the file as they were.
    press(RESET_ID);
    const auto example = all_texts();
    const fs::path huge = elsewhere_.path() / "huge.json";
    { std::ofstream{huge}; }
    fs::resize_file(huge, 2ull * 1024 * 1024 * 1024);
    const fs::path notes = elsewhere_.path() / "notes.txt";
    write_bytes(notes, "Bring the 12/32 nozzles.");
    for (const fs::path& bad : {huge, notes}) {
        win32::clear_message_boxes();
        open_start_project(bad);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].caption, "Project load failed");
        EXPECT_NE(boxes()[0].text.find("The project name must match a saved project file."), std::string::npos);
        EXPECT_EQ(all_texts(), example);
        EXPECT_EQ(file_line(), "Project file: none (not saved yet)");
    }
}

// ---- Drag and drop ---------------------------------------------------------------------------

TEST_F(OpenSaveAsTest, AFileDroppedOnTheMainWindowOpensAsOpenOpensIt) {
    const fs::path path = well_a();
    const fs::path notes = elsewhere_.path() / "notes.txt";
    write_bytes(notes, "Bring the 12/32 nozzles.");
    // Handles the queued messages until none is left. PeekMessageW returns at once on an empty
    // queue, where GetMessageW would wait and hang the test.
    const auto pump = [] {
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    };
    // Two files are dropped and the first one wins: had the notes been tried as well, a second box
    // would have been recorded.
    ASSERT_TRUE(win32::detail::files_dropped(window_, {core::path_text(path), core::path_text(notes)}));
    pump();
    EXPECT_EQ(text(PROJECT_NAME_ID), "Well A");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, "Project loaded from:\n" + core::path_text(path));
    EXPECT_EQ(file_line(), "Project file: Well A.json");

    const auto before = all_texts();
    win32::clear_message_boxes();
    ASSERT_TRUE(win32::detail::files_dropped(window_, {core::path_text(notes)}));
    pump();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Project load failed");
    EXPECT_EQ(all_texts(), before);
}

// ---- Recent projects -------------------------------------------------------------------------

class RecentProjectsTest : public OpenSaveAsTest {
protected:
    // The order matters: the settings folder is pointed at a temporary one before the recent
    // projects are switched on, so the list is never kept in the settings of whoever runs the
    // tests.
    void SetUp() override {
        OpenSaveAsTest::SetUp();
        // Left empty when the variable is not set, so that TearDown can tell "not set" from "set
        // to an empty text" and restore either one.
        if (const char* config = std::getenv("XDG_CONFIG_HOME")) saved_config_ = config;
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        win_app::app().keep_recent_projects = true;
    }
    void TearDown() override {
        if (saved_config_) {
            setenv("XDG_CONFIG_HOME", saved_config_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        OpenSaveAsTest::TearDown();
    }
    [[nodiscard]] fs::path settings() const { return config_.path() / "orifexa" / "settings.json"; }
    [[nodiscard]] std::vector<std::string> listed() const {
        const HWND list = GetDlgItem(window_, RECENT_PROJECTS_ID);
        std::vector<std::string> items;
        for (LRESULT i = 0; i < SendMessageW(list, CB_GETCOUNT, 0, 0); ++i) {
            // CB_GETLBTEXTLEN leaves out the closing zero that CB_GETLBTEXT writes, so the buffer
            // is one longer and is cut back afterwards: a path of 10 characters gets 11 places and
            // ends with 10.
            std::wstring item(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
            SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
            item.resize(item.size() - 1);
            items.push_back(core::to_utf8(item));
        }
        return items;
    }
    // The index counts from 0, the newest project. Setting the selection from code does not send
    // CBN_SELCHANGE, so the notification a user's choice would cause is sent separately.
    void choose(int index) const {
        SendMessageW(GetDlgItem(window_, RECENT_PROJECTS_ID), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        press_with(MAKEWPARAM(RECENT_PROJECTS_ID, CBN_SELCHANGE));
    }
    void press_with(WPARAM wparam) const { main_window_proc(window_, WM_COMMAND, wparam, 0); }

    TempFolder config_;
    std::optional<std::string> saved_config_;
};

TEST_F(RecentProjectsTest, TheLastFiveOpenedOrSavedNewestFirstInTheSettingsFile) {
    const fs::path path = well_a();
    open(path);
    const fs::path copy = elsewhere_.path() / "copy.json";
    save_as(copy);
    press(SAVE_PROJECT_ID);
    const fs::path saved = projects() / "Well-A.json";
    // Three steps, three different files, the last first. "Save as…" did not rename the project,
    // so "Save project" still wrote Well-A.json.
    EXPECT_EQ(listed(),
              (std::vector<std::string>{core::path_text(saved), core::path_text(copy), core::path_text(path)}));
    const app::SettingsRead read = app::read_settings(settings());
    EXPECT_EQ(read.warning, "");
    EXPECT_EQ(read.settings.recent_projects, (std::vector<fs::path>{saved, copy, path}));
    // rfind with position 0 matches at the very start or not at all, so this checks how the file
    // begins and leaves the rest open.
    EXPECT_EQ(read_bytes(settings()).rfind("{\n  \"units\": \"oilfield\",\n  \"recent_projects\": [", 0), 0u);
    // Three entries and four new ones make seven, of which five stay: more-3, more-2, more-1,
    // more-0 and Well-A.json. The copy and the mailed file drop out.
    for (int i = 0; i < 4; ++i) save_as(elsewhere_.path() / ("more-" + std::to_string(i) + ".json"));
    EXPECT_EQ(listed().size(), 5u);
    EXPECT_EQ(listed().front(), core::path_text(elsewhere_.path() / "more-3.json"));
    // "Open…" starts in the newest one's folder once the project has no file.
    press(RESET_ID);
    open(std::nullopt);
    EXPECT_EQ(dialogs().back().initial_folder, core::path_text(elsewhere_.path()));
}

TEST_F(RecentProjectsTest, ChoosingOneOpensItAndOneThatHasGoneLeavesWithASentence) {
    const fs::path path = well_a();
    const fs::path gone = elsewhere_.path() / "gone.json";
    // Saved first and opened second, so the file that will go is at index 1 and well A at index 0.
    save_as(gone);
    open(path);
    press(RESET_ID);
    fs::remove(gone);
    // The file is already deleted, yet still listed: its absence is noticed when it is chosen, not
    // before.
    ASSERT_EQ(listed(), (std::vector<std::string>{core::path_text(path), core::path_text(gone)}));
    win32::clear_message_boxes();
    choose(0);
    EXPECT_EQ(text(PROJECT_NAME_ID), "Well A");
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Project loaded");

    const auto before = all_texts();
    win32::clear_message_boxes();
    // Well A was already the newest, so opening it has not moved the other entry from index 1.
    choose(1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Recent projects");
    EXPECT_EQ(boxes()[0].text,
              "The project file " + core::path_text(gone) + " is no longer there, so it has left the recent projects.");
    EXPECT_EQ(boxes()[0].type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(all_texts(), before);
    EXPECT_EQ(listed(), (std::vector<std::string>{core::path_text(path)}));
    // The entry has to leave the settings file as well as the list on screen, or it would come
    // back from there.
    EXPECT_EQ(app::read_settings(settings()).settings.recent_projects, (std::vector<fs::path>{path}));
}

TEST_F(RecentProjectsTest, AnUnreadableSettingsFileIsLeftAsItIsAndTheSwitchKeepsItUntouched) {
    // The text is valid JSON, but its units are not accepted. Opening a project would normally
    // rewrite the file; here that would destroy what the user may still want to mend.
    write_bytes(settings(), "{\"units\": \"furlongs\"}");
    open(well_a());
    EXPECT_EQ(read_bytes(settings()), "{\"units\": \"furlongs\"}");
    EXPECT_TRUE(listed().empty());
    // With the file gone, a save that ignored the switch would be seen by the file coming back.
    fs::remove(settings());
    win_app::app().keep_recent_projects = false;
    press(SAVE_PROJECT_ID);
    EXPECT_FALSE(fs::exists(settings()));
}

// ---- The question about unsaved changes -----------------------------------------------------

class UnsavedChangesTest : public OpenSaveAsTest {
protected:
    // The question is switched on after the base set-up has made the window. Tests that then give
    // a command with a changed form must queue an answer first.
    void SetUp() override {
        OpenSaveAsTest::SetUp();
        win32::clear_task_dialogs();
        win_app::app().ask_about_unsaved_changes = true;
    }
    [[nodiscard]] static const std::vector<win32::TaskDialogRecord>& questions() { return win32::task_dialogs(); }
};

// Covers an untouched example, a form just reset and a project just opened: loading values into
// the fields must not count as a change by the user.
TEST_F(UnsavedChangesTest, NothingChangedNothingAsked) {
    press(RESET_ID);
    open(well_a());
    press(RESET_ID);
    EXPECT_TRUE(questions().empty());
}

TEST_F(UnsavedChangesTest, ResetLoadAndOpenAskAndCancelKeepsTheForm) {
    // Gives "Load" a file it could read, and holds the default flow, so the last check can show
    // that no cancelled command wrote the 640.
    app::write_project(projects() / "Example-well---8.5in-section.json",
                       {core::EngineeringInputs{}, 9, 13, "Example well - 8.5in section"});
    type(FLOW_ID, "640");
    const auto before = all_texts();
    for (const int command : {RESET_ID, LOAD_PROJECT_ID, OPEN_PROJECT_ID}) {
        win32::clear_message_boxes();
        win32::clear_task_dialogs();
        win32::clear_file_dialogs();
        win32::answer_next_task_dialog(IDCANCEL);
        press(command);
        ASSERT_EQ(questions().size(), 1u) << command;
        const win32::TaskDialogRecord& question = questions()[0];
        EXPECT_EQ(question.title, "Unsaved changes");
        // The project has no file yet, so the question names the file that "Save project" would
        // derive from its name.
        EXPECT_EQ(question.main_instruction, "Save changes to Example-well---8.5in-section.json?");
        EXPECT_EQ(question.content, "");
        EXPECT_EQ(question.icon, MB_ICONWARNING);
        EXPECT_EQ(question.buttons, (std::vector<win32::TaskDialogButtonRecord>{
                                        {IDYES, "&Save"}, {IDNO, "Do&n't save"}, {IDCANCEL, "Cancel"}}));
        EXPECT_EQ(question.default_button, IDYES);
        EXPECT_TRUE(question.cancellable);
        EXPECT_EQ(question.owner, window_);
        EXPECT_TRUE(boxes().empty()) << "nothing but the question";
        EXPECT_TRUE(dialogs().empty()) << "the open dialog comes after the answer";
        EXPECT_EQ(all_texts(), before) << command;
    }
    EXPECT_EQ(read_bytes(projects() / "Example-well---8.5in-section.json"),
              app::project_json({core::EngineeringInputs{}, 9, 13, "Example well - 8.5in section"}));
}

TEST_F(UnsavedChangesTest, DontSaveGoesOnAndSaveSavesFirst) {
    const fs::path path = well_a();
    open(path);
    type(FLOW_ID, "640");
    win32::answer_next_task_dialog(IDNO);
    press(RESET_ID);
    EXPECT_EQ(text(FLOW_ID), "500");
    EXPECT_EQ(read_bytes(path).find("640"), std::string::npos) << "not saved";

    // The reset took away the document's file, so well A is opened again. The form is unchanged at
    // this point, and no answer is needed.
    open(path);
    type(FLOW_ID, "640");
    win32::clear_task_dialogs();
    win32::answer_next_task_dialog(IDYES);
    press(RESET_ID);
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_EQ(questions()[0].main_instruction, "Save changes to Well A.json?");
    EXPECT_EQ(text(FLOW_ID), "500");
    // Saved in the "mailed" file it was opened from, unlike "Save project", which would write
    // Well-A.json in the projects folder. The typed 640 is stored as a number and reads back as
    // 640.0.
    EXPECT_EQ(app::read_project_file(path, "").texts.flow, "640.0") << "saved to its own file first";
}

TEST_F(UnsavedChangesTest, ASaveThatFailsStopsTheCommand) {
    const fs::path path = well_a();
    open(path);
    type(FLOW_ID, "640");
    // The file's folder is replaced by a plain file, so its file cannot be written.
    fs::remove_all(path.parent_path());
    write_bytes(path.parent_path(), "plain");
    win32::clear_message_boxes();
    // The answer is to save, so the reset depends on a save that cannot succeed; going on
    // regardless would lose the typed 640.
    win32::answer_next_task_dialog(IDYES);
    press(RESET_ID);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].caption, "Project save failed");
    EXPECT_EQ(text(FLOW_ID), "640");
}

TEST_F(UnsavedChangesTest, ClosingAsksAndCancelKeepsTheWindow) {
    type(FLOW_ID, "640");
    win32::answer_next_task_dialog(IDCANCEL);
    // SendMessageW returns after the window has handled the message, so the question has been
    // asked and answered by the next line.
    SendMessageW(window_, WM_CLOSE, 0, 0);
    ASSERT_EQ(questions().size(), 1u);
    EXPECT_TRUE(IsWindow(window_));
    win32::answer_next_task_dialog(IDNO);
    SendMessageW(window_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window_));
    // The window is destroyed, so its handle is dropped here and the tear-down does not meet a
    // stale one.
    window_ = nullptr;
}

TEST_F(UnsavedChangesTest, WithTheSwitchOffNoOneIsAsked) {
    win_app::app().ask_about_unsaved_changes = false;
    type(FLOW_ID, "640");
    press(RESET_ID);
    EXPECT_EQ(text(FLOW_ID), "500");
    // The reset has removed the first change, so a new one is typed; without it the close would
    // have nothing to ask about and would prove nothing.
    type(FLOW_ID, "640");
    SendMessageW(window_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window_));
    window_ = nullptr;
    EXPECT_TRUE(boxes().empty());
    EXPECT_TRUE(questions().empty());
}

}  // namespace
