// The study lab on a real display (run by ctest on the private display of
// tests/private_display.sh): the drive of study_lab_window_drive.sh inside the test program, where
// the boxes that the user saw and the study state can be read back.
#include <gtest/gtest.h>

#include <string>

#include "lab_test_support.h"
#include "tests/win32/private_display.h"

namespace {

namespace fs = std::filesystem;

TEST(StudyLabWindowOnScreen, RunExportAndCloseThroughTheWindows) {
    ORIFEXA_ON_PRIVATE_DISPLAY_ONLY();
    // Its folder, screenshots included, stays in the test output for a person to look at.
    const fs::path home = test_support::test_output_folder();
    fs::remove_all(home);
    fs::create_directories(home / "home");
    fs::create_directories(home / "temp");
    setenv("HOME", (home / "home").c_str(), 1);
    setenv("TEMP", (home / "temp").c_str(), 1);
    app::set_resource_folder(ORIFEXA_SOURCE_DIR);
    win32::clear_message_boxes();
    win_app::create_main_window(true);

    const std::string command = std::string(ORIFEXA_SOURCE_DIR) + "/tests/win_app/study_lab_window_drive.sh '" +
                                (home / "screenshots").string() + "'";
    const win32_test::DriveResult drive = win32_test::drive_while_looping(command);

    EXPECT_EQ(drive.command_status, 0);
    EXPECT_EQ(drive.quit_code, 0u) << "the quit message carries status 0";
    EXPECT_EQ(lab_test::stored_cases().size(), 35U);
    EXPECT_FALSE((win_app::find_owned_window(win_app::STUDY_LAB_WINDOW) != nullptr));
    ASSERT_EQ(win32::message_boxes().size(), 1u);
    const auto& box = win32::message_boxes()[0];
    ASSERT_TRUE(win_app::app().report_folder.has_value());
    EXPECT_EQ(box.caption, "Word, PDF and graphs exported");
    EXPECT_EQ(box.text, "Comprehensive report package saved to:\n" + win_app::app().report_folder->string() +
                            "\n\nWord: Brevanto-Bit-Hydraulics-Report.docx\nPDF: Brevanto-Bit-Hydraulics-Report.pdf\n"
                            "CSV and graph dashboard are included.");
    EXPECT_EQ(box.type, MB_OK | MB_ICONINFORMATION);
}

}  // namespace
