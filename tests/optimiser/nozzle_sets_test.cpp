/*
 * Checks how candidate_sets mixes one nozzle size with the next size up, and how a NozzleSet
 * writes itself as text. The order and content checks compare labels, which name both the sizes
 * and the split, so a wrong order or a lost mix shows as a readable difference. Sizes are whole
 * 32nds of an inch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "optimiser/optimiser.h"

namespace {

std::vector<std::string> labels(const std::vector<optimiser::NozzleSet>& sets) {
    std::vector<std::string> out;
    for (const auto& set : sets) out.push_back(set.label());
    return out;
}

TEST(CandidateSets, UniformAndTwoAdjacentSizesInAscendingArea) {
    EXPECT_EQ(labels(optimiser::candidate_sets(3, 11, 13)),
              (std::vector<std::string>{"3 x 11/32", "2 x 11/32 + 1 x 12/32", "1 x 11/32 + 2 x 12/32", "3 x 12/32",
                                        "2 x 12/32 + 1 x 13/32", "1 x 12/32 + 2 x 13/32", "3 x 13/32"}));
    EXPECT_EQ(labels(optimiser::candidate_sets(1, 8, 10)),
              (std::vector<std::string>{"1 x 8/32", "1 x 9/32", "1 x 10/32"}));
    EXPECT_EQ(labels(optimiser::candidate_sets(4, 16, 16)), (std::vector<std::string>{"4 x 16/32"}));
}

// Going from one uniform set to the next swaps one nozzle at a time, so a size step adds as many
// sets as there are nozzles: 3 nozzles from 8 to 20 give 3 x 12 + 1 = 37.
TEST(CandidateSets, CountIsSpanTimesNozzlesPlusOne) {
    struct Row {
        int count, smallest, largest;
        std::size_t sets;
    };
    const Row rows[] = {{3, 8, 20, 37}, {1, 4, 64, 61}, {12, 4, 64, 721}, {12, 30, 30, 1}, {2, 10, 11, 3}};
    for (const Row& row : rows) {
        const auto sets = optimiser::candidate_sets(row.count, row.smallest, row.largest);
        EXPECT_EQ(sets.size(), row.sets) << row.count << " x " << row.smallest << "-" << row.largest;
        double previous_area = 0.0;
        for (const auto& set : sets) {
            EXPECT_EQ(set.nozzle_count(), row.count);
            double area = 0.0;
            for (const double size : set.sizes()) area += size * size;
            // Strictly greater, so a uniform set listed as the end of one step and again as the
            // start of the next would fail.
            EXPECT_GT(area, previous_area) << set.label();
            previous_area = area;
        }
    }
}

TEST(CandidateSets, SizesAndTheMainFormList) {
    // The last figure counts the nozzles one size up, here a single 13/32; it is 0 for a uniform
    // set.
    const optimiser::NozzleSet mixed{12, 2, 1};
    EXPECT_EQ(mixed.sizes(), (std::vector<double>{12, 12, 13}));
    EXPECT_EQ(mixed.size_list(), "12,12,13");
    EXPECT_EQ(mixed.label(), "2 x 12/32 + 1 x 13/32");
    const optimiser::NozzleSet single{20, 1, 0};
    EXPECT_EQ(single.size_list(), "20");
    EXPECT_EQ(single.label(), "1 x 20/32");
    // A list the main form reads back as the same sizes.
    EXPECT_EQ(core::parse_nozzle_sizes(mixed.size_list()), mixed.sizes());
}

}  // namespace
