// Reading the project file's circulating_system member (circulating_system_file.h), for the
// project reader: with the care the rest of the file gets, each fault one sentence.
#pragma once

#include <nlohmann/json.hpp>

#include "circulation/circulation.h"

namespace app {

// The member's value read into the record. A value of the wrong type, a missing member, a
// number that does not read (or is not finite), a name holding a NUL and a list longer than
// the model takes fail with std::runtime_error and a sentence naming the member. What the
// model itself checks (a positive diameter, a hole wider than the string) is left to it, but
// for the trip settings, which are refused outside their ranges with the model's sentence
// (circulation::check_trip_settings).
[[nodiscard]] circulation::CirculatingSystem read_circulating_system(const nlohmann::ordered_json& member);

}  // namespace app
