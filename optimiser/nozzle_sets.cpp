// The candidate nozzle sets: one size, or two adjacent sizes, as engineers buy and run them.
#include <string>

#include "optimiser/optimiser.h"

namespace optimiser {

std::vector<double> NozzleSet::sizes() const {
    std::vector<double> sizes(static_cast<std::size_t>(smaller_count), static_cast<double>(smaller_32));
    sizes.resize(sizes.size() + static_cast<std::size_t>(larger_count), static_cast<double>(smaller_32 + 1));
    return sizes;
}

std::string NozzleSet::label() const {
    std::string text;
    if (smaller_count > 0) text = std::to_string(smaller_count) + " x " + std::to_string(smaller_32) + "/32";
    if (larger_count > 0) {
        if (!text.empty()) text += " + ";
        text += std::to_string(larger_count) + " x " + std::to_string(smaller_32 + 1) + "/32";
    }
    return text;
}

std::string NozzleSet::size_list() const {
    std::string text;
    for (const double size : sizes()) {
        if (!text.empty()) text += ',';
        text += std::to_string(static_cast<int>(size));
    }
    return text;
}

std::vector<NozzleSet> candidate_sets(int nozzle_count, int smallest_32, int largest_32) {
    std::vector<NozzleSet> sets;
    sets.reserve(static_cast<std::size_t>((largest_32 - smallest_32) * nozzle_count + 1));
    for (int size = smallest_32; size < largest_32; ++size) {
        // Each nozzle changed to the next size adds flow area, so the sets come in ascending area.
        for (int larger = 0; larger < nozzle_count; ++larger) sets.push_back({size, nozzle_count - larger, larger});
    }
    sets.push_back({largest_32, nozzle_count, 0});
    return sets;
}

}  // namespace optimiser
