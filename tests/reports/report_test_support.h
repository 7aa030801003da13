// Helpers for the report tests: reading DOCX entries and their XML back, making small PNG
// files, and running the poppler tools on a PDF.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <zip.h>

namespace report_test {

// ---- ZIP ----

inline std::vector<std::string> zip_names(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) throw std::runtime_error("not a zip archive");
    std::vector<std::string> names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    }
    zip_close(archive);
    return names;
}

inline std::string zip_entry(const std::string& bytes, const std::string& name) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) throw std::runtime_error("not a zip archive");
    zip_stat_t stat;
    if (zip_stat(archive, name.c_str(), 0, &stat) < 0) {
        zip_close(archive);
        throw std::runtime_error("no entry " + name);
    }
    std::string out(static_cast<std::size_t>(stat.size), '\0');
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    zip_fread(file, out.data(), stat.size);
    zip_fclose(file);
    zip_close(archive);
    return out;
}

inline std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- XML: a strict little reader, enough for the parts we write ----

struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<Element> children;
    std::string text;  // the element's own character data, entities decoded

    [[nodiscard]] std::string attribute(const std::string& key) const {
        const auto it = attributes.find(key);
        return it == attributes.end() ? std::string() : it->second;
    }
    [[nodiscard]] const Element* child(std::string_view child_name) const {
        for (const Element& c : children) {
            if (c.name == child_name) return &c;
        }
        return nullptr;
    }
    [[nodiscard]] std::vector<const Element*> all(std::string_view descendant) const {
        std::vector<const Element*> found;
        collect(descendant, found);
        return found;
    }
    // All text of the element and its descendants, in document order.
    [[nodiscard]] std::string all_text() const {
        std::string out = text;
        for (const Element& c : children) out += c.all_text();
        return out;
    }

private:
    void collect(std::string_view descendant, std::vector<const Element*>& found) const {
        for (const Element& c : children) {
            if (c.name == descendant) found.push_back(&c);
            c.collect(descendant, found);
        }
    }
};

class XmlReader {
public:
    explicit XmlReader(std::string_view text) : s_(text) {}

    Element document() {
        skip_space();
        if (s_.substr(at_, 5) == "<?xml") at_ = s_.find("?>", at_) + 2;
        skip_space();
        Element root = element();
        skip_space();
        if (at_ != s_.size()) fail("content after the root element");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("malformed XML at " + std::to_string(at_) + ": " + what);
    }
    void skip_space() {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t')) ++at_;
    }
    std::string name() {
        const std::size_t start = at_;
        while (at_ < s_.size() && s_[at_] != ' ' && s_[at_] != '>' && s_[at_] != '/' && s_[at_] != '=' &&
               s_[at_] != '\n') {
            ++at_;
        }
        if (start == at_) fail("empty name");
        return std::string(s_.substr(start, at_ - start));
    }
    std::string decode(std::string_view raw) const {
        std::string out;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(raw[i]);
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') fail("forbidden control character");
            if (raw[i] != '&') {
                if (raw[i] == '<') fail("raw <");
                out += raw[i];
                continue;
            }
            const std::size_t end = raw.find(';', i);
            if (end == std::string_view::npos) fail("unterminated entity");
            const std::string_view entity = raw.substr(i + 1, end - i - 1);
            if (entity == "amp")
                out += '&';
            else if (entity == "lt")
                out += '<';
            else if (entity == "gt")
                out += '>';
            else if (entity == "quot")
                out += '"';
            else if (entity == "apos")
                out += '\'';
            else if (!entity.empty() && entity[0] == '#')
                out += static_cast<char>(std::stoi(std::string(entity.substr(1))));
            else
                fail("unknown entity");
            i = end;
        }
        return out;
    }
    Element element() {
        if (s_[at_] != '<') fail("expected <");
        ++at_;
        Element e;
        e.name = name();
        for (;;) {
            skip_space();
            if (s_.substr(at_, 2) == "/>") {
                at_ += 2;
                return e;
            }
            if (s_[at_] == '>') {
                ++at_;
                break;
            }
            const std::string key = name();
            if (s_.substr(at_, 2) != "=\"") fail("expected =\"");
            at_ += 2;
            const std::size_t end = s_.find('"', at_);
            if (e.attributes.count(key) != 0) fail("duplicate attribute " + key);
            e.attributes[key] = decode(s_.substr(at_, end - at_));
            at_ = end + 1;
        }
        for (;;) {
            const std::size_t next = s_.find('<', at_);
            if (next == std::string_view::npos) fail("unclosed <" + e.name + ">");
            e.text += decode(s_.substr(at_, next - at_));
            at_ = next;
            if (s_.substr(at_, 2) == "</") {
                at_ += 2;
                if (name() != e.name) fail("mismatched </...> for <" + e.name + ">");
                if (s_[at_] != '>') fail("expected >");
                ++at_;
                return e;
            }
            e.children.push_back(element());
        }
    }

    std::string_view s_;
    std::size_t at_ = 0;
};

inline Element parse_xml(std::string_view text) { return XmlReader(text).document(); }

// ---- PNG: stored (uncompressed) deflate blocks, so no library is needed ----

inline std::uint32_t crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

inline std::string png_chunk(const std::string& type, const std::string& data) {
    std::string out;
    put32(out, static_cast<std::uint32_t>(data.size()));
    out += type + data;
    put32(out, crc32(type + data));
    return out;
}

// A solid-colour RGB PNG of the given size.
inline std::string make_png(int width, int height, std::array<unsigned char, 3> rgb) {
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        for (int x = 0; x < width; ++x) raw.append(reinterpret_cast<const char*>(rgb.data()), 3);
    }
    std::string z = "\x78\x01";
    std::uint32_t a = 1, b = 0;
    for (const char ch : raw) {
        a = (a + static_cast<unsigned char>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z += raw.substr(at, n);
        at += n;
        if (last) break;
    }
    put32(z, (b << 16) | a);
    std::string ihdr;
    put32(ihdr, static_cast<std::uint32_t>(width));
    put32(ihdr, static_cast<std::uint32_t>(height));
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + png_chunk("IHDR", ihdr) + png_chunk("IDAT", z) + png_chunk("IEND", "");
}

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// ---- processes ----

// The standard output of a command run through the shell.
inline std::string run(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) throw std::runtime_error("cannot run " + command);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
    return out;
}

inline std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// pdfinfo, pdftotext and pdftoppm are Linux programs that a Windows test program under Wine
// cannot start; scripts/test-windows reads the Windows-made PDFs with them on the Linux side.
#ifdef _WIN32
#define SKIP_WITHOUT_POPPLER()                                                            \
    GTEST_SKIP() << "needs pdfinfo, pdftotext or pdftoppm, which do not run on Windows; " \
                    "scripts/test-windows reads the Windows-made PDFs on the Linux side"
#else
#define SKIP_WITHOUT_POPPLER() static_cast<void>(0)
#endif

// "Key: value" lines of pdfinfo.
inline std::map<std::string, std::string> pdf_info(const std::filesystem::path& pdf) {
    std::map<std::string, std::string> info;
    std::string text = run("pdfinfo -enc UTF-8 " + quoted(pdf));
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        info[line.substr(0, colon)] = value == std::string::npos ? "" : line.substr(value);
    }
    return info;
}

// The text of every page, in reading order, pages split at form feeds.
inline std::vector<std::string> pdf_pages(const std::filesystem::path& pdf) {
    const std::string text = run("pdftotext -enc UTF-8 " + quoted(pdf) + " -");
    std::vector<std::string> pages;
    std::size_t at = 0;
    for (std::size_t ff; (ff = text.find('\f', at)) != std::string::npos; at = ff + 1) {
        pages.push_back(text.substr(at, ff - at));
    }
    return pages;
}

struct Pixmap {
    int width = 0;
    int height = 0;
    std::string rgb;
    [[nodiscard]] std::array<int, 3> at(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
                static_cast<unsigned char>(rgb[i + 2])};
    }
};

// One page rendered by pdftoppm, by default at 72 dots per inch, so a pixel is a point.
// `options` are further pdftoppm options (a resolution), `environment` variables set for it
// ("NAME=value ..."; FreeType's properties).
inline Pixmap render_page(const std::filesystem::path& pdf, int page, const std::string& options = "-r 72",
                          const std::string& environment = "") {
    const std::string ppm = run(environment + (environment.empty() ? "" : " ") + "pdftoppm " + options + " -f " +
                                std::to_string(page) + " -l " + std::to_string(page) + " -singlefile " + quoted(pdf));
    Pixmap pixmap;
    std::size_t at = 0;
    std::vector<int> header;
    while (header.size() < 4) {
        while (at < ppm.size() && std::isspace(static_cast<unsigned char>(ppm[at]))) ++at;
        const std::size_t end = ppm.find_first_of(" \n", at);
        const std::string token = ppm.substr(at, end - at);
        header.push_back(token == "P6" ? 6 : std::stoi(token));
        at = end;
    }
    pixmap.width = header[1];
    pixmap.height = header[2];
    pixmap.rgb = ppm.substr(at + 1);
    return pixmap;
}

}  // namespace report_test
