// The task dialog (comctl32) in the window model, headless: what the program asked is recorded
// with its buttons in the order shown, a test's answer comes back as the system gives it, and
// without a display or an answer it is cancelled where it may be, else its default button
// answers. A configuration the layer cannot show fails rather than showing less.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "win32/testing.h"
#include "win32/win32.h"

namespace {

using Buttons = std::vector<win32::TaskDialogButtonRecord>;

constexpr std::array<TASKDIALOG_BUTTON, 2> SAVE_BUTTONS{{{IDYES, L"&Save"}, {IDNO, L"Do&n't save"}}};

class TaskDialog : public testing::Test {
protected:
    void SetUp() override {
        win32::set_display_allowed(false);
        win32::clear_task_dialogs();
        config_.cbSize = sizeof(config_);
        config_.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
        config_.dwCommonButtons = TDCBF_CANCEL_BUTTON;
        config_.pszWindowTitle = L"Unsaved changes";
        config_.pszMainIcon = TD_WARNING_ICON;
        config_.pszMainInstruction = L"Save changes to Well \u00c4.json?";
        config_.cButtons = static_cast<UINT>(SAVE_BUTTONS.size());
        config_.pButtons = SAVE_BUTTONS.data();
        config_.nDefaultButton = IDYES;
    }

    // The button answered, or -1 when the call failed.
    int ask() {
        int button = -1;
        return SUCCEEDED(TaskDialogIndirect(&config_, &button, nullptr, nullptr)) ? button : -1;
    }

    TASKDIALOGCONFIG config_{};
};

TEST_F(TaskDialog, RecordsTheQuestionWithItsButtonsInTheOrderShown) {
    win32::answer_next_task_dialog(IDNO);
    EXPECT_EQ(ask(), IDNO);
    ASSERT_EQ(win32::task_dialogs().size(), 1u);
    const win32::TaskDialogRecord& asked = win32::task_dialogs()[0];
    EXPECT_EQ(asked.owner, nullptr);
    EXPECT_EQ(asked.title, "Unsaved changes");
    EXPECT_EQ(asked.main_instruction, "Save changes to Well \u00c4.json?");
    EXPECT_EQ(asked.content, "");
    EXPECT_EQ(asked.icon, MB_ICONWARNING);
    EXPECT_EQ(asked.buttons, (Buttons{{IDYES, "&Save"}, {IDNO, "Do&n't save"}, {IDCANCEL, "Cancel"}}));
    EXPECT_EQ(asked.default_button, IDYES);
    EXPECT_TRUE(asked.cancellable);
}

TEST_F(TaskDialog, AnswersAreGivenOnceInOrderThenNoOneCancels) {
    win32::answer_next_task_dialog(IDYES);
    win32::answer_next_task_dialog(IDNO);
    EXPECT_EQ(ask(), IDYES);
    EXPECT_EQ(ask(), IDNO);
    EXPECT_EQ(ask(), IDCANCEL);
    EXPECT_EQ(win32::task_dialogs().size(), 3u);
    EXPECT_TRUE(win32::message_boxes().empty()) << "a task dialog is no message box";
}

// Without a way to cancel, no one answering leaves the default button; common buttons follow the
// custom ones in the system's order, and a default that names no button falls to the first.
TEST_F(TaskDialog, CommonButtonsDefaultsAndCancelling) {
    struct Case {
        TASKDIALOG_FLAGS flags;
        TASKDIALOG_COMMON_BUTTON_FLAGS common;
        UINT custom;
        int default_button;
        Buttons shown;
        int shown_default;
        bool cancellable;
    };
    const Case cases[] = {
        {0, TDCBF_NO_BUTTON | TDCBF_YES_BUTTON, 0, IDNO, {{IDYES, "Yes"}, {IDNO, "No"}}, IDNO, false},
        {0, TDCBF_CANCEL_BUTTON | TDCBF_OK_BUTTON, 0, 0, {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}, IDOK, true},
        {0, 0, 2, 99, {{IDYES, "&Save"}, {IDNO, "Do&n't save"}}, IDYES, false},
        {TDF_ALLOW_DIALOG_CANCELLATION, 0, 1, 0, {{IDYES, "&Save"}}, IDYES, true},
        {0, 0, 0, 0, {{IDOK, "OK"}}, IDOK, false},
    };
    for (const Case& c : cases) {
        win32::clear_task_dialogs();
        config_.dwFlags = c.flags;
        config_.dwCommonButtons = c.common;
        config_.cButtons = c.custom;
        config_.nDefaultButton = c.default_button;
        EXPECT_EQ(ask(), c.cancellable ? IDCANCEL : c.shown_default) << c.shown.size();
        ASSERT_EQ(win32::task_dialogs().size(), 1u);
        EXPECT_EQ(win32::task_dialogs()[0].buttons, c.shown);
        EXPECT_EQ(win32::task_dialogs()[0].default_button, c.shown_default);
        EXPECT_EQ(win32::task_dialogs()[0].cancellable, c.cancellable);
    }
}

TEST_F(TaskDialog, TheIconsItDrawsAndATitleOfItsOwn) {
    const std::array<std::pair<LPCWSTR, UINT>, 4> icons{{{TD_WARNING_ICON, MB_ICONWARNING},
                                                         {TD_ERROR_ICON, MB_ICONERROR},
                                                         {TD_INFORMATION_ICON, MB_ICONINFORMATION},
                                                         {nullptr, 0}}};
    for (const auto& [icon, flag] : icons) {
        win32::clear_task_dialogs();
        config_.pszMainIcon = icon;
        ask();
        ASSERT_EQ(win32::task_dialogs().size(), 1u);
        EXPECT_EQ(win32::task_dialogs()[0].icon, flag);
    }
    win32::clear_task_dialogs();
    config_.pszWindowTitle = nullptr;
    ask();
    ASSERT_EQ(win32::task_dialogs().size(), 1u);
    EXPECT_EQ(win32::task_dialogs()[0].title, "win32_tests") << "the program's file name";
}

TEST_F(TaskDialog, RefusesWhatItCannotShowAndABadRequest) {
    int button = 0;
    const auto refused = [&](TASKDIALOGCONFIG config, HRESULT expected) {
        win32::clear_task_dialogs();
        EXPECT_EQ(TaskDialogIndirect(&config, &button, nullptr, nullptr), expected);
        EXPECT_TRUE(win32::task_dialogs().empty());
    };
    TASKDIALOGCONFIG config = config_;
    config.pszFooter = L"More";
    refused(config, E_NOTIMPL);
    config = config_;
    config.dwFlags |= 0x0001;  // TDF_ENABLE_HYPERLINKS
    refused(config, E_NOTIMPL);
    config = config_;
    config.dwCommonButtons |= 0x0010;  // TDCBF_RETRY_BUTTON
    refused(config, E_NOTIMPL);
    config = config_;
    config.pszMainIcon = MAKEINTRESOURCEW(-4);  // TD_SHIELD_ICON
    refused(config, E_NOTIMPL);
    config = config_;
    config.pszVerificationText = L"Do not ask again";
    refused(config, E_NOTIMPL);
    config = config_;
    config.cbSize = 12;
    refused(config, E_INVALIDARG);
    config = config_;
    config.pButtons = nullptr;
    refused(config, E_INVALIDARG);
    config = config_;
    config.hwndParent = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x5150));
    refused(config, E_INVALIDARG);
    EXPECT_EQ(TaskDialogIndirect(nullptr, &button, nullptr, nullptr), E_INVALIDARG);
}

}  // namespace
