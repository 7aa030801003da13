// A hidden main window in a private home folder, driven through its window procedure, for
// the desktop application's headless tests. Nothing here ever touches the real Documents.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "win32/testing.h"
#include "win_app/win_app.h"

namespace app_test {

// A fresh empty folder under the system's temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orifexa-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Splits at the separator; a trailing separator gives a last empty piece.
inline std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

// Each test gets its own home folder, a fresh application state and a new hidden main window
// built from the sources' assets; message boxes are recorded, never shown.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("HOME", home_.path().c_str(), 1);
        win32::set_display_allowed(false);
        win_app::set_resource_folder(ORIFEXA_SOURCE_DIR);
        win_app::app() = win_app::App{};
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
        for (const auto& spec : win_app::FIELD_SPECS) texts.push_back(text(spec.control_id));
        for (const int pane : {win_app::RESULT_SUMMARY_ID, win_app::RESULT_TABLE_ID, win_app::RECOMMENDATIONS_ID}) {
            texts.push_back(text(pane));
        }
        return texts;
    }
    [[nodiscard]] static const std::vector<win32::MessageBoxRecord>& boxes() { return win32::message_boxes(); }
    [[nodiscard]] std::filesystem::path home() const { return home_.path(); }

    TempFolder home_;
    HWND window_ = nullptr;
};

}  // namespace app_test
