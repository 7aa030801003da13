// Reading the project file's circulating_system member (circulating_system_file.h), for the
// project reader: with the care the rest of the file gets, each fault one sentence.
#pragma once

#include <nlohmann/json.hpp>

#include "circulation/circulation.h"

namespace app {

// The member's value read into the record. A value of the wrong type, a missing member, a
// number that does not read or lies outside the model's range for its kind (bounds.h), a
// name holding a control character (section_names.h) and a list longer than the model takes
// fail with core::ValidationError and a sentence naming the member. What the model checks
// between figures (a hole wider than the string, the hole reaching the bit) is left to it.
[[nodiscard]] circulation::CirculatingSystem read_circulating_system(const nlohmann::ordered_json& member);

}  // namespace app
