// Every test of the desktop application runs headless: nothing is put on screen and message
// boxes are answered at once, even when the machine has a display. A test that drives the
// real windows turns its private display on itself (tests/win32/private_display.h).
#include <gtest/gtest.h>

#include "win32/testing.h"

namespace {

class Headless : public ::testing::Environment {
public:
    void SetUp() override { win32::set_display_allowed(false); }
};

const auto* const headless = ::testing::AddGlobalTestEnvironment(new Headless);

}  // namespace
