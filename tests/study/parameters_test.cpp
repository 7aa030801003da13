#include <gtest/gtest.h>

#include <string>

#include "study/study.h"
#include "tests/support/expect_throw_message.h"

namespace {

TEST(ParameterCatalogue, HoldsTheTenKeysInOrderWithTheirLabels) {
    const std::vector<std::pair<std::string, std::string>> expected{
        {"nozzle_uniform_32", "Uniform nozzle size (32nds)"},
        {"flow_gpm", "Circulating flow (gpm)"},
        {"mud_weight_ppg", "Mud weight (ppg)"},
        {"discharge_coefficient", "Discharge coefficient"},
        {"bit_diameter_in", "Bit diameter (in)"},
        {"surface_loss_psi", "Surface loss (psi)"},
        {"drillstring_loss_psi", "Drillstring/BHA loss (psi)"},
        {"motor_loss_psi", "Motor differential (psi)"},
        {"annular_loss_psi", "Annular loss (psi)"},
        {"max_spp_psi", "Maximum SPP (psi)"},
    };
    ASSERT_EQ(study::PARAMETERS.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(study::PARAMETERS[i].key, expected[i].first);
        EXPECT_EQ(study::PARAMETERS[i].label, expected[i].second);
    }
    for (const auto& [key, label] : expected) {
        EXPECT_TRUE(study::is_parameter_key(key)) << key;
        EXPECT_EQ(study::parameter_label(key), label);
    }
}

TEST(ParameterCatalogue, EveryKeyButTheUniformSizeIsAnInputField) {
    const auto& fields = core::REAL_INPUT_FIELDS;
    ASSERT_EQ(study::PARAMETERS.size(), fields.size() + 1);
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(study::PARAMETERS[i + 1].key, fields[i].key);
}

TEST(ParameterCatalogue, KeysOutsideItHaveNoLabel) {
    for (const char* key : {"nozzle_sizes_32", "Flow_gpm", "", "flow_gpm "}) {
        EXPECT_FALSE(study::is_parameter_key(key)) << key;
        EXPECT_THROW_MESSAGE(study::parameter_label(key), core::ValidationError,
                             "Unknown sensitivity parameter: " + std::string(key));
    }
}

TEST(SweepSpec, LabelComesFromTheCatalogueAndEmptyValuesMakeItInactive) {
    const study::SweepSpec drillstring{"drillstring_loss_psi", {1000.0, 1250.0}};
    EXPECT_EQ(drillstring.label(), "Drillstring/BHA loss (psi)");
    EXPECT_TRUE(drillstring.active());
    const study::SweepSpec inactive{"motor_loss_psi", {}};
    EXPECT_FALSE(inactive.active());
    const study::SweepSpec unknown{"rotary_speed_rpm", {1.0}};
    EXPECT_THROW(static_cast<void>(unknown.label()), core::ValidationError);
}

}  // namespace
