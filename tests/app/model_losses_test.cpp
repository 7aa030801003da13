/*
 * Checks the pressure losses that the circulation model gives against the form's figures, the
 * maximum flow, the project file and the document. The path runs from a well to the model's
 * totals, from there into the engineering inputs in place of the surface, drillstring and annular
 * losses, and on to the calculated SPP. The choice between these losses and the entered ones
 * depends on a well being there, so the later tests try that choice with and without one in the
 * writer, the reader and the document.
 */
#include "app/model_losses.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "app/calculation.h"
#include "app/project_document.h"
#include "app/project_file.h"
#include "app/project_reader.h"
#include "circulation/circulation.h"
#include "optimiser/optimiser.h"
#include "tests/support/expect_throw_message.h"

namespace {

const circulation::CirculatingSystem WELL = circulation::example_system();

// The SPP at a flow with the model's losses at that flow.
double spp_at(core::EngineeringInputs inputs, double flow_gpm) {
    // The flow has to be set first, because the model's losses are taken at the flow the inputs
    // hold. The inputs are a copy, so the caller's flow stays as it was.
    inputs.flow_gpm = flow_gpm;
    return core::calculate_case(app::with_model_losses(inputs, WELL)).estimated_spp_psi;
}

TEST(LossesFromTheModel, AreTheModelsAtTheFormsFlowAndMudWeight) {
    core::EngineeringInputs inputs;
    inputs.flow_gpm = 650;
    inputs.mud_weight_ppg = 11;
    const core::EngineeringInputs with = app::with_model_losses(inputs, WELL);
    // The same 11 ppg and 650 gpm go straight to the model, and the comparisons are exact: the
    // losses must arrive unrounded.
    const circulation::Totals totals = circulation::evaluate(WELL, 11, 650).totals;
    EXPECT_EQ(with.surface_loss_psi, totals.surface_loss_psi);
    EXPECT_EQ(with.drillstring_loss_psi, totals.drillstring_loss_psi);
    EXPECT_EQ(with.annular_loss_psi, totals.annular_loss_psi);
    EXPECT_EQ(with.motor_loss_psi, inputs.motor_loss_psi) << "the motor differential stays as entered";
}

// The example well reaches the example's 5,000 psi at about 561 gpm, not the 589 gpm that the
// losses held at their 500 gpm values give.
TEST(LossesFromTheModel, TheMaximumFlowIsWhereTheModelsSppMeetsTheLimit) {
    const core::EngineeringInputs inputs;
    const std::optional<double> flow = optimiser::model_max_flow_gpm(inputs, WELL);
    ASSERT_TRUE(flow);
    EXPECT_NEAR(*flow, 561.0, 1.0);
    // The tolerance above allows 1 gpm either way; these two lines require the SPP to cross 5,000
    // psi within 0.1 gpm of the flow found.
    EXPECT_LT(spp_at(inputs, *flow - 0.1), 5000.0);
    EXPECT_GT(spp_at(inputs, *flow + 0.1), 5000.0);

    const app::Calculation calculation = app::calculate(app::read_form_texts({}), WELL);
    EXPECT_EQ(calculation.result.max_flow_at_spp_gpm, flow);
    ASSERT_EQ(calculation.rows.size(), 7u);
    // Each sweep row's own nozzles: 3 x 12/32 is the form's set.
    EXPECT_EQ(calculation.rows[2].max_flow_at_spp_gpm, flow);
    EXPECT_LT(*calculation.rows[0].max_flow_at_spp_gpm, *flow);
    EXPECT_GT(*calculation.rows[6].max_flow_at_spp_gpm, *flow);
}

TEST(LossesFromTheModel, NoMaximumFlowWithoutALimitOrAFlowThatMeetsIt) {
    struct Row {
        const char* why;
        double max_spp_psi;
        double motor_loss_psi;
    };
    // With 500 psi the 650 psi motor loss alone is over the limit, so no flow can meet it. A limit
    // of 0 counts as none.
    for (const Row& row : {Row{"no limit entered", 0.0, 650.0}, Row{"over the limit at the lowest flow", 500.0, 650.0},
                           Row{"under the limit at every flow", 1e9, 650.0}}) {
        SCOPED_TRACE(row.why);
        core::EngineeringInputs inputs;
        inputs.max_spp_psi = row.max_spp_psi;
        inputs.motor_loss_psi = row.motor_loss_psi;
        EXPECT_FALSE(optimiser::model_max_flow_gpm(inputs, WELL));
    }
}

TEST(LossesFromTheModel, TheProjectFileWritesTheSourceOnlyWhenItIsTheCirculatingSystem) {
    const app::FormInputs form = app::read_form_texts({});
    EXPECT_EQ(app::project_json(form, WELL), app::project_json(form, WELL, app::LossesSource::entered));
    // Without a well the choice is left out of the text, because the reader refuses a file that
    // names the circulating system and holds none.
    EXPECT_EQ(app::project_json(form, std::nullopt, app::LossesSource::circulating_system),
              app::project_json(form, std::nullopt));
    const std::string text = app::project_json(form, WELL, app::LossesSource::circulating_system);
    EXPECT_NE(text.find("\"losses_source\": \"circulating_system\"\n}"), std::string::npos) << text;
    EXPECT_EQ(app::project_contents(text, "").losses_source, app::LossesSource::circulating_system);
    EXPECT_EQ(app::project_contents(app::project_json(form, WELL), "").losses_source, app::LossesSource::entered);
}

TEST(LossesFromTheModel, TheProjectFilesSourceIsRefusedWhenItCannotBeMet) {
    const std::string base = app::project_json(app::read_form_texts({}), WELL);
    const auto with_member = [&](const std::string& member) {
        std::string text = base;
        // The last brace closes the whole object, so the new member joins the outermost level. The
        // base text has no such member yet, since entered losses are not written.
        text.insert(text.rfind('}'), ",\n  \"losses_source\": " + member + "\n");
        return text;
    };
    EXPECT_EQ(app::project_contents(with_member("\"entered\""), "").losses_source, app::LossesSource::entered);
    for (const char* member : {"\"model\"", "1", "null"}) {
        EXPECT_THROW_MESSAGE(app::project_contents(with_member(member), ""), std::runtime_error,
                             "The 'losses_source' member of the project file must be \"entered\" or "
                             "\"circulating_system\".")
            << member;
    }
    std::string without_well = app::project_json(app::read_form_texts({}), std::nullopt);
    without_well.insert(without_well.rfind('}'), ",\n  \"losses_source\": \"circulating_system\"\n");
    EXPECT_THROW_MESSAGE(app::project_contents(without_well, ""), std::runtime_error,
                         "The project file takes its losses from a circulating system ('losses_source') but holds "
                         "none.");
}

TEST(LossesFromTheModel, TheDocumentTakesTheModelsLossesOnlyWhileItHasAWell) {
    app::ProjectDocument document;
    EXPECT_THROW(document.set_losses_source(app::LossesSource::circulating_system), std::invalid_argument);
    document.set_circulating_system(WELL);
    document.set_losses_source(app::LossesSource::circulating_system);
    EXPECT_EQ(document.project().losses_source, app::LossesSource::circulating_system);
    // Listening starts only after the well and the choice are set, so the single change counted
    // below is the removal of the well, which also resets the choice.
    std::vector<app::ProjectChange> changes;
    static_cast<void>(document.subscribe([&](const app::ProjectChange& change) { changes.push_back(change); }));
    document.set_circulating_system(std::nullopt);
    EXPECT_EQ(document.project().losses_source, app::LossesSource::entered);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].touches(app::ProjectPart::losses_source));
    // Replacing the whole project falls back to entered losses without an exception, whereas
    // setting the source alone on a document with no well throws.
    document.replace({app::FormTexts{}, std::nullopt, app::LossesSource::circulating_system});
    EXPECT_EQ(document.project().losses_source, app::LossesSource::entered);
}

}  // namespace
