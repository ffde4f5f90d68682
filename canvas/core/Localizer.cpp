/*
 * Holds the installed localizer in a function-local static; install_localizer must run before
 * get_localizer, which otherwise throws, and has_localizer lets callers ask first.
 */
#include "canvas_core/Localizer.h"

#include <stdexcept>

namespace zelcore::config {
namespace {

std::unique_ptr<Localizer>& installedLocalizer() {
    static std::unique_ptr<Localizer> localizer;
    return localizer;
}

}  // namespace

Localizer& get_localizer() {
    if (!installedLocalizer())
        throw std::logic_error(
            "zelcore::config::Localizer not initialized. Check zelcore/config/Localizer.h.");
    return *installedLocalizer();
}

bool has_localizer() { return installedLocalizer() != nullptr; }

// Destroys the localizer installed before, so references obtained from get_localizer end here; a
// null argument uninstalls.
void install_localizer(std::unique_ptr<Localizer> localizer) { installedLocalizer() = std::move(localizer); }

}  // namespace zelcore::config
