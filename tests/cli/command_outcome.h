// A command line run in the test's process, as the programs run it, with what it wrote.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace cli_test {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline Outcome run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::run_command_line(arguments, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace cli_test
