// The three result texts of the main window: the selected-case block, the nozzle sweep table
// and the review notes. Pure text, CR LF line ends as the multi-line edit controls need them.
// The text report and the command line print them too, with plain line ends.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/hydraulics.h"

namespace reports {

// A column of the compact tables that show a result in a few characters: the main window's
// nozzle sweep table and the Word and PDF reports' case table. Each names the column its own way.
struct CompactColumn {
    double core::NozzleResult::*member;
    int decimals;
    std::string_view pane_header;    // the main window's nozzle sweep table
    int pane_width;                  // right-aligned in this many characters
    bool pane_grouped;               // with "," between groups of three digits
    std::string_view report_header;  // the Word and PDF case table
};

inline constexpr std::array<CompactColumn, 6> COMPACT_COLUMNS{{
    {&core::NozzleResult::tfa_in2, 4, "TFA", 9, false, "TFA"},
    {&core::NozzleResult::velocity_fts, 0, "VEL", 9, false, "Velocity"},
    {&core::NozzleResult::nozzle_dp_psi, 0, "BIT dP", 10, true, "Bit \u0394P"},
    {&core::NozzleResult::estimated_spp_psi, 0, "SPP", 10, true, "SPP"},
    {&core::NozzleResult::pressure_margin_psi, 0, "MARGIN", 10, true, "Margin"},
    {&core::NozzleResult::hsi, 2, "HSI", 9, false, "HSI"},
}};

// What a figure of the result texts measures, which decides its unit.
enum class Measure { flow_area, jet_velocity, pressure, power, power_per_area, flow_rate, density, diameter };

// The measure of a result figure or a real input field by its key ("tfa_in2", "hhp",
// "flow_gpm", "max_flow_at_spp_gpm"); nullopt for one without a unit (the shares, the discharge
// coefficient).
[[nodiscard]] std::optional<Measure> measure_of(std::string_view key);

// How the result texts write their figures. This one writes today's oilfield texts; the unit
// sets live above the reports (app/units.h), and the application gives one of its own for
// another set (app/unit_figures.h). Values are always the engine's oilfield values.
class FigureStyle {
public:
    virtual ~FigureStyle() = default;
    // The figure without its unit: core::fixed_text(value, todays_decimals), or
    // core::grouped_fixed_text when grouped.
    [[nodiscard]] virtual std::string figure(Measure measure, double value, int todays_decimals, bool grouped) const;
    // The unit after it: "in²", "ft/s", "psi", "hp", "hp/in²", "gpm", "ppg", "in".
    [[nodiscard]] virtual std::string_view symbol(Measure measure) const;
    // The value in the style's unit, for JSON: the value itself.
    [[nodiscard]] virtual double shown(Measure measure, double value) const;
    // A CSV column or JSON member named after its unit ("tfa_in2", "hhp"): the name itself.
    [[nodiscard]] virtual std::string name(Measure measure, std::string_view oilfield_name) const;
};

inline const FigureStyle OILFIELD_FIGURES{};

// Fourteen lines; every value starts at the 24th character; no line end after the last.
[[nodiscard]] std::string selected_case_text(const core::NozzleResult& result, const core::EngineeringInputs& inputs,
                                             const FigureStyle& style = OILFIELD_FIGURES);
// Header, divider and one line per row, every line (the last included) ended by CR LF.
[[nodiscard]] std::string nozzle_sweep_table_text(const std::vector<core::NozzleResult>& rows,
                                                  const core::EngineeringInputs& inputs,
                                                  const FigureStyle& style = OILFIELD_FIGURES);
// The review notes, each behind a bullet, joined by CR LF.
[[nodiscard]] std::string review_notes_text(const core::NozzleResult& result, const core::EngineeringInputs& inputs,
                                            const FigureStyle& style = OILFIELD_FIGURES);
// The engine's review notes (core::recommendations) with their pressures in the style's unit.
[[nodiscard]] std::vector<std::string> review_notes(const core::NozzleResult& result,
                                                    const core::EngineeringInputs& inputs,
                                                    const FigureStyle& style = OILFIELD_FIGURES);

// A pane text with its CR LF line ends as plain line breaks, as the text report and the
// command line write it.
[[nodiscard]] std::string plain_lines(std::string_view pane_text);

}  // namespace reports
