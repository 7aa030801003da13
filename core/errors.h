// The one exception type for a sentence meant for the user.
#pragma once

#include <stdexcept>

namespace core {

// A failure whose what() is a complete sentence for the user: a failed engine check, a box, a
// range or a project file that does not read, a request the program refuses. Two kinds keep
// their own types for what they carry besides the sentence: a file system's refusal is a
// core::FileError (a filesystem_error, with its code and paths) and a failed Windows API call
// a win_app::WindowsError (with its error code).
class ValidationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace core
