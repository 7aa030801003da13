#include "cli/command_line.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#endif

#include "core/wide_text.h"

namespace cli {

std::vector<std::string> command_line_arguments(int argc, char** argv) {
#ifdef _WIN32
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide != nullptr) {
        std::vector<std::string> arguments;
        for (int i = 1; i < count; ++i) arguments.push_back(core::to_utf8(wide[i]));
        LocalFree(wide);
        return arguments;
    }
#endif
    if (argc < 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

void StandardOutput::failed() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
}

StandardOutput::int_type StandardOutput::overflow(int_type character) {
    if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
    errno = 0;
    if (std::fputc(traits_type::to_char_type(character), stdout) == EOF) {
        failed();
        return traits_type::eof();
    }
    return character;
}

std::streamsize StandardOutput::xsputn(const char* text, std::streamsize size) {
    errno = 0;
    const std::size_t written = std::fwrite(text, 1, static_cast<std::size_t>(size), stdout);
    if (written != static_cast<std::size_t>(size)) failed();
    return static_cast<std::streamsize>(written);
}

int StandardOutput::sync() {
    errno = 0;
    if (std::fflush(stdout) == 0) return 0;
    failed();
    return -1;
}

int with_output_written(int status, StandardOutput& output, std::ostream& err) {
    output.pubsync();
    if (output.error() == 0 && !std::ferror(stdout)) return status;
    err << "Cannot write the output: " << std::generic_category().message(output.error() != 0 ? output.error() : EIO)
        << ".\n";
    return status == COMMAND_SUCCEEDED ? COMMAND_REFUSED : status;
}

}  // namespace cli
