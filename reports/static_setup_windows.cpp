// The Windows program links cairo and pango statically (scripts/cross-stack). Two things a
// DLL build would get for free are done here, before main(), in every program that links
// the reports.
#include <cstdlib>

// cairo's own lock set-up; its DLL start-up is what calls it.
extern "C" void _cairo_mutex_initialize(void);

namespace {

struct StaticSetup {
    StaticSetup() {
        // Without its locks a static cairo waits forever at the first drawing.
        _cairo_mutex_initialize();
        // pango's Windows font backend knows only the system's GDI faces and draws the
        // reports' DejaVu Sans and Helvetica as empty boxes. The FreeType/fontconfig backend
        // draws with the faces in the fonts folder beside the program, as on Linux.
        if (std::getenv("PANGOCAIRO_BACKEND") == nullptr) _putenv_s("PANGOCAIRO_BACKEND", "fc");
    }
};

const StaticSetup setup;

}  // namespace
