/*
 * Keeps one process-wide localization function and passes texts through it. Registering replaces
 * the previous function, and localize throws std::runtime_error while none is installed, so
 * registration has to come first.
 */
#include "canvas_values/Localization.h"

#include "canvas_values/EngineErrors.h"

#include <stdexcept>

namespace tolvo {
inline namespace version_1 {

namespace {
// A function-local static is built on first use, so registration also works during static
// initialisation.
localization_function_t& installed_function() {
    static localization_function_t function;
    return function;
}
}  // namespace

void localization_register(localization_function_t function) { installed_function() = std::move(function); }

bool localization_installed() { return static_cast<bool>(installed_function()); }

std::string localize(const std::string& text) {
    const localization_function_t& function = installed_function();
    if (!function) throw std::runtime_error(error_text::unregistered_localization);
    return function(text);
}

}  // namespace version_1
}  // namespace tolvo
