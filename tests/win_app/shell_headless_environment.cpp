// Every test of the desktop application runs headless: nothing is put on screen and message
// boxes are answered at once, even when the machine has a display. A test that drives the
// real windows sets ORIFEXA_REQUIRE_DISPLAY and turns the display back on itself.
#include <gtest/gtest.h>

#include <cstdlib>

#include "win32/testing.h"

namespace {

class Headless : public ::testing::Environment {
 public:
  void SetUp() override {
    if (std::getenv("ORIFEXA_REQUIRE_DISPLAY") == nullptr) win32::set_display_allowed(false);
  }
};

const auto* const headless = ::testing::AddGlobalTestEnvironment(new Headless);

}  // namespace
