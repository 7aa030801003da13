// What the layer lets tests observe and steer beyond the Windows API itself. Tests of the
// desktop application use these to run headless and to check what the user would have seen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win32/win32.h"

namespace win32 {

// One MessageBoxW call as the user would have seen it. Texts are UTF-8.
struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = 0;  // MB_OK combined with the icon flag
};

// Every MessageBoxW call since the start or since the last clear, oldest first. Boxes are
// recorded whether they were shown on screen or answered at once for want of a display.
const std::vector<MessageBoxRecord>& message_boxes();
void clear_message_boxes();

// The answer the next MessageBoxW gives (IDYES, IDNO, IDCANCEL, IDOK) without showing a box;
// each answer is used once, oldest first. The box is recorded as any other.
void answer_next_message_box(int answer);

// One TaskDialogIndirect call as the user would have seen it. Texts are UTF-8; the buttons are
// listed in the order shown, custom ones first; icon is the message box's flag for the same
// icon (MB_ICONWARNING for TD_WARNING_ICON), 0 for none.
struct TaskDialogButtonRecord {
    int id = 0;
    std::string text;
    bool operator==(const TaskDialogButtonRecord&) const = default;
};
struct TaskDialogRecord {
    HWND owner = nullptr;
    std::string title;
    std::string main_instruction;
    std::string content;
    UINT icon = 0;
    std::vector<TaskDialogButtonRecord> buttons;
    int default_button = 0;
    bool cancellable = false;
};
const std::vector<TaskDialogRecord>& task_dialogs();
void clear_task_dialogs();
// The button ID the next TaskDialogIndirect answers without showing itself; each answer is used
// once, oldest first. The dialog is recorded as any other.
void answer_next_task_dialog(int button);

// One GetOpenFileNameW or GetSaveFileNameW call as the user would have seen it. Texts are UTF-8;
// the filter's first description and patterns, the start folder, the initial name, the flags.
struct FileDialogRecord {
    bool save = false;
    std::string first_filter;
    std::string first_patterns;
    std::string initial_folder;
    std::string initial_name;
    DWORD flags = 0;
};
const std::vector<FileDialogRecord>& file_dialogs();
void clear_file_dialogs();
// The answer the next file dialog gives without showing itself: the path chosen (UTF-8), or
// nullopt for Cancel. Each answer is used once, oldest first. The path is taken as the user's
// choice without the dialog's own checks (OFN_FILEMUSTEXIST, OFN_OVERWRITEPROMPT), so a test
// can hand the program what no dialog would.
void answer_next_file_dialog(std::optional<std::string> path);

// One ShellExecuteW call: the verb (empty for none) and the path it was asked to open.
struct ShellExecuteRecord {
    std::string verb;
    std::string file;
    INT_PTR result = 0;
};
const std::vector<ShellExecuteRecord>& shell_executions();
void clear_shell_executions();

// When false, nothing is ever presented on screen even if a display exists: shown windows
// live in the model only and message boxes return IDOK at once. True by default.
void set_display_allowed(bool allowed);

// True when a display is allowed, DISPLAY names one and it could be opened.
bool display_available();

// True while at least one top-level window is presented on screen.
bool presenter_active();

}  // namespace win32
