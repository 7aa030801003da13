// Wording that the Word and PDF reports share.
#pragma once

#include <string>
#include <vector>

namespace reports {

// A sweep's values in their given order, each in general number text, joined by ", ".
[[nodiscard]] std::string values_text(const std::vector<double>& values);

}  // namespace reports
