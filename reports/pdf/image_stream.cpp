/*
 * Carries PNG rows into a cairo PDF without compressing them again. png_rows() takes the
 * compressed rows out of a plain PNG, and stand_in() gives cairo a tiny JPEG with a unique mark in
 * their place. Once the PDF is finished, splice() finds each mark, swaps in the rows, the filter
 * and the length, and then corrects the cross-reference table for the bytes that moved. The PDF is
 * matched strictly against the expected layout, and any mismatch gives no result, which tells the
 * caller to draw from pixels.
 */
#include "reports/pdf/image_stream.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace reports::pdf::detail {
namespace {

constexpr std::string_view PNG_SIGNATURE("\x89PNG\r\n\x1a\n", 8);
// The JPEG header's sizes are 16-bit numbers.
constexpr std::uint32_t LARGEST_SIDE = 65535;
// Long and odd enough never to turn up elsewhere in a PDF by chance; splice() also refuses
// a mark it finds twice.
constexpr std::string_view MARK = "Orifexa PNG rows in place 5b1e93c7d04a2f68 #";
// SOI, then the comment marker and its two length bytes.
constexpr std::size_t MARK_AT = 6;

// Big-endian: the bytes 00 00 01 2C give 300. The caller makes sure four bytes are there. The cast
// keeps bytes from 0x80 up from being sign-extended where char is signed.
std::uint32_t read32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

void put16(std::string& out, std::size_t v) {
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

// A JPEG stream of no pixels that tells cairo the image's size and colours: start of image,
// a comment holding the mark, a baseline frame header, end of image.
std::string marked_header(const PngRows& rows, std::size_t index) {
    const std::string mark = std::string(MARK) + std::to_string(index);
    std::string out("\xFF\xD8\xFF\xFE", 4);
    // A JPEG segment length counts its own two bytes but not the marker before it.
    put16(out, mark.size() + 2);
    out += mark;
    out.append("\xFF\xC0", 2);
    // This gives 11 for grey and 17 for RGB, as each component adds the three bytes written in the
    // loop below.
    put16(out, 8 + 3 * static_cast<std::size_t>(rows.colors));
    out.push_back('\x08');
    put16(out, static_cast<std::size_t>(rows.height));
    put16(out, static_cast<std::size_t>(rows.width));
    out.push_back(static_cast<char>(rows.colors));
    for (int c = 1; c <= rows.colors; ++c) out.append({static_cast<char>(c), '\x11', '\x00'});
    out.append("\xFF\xD9", 2);
    return out;
}

// Replaces length bytes at position at with text. Positions refer to the PDF as cairo wrote it,
// not to the spliced one.
struct Edit {
    std::size_t at = 0;
    std::size_t length = 0;
    std::string text;
};

// Gives nothing when no digit stands at the position or the number overflows. The end is counted
// from the start of text, not from at.
std::optional<std::size_t> read_number(std::string_view text, std::size_t at, std::size_t* end = nullptr) {
    std::size_t value = 0;
    const auto [stop, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc{}) return std::nullopt;
    if (end != nullptr) *end = static_cast<std::size_t>(stop - text.data());
    return value;
}

// The classic cross-reference table: one section from object 0, entries of 20 bytes.
struct CrossReference {
    std::size_t table_at = 0;    // "xref"
    std::size_t entries_at = 0;  // the first entry
    std::size_t start_value_at = 0;
    std::size_t start_value_length = 0;
    std::vector<std::optional<std::size_t>> offsets;  // by object number; nothing for free entries
};

std::optional<CrossReference> read_cross_reference(std::string_view pdf) {
    constexpr std::string_view START = "startxref\n";
    // The search runs from the back because the entry that counts is near the end of the file.
    const std::size_t start = pdf.rfind(START);
    if (start == std::string_view::npos) return std::nullopt;
    CrossReference xref;
    xref.start_value_at = start + START.size();
    std::size_t end = 0;
    const auto table_at = read_number(pdf, xref.start_value_at, &end);
    if (!table_at || *table_at >= start || pdf.substr(*table_at, 7) != "xref\n0 ") return std::nullopt;
    xref.table_at = *table_at;
    xref.start_value_length = end - xref.start_value_at;
    const auto count = read_number(pdf, xref.table_at + 7, &end);
    if (!count || end >= pdf.size() || pdf[end] != '\n') return std::nullopt;
    xref.entries_at = end + 1;
    // Dividing the room by 20 bounds the count without the overflow that multiplying a huge count
    // could bring, and keeps every entry read below inside the table.
    if (xref.entries_at > start || *count > (start - xref.entries_at) / 20) return std::nullopt;
    for (std::size_t i = 0; i < *count; ++i) {
        // An entry is a ten-digit offset, a space, a five-digit generation, a space and the letter
        // n or f.
        const std::string_view entry = pdf.substr(xref.entries_at + 20 * i, 20);
        const bool digits = std::all_of(entry.begin(), entry.begin() + 10, [](char c) { return c >= '0' && c <= '9'; });
        if (!digits || entry[10] != ' ' || entry[16] != ' ') return std::nullopt;
        if (entry[17] == 'n') {
            xref.offsets.push_back(read_number(entry, 0));
        } else if (entry[17] == 'f') {
            // A free entry still takes a slot, so the index in offsets stays the object number.
            xref.offsets.emplace_back();
        } else {
            return std::nullopt;
        }
    }
    return xref;
}

// The object that holds the given position: the one starting last before it.
std::optional<std::size_t> object_at(const CrossReference& xref, std::size_t position) {
    std::optional<std::size_t> found;
    for (std::size_t id = 0; id < xref.offsets.size(); ++id) {
        const auto& offset = xref.offsets[id];
        // Objects need not lie in number order: with offsets 15, 200 and 90, position 150 belongs
        // to the one at 90.
        if (offset && *offset <= position && (!found || *offset > *xref.offsets[*found])) found = id;
    }
    return found;
}

// Confirms that a table offset really leads to the object of that number.
bool starts_object(std::string_view pdf, std::size_t at, std::size_t id) {
    const std::string head = std::to_string(id) + " 0 obj\n";
    return pdf.substr(at, head.size()) == head;
}

// The edits that put one image's rows in place of its stand-in's data.
bool image_edits(std::string_view pdf, const CrossReference& xref, std::string_view header, const PngRows& rows,
                 std::vector<Edit>& edits) {
    // The mark up to the frame header that follows it, so mark 1 is not found inside mark 10.
    const std::string_view mark = header.substr(MARK_AT, header.find("\xFF\xC0") + 2 - MARK_AT);
    const std::size_t found = pdf.find(mark);
    if (found == std::string_view::npos || found < MARK_AT || pdf.find(mark, found + 1) != std::string_view::npos) {
        return false;
    }
    const std::size_t data_at = found - MARK_AT;
    // The header must be the stream's entire data, byte for byte; had cairo re-encoded or wrapped
    // it, the rows could not simply take its place.
    if (pdf.substr(data_at, header.size()) != header || data_at < 7 || pdf.substr(data_at - 7, 7) != "stream\n" ||
        pdf.substr(data_at + header.size(), 10) != "\nendstream") {
        return false;
    }

    const auto object = object_at(xref, data_at);
    if (!object || !starts_object(pdf, *xref.offsets[*object], *object)) return false;
    const std::size_t object_at = *xref.offsets[*object];
    const std::string_view dictionary = pdf.substr(object_at, data_at - object_at);
    constexpr std::string_view JPEG_FILTER = "/Filter /DCTDecode";
    const std::size_t filter = dictionary.find(JPEG_FILTER);
    if (filter == std::string_view::npos || dictionary.find(JPEG_FILTER, filter + 1) != std::string_view::npos) {
        return false;
    }
    constexpr std::string_view LENGTH = "/Length ";
    const std::size_t length = dictionary.find(LENGTH);
    std::size_t end = 0;
    const auto length_id =
        length == std::string_view::npos ? std::nullopt : read_number(dictionary, length + LENGTH.size(), &end);
    // The length has to be a reference to an object of its own, as in "/Length 6 0 R"; a number
    // written in place is refused.
    if (!length_id || dictionary.substr(end, 4) != " 0 R" || *length_id >= xref.offsets.size() ||
        !xref.offsets[*length_id] || !starts_object(pdf, *xref.offsets[*length_id], *length_id)) {
        return false;
    }
    // The value follows the id and the seven characters of " 0 obj\n": for object 12 it starts 9
    // bytes into the object.
    const std::size_t value_at = *xref.offsets[*length_id] + std::to_string(*length_id).size() + 7;
    const std::size_t value_end = pdf.find("\nendobj", value_at);
    if (value_end == std::string_view::npos) return false;

    // PNG data is a zlib stream whose rows each begin with a filter byte, which predictor 15 tells
    // the PDF reader to undo. Colours and columns give the row length: 600 RGB pixels are 1800
    // bytes after the filter byte.
    edits.push_back({object_at + filter, JPEG_FILTER.size(),
                     "/Filter /FlateDecode\n   /DecodeParms << /Predictor 15 /Colors " + std::to_string(rows.colors) +
                         " /BitsPerComponent 8 /Columns " + std::to_string(rows.width) + " >>"});
    edits.push_back({data_at, header.size(), rows.zlib});
    edits.push_back({value_at, value_end - value_at, "   " + std::to_string(rows.zlib.size())});
    return true;
}

}  // namespace

std::optional<PngRows> png_rows(std::string_view png) {
    if (png.substr(0, PNG_SIGNATURE.size()) != PNG_SIGNATURE) return std::nullopt;
    PngRows rows;
    std::size_t at = PNG_SIGNATURE.size();
    bool header_seen = false;
    // Twelve bytes are the least a chunk takes: length, type and checksum around empty data. That
    // also keeps the subtraction below from wrapping.
    while (at + 12 <= png.size()) {
        const std::uint32_t size = read32(png, at);
        const std::string_view type = png.substr(at + 4, 4);
        if (size > png.size() - at - 12) return std::nullopt;
        const std::string_view data = png.substr(at + 8, size);
        at += 12 + static_cast<std::size_t>(size);
        if (!header_seen) {
            if (type != "IHDR" || size != 13) return std::nullopt;
            const std::uint32_t width = read32(data, 0);
            const std::uint32_t height = read32(data, 4);
            const int depth = static_cast<unsigned char>(data[8]);
            const int colour_type = static_cast<unsigned char>(data[9]);
            // Palette, alpha, 16-bit and interlaced images are turned away here, because their
            // rows would not match what the splice declares in the PDF.
            if (width == 0 || height == 0 || width > LARGEST_SIDE || height > LARGEST_SIDE || depth != 8 ||
                (colour_type != 0 && colour_type != 2) || data.substr(10) != std::string_view("\0\0\0", 3)) {
                return std::nullopt;
            }
            rows.width = static_cast<int>(width);
            rows.height = static_cast<int>(height);
            rows.colors = colour_type == 2 ? 3 : 1;
            header_seen = true;
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream, so joining them in file order gives
            // the whole.
            rows.zlib += data;
        } else if (type == "tRNS") {
            // Transparency is stored outside the rows and would be lost.
            return std::nullopt;
        } else if (type == "IEND") {
            if (rows.zlib.empty()) return std::nullopt;
            return rows;
        }
    }
    // The data ran out before the end chunk, so the file is cut short.
    return std::nullopt;
}

SurfacePtr ImageStreams::stand_in(PngRows rows) {
    // The header is made before the rows are moved from, as a braced list is evaluated left to
    // right; the number of entries so far makes its mark unique.
    const Entry& entry = images_.emplace_back(Entry{marked_header(rows, images_.size()), std::move(rows)});
    return one_pixel_with_jpeg(entry.marked_header);
}

std::optional<std::string> ImageStreams::splice(std::string_view pdf) const {
    const auto xref = read_cross_reference(pdf);
    if (!xref) return std::nullopt;
    std::vector<Edit> edits;
    for (const Entry& entry : images_) {
        if (!image_edits(pdf, *xref, entry.marked_header, entry.rows, edits)) return std::nullopt;
    }
    // An image's length object may lie on either side of its stream, so the edits are put in file
    // order for the checks and the copying below.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const std::size_t end = edits[i].at + edits[i].length;
        // Edits may neither overlap nor reach into the cross-reference table, whose own edits come
        // later.
        if (end > xref->table_at || (i + 1 < edits.size() && end > edits[i + 1].at)) return std::nullopt;
    }

    // Every object after an edit moves by the edits' growth before it.
    const auto moved = [&edits](std::size_t offset) {
        std::ptrdiff_t shift = 0;
        for (const Edit& edit : edits) {
            // Only edits before the offset count: replacing 100 bytes at 500 with 5000 moves an
            // object from 700 to 5600 and leaves one at 300 alone.
            if (edit.at >= offset) break;
            shift += static_cast<std::ptrdiff_t>(edit.text.size()) - static_cast<std::ptrdiff_t>(edit.length);
        }
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + shift);
    };
    std::vector<Edit> table;
    for (std::size_t id = 0; id < xref->offsets.size(); ++id) {
        if (!xref->offsets[id]) continue;
        std::string offset = std::to_string(moved(*xref->offsets[id]));
        // The table has room for ten digits and no more.
        if (offset.size() > 10) return std::nullopt;
        // Ten digits replace ten, so the table keeps its size and its entries their places.
        table.push_back({xref->entries_at + 20 * id, 10, std::string(10 - offset.size(), '0') + offset});
    }
    table.push_back({xref->start_value_at, xref->start_value_length, std::to_string(moved(xref->table_at))});
    // These edits all lie at or after the table, in rising order, so appending them keeps the
    // whole list sorted. They join only now because moved() reads the same list.
    edits.insert(edits.end(), table.begin(), table.end());

    std::size_t size = pdf.size();
    // An edit that shrinks its text wraps around here, but unsigned arithmetic still brings the
    // sum out right.
    for (const Edit& edit : edits) size += edit.text.size() - edit.length;
    std::string out;
    out.reserve(size);
    std::size_t copied = 0;
    // Copies the untouched stretch before each edit, then its new text, and skips what it
    // replaces.
    for (const Edit& edit : edits) {
        out.append(pdf.substr(copied, edit.at - copied));
        out += edit.text;
        copied = edit.at + edit.length;
    }
    out.append(pdf.substr(copied));
    return out;
}

}  // namespace reports::pdf::detail
