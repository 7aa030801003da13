// kernel32: the module handle, the thread's last error and the system's error texts; plus the
// handle counter and text conversion that the rest of the layer shares.
#include <algorithm>
#include <map>

#include "core/utf8.h"
#include "win32/internal.h"

namespace win32::detail {
namespace {

DWORD last_error = ERROR_SUCCESS;

// The texts of the codes that this layer sets, worded as the system words them.
const std::map<DWORD, std::wstring_view>& system_messages() {
    static const std::map<DWORD, std::wstring_view> messages = {
        {ERROR_SUCCESS, L"The operation completed successfully."},
        {ERROR_FILE_NOT_FOUND, L"The system cannot find the file specified."},
        {ERROR_INVALID_HANDLE, L"The handle is invalid."},
        {ERROR_NOT_ENOUGH_MEMORY, L"Not enough memory resources are available to process this command."},
        {ERROR_INVALID_DATA, L"The data is invalid."},
        {ERROR_NOT_SUPPORTED, L"The request is not supported."},
        {ERROR_INVALID_PARAMETER, L"The parameter is incorrect."},
        {ERROR_INSUFFICIENT_BUFFER, L"The data area passed to a system call is too small."},
        {ERROR_MOD_NOT_FOUND, L"The specified module could not be found."},
        {ERROR_INVALID_WINDOW_HANDLE, L"Invalid window handle."},
        {ERROR_TLW_WITH_WSCHILD, L"Cannot create a top-level child window."},
        {ERROR_CANNOT_FIND_WND_CLASS, L"Cannot find window class."},
        {ERROR_CLASS_ALREADY_EXISTS, L"Class already exists."},
        {ERROR_CONTROL_ID_NOT_FOUND, L"Control ID not found."},
        {ERROR_RESOURCE_NAME_NOT_FOUND, L"The specified resource name cannot be found in the image file."},
    };
    return messages;
}

}  // namespace

void* new_handle() {
    // Multiples of four, as real handles are, starting clear of small integers.
    static std::uintptr_t next = 0x10000;
    next += 4;
    return reinterpret_cast<void*>(next);
}

void set_last_error(DWORD code) { last_error = code; }

DWORD last_error_code() { return last_error; }

std::string to_utf8(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (const wchar_t unit : wide) core::utf8::append(out, static_cast<char32_t>(unit));
    return out;
}

std::wstring to_wide(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    // A malformed sequence becomes U+FFFD and costs one byte.
    for (std::size_t i = 0; i < utf8.size();) {
        out += static_cast<wchar_t>(core::utf8::decode(utf8, i).value_or(core::utf8::REPLACEMENT));
    }
    return out;
}

std::wstring from_api(LPCWSTR text) { return text == nullptr ? std::wstring() : std::wstring(text); }

std::wstring fold_case(std::wstring_view text) {
    std::wstring out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c; });
    return out;
}

}  // namespace win32::detail

using namespace win32::detail;

HMODULE WINAPI GetModuleHandleW(LPCWSTR module_name) {
    if (module_name != nullptr) {
        set_last_error(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // The program's own image, at the base address that executables conventionally load at.
    return reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(0x400000));
}

DWORD WINAPI GetLastError() { return last_error_code(); }

void WINAPI SetLastError(DWORD code) { set_last_error(code); }

DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID, DWORD message_id, DWORD, LPWSTR buffer, DWORD size, va_list*) {
    const auto& messages = system_messages();
    const auto found = messages.find(message_id);
    if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 || buffer == nullptr) {
        set_last_error(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (found == messages.end()) {
        set_last_error(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    const std::wstring text = std::wstring(found->second) + L"\r\n";
    if (text.size() + 1 > size) {
        set_last_error(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = L'\0';
    return static_cast<DWORD>(text.size());
}
