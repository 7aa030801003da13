// The open and save dialogs (comdlg32) and the question box (MB_YESNOCANCEL) in the window model,
// headless: what the program asked is recorded, a test's answer comes back as the system gives
// it, and without a display or an answer each is cancelled.
#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "win32/testing.h"
#include "win32/win32.h"

namespace {

// The dialog tests share one request: they queue an answer, call the dialog function, then check
// the path buffer, the offsets, the error code and the record kept of the request. An answer has
// to be queued before the call, since no person can give one headless. Records outlive a test, so
// each test clears them before it counts. The filter holds pairs of label and pattern, each ended
// by a null; the literal's own closing null adds the second one that ends the list.
constexpr wchar_t FILTER[] = L"Project files (*.json)\0*.json\0All files (*.*)\0*.*\0";

class FileDialog : public testing::Test {
protected:
    void SetUp() override {
        win32::set_display_allowed(false);
        win32::clear_file_dialogs();
        win32::clear_message_boxes();
        request_.lStructSize = sizeof(request_);
        request_.lpstrFilter = FILTER;
        request_.lpstrFile = file_.data();
        // The limit counts wide characters, not bytes.
        request_.nMaxFile = static_cast<DWORD>(file_.size());
        request_.lpstrInitialDir = L"/home/user/Documents";
        request_.Flags = OFN_FILEMUSTEXIST;
    }

    // request_ keeps a raw pointer into this buffer, so resizing it after SetUp would leave that
    // pointer dangling. The leading null means no name is suggested.
    std::vector<wchar_t> file_ = std::vector<wchar_t>(260, L'\0');
    OPENFILENAMEW request_{};
};

TEST_F(FileDialog, RecordsTheRequestAndGivesTheAnsweredPath) {
    win32::answer_next_file_dialog("/mail/Well \u00c4.json");
    ASSERT_TRUE(GetOpenFileNameW(&request_));
    EXPECT_EQ(std::wstring(file_.data()), L"/mail/Well \u00c4.json");
    // "/mail/" fills places 0 to 5, so the name starts at 6; the dot is at 12 and the extension
    // follows at 13.
    EXPECT_EQ(request_.nFileOffset, 6);
    EXPECT_EQ(request_.nFileExtension, 13);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    ASSERT_EQ(win32::file_dialogs().size(), 1u);
    const win32::FileDialogRecord& record = win32::file_dialogs()[0];
    EXPECT_FALSE(record.save);
    EXPECT_EQ(record.first_filter, "Project files (*.json)");
    EXPECT_EQ(record.first_patterns, "*.json");
    EXPECT_EQ(record.initial_folder, "/home/user/Documents");
    EXPECT_EQ(record.flags, OFN_FILEMUSTEXIST);

    // The buffer is input as well as output: the name put here replaces the first answer and comes
    // back as initial_name.
    wcscpy(file_.data(), L"Well A.json");
    request_.Flags = OFN_OVERWRITEPROMPT;
    win32::answer_next_file_dialog("/elsewhere/b");
    ASSERT_TRUE(GetSaveFileNameW(&request_));
    EXPECT_EQ(std::wstring(file_.data()), L"/elsewhere/b");
    // "/elsewhere/b" is 12 characters long, so the offset points at the terminator.
    EXPECT_EQ(request_.nFileExtension, 12) << "no extension: the offset of the path's end";
    EXPECT_TRUE(win32::file_dialogs()[1].save);
    EXPECT_EQ(win32::file_dialogs()[1].initial_name, "Well A.json");
}

TEST_F(FileDialog, CancelledWithoutADisplayOrByTheAnswer) {
    EXPECT_FALSE(GetOpenFileNameW(&request_));
    // Zero is what tells a cancelled dialog from a failed one, as both return FALSE.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    win32::answer_next_file_dialog(std::nullopt);
    EXPECT_FALSE(GetSaveFileNameW(&request_));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // Cancelled requests are recorded too, whether or not an answer was queued.
    EXPECT_EQ(win32::file_dialogs().size(), 2u);
    EXPECT_EQ(file_[0], L'\0');
}

TEST_F(FileDialog, FailsForABadRequestOrABufferTooSmall) {
    // Only the stated limit shrinks; the answer needs 17 characters and a terminator, which 8
    // places cannot hold.
    request_.nMaxFile = 8;
    win32::answer_next_file_dialog("/a/long/path.json");
    EXPECT_FALSE(GetOpenFileNameW(&request_));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    // A wrong structure size gives its own error code, replacing the one left by the call before.
    request_.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameW(&request_));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    EXPECT_FALSE(GetOpenFileNameW(nullptr));
}

TEST(QuestionBox, AnswersAreGivenOnceInOrderAndNoOneCancels) {
    win32::set_display_allowed(false);
    win32::clear_message_boxes();
    win32::answer_next_message_box(IDYES);
    win32::answer_next_message_box(IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, L"Save changes to Well A.json?", L"Unsaved changes", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(MessageBoxW(nullptr, L"Save changes to Well A.json?", L"Unsaved changes", MB_YESNOCANCEL), IDNO);
    // Both queued answers are used up, so this call falls back to cancel.
    EXPECT_EQ(MessageBoxW(nullptr, L"Save changes to Well A.json?", L"Unsaved changes", MB_YESNOCANCEL), IDCANCEL);
    // A box with only an OK button has no cancel to report, so unanswered it returns IDOK.
    EXPECT_EQ(MessageBoxW(nullptr, L"Saved.", L"Project saved", MB_OK), IDOK);
    // The two boxes without a queued answer are recorded as well.
    ASSERT_EQ(win32::message_boxes().size(), 4u);
    EXPECT_EQ(win32::message_boxes()[0].text, "Save changes to Well A.json?");
    EXPECT_EQ(win32::message_boxes()[0].type, MB_YESNOCANCEL);
}

}  // namespace
