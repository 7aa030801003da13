// comctl32's TaskDialogIndirect, as far as this program asks it: a title, an icon, the main
// instruction and content, custom and common buttons. Every dialog is recorded for tests; a
// test's answer is given at once, else the screen presents it when a display exists, and
// otherwise it is answered at once, since no one could: Cancel where cancelling is allowed,
// which leaves everything as it was, else the default button.
#include <deque>
#include <filesystem>
#include <system_error>

#include "win32/internal.h"
#include "win32/screen.h"
#include "win32/testing.h"

namespace win32 {
namespace {

std::vector<TaskDialogRecord>& records() {
    static std::vector<TaskDialogRecord> list;
    return list;
}

std::deque<int>& answers() {
    static std::deque<int> queue;
    return queue;
}

constexpr TASKDIALOG_FLAGS PRESENTED_FLAGS = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;

struct CommonButton {
    TASKDIALOG_COMMON_BUTTON_FLAGS flag;
    int id;
    const char* text;
};
// In the order the system shows them, after the custom buttons.
constexpr CommonButton COMMON_BUTTONS[] = {{TDCBF_OK_BUTTON, IDOK, "OK"},
                                           {TDCBF_YES_BUTTON, IDYES, "Yes"},
                                           {TDCBF_NO_BUTTON, IDNO, "No"},
                                           {TDCBF_CANCEL_BUTTON, IDCANCEL, "Cancel"}};
constexpr TASKDIALOG_COMMON_BUTTON_FLAGS PRESENTED_COMMON_BUTTONS =
    TDCBF_OK_BUTTON | TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON;

// The message box's icon flag for a task dialog's icon; false for one the layer does not draw.
bool icon_flag(LPCWSTR icon, UINT& flag) {
    if (icon == nullptr) {
        flag = 0;
    } else if (icon == TD_WARNING_ICON) {
        flag = MB_ICONWARNING;
    } else if (icon == TD_ERROR_ICON) {
        flag = MB_ICONERROR;
    } else if (icon == TD_INFORMATION_ICON) {
        flag = MB_ICONINFORMATION;
    } else {
        return false;
    }
    return true;
}

// The system titles a dialog without a title with the program's file name.
std::string program_file_name() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.filename().string();
}

bool asks_for_more(const TASKDIALOGCONFIG& config) {
    return (config.dwFlags & ~PRESENTED_FLAGS) != 0 || (config.dwCommonButtons & ~PRESENTED_COMMON_BUTTONS) != 0 ||
           config.cRadioButtons != 0 || config.pszVerificationText != nullptr ||
           config.pszExpandedInformation != nullptr || config.pszFooter != nullptr || config.pszFooterIcon != nullptr ||
           config.pfCallback != nullptr || config.cxWidth != 0;
}

}  // namespace

const std::vector<TaskDialogRecord>& task_dialogs() { return records(); }

void clear_task_dialogs() { records().clear(); }

void answer_next_task_dialog(int button) { answers().push_back(button); }

}  // namespace win32

HRESULT WINAPI TaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radio_button,
                                  BOOL* verification_checked) {
    using namespace win32::detail;
    if (config == nullptr || config->cbSize != sizeof(TASKDIALOGCONFIG) ||
        (config->cButtons != 0 && config->pButtons == nullptr) ||
        (config->hwndParent != nullptr && find_window(config->hwndParent) == nullptr)) {
        return E_INVALIDARG;
    }
    TaskDialogRequest request;
    if (win32::asks_for_more(*config) || !win32::icon_flag(config->pszMainIcon, request.icon)) return E_NOTIMPL;
    request.title = config->pszWindowTitle == nullptr ? win32::program_file_name() : to_utf8(config->pszWindowTitle);
    request.main_instruction = to_utf8(from_api(config->pszMainInstruction));
    request.content = to_utf8(from_api(config->pszContent));
    for (UINT at = 0; at < config->cButtons; ++at) {
        const TASKDIALOG_BUTTON& custom = config->pButtons[at];
        request.buttons.push_back({custom.nButtonID, to_utf8(from_api(custom.pszButtonText))});
    }
    for (const win32::CommonButton& common : win32::COMMON_BUTTONS) {
        if ((config->dwCommonButtons & common.flag) != 0) request.buttons.push_back({common.id, common.text});
    }
    // A dialog without buttons has OK.
    if (request.buttons.empty()) request.buttons.push_back({IDOK, "OK"});
    request.default_button = request.buttons.front().id;
    for (const TaskDialogRequest::Button& shown : request.buttons) {
        if (shown.id == config->nDefaultButton) request.default_button = shown.id;
    }
    const bool cancellable =
        (config->dwFlags & TDF_ALLOW_DIALOG_CANCELLATION) != 0 || (config->dwCommonButtons & TDCBF_CANCEL_BUTTON) != 0;
    if (cancellable) request.close_answer = IDCANCEL;

    win32::TaskDialogRecord& record = win32::records().emplace_back();
    record.owner = config->hwndParent;
    record.title = request.title;
    record.main_instruction = request.main_instruction;
    record.content = request.content;
    record.icon = request.icon;
    for (const TaskDialogRequest::Button& shown : request.buttons) record.buttons.push_back({shown.id, shown.text});
    record.default_button = request.default_button;
    record.cancellable = request.close_answer != 0;

    int answer = 0;
    if (!win32::answers().empty()) {
        answer = win32::answers().front();
        win32::answers().pop_front();
    } else if (!display_available()) {
        answer = request.close_answer != 0 ? request.close_answer : request.default_button;
    } else {
        answer = screen().task_dialog(config->hwndParent, request);
    }
    if (button != nullptr) *button = answer;
    if (radio_button != nullptr) *radio_button = 0;
    if (verification_checked != nullptr) *verification_checked = FALSE;
    return S_OK;
}
