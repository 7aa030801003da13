// The sentence that a call fails with, so tests can pin the user's message exactly.
#pragma once

#include <string>

#include "core/core.h"

namespace study_test {

// The message of the core::ValidationError that call throws, or "(no failure)".
template <class Call>
std::string failure_message(Call&& call) {
    try {
        static_cast<void>(call());
    } catch (const core::ValidationError& error) {
        return error.what();
    }
    return "(no failure)";
}

}  // namespace study_test
