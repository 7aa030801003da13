// The subset of the Windows API that the desktop application calls, for systems without
// Windows. Names, types, structure layouts and constant values are those of the real API, so
// the application's sources compile unchanged against either. The window-manager model behind
// these functions is the source of truth; windows are presented on screen only when a
// top-level window is shown and a display exists.
#pragma once

#include <cstdarg>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

// ---- Basic types -------------------------------------------------------------------------

using BOOL = int;
using INT = int;
using UINT = unsigned int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using ATOM = WORD;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = ULONG_PTR;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using COLORREF = DWORD;
using WCHAR = wchar_t;
using LPWSTR = wchar_t*;
using LPCWSTR = const wchar_t*;
using LPVOID = void*;
using LPCVOID = const void*;
using HANDLE = void*;
using HRESULT = LONG;
using HGDIOBJ = void*;

// Distinct handle types, as the real headers declare them in their strict mode.
struct HWND__;
struct HINSTANCE__;
struct HMENU__;
struct HICON__;
struct HBRUSH__;
struct HFONT__;
struct HBITMAP__;
struct HDC__;
struct HDROP__;
using HWND = HWND__*;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HMENU = HMENU__*;
using HICON = HICON__*;
using HCURSOR = HICON;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HBITMAP = HBITMAP__*;
using HDC = HDC__*;
using HDROP = HDROP__*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// ---- Records -------------------------------------------------------------------------------

using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

struct POINT {
    LONG x;
    LONG y;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[32];
};

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

// The open and save dialogs' request and answer (comdlg32). The filter is pairs of a
// description and its patterns ("Project files (*.json)", "*.json"), each ended by a null, the
// list by another; lpstrFile holds the initial name and receives the chosen path.
using LPOFNHOOKPROC = UINT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter;
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPWSTR lpstrFile;
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};
using LPOPENFILENAMEW = OPENFILENAMEW*;

// comctl32's task dialog: a question with buttons of the caller's own words. The real header
// packs the configuration to one byte, as here.
using TASKDIALOG_FLAGS = int;
using TASKDIALOG_COMMON_BUTTON_FLAGS = int;
using PFTASKDIALOGCALLBACK = HRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM, LONG_PTR);
#pragma pack(push, 1)
struct TASKDIALOG_BUTTON {
    int nButtonID;
    LPCWSTR pszButtonText;
};
struct TASKDIALOGCONFIG {
    UINT cbSize;
    HWND hwndParent;
    HINSTANCE hInstance;
    TASKDIALOG_FLAGS dwFlags;
    TASKDIALOG_COMMON_BUTTON_FLAGS dwCommonButtons;
    LPCWSTR pszWindowTitle;
    union {
        HICON hMainIcon;
        LPCWSTR pszMainIcon;
    };
    LPCWSTR pszMainInstruction;
    LPCWSTR pszContent;
    UINT cButtons;
    const TASKDIALOG_BUTTON* pButtons;
    int nDefaultButton;
    UINT cRadioButtons;
    const TASKDIALOG_BUTTON* pRadioButtons;
    int nDefaultRadioButton;
    LPCWSTR pszVerificationText;
    LPCWSTR pszExpandedInformation;
    LPCWSTR pszExpandedControlText;
    LPCWSTR pszCollapsedControlText;
    union {
        HICON hFooterIcon;
        LPCWSTR pszFooterIcon;
    };
    LPCWSTR pszFooter;
    PFTASKDIALOGCALLBACK pfCallback;
    LONG_PTR lpCallbackData;
    UINT cxWidth;
};
#pragma pack(pop)

// ---- Macros of the real headers ----------------------------------------------------------

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
#define MAKELONG(a, b) (static_cast<LONG>(static_cast<WORD>(a) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)
#define RGB(r, g, b)                                                                               \
    (static_cast<COLORREF>(static_cast<BYTE>(r) | (static_cast<WORD>(static_cast<BYTE>(g)) << 8) | \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>(c))
#define GetGValue(c) (static_cast<BYTE>(static_cast<WORD>(c) >> 8))
#define GetBValue(c) (static_cast<BYTE>((c) >> 16))

#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#define TD_WARNING_ICON MAKEINTRESOURCEW(-1)
#define TD_ERROR_ICON MAKEINTRESOURCEW(-2)
#define TD_INFORMATION_ICON MAKEINTRESOURCEW(-3)
#define IDC_ARROW MAKEINTRESOURCEW(32512)

// ---- Constants ------------------------------------------------------------------------------

// Window messages.
inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CREATE = 0x0001;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_ENABLE = 0x000A;
inline constexpr UINT WM_SETTEXT = 0x000C;
inline constexpr UINT WM_GETTEXT = 0x000D;
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_SHOWWINDOW = 0x0018;
inline constexpr UINT WM_SETFONT = 0x0030;
inline constexpr UINT WM_GETFONT = 0x0031;
inline constexpr UINT WM_NCCREATE = 0x0081;
inline constexpr UINT WM_NCDESTROY = 0x0082;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_DROPFILES = 0x0233;
inline constexpr UINT WM_CTLCOLOREDIT = 0x0133;
inline constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr UINT STM_SETIMAGE = 0x0172;
inline constexpr UINT STM_GETIMAGE = 0x0173;

// Notification codes carried in the high word of WM_COMMAND's wParam.
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT EN_CHANGE = 0x0300;

// Window styles.
inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CAPTION = 0x00C00000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Extended window styles: the window takes files dropped on it (DragAcceptFiles).
inline constexpr DWORD WS_EX_ACCEPTFILES = 0x00000010;

// Control styles.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_BITMAP = 0x000E;
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_TYPEMASK = 0x000F;

// Button check states (BM_GETCHECK, BM_SETCHECK).
inline constexpr UINT BST_UNCHECKED = 0x0000;
inline constexpr UINT BST_CHECKED = 0x0001;

// Combo boxes. A "COMBOBOX" here is the drop-down list (CBS_DROPDOWNLIST): a field showing the
// selected item over a list that drops when clicked, with no edit box to type in. Its window text
// is the selected item's; WM_SETTEXT answers CB_ERR, as the system's does for a combo box without
// an edit box. CreateWindowExW's height is meant for the dropped list, as on Windows: the control
// itself takes the field's height, which follows its font (GetWindowRect tells it), and the list
// drops below it as long as its items need.
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr int CB_OKAY = 0;
inline constexpr int CB_ERR = -1;
// Sent in WM_COMMAND when the user chooses an item, even the one already selected; never for a
// selection the program sets with CB_SETCURSEL.
inline constexpr UINT CBN_SELCHANGE = 1;

// Window creation, showing and relations.
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWDEFAULT = 10;
inline constexpr UINT GW_OWNER = 4;
// The one value a window keeps for its application (SetWindowLongPtrW/GetWindowLongPtrW), and
// its style, which GetWindowLongPtrW reads.
inline constexpr int GWLP_USERDATA = -21;
inline constexpr int GWL_STYLE = -16;
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// Message boxes.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONWARNING = 0x00000030;
inline constexpr UINT MB_ICONINFORMATION = 0x00000040;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
// Task dialogs.
inline constexpr TASKDIALOG_FLAGS TDF_ALLOW_DIALOG_CANCELLATION = 0x0008;
inline constexpr TASKDIALOG_FLAGS TDF_POSITION_RELATIVE_TO_WINDOW = 0x1000;
inline constexpr TASKDIALOG_COMMON_BUTTON_FLAGS TDCBF_OK_BUTTON = 0x0001;
inline constexpr TASKDIALOG_COMMON_BUTTON_FLAGS TDCBF_YES_BUTTON = 0x0002;
inline constexpr TASKDIALOG_COMMON_BUTTON_FLAGS TDCBF_NO_BUTTON = 0x0004;
inline constexpr TASKDIALOG_COMMON_BUTTON_FLAGS TDCBF_CANCEL_BUTTON = 0x0008;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);

// Images.
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;

// GDI.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
inline constexpr DWORD DEFAULT_CHARSET = 1;
inline constexpr DWORD OUT_DEFAULT_PRECIS = 0;
inline constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
inline constexpr DWORD CLEARTYPE_QUALITY = 5;
inline constexpr DWORD DEFAULT_PITCH = 0;
inline constexpr DWORD FIXED_PITCH = 1;
inline constexpr DWORD FF_DONTCARE = 0x00;
inline constexpr DWORD FF_MODERN = 0x30;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;
inline constexpr UINT BS_SOLID = 0;
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Error codes (GetLastError) and message formatting.
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_INVALID_DATA = 13;
inline constexpr DWORD ERROR_NOT_SUPPORTED = 50;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;
inline constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
inline constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
inline constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
inline constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
inline constexpr DWORD ERROR_CONTROL_ID_NOT_FOUND = 1421;
inline constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;

// The open and save dialogs' flags, and the one failure this layer reports
// (CommDlgExtendedError; 0 after a cancel).
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// ShellExecuteW results at or below this value are failures.
inline constexpr INT_PTR SE_ERR_NOASSOC = 31;

// ---- kernel32 -----------------------------------------------------------------------------

HMODULE WINAPI GetModuleHandleW(LPCWSTR module_name);
DWORD WINAPI GetLastError();
void WINAPI SetLastError(DWORD code);
// Only FORMAT_MESSAGE_FROM_SYSTEM into a caller's buffer is supported; the text ends in CR LF
// as the real one does.
DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id, LPWSTR buffer, DWORD size,
                            va_list* arguments);

// ---- user32 -------------------------------------------------------------------------------

BOOL WINAPI SetProcessDPIAware();
BOOL WINAPI IsProcessDPIAware();
// Only SPI_GETWORKAREA: the desktop's work area (the screen less its panels). Without a
// display there is none, and the call fails with ERROR_NOT_SUPPORTED.
inline constexpr UINT SPI_GETWORKAREA = 0x0030;
BOOL WINAPI SystemParametersInfoW(UINT action, UINT ui_parameter, LPVOID parameter, UINT win_ini);
ATOM WINAPI RegisterClassW(const WNDCLASSW* window_class);
HWND WINAPI CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR window_name, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name);
HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name);
HANDLE WINAPI LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT load);
LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
BOOL WINAPI PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
BOOL WINAPI SetWindowTextW(HWND window, LPCWSTR text);
int WINAPI GetWindowTextLengthW(HWND window);
int WINAPI GetWindowTextW(HWND window, LPWSTR buffer, int capacity);
BOOL WINAPI ShowWindow(HWND window, int command);
BOOL WINAPI UpdateWindow(HWND window);
BOOL WINAPI SetForegroundWindow(HWND window);
HWND WINAPI GetForegroundWindow();
BOOL WINAPI DestroyWindow(HWND window);
BOOL WINAPI IsWindow(HWND window);
BOOL WINAPI IsWindowVisible(HWND window);
// A disabled window (WS_DISABLED) takes no clicks or typing and is drawn greyed. EnableWindow
// sends WM_ENABLE when the state changes and answers whether the window was disabled before.
BOOL WINAPI EnableWindow(HWND window, BOOL enable);
BOOL WINAPI IsWindowEnabled(HWND window);
HWND WINAPI GetParent(HWND window);
HWND WINAPI GetWindow(HWND window, UINT relation);
HWND WINAPI GetDlgItem(HWND parent, int control_id);
LONG_PTR WINAPI SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
LONG_PTR WINAPI GetWindowLongPtrW(HWND window, int index);
int WINAPI GetDlgCtrlID(HWND window);
BOOL WINAPI GetWindowRect(HWND window, RECT* rect);
BOOL WINAPI GetClientRect(HWND window, RECT* rect);
void WINAPI PostQuitMessage(int exit_code);
BOOL WINAPI GetMessageW(LPMSG msg, HWND window, UINT filter_min, UINT filter_max);
BOOL WINAPI PeekMessageW(LPMSG msg, HWND window, UINT filter_min, UINT filter_max, UINT remove);
BOOL WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DispatchMessageW(const MSG* msg);
// MB_OK answers IDOK; MB_YESNOCANCEL asks with Yes, No and Cancel and answers IDYES, IDNO or
// IDCANCEL (IDCANCEL when no one can answer: no display and no answer given by a test).
int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
HDC WINAPI GetDC(HWND window);
int WINAPI ReleaseDC(HWND window, HDC dc);

// ---- gdi32 --------------------------------------------------------------------------------

HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision, DWORD clip_precision,
                         DWORD quality, DWORD pitch_and_family, LPCWSTR face_name);
HBRUSH WINAPI CreateSolidBrush(COLORREF colour);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour);
COLORREF WINAPI GetTextColor(HDC dc);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour);
COLORREF WINAPI GetBkColor(HDC dc);
int WINAPI SetBkMode(HDC dc, int mode);
int WINAPI GetBkMode(HDC dc);
BOOL WINAPI DeleteObject(HGDIOBJ object);
// BITMAP for bitmaps, LOGBRUSH for brushes, LOGFONTW for fonts.
int WINAPI GetObjectW(HANDLE object, int size, LPVOID out);
// The pixels of a bitmap as 32-bit rows, top row first, blue-green-red-unused bytes.
LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits);

// ---- comdlg32 -----------------------------------------------------------------------------

// The system's file dialogs, presented by the screen when a display exists; without one, and
// without an answer given by a test (win32/testing.h), they are cancelled at once. TRUE with the
// chosen path in lpstrFile; FALSE for a cancel (CommDlgExtendedError 0) or a failure.
BOOL WINAPI GetOpenFileNameW(LPOPENFILENAMEW request);
BOOL WINAPI GetSaveFileNameW(LPOPENFILENAMEW request);
DWORD WINAPI CommDlgExtendedError();

// ---- comctl32 -----------------------------------------------------------------------------

// The window's title (the program's file name when null), the main icon (TD_WARNING_ICON,
// TD_ERROR_ICON, TD_INFORMATION_ICON or none), the main instruction and the content, then the
// custom buttons in their order and the common ones (OK, Yes, No, Cancel) after them; the
// default button is nDefaultButton, else the first. Escape and the close box answer IDCANCEL
// when the flags allow cancelling or a Cancel button is shown, and do nothing otherwise. The
// answer is the ID of the button pressed; when no one can answer (no display and no answer
// given by a test) it is IDCANCEL where cancelling is allowed, else the default button. A
// configuration that asks for more (other flags or icons, radio buttons, a verification box,
// expanded text, a footer, a callback, a width) fails with E_NOTIMPL; a bad one with
// E_INVALIDARG.
HRESULT WINAPI TaskDialogIndirect(const TASKDIALOGCONFIG* config, int* button, int* radio_button,
                                  BOOL* verification_checked);

// ---- shell32 ------------------------------------------------------------------------------

// Files dropped on a window that accepts them (WS_EX_ACCEPTFILES) arrive as WM_DROPFILES with
// the drop in wParam, posted to the top-level window. DragQueryFileW with index 0xFFFFFFFF
// answers how many files were dropped; with a null buffer, the length of file `index`; else it
// copies the path (cut to fit, ended by a null) and answers the characters copied. DragFinish
// releases the drop.
void WINAPI DragAcceptFiles(HWND window, BOOL accept);
UINT WINAPI DragQueryFileW(HDROP drop, UINT index, LPWSTR file, UINT size);
void WINAPI DragFinish(HDROP drop);

// With no verb (or "open") on an existing path, starts the desktop's opener on it and returns
// a value above 32 without waiting for it; a missing path gives ERROR_FILE_NOT_FOUND.
HINSTANCE WINAPI ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT show);
