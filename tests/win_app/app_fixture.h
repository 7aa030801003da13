// A hidden main window in a private home folder, driven through its window procedure, for
// the desktop application's headless tests. Nothing here ever touches the real Documents.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form.h"
#include "app/names.h"
#include "app/project_file.h"
#include "app/resources.h"
#include "reports/result_texts.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"
#include "win32/testing.h"
#include "win_app/app.h"
#include "win_app/command_failures.h"
#include "win_app/control_ids.h"
#include "win_app/form.h"
#include "win_app/main_commands.h"
#include "win_app/circulating_system_window.h"
#include "win_app/main_window.h"
#include "win_app/optimiser_commands.h"
#include "win_app/optimiser_window.h"
#include "win_app/self_check.h"
#include "win_app/shell.h"
#include "win_app/study_lab_commands.h"
#include "win_app/study_lab_window.h"

namespace app_test {

// A scratch folder of its own for each use in a test, kept when the test fails.
class TempFolder : public test_support::ScratchFolder {
public:
    TempFolder() : ScratchFolder("scratch-" + std::to_string(count_++)) {}

private:
    static inline int count_ = 0;
};

using test_support::read_bytes;
using test_support::split;
using test_support::write_bytes;

// Each test gets its own home folder, a fresh application state and a new hidden main window
// built from the sources' assets; message boxes are recorded, never shown.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("HOME", home_.path().c_str(), 1);
        win32::set_display_allowed(false);
        app::set_resource_folder(ORIFEXA_SOURCE_DIR);
        win_app::app() = win_app::App{};
        // These tests drive the windows; none answers the question about unsaved changes.
        win_app::app().ask_about_unsaved_changes = false;
        // Nor do they touch the user's list of recent projects.
        win_app::app().keep_recent_projects = false;
        window_ = win_app::create_main_window(false);
        win32::clear_message_boxes();
    }
    void TearDown() override {
        if (window_ != nullptr) DestroyWindow(window_);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {}
    }

    [[nodiscard]] std::string text(int control_id) const { return win_app::field_text(control_id); }
    void type(int control_id, std::string_view value) const { win_app::set_field_text(control_id, value); }
    // A button press as the window sees it: WM_COMMAND with the ID in the low word.
    void press(int command) const {
        win_app::main_window_proc(window_, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
    }
    [[nodiscard]] std::vector<std::string> all_texts() const {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < app::FORM_FIELDS.size(); ++i) texts.push_back(text(win_app::form_field_id(i)));
        for (const int pane : {win_app::RESULT_SUMMARY_ID, win_app::RESULT_TABLE_ID, win_app::REVIEW_NOTES_ID}) {
            texts.push_back(text(pane));
        }
        return texts;
    }
    // A command run as its button runs it: a failure is shown in a box owned by the main window.
    template <typename Command>
    bool run_shown(std::string_view caption, Command&& command) const {
        return win_app::run_command(window_, caption, std::forward<Command>(command));
    }
    [[nodiscard]] static const std::vector<win32::MessageBoxRecord>& boxes() { return win32::message_boxes(); }
    [[nodiscard]] std::filesystem::path home() const { return home_.path(); }

    TempFolder home_;
    HWND window_ = nullptr;
};

// The main window with a TEMP folder of the test's own, where the owned windows draw their
// previews; the owned windows go before the main window.
class OwnedWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (const char* temp = std::getenv("TEMP")) original_temp_ = temp;
        setenv("TEMP", temp_.path().c_str(), 1);
    }
    void TearDown() override {
        if (win_app::find_owned_window(win_app::OPTIMISER_WINDOW))
            DestroyWindow(win_app::find_owned_window(win_app::OPTIMISER_WINDOW)->window);
        if (win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW)) {
            DestroyWindow(win_app::find_owned_window(win_app::CIRCULATING_SYSTEM_WINDOW)->window);
        }
        // The temporary folder goes with the test; later folders are made in the real one.
        if (original_temp_) {
            setenv("TEMP", original_temp_->c_str(), 1);
        } else {
            unsetenv("TEMP");
        }
        MainWindowTest::TearDown();
    }

    TempFolder temp_;
    std::optional<std::string> original_temp_;
};

}  // namespace app_test
