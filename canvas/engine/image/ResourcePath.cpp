/*
 * Keeps a process-wide list of resource folders and finds names in it, newest folder first. Adding
 * a folder twice makes two entries, and each removal takes out one.
 */
#include "canvas_image/ResourcePath.h"

#include "canvas_values/EngineErrors.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace tolvo {
inline namespace version_1 {

namespace {

std::vector<std::string>& resource_paths() {
    static std::vector<std::string> paths;
    return paths;
}

std::filesystem::path utf8_path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8_text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

void add_resource_path(const std::string& folder) { resource_paths().push_back(folder); }

void remove_resource_path(const std::string& folder) {
    std::vector<std::string>& paths = resource_paths();
    const auto newest = std::find(paths.rbegin(), paths.rend(), folder);
    // A reverse iterator's base lies one past its element, so it is advanced first: in a, b, a the
    // newest a is at index 2, its base is the end, and the advanced base is index 2.
    if (newest != paths.rend()) paths.erase(std::next(newest).base());
}

std::string find_resource(const std::string& name) {
    const std::vector<std::string>& paths = resource_paths();
    for (auto folder = paths.rbegin(); folder != paths.rend(); ++folder) {
        const std::filesystem::path candidate = utf8_path(*folder) / utf8_path(name);
        std::error_code error;
        // With an error code, a folder that cannot be examined counts as a miss and the search
        // goes on.
        if (std::filesystem::exists(candidate, error)) return utf8_text(candidate);
    }
    throw std::runtime_error(error_text::resource_prefix + name + error_text::resource_suffix);
}

}  // namespace version_1
}  // namespace tolvo
