#include "win_app/shell.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "win_app/resource_ids.h"

namespace win_app {
namespace {

UINT icon_flag(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::information:
            return MB_ICONINFORMATION;
        case MessageIcon::warning:
            return MB_ICONWARNING;
        case MessageIcon::error:
            return MB_ICONERROR;
    }
    return MB_ICONINFORMATION;
}

// The icon built into the exe (packaging/windows/orifexa.rc.in). A program without it, a test
// program or the Linux build whose desktop entry carries the icon, gets the system's.
HICON program_icon([[maybe_unused]] HINSTANCE instance) {
#ifdef _WIN32
    if (const HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(ORIFEXA_ICON))) return icon;
#endif
    return LoadIconW(nullptr, IDI_APPLICATION);
}

#ifdef _WIN32
// A push button's frame and the space Windows keeps between it and the caption, both sides.
constexpr int BUTTON_CAPTION_MARGIN = 12;

// Whether TEXT, drawn in FONT, fits a button WIDTH pixels wide.
bool caption_fits(const Theme& theme, HWND button, const std::wstring& text, Font font, int width) {
    const HDC dc = GetDC(button);
    if (dc == nullptr) return true;
    const HGDIOBJ previous = SelectObject(dc, theme.font(font));
    SIZE size{};
    const BOOL measured = GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(button, dc);
    return measured == FALSE || size.cx + BUTTON_CAPTION_MARGIN <= width;
}
#endif

using TaskDialogEntry = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// comctl32's task dialog, looked up at run time: version 6 of the common controls has it (the
// manifest asks for that version), version 5 has not, and a program that imported it would not
// start where only version 5 is loaded, as when it runs without its manifest. Null there.
TaskDialogEntry task_dialog() {
#ifdef _WIN32
    static const TaskDialogEntry entry = []() -> TaskDialogEntry {
        const HMODULE comctl32 = LoadLibraryW(L"comctl32.dll");
        if (comctl32 == nullptr) return nullptr;
        const auto found = GetProcAddress(comctl32, "TaskDialogIndirect");
        return found == nullptr ? nullptr : reinterpret_cast<TaskDialogEntry>(reinterpret_cast<void*>(found));
    }();
    return entry;
#else
    return &TaskDialogIndirect;
#endif
}

std::string describe(DWORD code, const std::string& system_message) {
    return "Windows error " + std::to_string(code) + ": " + system_message;
}

}  // namespace

// ---- Errors -------------------------------------------------------------------------------

WindowsError::WindowsError(DWORD code, std::string system_message)
    : std::runtime_error(describe(code, system_message)), code_(code), system_message_(std::move(system_message)) {}

WindowsError WindowsError::last() {
    const DWORD code = GetLastError();
    return WindowsError(code, system_message_text(code));
}

std::string system_message_text(DWORD code) {
    std::array<wchar_t, 1024> buffer{};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                        buffer.data(), static_cast<DWORD>(buffer.size()), nullptr);
    if (length == 0) return "Unknown error.";
    std::wstring text(buffer.data(), length);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) {
        text.pop_back();
    }
    return to_utf8(text);
}

// ---- Process start ------------------------------------------------------------------------

void declare_dpi_aware() {
#ifdef _WIN32
    // Looked up at run time: older systems have no such function in user32.
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return;
    const auto entry = GetProcAddress(user32, "SetProcessDPIAware");
    if (entry == nullptr) return;
    using SetAware = BOOL(WINAPI*)();
    reinterpret_cast<SetAware>(reinterpret_cast<void*>(entry))();
#else
    SetProcessDPIAware();
#endif
}

// ---- Fonts and brushes --------------------------------------------------------------------

HFONT create_font(int height, int weight, std::string_view face, DWORD pitch_and_family) {
    const std::wstring wide_face = to_wide(face);
    return CreateFontW(-height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       CLEARTYPE_QUALITY, pitch_and_family, wide_face.c_str());
}

void initialize_theme(Theme& theme) {
    if (theme.created()) return;
    // In the order of the Font and Brush keys.
    theme.fonts = {create_font(scaled(theme, 15)), create_font(scaled(theme, 13)), create_font(scaled(theme, 16), 700),
                   create_font(scaled(theme, 25), 700),
                   create_font(scaled(theme, 14), 400, "Consolas", FIXED_PITCH | FF_MODERN)};
    theme.brushes = {CreateSolidBrush(NAVY), CreateSolidBrush(BACKGROUND), CreateSolidBrush(WHITE)};
}

// ---- Layout scale -------------------------------------------------------------------------

void fit_layout_to_screen(Theme& theme, int width, int height) {
    if (theme.created()) return;
    double scale = 1.0;
#ifdef _WIN32
    // The system's DPI: the program is system-DPI-aware (its manifest), so Windows leaves the
    // scaling to it. Our own layer draws at 96 DPI.
    if (const HDC screen = GetDC(nullptr)) {
        scale = GetDeviceCaps(screen, LOGPIXELSY) / 96.0;
        ReleaseDC(nullptr, screen);
    }
#endif
    RECT work{};
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) != FALSE && width > 0 && height > 0) {
        scale = std::min({scale, static_cast<double>(work.right - work.left) / width,
                          static_cast<double>(work.bottom - work.top) / height});
    }
    theme.scale = scale > 0 ? scale : 1.0;
}

int scaled(const Theme& theme, int pixels) { return static_cast<int>(std::lround(pixels * theme.scale)); }

void set_font(const Theme& theme, HWND control, Font font) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(theme.font(font)), 1);
}

// ---- Controls and fields ------------------------------------------------------------------

HWND create_control(const Theme& theme, std::string_view class_name, std::string_view text, DWORD style, int x, int y,
                    int width, int height, HWND parent, int control_id, Font font) {
    const std::wstring wide_class = to_wide(class_name);
    std::wstring wide_text = to_wide(text);
#ifdef _WIN32
    // Windows reads "&" in a label or button text as the mark of a keyboard mnemonic, while
    // the program's texts mean the character itself ("Calculate & review"). Labels have a style
    // for that; buttons have none, so their "&" is doubled. Our own layer draws texts as given.
    if (class_name == "STATIC") {
        style |= SS_NOPREFIX;
    } else if (class_name == "BUTTON") {
        for (std::size_t at = wide_text.find(L'&'); at != std::wstring::npos; at = wide_text.find(L'&', at + 2)) {
            wide_text.insert(at, 1, L'&');
        }
    }
#endif
    const HWND control = CreateWindowExW(0, wide_class.c_str(), wide_text.c_str(), style, scaled(theme, x),
                                         scaled(theme, y), scaled(theme, width), scaled(theme, height), parent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(control_id)), nullptr, nullptr);
    if (control == nullptr) throw WindowsError::last();
#ifdef _WIN32
    // A face standing in for a missing Segoe UI (Wine's, or an older Windows') can set wider
    // than the layout allows; such a caption takes the small font rather than losing its ends.
    // Our own layer scales its stand-in faces to fit instead.
    if (class_name == "BUTTON" && font == Font::body &&
        !caption_fits(theme, control, to_wide(text), font, scaled(theme, width))) {
        font = Font::small;
    }
#endif
    set_font(theme, control, font);
    return control;
}

HWND create_label(Theme& theme, std::string_view text, int x, int y, int width, int height, HWND parent, Font font,
                  LabelRole role) {
    const HWND label =
        create_control(theme, "STATIC", text, WS_CHILD | WS_VISIBLE, x, y, width, height, parent, 0, font);
    ColourRoles& roles = theme.roles;
    if (role.accent) roles.accent.insert(label);
    if (role.muted) roles.muted.insert(label);
    if (role.header) roles.header.insert(label);
    return label;
}

std::string window_text(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return to_utf8(std::wstring(buffer.data()));
}

void set_window_text(HWND window, std::string_view text) {
    const std::wstring wide = to_wide(text);
    SetWindowTextW(window, wide.c_str());
}

// ---- Window classes -----------------------------------------------------------------------

void register_window_class(const Theme& theme, std::string_view class_name, WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring wide_name = to_wide(class_name);
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = instance;
    window_class.hIcon = program_icon(instance);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = theme.brush(Brush::background);
    window_class.lpszClassName = wide_name.c_str();
    if (RegisterClassW(&window_class) != 0) return;
    const DWORD code = GetLastError();
    if (code == ERROR_CLASS_ALREADY_EXISTS) return;
    throw WindowsError(code, system_message_text(code));
}

// ---- Colour rule --------------------------------------------------------------------------

LRESULT control_colour(const Theme& theme, UINT message, WPARAM wparam, LPARAM lparam) {
    const HDC dc = reinterpret_cast<HDC>(wparam);
    const HWND control = reinterpret_cast<HWND>(lparam);
    const ColourRoles& roles = theme.roles;
    HBRUSH brush = nullptr;
    if (message == WM_CTLCOLOREDIT) {
        SetTextColor(dc, TEXT);
        SetBkColor(dc, WHITE);
        brush = theme.brush(Brush::white);
    } else if (roles.header.contains(control)) {
        SetTextColor(dc, WHITE);
        SetBkColor(dc, NAVY);
        brush = theme.brush(Brush::navy);
    } else {
        SetBkMode(dc, TRANSPARENT);
        if (roles.accent.contains(control)) {
            SetTextColor(dc, CYAN);
        } else if (roles.muted.contains(control)) {
            SetTextColor(dc, MUTED);
        } else {
            SetTextColor(dc, TEXT);
        }
        brush = theme.brush(Brush::background);
    }
    return reinterpret_cast<LRESULT>(brush);
}

// ---- Message box --------------------------------------------------------------------------

void message_box(HWND owner, std::string_view text, std::string_view caption, MessageIcon icon) {
    const std::wstring wide_text = to_wide(text);
    const std::wstring wide_caption = to_wide(caption);
    MessageBoxW(owner, wide_text.c_str(), wide_caption.c_str(), MB_OK | icon_flag(icon));
}

Answer ask_save_dont_save_cancel(HWND owner, std::string_view question, std::string_view caption) {
    const std::wstring wide_question = to_wide(question);
    const std::wstring wide_caption = to_wide(caption);
    int button = IDCANCEL;
    bool asked = false;
    if (const TaskDialogEntry show_task_dialog = task_dialog()) {
        const std::array<TASKDIALOG_BUTTON, 2> buttons{{{IDYES, L"&Save"}, {IDNO, L"Do&n't save"}}};
        TASKDIALOGCONFIG config{};
        config.cbSize = sizeof(config);
        config.hwndParent = owner;
        config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
        config.dwCommonButtons = TDCBF_CANCEL_BUTTON;
        config.pszWindowTitle = wide_caption.c_str();
        config.pszMainIcon = TD_WARNING_ICON;
        config.pszMainInstruction = wide_question.c_str();
        config.cButtons = static_cast<UINT>(buttons.size());
        config.pButtons = buttons.data();
        config.nDefaultButton = IDYES;
        asked = SUCCEEDED(show_task_dialog(&config, &button, nullptr, nullptr));
    }
    if (!asked) {
        button = MessageBoxW(owner, wide_question.c_str(), wide_caption.c_str(), MB_YESNOCANCEL | MB_ICONWARNING);
    }
    switch (button) {
        case IDYES:
            return Answer::save;
        case IDNO:
            return Answer::dont_save;
        default:
            return Answer::cancel;
    }
}

}  // namespace win_app
