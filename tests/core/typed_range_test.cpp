// A range typed in the metric or SI set: every step counted where it was typed, each the value
// typed alone, and the oilfield bounds named in the set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "core/ranges.h"
#include "core/units.h"
#include "tests/support/expect_throw_message.h"

namespace {

using core::Quantity;
using core::UnitSet;

double typed(UnitSet set, Quantity quantity, const char* text) { return *core::read_typed(set, quantity, text); }

// Each step of a range typed in the set is the value typed alone; a range whose exact
// conversion to gpm would leave its last step a few units short still counts it.
TEST(TypedRanges, EveryStepInTheSetIsTheValueTypedAlone) {
    struct Case {
        UnitSet set;
        Quantity quantity;
        const char* range;
        std::vector<const char*> values;
    };
    const std::vector<Case> cases{
        {UnitSet::metric,
         Quantity::flow_rate,
         "1500:2300:100",
         {"1500", "1600", "1700", "1800", "1900", "2000", "2100", "2200", "2300"}},
        {UnitSet::si,
         Quantity::flow_rate,
         "1.5:2.3:0.1",
         {"1.5", "1.6", "1.7", "1.8", "1.9", "2", "2.1", "2.2", "2.3"}},
        {UnitSet::metric, Quantity::density, "1.1:1.3:0.1", {"1.1", "1.2", "1.3"}},
        {UnitSet::si, Quantity::density, "1100:1300:50", {"1100", "1150", "1200", "1250", "1300"}},
        {UnitSet::metric, Quantity::pressure, "10.5, 20, 34.7", {"10.5", "20", "34.7"}},
        {UnitSet::metric, Quantity::diameter, "200:220:10", {"200", "210", "220"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        std::vector<double> expected;
        for (const char* value : c.values) expected.push_back(typed(c.set, c.quantity, value));
        EXPECT_EQ(core::read_typed_range(c.set, c.quantity, c.range, 0.0, 1e9), expected);
    }
}

// In oilfield and for the nozzle size, whose unit every set keeps, the range reader itself.
TEST(TypedRanges, OilfieldAndNozzleSizesReadAsTheRangeReaderReads) {
    for (const char* range : {"400:600:50", "0.1:0.3:0.1", "450, 500", "1:2:0.3"}) {
        EXPECT_EQ(core::read_typed_range(UnitSet::oilfield, Quantity::flow_rate, range, 0.0, 5000.0),
                  core::parse_range(range, 0.0, 5000.0))
            << range;
        EXPECT_EQ(core::read_typed_range(UnitSet::metric, Quantity::nozzle_size, range), core::parse_range(range))
            << range;
    }
    EXPECT_THROW_MESSAGE(
        static_cast<void>(core::read_typed_range(UnitSet::oilfield, Quantity::flow_rate, "6000", 1.0, 5000.0)),
        core::ValidationError, "Values cannot exceed 5000.");
}

// The bounds are the oilfield ones, named in the set; the grammar's own sentences stay.
TEST(TypedRanges, ABoundIsNamedInTheSet) {
    const auto refusal = [](UnitSet set, Quantity quantity, const char* range, double minimum, double maximum) {
        try {
            static_cast<void>(core::read_typed_range(set, quantity, range, minimum, maximum));
        } catch (const core::ValidationError& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(refusal(UnitSet::metric, Quantity::flow_rate, "1500:20000:1000", 1.0, 5000.0),
              "Values cannot exceed 18,927 L/min.");
    EXPECT_EQ(refusal(UnitSet::metric, Quantity::flow_rate, "2, 1500", 1.0, 5000.0),
              "Values cannot be below 4 L/min.");
    EXPECT_EQ(refusal(UnitSet::si, Quantity::pressure, "0:200000:50000", 0.0, 20000.0),
              "Values cannot exceed 137,895 kPa.");
    EXPECT_EQ(refusal(UnitSet::metric, Quantity::density, "3.6", 1.0, 30.0), "Values cannot exceed 3.594 SG.");
    // The largest flow exactly, typed as its box shows it, is within the bound.
    EXPECT_EQ(refusal(UnitSet::metric, Quantity::flow_rate, "18927.05892", 1.0, 5000.0), "accepted");
    EXPECT_EQ(refusal(UnitSet::metric, Quantity::flow_rate, "1500:1400:100", 1.0, 5000.0),
              "Use start:end:step (for example 400:600:50) or comma-separated values.");
    EXPECT_EQ(refusal(UnitSet::metric, Quantity::flow_rate, "1:100:1", 1.0, 5000.0),
              "Each parameter must contain between 1 and 50 values.");
}

}  // namespace
