// Checking the circulating system and cutting the well into sections.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "circulation/bounds.h"
#include "circulation/circuit.h"
#include "core/numbers.h"
#include "core/units.h"

namespace circulation {

double CirculatingSystem::bit_md_ft() const {
    double md = 0.0;
    for (const StringSection& section : string) md += section.length_ft;
    return md;
}

namespace detail {

using core::Quantity;
using core::UnitSet;

namespace {

constexpr const char* SURFACE_NAME = "Surface equipment";

void fail(const std::string& sentence) { throw core::ValidationError(sentence); }

bool positive(double value) { return std::isfinite(value) && value > 0.0; }

// A figure, positive as its own sentence asks, within its physical range; the sentence names
// it as the place and the field together ("String section 2 (Float sub)" and ": length").
void check_within(double value, const Bounds& bounds, Quantity quantity, UnitSet units, std::string_view place,
                  std::string_view field = {}) {
    if (!bounds.holds(value)) {
        fail(std::string(place) + std::string(field) + " must be " + bounds.text(units, quantity) + ".");
    }
}

std::string positive_length(UnitSet units) {
    return number_in(units, Quantity::length, "a positive number of feet", "a positive number");
}
std::string positive_diameter(UnitSet units) {
    return number_in(units, Quantity::diameter, "a positive number of inches", "a positive number");
}
std::string positive_density(UnitSet units) {
    return number_in(units, Quantity::density, "a positive number of ppg", "a positive number");
}

// "String section 2 (Heavy-weight drill pipe)", or "String section 2" when it has no name.
std::string section_label(const char* kind, std::size_t index, const std::string& name) {
    std::string label = std::string(kind) + " section " + std::to_string(index + 1);
    if (!name.empty()) label += " (" + name + ")";
    return label;
}
std::string string_label(const CirculatingSystem& system, std::size_t i) {
    return section_label("String", i, system.string[i].name);
}
std::string hole_label(const CirculatingSystem& system, std::size_t j) {
    return section_label("Hole", j, system.hole[j].name);
}

void check_surface(const SurfaceEquipment& surface, UnitSet units) {
    if (!positive(surface.length_ft)) fail("Surface equipment length must be " + positive_length(units) + ".");
    check_within(surface.length_ft, LENGTH_BOUNDS, Quantity::length, units, "Surface equipment length");
    if (!positive(surface.id_in)) fail("Surface equipment ID must be " + positive_diameter(units) + ".");
    check_within(surface.id_in, DIAMETER_BOUNDS, Quantity::diameter, units, "Surface equipment ID");
}

void check_string(const CirculatingSystem& system, UnitSet units) {
    if (system.string.empty()) fail("Enter at least one string section.");
    if (system.string.size() > MAX_STRING_SECTIONS) {
        fail("Enter at most " + std::to_string(MAX_STRING_SECTIONS) + " string sections.");
    }
    for (std::size_t i = 0; i < system.string.size(); ++i) {
        const StringSection& section = system.string[i];
        const std::string label = string_label(system, i);
        if (!positive(section.od_in)) fail(label + ": OD must be " + positive_diameter(units) + ".");
        check_within(section.od_in, DIAMETER_BOUNDS, Quantity::diameter, units, label, ": OD");
        if (!positive(section.id_in)) fail(label + ": ID must be " + positive_diameter(units) + ".");
        check_within(section.id_in, DIAMETER_BOUNDS, Quantity::diameter, units, label, ": ID");
        if (!positive(section.length_ft)) fail(label + ": length must be " + positive_length(units) + ".");
        check_within(section.length_ft, LENGTH_BOUNDS, Quantity::length, units, label, ": length");
        if (section.id_in >= section.od_in) fail(label + ": ID must be below the OD.");
    }
}

void check_hole(const CirculatingSystem& system, double bit_md_ft, UnitSet units) {
    if (system.hole.empty()) fail("Enter at least one hole section.");
    if (system.hole.size() > MAX_HOLE_SECTIONS) {
        fail("Enter at most " + std::to_string(MAX_HOLE_SECTIONS) + " hole sections.");
    }
    for (std::size_t j = 0; j < system.hole.size(); ++j) {
        const HoleSection& section = system.hole[j];
        const std::string label = hole_label(system, j);
        if (!positive(section.id_in)) fail(label + ": ID must be " + positive_diameter(units) + ".");
        check_within(section.id_in, DIAMETER_BOUNDS, Quantity::diameter, units, label, ": ID");
        if (!positive(section.bottom_md_ft)) fail(label + ": bottom MD must be " + positive_length(units) + ".");
        check_within(section.bottom_md_ft, LENGTH_BOUNDS, Quantity::length, units, label, ": bottom MD");
        if (j > 0 && section.bottom_md_ft <= system.hole[j - 1].bottom_md_ft) {
            fail(label + ": bottom MD must be deeper than hole section " + std::to_string(j) + "'s, " +
                 core::figure_with_symbol(units, Quantity::length, system.hole[j - 1].bottom_md_ft) + ".");
        }
    }
    const std::size_t last = system.hole.size() - 1;
    if (system.hole[last].bottom_md_ft < bit_md_ft) {
        fail(hole_label(system, last) + ": bottom MD must reach the bit at " +
             core::figure_with_symbol(units, Quantity::length, bit_md_ft) + " MD.");
    }
}

void check_depths(const CirculatingSystem& system, double bit_md_ft, UnitSet units) {
    if (system.tvd_ft) {
        if (!positive(*system.tvd_ft)) fail("TVD of the bit must be " + positive_length(units) + ".");
        check_within(*system.tvd_ft, LENGTH_BOUNDS, Quantity::length, units, "TVD of the bit");
        if (*system.tvd_ft > bit_md_ft) {
            fail("TVD of the bit must not exceed its MD, " +
                 core::figure_with_symbol(units, Quantity::length, bit_md_ft) + ".");
        }
    }
    if (system.max_ecd_ppg) {
        if (!positive(*system.max_ecd_ppg)) fail("Maximum ECD must be " + positive_density(units) + ".");
        check_within(*system.max_ecd_ppg, MUD_WEIGHT_BOUNDS, Quantity::density, units, "Maximum ECD");
    }
}

Section pipe_section(SectionKind kind, std::string name, double length_ft, double id_in) {
    Section section;
    section.kind = kind;
    section.name = std::move(name);
    section.length_ft = length_ft;
    section.inner_in = id_in;
    section.flow_area = id_in * id_in;
    section.hydraulic_diameter = id_in;
    return section;
}

// The annulus from surface to the bit, cut at every string-section boundary and every
// hole-section bottom above the bit, top down. Checks that each hole section is wider than
// the string inside it. The hole's index never passes its last section, which reaches the bit,
// even where a string section adds nothing to the bit's MD in a double.
void cut_annulus(const CirculatingSystem& system, std::vector<Section>& sections, UnitSet units) {
    double top = 0.0;
    double string_bottom = 0.0;
    std::size_t j = 0;
    for (std::size_t i = 0; i < system.string.size();) {
        while (j + 1 < system.hole.size() && system.hole[j].bottom_md_ft <= top) ++j;
        const bool last_hole = j + 1 == system.hole.size();
        const StringSection& pipe = system.string[i];
        const HoleSection& hole = system.hole[j];
        if (hole.id_in <= pipe.od_in) {
            fail(hole_label(system, j) + ": ID must be above the OD of " + section_label("string", i, pipe.name) +
                 " inside it, " + core::figure_with_symbol(units, Quantity::diameter, pipe.od_in) + ".");
        }
        if (top == string_bottom) string_bottom += pipe.length_ft;
        const double bottom = last_hole ? string_bottom : std::min(string_bottom, hole.bottom_md_ft);
        Section section;
        section.kind = SectionKind::annulus;
        section.name = hole.name + " x " + pipe.name;
        section.top_md_ft = top;
        section.bottom_md_ft = bottom;
        section.length_ft = bottom - top;
        section.outer_in = hole.id_in;
        section.inner_in = pipe.od_in;
        section.bore_in = pipe.id_in;
        section.flow_area = hole.id_in * hole.id_in - pipe.od_in * pipe.od_in;
        section.hydraulic_diameter = hole.id_in - pipe.od_in;
        sections.push_back(std::move(section));
        if (bottom == string_bottom) ++i;
        top = bottom;
    }
}

// The fit, friction constants, effective-viscosity factors (power law) and regime limits
// (Herschel–Bulkley) of the pipe or the annulus form; none for Bingham plastic.
FormConstants form_constants(const FittedRheology& fit, bool annular) {
    FormConstants form;
    if (fit.model == RheologyModel::bingham_plastic) return form;
    const double n = annular ? fit.annulus_n : fit.pipe_n;
    form.n = n;
    form.k = annular ? fit.annulus_k : fit.pipe_k;
    form.friction_a = (std::log10(n) + 3.93) / 50;
    form.friction_b = (1.75 - std::log10(n)) / 7;
    form.viscosity_factor = 100 * form.k;
    form.shape_factor = annular ? std::pow((2 * n + 1) / (3 * n), n) : std::pow((3 * n + 1) / (4 * n), n);
    form.laminar_limit = 3470 - 1370 * n;
    form.laminar_limit_squared = form.laminar_limit * form.laminar_limit;
    form.turbulent_limit = 4270 - 1370 * n;
    return form;
}

// The section's flow-independent factors of the method's formulas, each evaluated as the
// formula writes it, so that the figures at a flow are those of the whole formula.
void set_constants(Section& section, const FittedRheology& fit) {
    const double dh = section.hydraulic_diameter;
    switch (fit.model) {
        case RheologyModel::herschel_bulkley: {
            const double alpha = section.annular() ? 1.0 : 0.0;
            const double n = fit.pipe_n;
            const double g = (((3 - alpha) * n + 1) / ((4 - alpha) * n)) * (1 + alpha / 2);
            section.shear_constant = 1.6 * g;
            section.stress_constant = std::pow((4 - alpha) / (3 - alpha), n) * fit.yield_stress;
            break;
        }
        case RheologyModel::bingham_plastic:
            section.shear_constant = section.annular() ? 5 * fit.yield_point * dh : 6.66 * fit.yield_point * dh;
            section.stress_constant = std::pow(dh, 1.25);
            break;
        case RheologyModel::power_law:
            break;
    }
}

}  // namespace

std::string number_in(UnitSet units, Quantity quantity, std::string_view oilfield_words, std::string_view number_words,
                      std::string_view rest) {
    if (units == UnitSet::oilfield) return std::string(oilfield_words);
    return std::string(number_words) + " (" + std::string(core::unit_of(units, quantity).symbol) + ")" +
           std::string(rest);
}

std::vector<Section> annular_sections(const CirculatingSystem& system, const FittedRheology& fit, UnitSet units) {
    std::vector<Section> sections;
    sections.reserve(system.string.size() + system.hole.size());
    cut_annulus(system, sections, units);
    for (Section& section : sections) set_constants(section, fit);
    return sections;
}

void check_flow(double flow_gpm, UnitSet units) {
    if (!positive(flow_gpm)) {
        fail("Flow must be " +
             number_in(units, Quantity::flow_rate, "a number of gpm above 0", "a number", " above 0") + ".");
    }
    if (!FLOW_BOUNDS.holds(flow_gpm)) {
        fail("Flow must be " + FLOW_BOUNDS.text(units, Quantity::flow_rate) + " for the circulating-system model.");
    }
}

Circuit prepare(const CirculatingSystem& system, double mud_weight_ppg, UnitSet units) {
    if (!positive(mud_weight_ppg)) fail("Mud weight must be " + positive_density(units) + ".");
    // The main form takes any positive mud weight; the model, only a physical one.
    if (!MUD_WEIGHT_BOUNDS.holds(mud_weight_ppg)) {
        fail("Mud weight must be " + MUD_WEIGHT_BOUNDS.text(units, Quantity::density) +
             " for the circulating-system model.");
    }
    Circuit circuit;
    circuit.rheology = fit_rheology(system.mud);
    check_surface(system.surface, units);
    check_string(system, units);
    const double bit_md_ft = system.bit_md_ft();
    check_hole(system, bit_md_ft, units);

    std::vector<Section>& sections = circuit.sections;
    sections.reserve(1 + system.string.size() + system.string.size() + system.hole.size());
    sections.push_back(
        pipe_section(SectionKind::surface, SURFACE_NAME, system.surface.length_ft, system.surface.id_in));
    double top = 0.0;
    for (const StringSection& pipe : system.string) {
        Section section = pipe_section(SectionKind::string, pipe.name, pipe.length_ft, pipe.id_in);
        const double bottom = top + pipe.length_ft;
        section.top_md_ft = top;
        section.bottom_md_ft = bottom;
        sections.push_back(std::move(section));
        top = bottom;
    }
    cut_annulus(system, sections, units);
    check_depths(system, bit_md_ft, units);

    for (Section& section : sections) set_constants(section, circuit.rheology);
    circuit.pipe = form_constants(circuit.rheology, false);
    circuit.annulus = form_constants(circuit.rheology, true);
    circuit.mud_weight_ppg = mud_weight_ppg;
    circuit.mud_weight_power = std::pow(mud_weight_ppg, 0.75);
    circuit.plastic_viscosity_power = std::pow(circuit.rheology.plastic_viscosity_cp, 0.25);
    follow_path(circuit, system, bit_md_ft, units);
    return circuit;
}

}  // namespace detail

}  // namespace circulation
