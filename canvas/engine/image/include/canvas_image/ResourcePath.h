#pragma once

#include <string>

namespace tolvo {
inline namespace version_1 {

// The folders resource names are looked up in, searched newest first. Texts
// are UTF-8; the eve session registers its resource folder here.
void add_resource_path(const std::string& folder);
// Removes the newest entry of that folder, if there is one.
void remove_resource_path(const std::string& folder);

// The path of the first existing file the name joins to; otherwise
// std::runtime_error "Could not locate resource "name" in any resource path.".
std::string find_resource(const std::string& name);

}  // namespace version_1
}  // namespace tolvo
