// The work of the subcommands that need no report library, "calc", "circulation", "well-path"
// and "trip", which the Linux launcher runs itself. Listed in the table of subcommands
// (subcommands.h).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// Reads, calculates and prints exactly as "Calculate & review" does.
void run_calc(const std::vector<std::string>& arguments, std::ostream& out);

// The circulating system of a project, or of the built-in example with its example well, at
// the project's flow, one flow or a range of flows, with the pressure profile at each.
void run_circulation(const std::vector<std::string>& arguments, std::ostream& out);

// The stations of the well's path and the bit's TVD, of a project or of the built-in
// example's example well.
void run_well_path(const std::vector<std::string>& arguments, std::ostream& out);
// Surge and swab, the fastest safe speeds and, with --schedule, the schedule of a project's
// circulating system, or of the built-in example with its example well, with the project's
// trip settings where no option is given and the defaults where it has none.
void run_trip(const std::vector<std::string>& arguments, std::ostream& out);

}  // namespace cli
