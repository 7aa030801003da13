// shell32's ShellExecuteW for the default action on a path: the desktop's opener (xdg-open,
// found on PATH) is started with an argument vector, never through a shell, and is not
// waited for. A second fork hands the opener to init so that no zombie is left behind, and a
// close-on-exec pipe tells whether the opener could be started at all.
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "win32/internal.h"
#include "win32/testing.h"

namespace win32 {
namespace {

std::vector<ShellExecuteRecord>& records() {
    static std::vector<ShellExecuteRecord> list;
    return list;
}

// Starts the opener on path; true when it was started.
bool start_opener(const std::string& path) {
    const char* opener = "xdg-open";
    char* const arguments[] = {const_cast<char*>(opener), const_cast<char*>(path.c_str()), nullptr};
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        if (fork() == 0) {
            setsid();
            execvp(opener, arguments);
            const int error = errno;
            [[maybe_unused]] const auto written = write(report[1], &error, sizeof error);
            _exit(127);
        }
        _exit(0);
    }
    close(report[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int exec_error = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &exec_error, sizeof exec_error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    return got == 0;
}

INT_PTR open_path(const std::wstring& verb, const std::wstring& file) {
    if (!verb.empty() && verb != L"open" && verb != L"explore") return SE_ERR_NOASSOC;
    const std::string path = detail::to_utf8(file);
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0) return static_cast<INT_PTR>(ERROR_FILE_NOT_FOUND);
    return start_opener(path) ? 42 : SE_ERR_NOASSOC;
}

}  // namespace

const std::vector<ShellExecuteRecord>& shell_executions() { return records(); }

void clear_shell_executions() { records().clear(); }

}  // namespace win32

HINSTANCE WINAPI ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR, LPCWSTR, INT) {
    using namespace win32::detail;
    const std::wstring wide_verb = from_api(verb);
    const INT_PTR result = win32::open_path(wide_verb, from_api(file));
    win32::records().push_back(win32::ShellExecuteRecord{to_utf8(wide_verb), to_utf8(from_api(file)), result});
    return reinterpret_cast<HINSTANCE>(result);
}
