// Shared set-up for the study lab tests: a private home and TEMP, no display, the source
// tree's assets, the main window and a hidden study lab window with the default texts, and an
// empty study state.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/form.h"
#include "app/names.h"
#include "app/project_file.h"
#include "app/resources.h"
#include "reports/result_texts.h"
#include "tests/support/scratch_folder.h"
#include "win32/testing.h"
#include "win_app/app.h"
#include "win_app/command_failures.h"
#include "win_app/control_ids.h"
#include "win_app/form.h"
#include "win_app/main_commands.h"
#include "win_app/main_window.h"
#include "win_app/optimiser_commands.h"
#include "win_app/optimiser_window.h"
#include "win_app/self_check.h"
#include "win_app/shell.h"
#include "win_app/study_lab_commands.h"
#include "win_app/study_lab_window.h"

namespace lab_test {

namespace fs = std::filesystem;

inline HWND main_window() {
    const HWND main = win_app::app().main_window.window;
    if (main != nullptr && IsWindow(main)) return main;
    return win_app::create_main_window(false);
}

// The study lab window and what it holds, nullptr and empty while it does not exist.
inline HWND study_window() { return win_app::study_lab_window_handle(); }
inline HBITMAP held_preview() {
    const auto& window = win_app::find_owned_window(win_app::STUDY_LAB_WINDOW);
    if (window == nullptr) return nullptr;
    const auto held = window->previews.find(win_app::STUDY_PREVIEW_ID);
    return held != window->previews.end() ? held->second : nullptr;
}
inline const std::map<int, HWND>& study_controls() {
    return win_app::open_owned_window(win_app::STUDY_LAB_WINDOW).controls;
}

// The cases of the stored study, none while no study is stored.
inline const std::vector<study::StudyCase>& stored_cases() {
    static const std::vector<study::StudyCase> none;
    const auto& stored = win_app::app().stored_study;
    return stored ? stored->cases : none;
}

inline HWND study_control(int control_id) { return study_controls().at(control_id); }
inline std::string study_text(int control_id) { return win_app::window_text(study_control(control_id)); }
inline void set_study_text(int control_id, const std::string& text) {
    win_app::set_window_text(study_control(control_id), text);
}

// The bitmap the preview control shows now.
inline HBITMAP shown_preview() {
    return reinterpret_cast<HBITMAP>(
        SendMessageW(study_control(win_app::STUDY_PREVIEW_ID), STM_GETIMAGE, IMAGE_BITMAP, 0));
}

// The study lab's commands as its buttons run them (shown: a failure in its box, an export's
// box naming the files) or silently, reporting success; a folder may be given as the
// self-check gives one.
inline bool run_study(bool shown, const std::optional<fs::path>& folder = std::nullopt) {
    const auto command = [&] { win_app::run_study(folder); };
    return shown ? win_app::run_command(win_app::study_lab_box_owner(), win_app::STUDY_FAILED_CAPTION, command)
                 : win_app::succeeded(command);
}
inline std::optional<fs::path> export_study_package(bool shown,
                                                    const std::optional<fs::path>& destination = std::nullopt) {
    std::optional<fs::path> folder;
    const auto command = [&] {
        const app::StudyPackage package = win_app::export_study_package(destination);
        folder = package.folder;
        if (shown) win_app::show_study_package_exported(package);
    };
    if (shown) {
        win_app::run_command(win_app::study_lab_box_owner(), win_app::EXPORT_FAILED_CAPTION, command);
    } else {
        static_cast<void>(win_app::succeeded(command));
    }
    return folder;
}
inline void open_study_report_folder() {
    win_app::run_command(win_app::study_lab_window_handle(), win_app::FOLDER_NOT_OPENED_CAPTION,
                         win_app::open_study_report_folder);
}

// A bitmap that has not been deleted still answers GetObjectW.
inline bool bitmap_alive(HBITMAP bitmap) {
    BITMAP info{};
    return bitmap != nullptr && GetObjectW(bitmap, sizeof info, &info) != 0;
}

// Puts an opener first on PATH that records each folder it is asked to open, one per line,
// in the file `log`, so no test ever starts the desktop's file manager.
inline void install_recording_opener(const fs::path& folder, const fs::path& log) {
    static const std::string original_path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";
    fs::create_directories(folder);
    const fs::path opener = folder / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all, fs::perm_options::replace);
    setenv("PATH", (folder.string() + ":" + original_path).c_str(), 1);
}

// The lines the recording opener wrote, waiting a little for the detached opener to run.
inline std::vector<std::string> opened_folders(const fs::path& log, std::size_t expected) {
    std::vector<std::string> lines;
    for (int attempt = 0; attempt < 100; ++attempt) {
        lines.clear();
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (lines.size() >= expected) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return lines;
}

// Drops the quit message that a destroyed main window posts.
inline void drain_messages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {}
}

class LabFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_.emplace("lab");
        home_ = scratch_->path();
        fs::create_directories(home_ / "home");
        fs::create_directories(home_ / "temp");
        setenv("HOME", (home_ / "home").c_str(), 1);
        setenv("TEMP", (home_ / "temp").c_str(), 1);
        install_recording_opener(home_ / "bin", opened_log());
        win32::set_display_allowed(false);
        app::set_resource_folder(ORIFEXA_SOURCE_DIR);
        if (study_window() != nullptr) DestroyWindow(study_window());
        if (main_window() != nullptr) DestroyWindow(main_window());
        drain_messages();
        win_app::app() = win_app::App{};
        main_window();
        ASSERT_NE(win_app::create_study_lab_window(false), nullptr);
        win32::clear_message_boxes();
        win32::clear_shell_executions();
    }

    void TearDown() override {
        if (study_window() != nullptr) DestroyWindow(study_window());
        scratch_.reset();
    }

    [[nodiscard]] fs::path opened_log() const { return home_ / "opened.txt"; }

    std::optional<test_support::ScratchFolder> scratch_;  // kept when the test fails
    fs::path home_;
};

}  // namespace lab_test
