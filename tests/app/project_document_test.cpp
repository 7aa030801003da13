#include "app/project_document.h"

#include <gtest/gtest.h>

#include <vector>

#include "circulation/circulation.h"
#include "tests/support/expect_throw_message.h"

namespace {

using app::ProjectChange;
using app::ProjectDocument;
using app::ProjectPart;

// Every notification a subscriber received.
struct Recorder {
    std::vector<ProjectChange> changes;
    app::ProjectDocument::Subscriber subscriber() {
        return [this](const ProjectChange& change) { changes.push_back(change); };
    }
};

app::FormTexts with_flow(std::string flow) {
    app::FormTexts form;
    form.flow = std::move(flow);
    return form;
}

TEST(ProjectDocument, StartsAsTheBuiltInExampleWithoutAWellAtRevisionZero) {
    const ProjectDocument document;
    EXPECT_EQ(document.project(), app::Project{});
    EXPECT_EQ(document.project().form, app::FormTexts{});
    EXPECT_FALSE(document.project().circulating_system);
    EXPECT_EQ(document.revision(), 0u);
}

TEST(ProjectDocument, EachChangeBumpsTheRevisionAndSaysWhatItChangedAndWho) {
    ProjectDocument document;
    Recorder recorder;
    static_cast<void>(document.subscribe(recorder.subscriber()));
    const int view = 0;

    document.set_form(with_flow("550"), &view);
    document.set_circulating_system(circulation::example_system());
    app::Project loaded{with_flow("600"), std::nullopt};
    document.replace(loaded);

    ASSERT_EQ(recorder.changes.size(), 3u);
    EXPECT_EQ(recorder.changes[0].parts, static_cast<unsigned>(ProjectPart::form));
    EXPECT_EQ(recorder.changes[0].revision, 1u);
    EXPECT_TRUE(recorder.changes[0].made_by(&view));
    EXPECT_TRUE(recorder.changes[1].touches(ProjectPart::circulating_system));
    EXPECT_FALSE(recorder.changes[1].touches(ProjectPart::form));
    EXPECT_FALSE(recorder.changes[1].made_by(&view));
    EXPECT_TRUE(recorder.changes[2].touches(ProjectPart::form));
    EXPECT_TRUE(recorder.changes[2].touches(ProjectPart::circulating_system));
    EXPECT_EQ(document.revision(), 3u);
    EXPECT_EQ(document.project(), loaded);
}

// The trip settings are a part of their own, so that a window that shows the well is not told
// of a change that leaves it as it was.
TEST(ProjectDocument, TheTripSettingsAreAPartOfTheirOwn) {
    ProjectDocument document;
    Recorder recorder;
    static_cast<void>(document.subscribe(recorder.subscriber()));
    circulation::CirculatingSystem well = circulation::example_system();
    circulation::CirculatingSystem tripping = well;
    tripping.trip = circulation::TripSettings{};
    circulation::CirculatingSystem deeper = tripping;
    deeper.string[0].length_ft += 100.0;

    document.set_circulating_system(tripping);  // none to a well with trip settings
    document.set_circulating_system(well);      // the settings go
    document.set_circulating_system(tripping);  // and come back
    document.set_circulating_system(deeper);    // the well alone
    document.replace(app::Project{});           // both go

    const unsigned both =
        static_cast<unsigned>(ProjectPart::circulating_system) | static_cast<unsigned>(ProjectPart::trip);
    ASSERT_EQ(recorder.changes.size(), 5u);
    EXPECT_EQ(recorder.changes[0].parts, both);
    EXPECT_EQ(recorder.changes[1].parts, static_cast<unsigned>(ProjectPart::trip));
    EXPECT_EQ(recorder.changes[2].parts, static_cast<unsigned>(ProjectPart::trip));
    EXPECT_EQ(recorder.changes[3].parts, static_cast<unsigned>(ProjectPart::circulating_system));
    EXPECT_EQ(recorder.changes[4].parts, both);
    EXPECT_EQ(document.revision(), 5u);
}

TEST(ProjectDocument, AnEqualValueChangesNothingAndTellsNoOne) {
    ProjectDocument document;
    Recorder recorder;
    static_cast<void>(document.subscribe(recorder.subscriber()));
    document.set_form(app::FormTexts{});
    document.set_circulating_system(std::nullopt);
    document.replace(app::Project{});
    EXPECT_TRUE(recorder.changes.empty());
    EXPECT_EQ(document.revision(), 0u);
}

TEST(ProjectDocument, ASubscriberThatLeftIsNotToldEvenWhenItLeavesDuringANotification) {
    ProjectDocument document;
    Recorder stays;
    Recorder leaves;
    app::ProjectDocument::Subscription second = 0;
    // The first subscriber closes the second's window while it is being told.
    static_cast<void>(document.subscribe([&](const ProjectChange& change) {
        stays.changes.push_back(change);
        document.unsubscribe(second);
    }));
    second = document.subscribe(leaves.subscriber());
    document.set_form(with_flow("450"));
    document.set_form(with_flow("460"));
    EXPECT_EQ(stays.changes.size(), 2u);
    EXPECT_TRUE(leaves.changes.empty());
}

TEST(ProjectDocument, AResultFromAnOlderRevisionIsRefusedWithItsSentence) {
    ProjectDocument document;
    struct Stamped {
        int value;
        std::uint64_t revision;
    };
    const Stamped stamped{42, document.revision()};
    EXPECT_EQ(app::current_result(document, stamped, "run again").value, 42);
    document.set_form(with_flow("450"));
    EXPECT_THROW_MESSAGE(static_cast<void>(app::current_result(document, stamped, "The project has changed.")),
                         app::StaleResult, "The project has changed.");
}

}  // namespace

namespace {

TEST(ProjectDocument, KnowsItsFileAndWhetherItChangedSinceItWasSaved) {
    ProjectDocument document;
    EXPECT_FALSE(document.file());
    EXPECT_FALSE(document.changed_since_saved());
    document.set_form(with_flow("510"));
    EXPECT_TRUE(document.changed_since_saved());
    Recorder recorder;
    static_cast<void>(document.subscribe(recorder.subscriber()));
    document.mark_saved(std::filesystem::path("/projects/Well A.json"));
    EXPECT_EQ(document.file(), std::filesystem::path("/projects/Well A.json"));
    EXPECT_FALSE(document.changed_since_saved());
    EXPECT_TRUE(recorder.changes.empty()) << "saving changes no part of the project";
    // A value equal to the one held is no change; a different one is, and going back to the
    // saved value is still a change since the save, as the revision has moved on.
    document.set_form(with_flow("510"));
    EXPECT_FALSE(document.changed_since_saved());
    document.set_form(with_flow("520"));
    document.set_form(with_flow("510"));
    EXPECT_TRUE(document.changed_since_saved());
    document.mark_saved(std::nullopt);
    EXPECT_FALSE(document.file());
    EXPECT_FALSE(document.changed_since_saved());
}

// The unit set is the person's, not the project's: a change of it tells every view, but makes
// no revision, leaves a result current and the project as saved as it was.
TEST(ProjectDocument, AChangeOfUnitSetTellsEveryViewButChangesNoRevision) {
    ProjectDocument document;
    document.set_form(with_flow("510"));
    document.mark_saved(std::filesystem::path("/projects/Well A.json"));
    Recorder recorder;
    static_cast<void>(document.subscribe(recorder.subscriber()));
    const int view = 0;

    document.set_units(core::UnitSet::metric, &view);
    document.set_units(core::UnitSet::metric);

    ASSERT_EQ(recorder.changes.size(), 1u) << "the same set again is no change";
    EXPECT_EQ(recorder.changes[0].parts, static_cast<unsigned>(ProjectPart::units));
    EXPECT_EQ(recorder.changes[0].revision, 1u);
    EXPECT_TRUE(recorder.changes[0].made_by(&view));
    EXPECT_EQ(document.units(), core::UnitSet::metric);
    EXPECT_EQ(document.revision(), 1u);
    EXPECT_FALSE(document.changed_since_saved());
    EXPECT_EQ(document.project().form.flow, "510");
}

}  // namespace
