#pragma once

#include <functional>
#include <string>

namespace tolvo {
inline namespace version_1 {

// The process-wide hook through which user-visible texts are translated.
using localization_function_t = std::function<std::string(const std::string&)>;

// Replaces whatever was installed; an empty function uninstalls.
void localization_register(localization_function_t function);
bool localization_installed();
// Throws std::runtime_error when nothing is installed.
std::string localize(const std::string& text);

}  // namespace version_1
}  // namespace tolvo
