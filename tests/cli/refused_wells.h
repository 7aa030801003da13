// Projects that an adversarial pass found the model could not take, each with the sentence it
// is refused with, for the commands that run the model: a float sub that adds nothing to the
// bit's MD (the annulus was cut past the last hole section), figures outside the model's
// physical range, and control characters in names (an escape sequence changed a terminal's
// title, a line feed split the table's rows).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/form.h"
#include "circulation/circulation.h"

namespace cli_test {

struct RefusedWell {
    std::string file_name;
    app::FormTexts form;
    circulation::CirculatingSystem system;
    // The first line of the refusal; a project file's refusal may say more after it.
    std::string sentence;
    bool flow_from_the_form = false;  // refused only at the form's own flow
};

inline std::vector<RefusedWell> refused_wells() {
    std::vector<RefusedWell> wells;
    const auto well = [&](std::string file_name, circulation::CirculatingSystem system, std::string sentence) {
        wells.push_back({std::move(file_name), {}, std::move(system), std::move(sentence)});
    };
    const auto form = [&](std::string file_name, app::FormTexts texts, std::string sentence) {
        wells.push_back({std::move(file_name), std::move(texts), circulation::example_system(), std::move(sentence)});
    };

    circulation::CirculatingSystem float_sub = circulation::example_system();
    float_sub.string = {{"Drill pipe", 5.0, 4.276, 10000.0}, {"Float sub", 6.5, 2.5, 1e-13}};
    float_sub.hole = {{"Open hole", 8.5, 10000.0}};
    well("float-sub.json", float_sub,
         "The 'length_ft' member of string section 2 of the circulating system must be from 0.01 to 60,000 ft.");

    circulation::CirculatingSystem escape = circulation::example_system();
    escape.string[0].name = "Drill \x1b]0;title\x07pipe";
    well("escape.json", escape,
         "The 'name' member of string section 1 of the circulating system holds the control character U+001B, "
         "which no name can hold.");

    circulation::CirculatingSystem line_feed = circulation::example_system();
    line_feed.hole[1].name = "Open\nhole";
    well("line-feed.json", line_feed,
         "The 'name' member of hole section 2 of the circulating system holds the control character U+000A, which "
         "no name can hold.");

    app::FormTexts heavy;
    heavy.mud_weight = "1e88";  // gave a friction factor of exactly 0
    form("heavy.json", heavy, "Mud weight must be from 0.1 to 30 ppg for the circulating-system model.");

    app::FormTexts trickle;
    trickle.flow = "1e-308";  // gave "results too large to calculate"
    form("trickle.json", trickle, "Flow must be from 0.1 to 10,000 gpm for the circulating-system model.");
    wells.back().flow_from_the_form = true;
    return wells;
}

}  // namespace cli_test
