#include "core/files.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace core {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what, const fs::path& path, int error) {
    throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Opens with C stdio so that the operating system's error number reaches the message;
// "x" refuses to open a file that already exists.
std::FILE* open_file(const fs::path& path, bool exclusive_write) {
#ifdef _WIN32
    std::FILE* file = nullptr;
    const wchar_t* mode = exclusive_write ? L"wbx" : L"rb";
    if (_wfopen_s(&file, path.c_str(), mode) != 0) return nullptr;
    return file;
#else
    return std::fopen(path.c_str(), exclusive_write ? "wbx" : "rb");
#endif
}

// A fresh file beside the target, named after it, that no one else holds.
std::FILE* create_temporary(const fs::path& target, fs::path& temporary) {
    static std::mt19937_64 generator{std::random_device{}()};
    constexpr char HEX[] = "0123456789abcdef";
    for (int attempt = 0;; ++attempt) {
        std::uint64_t bits = generator();
        std::string suffix = ".";
        for (int k = 0; k < 12; ++k, bits >>= 4) suffix.push_back(HEX[bits & 0xF]);
        temporary = target;
        temporary += suffix + ".tmp";
        errno = 0;
        if (std::FILE* file = open_file(temporary, true)) return file;
        if (errno != EEXIST || attempt == 16) fail("cannot create file", target, errno);
    }
}

// The file that a write to `path` replaces: symbolic links are followed to their final target,
// so the link stays a link and its target receives the new contents.
fs::path replaced_file(const fs::path& path) {
    fs::path target = path;
    // The system's own limit on links followed in one lookup.
    constexpr int MAX_LINKS = 40;
    for (int hops = 0; fs::is_symlink(fs::symlink_status(target)); ++hops) {
        if (hops == MAX_LINKS) fail("cannot replace file", path, ELOOP);
        const fs::path link = fs::read_symlink(target);
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

// The permission bits the new file takes over from the one it replaces, or none when there is
// no earlier file. A read-only file is refused, as Windows refuses to replace one; the bits
// are checked here because a privileged user's rename would ignore them.
std::optional<fs::perms> kept_permissions(const fs::path& target, const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (error || !fs::is_regular_file(status)) return std::nullopt;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) fail("cannot replace file", path, EACCES);
    return status.permissions();
}

}  // namespace

void create_folders(const fs::path& folder) { fs::create_directories(folder); }

void write_file_atomic(const fs::path& path, std::string_view bytes) {
    const fs::path target = replaced_file(path);
    const std::optional<fs::perms> permissions = kept_permissions(target, path);
    fs::path temporary;
    std::FILE* file = create_temporary(target, temporary);
    // The bits are set before any byte is written, so a private file is never readable by others.
    if (permissions) {
        std::error_code changed;
        fs::permissions(temporary, *permissions, changed);
        if (changed) {
            std::fclose(file);
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw fs::filesystem_error("cannot write file", path, changed);
        }
    }
    int error = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) error = errno;
    if (error == 0 && std::fflush(file) != 0) error = errno;
#ifndef _WIN32
    // The bytes reach the disk before the rename makes them the file's contents.
    if (error == 0 && ::fsync(::fileno(file)) != 0) error = errno;
#endif
    if (std::fclose(file) != 0 && error == 0) error = errno;
    if (error != 0) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        fail("cannot write file", path, error);
    }
    std::error_code renamed;
    fs::rename(temporary, target, renamed);
    if (renamed) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw fs::filesystem_error("cannot replace file", path, renamed);
    }
}

void write_text_file(const fs::path& path, std::string_view text) {
#ifdef _WIN32
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    write_file_atomic(path, bytes);
#else
    write_file_atomic(path, text);
#endif
}

std::string read_file(const fs::path& path) {
    errno = 0;
    std::FILE* file = open_file(path, false);
    if (file == nullptr) fail("cannot open file", path, errno == 0 ? EIO : errno);
    std::string bytes;
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, count);
    const int error = std::ferror(file) ? (errno == 0 ? EIO : errno) : 0;
    std::fclose(file);
    if (error != 0) fail("cannot read file", path, error);
    return bytes;
}

}  // namespace core
