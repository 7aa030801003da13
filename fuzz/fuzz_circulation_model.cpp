// The circulating-system model on every well the project reader accepts. The fuzzer's bytes
// choose a well, its mud and the form's flow and mud weight (numbers from a table of awkward
// values, raw doubles, or the depths the well already has, so that a hole's bottom can fall
// on the bit; the example well's figures where the bytes run out); the project file "Save
// project" would write for them is read back as "Load" and the command line read it, and the
// model runs on what the reader accepts: its losses and ECD at the form's flow and mud weight
// and at the ends of the model's ranges, and the optimiser's losses from the model with small
// settings. The model refuses with a sentence (core::ValidationError), or gives figures that
// are all finite, with a positive length, velocity, Reynolds number and loss for every section
// and a positive friction factor where the method has one; a crash, a read past an end, any
// other exception or any other figure is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/form.h"
#include "app/project_file.h"
#include "app/project_reader.h"
#include "circulation/bounds.h"
#include "circulation/circulation.h"
#include "optimiser/optimiser.h"

namespace {

using circulation::CirculatingSystem;

// Each range's ends and what lies just beyond them, sizes of real wells, and the figures of
// the faults found so far: a float sub of 1e-13 ft, a mud weight of 1e88 ppg, a flow of
// 1e-308 gpm.
constexpr double AWKWARD[] = {-1.0,   0.0,    5e-324, 1e-308,  1e-100,  1e-13,   1e-6,    0.005, 0.01,  0.09,   0.1,
                              0.5,    1.0,    2.0,    2.5,     3.0,     4.276,   5.0,     6.5,   8.5,   10.0,   12.5,
                              30.0,   30.001, 36.0,   56.0,    60.0,    60.001,  100.0,   300.0, 999.0, 1000.0, 1000.5,
                              5000.0, 9999.0, 9999.5, 10000.0, 10001.0, 60000.0, 60000.5, 1e88,  1e300};

// The fuzzer's bytes as a sequence of choices; where they run out, every choice is the
// fallback given.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte(std::uint8_t fallback) { return at_ < size_ ? data_[at_++] : fallback; }

    // The fallback, a value of the table, a raw double, or one of the related values.
    double number(double fallback, const std::vector<double>& related = {}) {
        switch (byte(0) % 4) {
            case 1:
                return AWKWARD[byte(0) % std::size(AWKWARD)];
            case 2: {
                if (size_ - at_ < sizeof(double)) return fallback;
                double raw = 0.0;
                std::memcpy(&raw, data_ + at_, sizeof raw);
                at_ += sizeof raw;
                return std::isfinite(raw) ? raw : fallback;
            }
            case 3:
                return related.empty() ? fallback : related[byte(0) % related.size()];
            default:
                return fallback;
        }
    }

    std::optional<double> optional_number(std::optional<double> fallback) {
        switch (byte(0) % 3) {
            case 1:
                return std::nullopt;
            case 2:
                return number(fallback.value_or(1.0));
            default:
                return fallback;
        }
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Names the reader takes, and two it refuses.
constexpr const char* NAMES[] = {
    "Drill pipe", "", "Float sub", "Open hole", "Pipe \u00e9", "\u00e9 x \u00e9", "Pipe\x1b]0;title\x07", "Line\nfeed"};

std::string name(Choices& choices, const std::string& fallback) {
    const std::uint8_t choice = choices.byte(0);
    return choice == 0 ? fallback : NAMES[choice % std::size(NAMES)];
}

CirculatingSystem well(Choices& choices) {
    CirculatingSystem system = circulation::example_system();
    system.mud.model = static_cast<circulation::RheologyModel>(choices.byte(0) % 3);
    for (std::optional<double> circulation::Mud::*reading :
         {&circulation::Mud::fann_600, &circulation::Mud::fann_300, &circulation::Mud::fann_200,
          &circulation::Mud::fann_100, &circulation::Mud::fann_6, &circulation::Mud::fann_3}) {
        system.mud.*reading = choices.optional_number(system.mud.*reading);
    }
    system.surface.length_ft = choices.number(system.surface.length_ft);
    system.surface.id_in = choices.number(system.surface.id_in);

    const std::size_t string_count = choices.byte(static_cast<std::uint8_t>(system.string.size())) % 7;
    std::vector<circulation::StringSection> string;
    std::vector<double> depths;  // the string's boundaries so far, for the hole's bottoms
    double md = 0.0;
    for (std::size_t i = 0; i < string_count; ++i) {
        const circulation::StringSection fallback = system.string[i % system.string.size()];
        circulation::StringSection section{name(choices, fallback.name), choices.number(fallback.od_in),
                                           choices.number(fallback.id_in), choices.number(fallback.length_ft)};
        md += section.length_ft;
        depths.push_back(md);
        string.push_back(std::move(section));
    }
    system.string = std::move(string);

    const std::size_t hole_count = choices.byte(static_cast<std::uint8_t>(system.hole.size())) % 5;
    std::vector<circulation::HoleSection> hole;
    for (std::size_t j = 0; j < hole_count; ++j) {
        const circulation::HoleSection fallback = system.hole[j % system.hole.size()];
        hole.push_back({name(choices, fallback.name), choices.number(fallback.id_in),
                        choices.number(fallback.bottom_md_ft, depths)});
    }
    system.hole = std::move(hole);
    system.tvd_ft = choices.optional_number(system.tvd_ft);
    system.max_ecd_ppg = choices.optional_number(system.max_ecd_ppg);
    return system;
}

void expect(bool holds) {
    if (!holds) __builtin_trap();
}

bool finite_positive(double value) { return std::isfinite(value) && value > 0.0; }

void check_totals(const circulation::Totals& totals, double mud_weight_ppg) {
    expect(finite_positive(totals.surface_loss_psi) && finite_positive(totals.drillstring_loss_psi) &&
           finite_positive(totals.annular_loss_psi) && finite_positive(totals.min_annular_velocity_ftmin));
    expect(std::isfinite(totals.ecd_ppg) && totals.ecd_ppg >= mud_weight_ppg);
}

void check_result(const circulation::CirculationResult& result, double mud_weight_ppg) {
    for (const circulation::SectionResult& section : result.sections) {
        expect(finite_positive(section.length_ft) && finite_positive(section.velocity_ftmin) &&
               finite_positive(section.reynolds) && finite_positive(section.loss_psi));
        if (section.friction_factor) expect(finite_positive(*section.friction_factor));
        if (section.cci) expect(std::isfinite(*section.cci) && *section.cci > 0.0);
    }
    check_totals(result.totals, mud_weight_ppg);
}

// Every section and the sums, and the sums alone, which must be the same figures.
void run_model(const CirculatingSystem& system, double mud_weight_ppg, const std::vector<double>& flows) {
    std::vector<circulation::CirculationResult> results;
    try {
        results = circulation::evaluate_all(system, mud_weight_ppg, flows);
    } catch (const core::ValidationError& refusal) {
        expect(*refusal.what() != '\0');
        return;
    }
    const std::vector<circulation::Totals> totals = circulation::evaluate_flows(system, mud_weight_ppg, flows);
    expect(results.size() == flows.size() && totals.size() == flows.size());
    for (std::size_t i = 0; i < flows.size(); ++i) {
        check_result(results[i], mud_weight_ppg);
        expect(totals[i] == results[i].totals);
    }
}

// The optimiser over three sizes at the form's flow, its losses from the model.
void run_optimiser(const core::EngineeringInputs& base, const CirculatingSystem& system) {
    optimiser::Settings settings;
    settings.smallest_32 = 11;
    settings.largest_32 = 13;
    settings.circulating_system = system;
    try {
        const optimiser::OptimiserResult result = optimiser::optimise(base, settings);
        for (const optimiser::FlowLosses& losses : result.flow_losses) {
            expect(finite_positive(losses.surface_loss_psi) && finite_positive(losses.drillstring_loss_psi) &&
                   finite_positive(losses.annular_loss_psi));
            expect(losses.ecd_ppg && std::isfinite(*losses.ecd_ppg));
            expect(losses.min_annular_velocity_ftmin && finite_positive(*losses.min_annular_velocity_ftmin));
        }
    } catch (const core::ValidationError& refusal) {
        expect(*refusal.what() != '\0');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choices(data, size);
    app::FormInputs saved = app::read_form_texts({});
    const CirculatingSystem chosen = well(choices);
    saved.inputs.mud_weight_ppg = choices.number(saved.inputs.mud_weight_ppg);
    saved.inputs.flow_gpm = choices.number(saved.inputs.flow_gpm);

    app::ProjectContents contents;
    app::FormInputs form;
    try {
        contents = app::project_contents(app::project_json(saved, chosen), "fallback");
        form = app::read_form_texts(contents.texts);
    } catch (const std::runtime_error&) {
        return 0;
    }
    expect(contents.circulating_system.has_value());
    const CirculatingSystem& system = *contents.circulating_system;
    // Each flow alone, so that a refused one leaves the others to run, and then all together.
    const std::vector<double> flows{form.inputs.flow_gpm, circulation::FLOW_BOUNDS.lowest,
                                    circulation::FLOW_BOUNDS.highest};
    for (const double mud_weight :
         {form.inputs.mud_weight_ppg, circulation::MUD_WEIGHT_BOUNDS.lowest, circulation::MUD_WEIGHT_BOUNDS.highest}) {
        for (const double flow : flows) run_model(system, mud_weight, {flow});
        run_model(system, mud_weight, flows);
    }
    run_optimiser(form.inputs, system);
    return 0;
}
