// ShellExecuteW hands a folder to the desktop's opener found on PATH, as one argument and
// without a shell, and does not wait for it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "win32/testing.h"
#include "win32/win32.h"

namespace {

namespace fs = std::filesystem;

class ShellExecute : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("orifexa-open-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "bin");
        saved_path_ = std::getenv("PATH") == nullptr ? "" : std::getenv("PATH");
        win32::clear_shell_executions();
    }
    void TearDown() override {
        setenv("PATH", saved_path_.c_str(), 1);
        fs::remove_all(root_);
    }

    // A stand-in opener that writes its arguments, one a line, where the test can read them.
    void install_opener() {
        const fs::path opener = root_ / "bin" / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                              << (root_ / "opened.tmp").string() << "\"\nmv \"" << (root_ / "opened.tmp").string()
                              << "\" \"" << (root_ / "opened").string() << "\"\n";
        fs::permissions(opener, fs::perms::owner_all);
        setenv("PATH", ((root_ / "bin").string() + ":" + saved_path_).c_str(), 1);
    }

    std::string wait_for_opened() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(root_ / "opened") && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::ifstream in(root_ / "opened");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path root_;
    std::string saved_path_;
};

TEST_F(ShellExecute, OpensAFolderWithTheOpenerAsOneArgumentWithoutAShell) {
    install_opener();
    const fs::path folder = root_ / "Well A; echo hacked $(id) `id` & more";
    fs::create_directories(folder);
    const HINSTANCE result = ShellExecuteW(nullptr, nullptr, folder.wstring().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    EXPECT_GT(reinterpret_cast<INT_PTR>(result), 32);
    EXPECT_EQ(wait_for_opened(), folder.string() + "\n");
    ASSERT_EQ(win32::shell_executions().size(), 1u);
    EXPECT_EQ(win32::shell_executions()[0].verb, "");
    EXPECT_EQ(win32::shell_executions()[0].file, folder.string());
}

TEST_F(ShellExecute, MissingPathsUnknownVerbsAndAMissingOpenerFail) {
    install_opener();
    const fs::path absent = root_ / "absent";
    EXPECT_EQ(reinterpret_cast<INT_PTR>(
                  ShellExecuteW(nullptr, nullptr, absent.wstring().c_str(), nullptr, nullptr, SW_SHOWNORMAL)),
              static_cast<INT_PTR>(ERROR_FILE_NOT_FOUND));
    EXPECT_LE(reinterpret_cast<INT_PTR>(
                  ShellExecuteW(nullptr, L"print", root_.wstring().c_str(), nullptr, nullptr, SW_SHOWNORMAL)),
              32);
    setenv("PATH", (root_ / "nothing-here").string().c_str(), 1);
    EXPECT_LE(reinterpret_cast<INT_PTR>(
                  ShellExecuteW(nullptr, nullptr, root_.wstring().c_str(), nullptr, nullptr, SW_SHOWNORMAL)),
              32);
    EXPECT_FALSE(fs::exists(root_ / "opened"));
}

}  // namespace
