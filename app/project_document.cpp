#include "app/project_document.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace app {

namespace {

using System = std::optional<circulation::CirculatingSystem>;

// The parts that a change of the circulating system from `before` to `after` touches.
unsigned system_parts(const System& before, const System& after) {
    if (before == after) return 0;
    const auto trip_of = [](const System& system) {
        return system ? system->trip : std::optional<circulation::TripSettings>();
    };
    const auto well_of = [](System system) {
        if (system) system->trip.reset();
        return system;
    };
    unsigned parts = 0;
    if (trip_of(before) != trip_of(after)) parts |= static_cast<unsigned>(ProjectPart::trip);
    if (well_of(before) != well_of(after)) parts |= static_cast<unsigned>(ProjectPart::circulating_system);
    return parts;
}

}  // namespace

void ProjectDocument::set_form(const FormTexts& form, const void* origin) {
    if (form == project_.form) return;
    project_.form = form;
    changed(static_cast<unsigned>(ProjectPart::form), origin);
}

void ProjectDocument::set_circulating_system(const std::optional<circulation::CirculatingSystem>& system,
                                             const void* origin) {
    unsigned parts = system_parts(project_.circulating_system, system);
    if (parts == 0) return;
    project_.circulating_system = system;
    if (!system && project_.losses_source != LossesSource::entered) {
        project_.losses_source = LossesSource::entered;
        parts |= static_cast<unsigned>(ProjectPart::losses_source);
    }
    changed(parts, origin);
}

void ProjectDocument::set_losses_source(LossesSource source, const void* origin) {
    if (source == project_.losses_source) return;
    if (source == LossesSource::circulating_system && !project_.circulating_system) {
        throw std::invalid_argument("The project has no circulating system to take the losses from.");
    }
    project_.losses_source = source;
    changed(static_cast<unsigned>(ProjectPart::losses_source), origin);
}

void ProjectDocument::replace(const Project& given, const void* origin) {
    Project project = given;
    if (!project.circulating_system) project.losses_source = LossesSource::entered;
    unsigned parts = 0;
    if (project.losses_source != project_.losses_source) parts |= static_cast<unsigned>(ProjectPart::losses_source);
    if (project.form != project_.form) parts |= static_cast<unsigned>(ProjectPart::form);
    parts |= system_parts(project_.circulating_system, project.circulating_system);
    if (parts == 0) return;
    project_ = project;
    changed(parts, origin);
}

void ProjectDocument::set_units(core::UnitSet units, const void* origin) {
    if (units == units_) return;
    units_ = units;
    tell({static_cast<unsigned>(ProjectPart::units), revision_, origin});
}

void ProjectDocument::mark_saved(std::optional<std::filesystem::path> file) {
    file_ = std::move(file);
    saved_revision_ = revision_;
}

ProjectDocument::Subscription ProjectDocument::subscribe(Subscriber subscriber) {
    const Subscription subscription = next_subscription_++;
    subscribers_.emplace_back(subscription, std::move(subscriber));
    return subscription;
}

void ProjectDocument::unsubscribe(Subscription subscription) {
    std::erase_if(subscribers_, [&](const auto& entry) { return entry.first == subscription; });
}

void ProjectDocument::changed(unsigned parts, const void* origin) {
    ++revision_;
    tell({parts, revision_, origin});
}

void ProjectDocument::tell(const ProjectChange& change) {
    // A subscriber may subscribe or leave while it is told (a window closing itself), so the
    // list is walked by subscription, and one that has left is not told.
    const std::vector<Subscription> told = [&] {
        std::vector<Subscription> ids;
        for (const auto& entry : subscribers_) ids.push_back(entry.first);
        return ids;
    }();
    for (const Subscription id : told) {
        const auto found = std::find_if(subscribers_.begin(), subscribers_.end(),
                                        [&](const auto& entry) { return entry.first == id; });
        if (found == subscribers_.end()) continue;
        // A copy: the subscriber may leave during its own call.
        const Subscriber subscriber = found->second;
        subscriber(change);
    }
}

}  // namespace app
