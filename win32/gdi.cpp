// gdi32: fonts, solid brushes, bitmaps loaded from files and device contexts that record the
// colours a window procedure sets on them. user32 hands the device contexts out (GetDC).
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>
#include <variant>

#include "win32/internal.h"

namespace win32::detail {
namespace {

// Fonts, brushes and bitmaps live in one process-wide table keyed by handle, and device contexts
// in a second table beside it. The creating calls put a value in the first table and hand back its
// fresh handle; later calls look that handle up again and check its kind, so a deleted handle or
// one of the wrong kind yields a failure value. Controls' default brushes are made on first
// request and then kept. Pointers from the lookups point into the tables and hold only until that
// entry is erased.
struct Brush {
    COLORREF colour = 0;
};

using Object = std::variant<Font, Brush, Pixels>;

// A map never moves its entries, so a pointer to one survives the adding or deleting of others.
// The brushes in `system_brushes` also sit in `live`, so lookups treat them like any other brush.
struct Objects {
    std::map<HGDIOBJ, Object> live;
    std::map<HDC, DeviceContext> dcs;
    std::map<UINT, HBRUSH> system_brushes;
};

Objects& objects() {
    static Objects instance;
    return instance;
}

// Null covers both an unknown handle and a live object of another kind: a brush's handle looked up
// as a Font finds the entry, but `get_if` rejects it.
template <typename T>
T* find_object(HGDIOBJ handle) {
    auto& live = objects().live;
    const auto found = live.find(handle);
    return found == live.end() ? nullptr : std::get_if<T>(&found->second);
}

HGDIOBJ add_object(Object object) {
    const HGDIOBJ handle = new_handle();
    objects().live.emplace(handle, std::move(object));
    return handle;
}

// Bitmaps larger than this are refused rather than risk exhausting memory.
constexpr long long MAX_BITMAP_PIXELS = 1LL << 26;
// Applied to each side on its own, before the area: 32767 x 2048 is 67,106,816 pixels and fits
// under the limit of 67,108,864, while 32767 x 2049 is refused.
constexpr int MAX_BITMAP_SIDE = 32767;

// Only a regular file is read; a folder or a device is treated as missing.
bool read_file(const std::wstring& path, std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path file(to_utf8(path));
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return false;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    } catch (const std::exception&) {
        // Running out of memory while the bytes are gathered also ends here, so an oversized file
        // counts as unreadable instead of throwing through the API call.
        return false;
    }
}

HANDLE load_bitmap_file(LPCWSTR name, int width, int height) {
    std::vector<std::uint8_t> bytes;
    if (!read_file(name, bytes)) {
        set_last_error(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    Pixels pixels;
    if (!decode_bmp(bytes, pixels)) {
        set_last_error(ERROR_INVALID_DATA);
        return nullptr;
    }
    // Zero asks for the file's own size, each side separately: a 40 x 20 file loaded with width 80
    // and height 0 becomes 80 x 20, as the proportions are not kept.
    const int wanted_width = width == 0 ? pixels.width : width;
    const int wanted_height = height == 0 ? pixels.height : height;
    // The limits bear on the size asked for, and are checked before `stretch` has to allocate it.
    if (wanted_width > MAX_BITMAP_SIDE || wanted_height > MAX_BITMAP_SIDE ||
        static_cast<long long>(wanted_width) * wanted_height > MAX_BITMAP_PIXELS) {
        set_last_error(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return add_object(stretch(pixels, wanted_width, wanted_height));
}

// One attribute of a device context, or `failed` for a handle that names none.
template <typename T>
T attribute(HDC dc, T DeviceContext::*field, T failed) {
    const DeviceContext* context = find_dc(dc);
    return context == nullptr ? failed : context->*field;
}

// Sets one attribute of a device context and answers the value it replaces, or `failed` for a
// handle that names none.
template <typename T>
T replace_attribute(HDC dc, T DeviceContext::*field, T value, T failed) {
    DeviceContext* context = find_dc(dc);
    return context == nullptr ? failed : std::exchange(context->*field, value);
}

}  // namespace

const Font* find_font(HFONT font) { return find_object<Font>(font); }

// On failure `colour` is left untouched, so a caller can preset a fallback and ignore the result,
// as the presenter's build_window does with its grey.
bool brush_colour(HBRUSH brush, COLORREF& colour) {
    const Brush* found = find_object<Brush>(brush);
    if (found == nullptr) return false;
    colour = found->colour;
    return true;
}

const Pixels* find_bitmap(HBITMAP bitmap) { return find_object<Pixels>(bitmap); }

DeviceContext* find_dc(HDC dc) {
    auto& dcs = objects().dcs;
    const auto found = dcs.find(dc);
    return found == dcs.end() ? nullptr : &found->second;
}

// Each call starts from the defaults of DeviceContext (black text, white opaque background), so
// colours set on an earlier context of the same window do not carry over.
HDC create_dc(HWND window) {
    const auto dc = static_cast<HDC>(new_handle());
    objects().dcs.emplace(dc, DeviceContext{window});
    return dc;
}

bool delete_dc(HDC dc) { return objects().dcs.erase(dc) == 1; }

// Brushes are cached by message, not by colour: two messages that share the face colour still get
// two handles, and repeated requests for one message return the same handle.
HBRUSH system_brush(UINT colour_message) {
    auto& brushes = objects().system_brushes;
    const auto found = brushes.find(colour_message);
    if (found != brushes.end()) return found->second;
    // Edits and lists paint on the window colour, the rest on the face colour.
    const COLORREF colour = colour_message == WM_CTLCOLOREDIT || colour_message == WM_CTLCOLORLISTBOX
                                ? RGB(255, 255, 255)
                                : RGB(240, 240, 240);
    const auto brush = static_cast<HBRUSH>(add_object(Brush{colour}));
    brushes.emplace(colour_message, brush);
    return brush;
}

}  // namespace win32::detail

using namespace win32::detail;

HFONT WINAPI CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                         DWORD underline, DWORD strike_out, DWORD char_set, DWORD out_precision, DWORD clip_precision,
                         DWORD quality, DWORD pitch_and_family, LPCWSTR face_name) {
    Font font;
    LOGFONTW& d = font.description;
    d.lfHeight = height;
    d.lfWidth = width;
    d.lfEscapement = escapement;
    d.lfOrientation = orientation;
    d.lfWeight = weight;
    d.lfItalic = static_cast<BYTE>(italic);
    d.lfUnderline = static_cast<BYTE>(underline);
    d.lfStrikeOut = static_cast<BYTE>(strike_out);
    d.lfCharSet = static_cast<BYTE>(char_set);
    d.lfOutPrecision = static_cast<BYTE>(out_precision);
    d.lfClipPrecision = static_cast<BYTE>(clip_precision);
    d.lfQuality = static_cast<BYTE>(quality);
    d.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
    // The face name is cut to the record's 31 characters, as the system cuts it.
    const std::wstring face = from_api(face_name).substr(0, 31);
    // No terminator is copied. The record starts zeroed and at most 31 characters are written, so
    // the last element stays zero and ends the name.
    std::copy(face.begin(), face.end(), d.lfFaceName);
    return static_cast<HFONT>(add_object(font));
}

// The mask keeps the three colour bytes and clears the top one: 0x01FF8040 is stored as
// 0x00FF8040.
HBRUSH WINAPI CreateSolidBrush(COLORREF colour) { return static_cast<HBRUSH>(add_object(Brush{colour & 0x00FFFFFF})); }

HANDLE WINAPI LoadImageW(HINSTANCE, LPCWSTR name, UINT type, int width, int height, UINT load) {
    if (name == nullptr || width < 0 || height < 0) {
        set_last_error(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (type != IMAGE_BITMAP) {
        set_last_error(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    // An integer resource identifier travels in the pointer itself, so this test must come before
    // `name` is read as a string.
    if ((load & LR_LOADFROMFILE) == 0 || IS_INTRESOURCE(name)) {
        // The program carries no resources of its own.
        set_last_error(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return load_bitmap_file(name, width, height);
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
    auto& o = objects();
    // Erasing one of these would leave its handle in the cache, and `system_brush` would go on
    // handing out a brush that no lookup finds.
    for (const auto& [message, brush] : o.system_brushes) {
        if (brush == object) return TRUE;  // system brushes outlive every request to delete them
    }
    return o.live.erase(object) == 1 ? TRUE : FALSE;
}

// The handle's kind decides which record is written. A null `out` asks only for the record's size,
// and a buffer that is too small gives 0 with nothing written.
int WINAPI GetObjectW(HANDLE object, int size, LPVOID out) {
    if (const Pixels* bitmap = find_object<Pixels>(object)) {
        if (out == nullptr) return sizeof(BITMAP);
        if (size < static_cast<int>(sizeof(BITMAP))) return 0;
        // Describes the stored form, not the file's: always 32 bits a pixel, so a 10-pixel row
        // takes 40 bytes. The bits pointer stays null; GetBitmapBits copies the pixels.
        const BITMAP info{0, bitmap->width, bitmap->height, bitmap->width * 4, 1, 32, nullptr};
        std::memcpy(out, &info, sizeof info);
        return sizeof(BITMAP);
    }
    if (const Font* font = find_object<Font>(object)) {
        if (out == nullptr) return sizeof(LOGFONTW);
        if (size < static_cast<int>(sizeof(LOGFONTW))) return 0;
        std::memcpy(out, &font->description, sizeof(LOGFONTW));
        return sizeof(LOGFONTW);
    }
    if (const Brush* brush = find_object<Brush>(object)) {
        if (out == nullptr) return sizeof(LOGBRUSH);
        if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
        const LOGBRUSH info{BS_SOLID, brush->colour, 0};
        std::memcpy(out, &info, sizeof info);
        return sizeof(LOGBRUSH);
    }
    return 0;
}

LONG WINAPI GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits) {
    const Pixels* pixels = find_bitmap(bitmap);
    if (pixels == nullptr || bits == nullptr || size <= 0) return 0;
    const auto available = static_cast<LONG>(pixels->data.size() * sizeof(std::uint32_t));
    // Copies no more than either side holds: a 10 x 4 bitmap has 160 bytes, so a size of 100
    // yields 100 and a size of 500 yields 160.
    const LONG count = size < available ? size : available;
    std::memcpy(bits, pixels->data.data(), static_cast<std::size_t>(count));
    return count;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour) {
    return replace_attribute(dc, &DeviceContext::text_colour, colour, CLR_INVALID);
}

COLORREF WINAPI GetTextColor(HDC dc) { return attribute(dc, &DeviceContext::text_colour, CLR_INVALID); }

COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour) {
    return replace_attribute(dc, &DeviceContext::background_colour, colour, CLR_INVALID);
}

COLORREF WINAPI GetBkColor(HDC dc) { return attribute(dc, &DeviceContext::background_colour, CLR_INVALID); }

int WINAPI SetBkMode(HDC dc, int mode) {
    // Refused before the context is touched, so its mode stays as it was. Zero is neither mode,
    // which lets it stand for failure here and for an unknown context below.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return replace_attribute(dc, &DeviceContext::background_mode, mode, 0);
}

int WINAPI GetBkMode(HDC dc) { return attribute(dc, &DeviceContext::background_mode, 0); }
