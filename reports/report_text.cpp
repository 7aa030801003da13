#include "reports/report_text.h"

#include "core/numbers.h"

namespace reports {

std::string values_text(const std::vector<double>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ", ";
        text += core::general_text(values[i]);
    }
    return text;
}

}  // namespace reports
