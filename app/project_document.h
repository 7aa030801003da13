// The project as one document: everything a project file holds, owned here and changed only
// through the document's functions. Each change that alters something bumps the revision and
// tells every subscriber which parts changed and who changed them, so each window updates
// what it shows from the notification and no window calls another. A result computed from
// the project keeps the revision it was computed from, and a command that applies or exports
// it refuses one from an older revision (current_result).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/form.h"
#include "app/model_losses.h"
#include "core/units.h"
#include "circulation/circulation.h"

namespace app {

// Everything a project file holds: the form's thirteen texts (the project name and the sweep
// bounds among them), the circulating system, if the project has one, and where the form's
// losses come from (the circulating system only while there is one).
struct Project {
    FormTexts form;
    std::optional<circulation::CirculatingSystem> circulating_system;
    LossesSource losses_source = LossesSource::entered;

    bool operator==(const Project&) const = default;
};

// The parts of a project a change may touch, as bits: the form, the circulating system's well
// and mud (all of it but its trip settings), the losses' source, and the circulating system's
// trip settings, which the trip-speeds window changes without changing the well that the
// other windows show.
enum class ProjectPart : unsigned {
    form = 1u << 0,
    circulating_system = 1u << 1,
    losses_source = 1u << 2,
    trip = 1u << 3,
    // Not a part of the project: the unit set the windows show (see ProjectDocument::units).
    units = 1u << 4,
};

// What one change did: the parts it changed, the revision it made, and who made it (the view
// that passed itself as origin, so that it need not show its own input again; nullptr for a
// command such as "Load" or "Reset example" that every view follows).
struct ProjectChange {
    unsigned parts = 0;
    std::uint64_t revision = 0;
    const void* origin = nullptr;

    [[nodiscard]] bool touches(ProjectPart part) const { return (parts & static_cast<unsigned>(part)) != 0; }
    [[nodiscard]] bool made_by(const void* view) const { return origin != nullptr && origin == view; }
};

class ProjectDocument {
public:
    using Subscriber = std::function<void(const ProjectChange&)>;
    using Subscription = std::uint64_t;

    ProjectDocument() = default;
    // Subscribers hold references into the views that made them, so a document is not copied.
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;
    ProjectDocument(ProjectDocument&&) = default;
    ProjectDocument& operator=(ProjectDocument&&) = default;

    [[nodiscard]] const Project& project() const { return project_; }
    // Starts at 0 and grows by one with every change that alters the project.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

    // Each replaces its part; a value equal to the one held changes nothing and tells no one.
    void set_form(const FormTexts& form, const void* origin = nullptr);
    void set_circulating_system(const std::optional<circulation::CirculatingSystem>& system,
                                const void* origin = nullptr);
    // Losses from the circulating system are refused (std::invalid_argument) while the project
    // has none; a project that loses its system takes its losses as entered again.
    void set_losses_source(LossesSource source, const void* origin = nullptr);
    // The whole project at once, as "Load" and "Reset example" replace it.
    void replace(const Project& project, const void* origin = nullptr);

    // The unit set the windows show and read. It is the person's choice, kept in their settings
    // file, not the project's: it is never saved with the project, a change of it makes no
    // revision (a result computed before it is still the project's) and leaves the project as
    // saved or changed as it was. It travels with the document's notifications (parts
    // ProjectPart::units) so that a change of set is one notification every window follows.
    [[nodiscard]] core::UnitSet units() const { return units_; }
    void set_units(core::UnitSet units, const void* origin = nullptr);

    // The file the project was last opened from or saved to (none for the built-in example),
    // and whether the project has changed since then: its revision differs from the one saved.
    [[nodiscard]] const std::optional<std::filesystem::path>& file() const { return file_; }
    [[nodiscard]] bool changed_since_saved() const { return revision_ != saved_revision_; }
    // The project as it stands was opened from, or saved to, file (none: the built-in example
    // as it starts). Tells no subscriber: the project itself has not changed.
    void mark_saved(std::optional<std::filesystem::path> file);

    // Subscribers are told in the order they subscribed, after the project has changed.
    [[nodiscard]] Subscription subscribe(Subscriber subscriber);
    void unsubscribe(Subscription subscription);

private:
    void changed(unsigned parts, const void* origin);
    void tell(const ProjectChange& change);

    Project project_;
    core::UnitSet units_ = core::UnitSet::oilfield;
    std::uint64_t revision_ = 0;
    std::optional<std::filesystem::path> file_;
    std::uint64_t saved_revision_ = 0;
    std::vector<std::pair<Subscription, Subscriber>> subscribers_;
    Subscription next_subscription_ = 1;
};

// A result from an older revision of the project than the document's; what() says to run the
// command again.
class StaleResult : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A result computed from the project keeps the revision it was computed from in `revision`.
// The result, when that is the document's present revision; else fails with
// StaleResult(stale_text).
template <typename Result>
requires requires(const Result& result) { result.revision; }
const Result& current_result(const ProjectDocument& document, const Result& result, std::string_view stale_text) {
    if (result.revision != document.revision()) throw StaleResult(std::string(stale_text));
    return result;
}

}  // namespace app
