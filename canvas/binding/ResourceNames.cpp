/*
 * Turns a resource name into a path below a directory, or into nothing if the name would lead out
 * of it. The name is split at either slash and resolved part by part before the directory is
 * touched, so a//./b/../c gives a/c, while a/../../c is refused.
 */
#include "canvas_binding/eve/ResourceNames.h"

#include "canvas_core/TextConversion.h"

#include <vector>

namespace zeladameve {

namespace {

bool is_separator(wchar_t c) { return c == L'/' || c == L'\\'; }

}  // namespace

std::optional<std::filesystem::path> resolve_resource_name(const std::wstring& directory, const std::string& name) {
    const std::wstring wide = zelcore::utf8_to_utf16(name);
    if (wide.empty() || is_separator(wide.front())) return std::nullopt;
    std::vector<std::wstring> parts;
    std::wstring part;
    auto close_part = [&parts, &part]() -> bool {
        if (part == L"..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != L".") {
            // A drive or a stream name ("c:", "a:b") is no plain component.
            if (part.find(L':') != std::wstring::npos) return false;
            parts.push_back(part);
        }
        part.clear();
        return true;
    };
    for (wchar_t c : wide) {
        if (c == L'\0') return std::nullopt;
        if (!is_separator(c)) {
            part += c;
            continue;
        }
        if (!close_part()) return std::nullopt;
    }
    // The last part has no separator after it, so it is closed here. A name such as a/.. leaves no
    // parts and is refused.
    if (!close_part() || parts.empty()) return std::nullopt;
    std::filesystem::path path(directory);
    // No part holds a separator or a colon, so each append extends the path and cannot replace it.
    for (const std::wstring& component : parts) path /= component;
    return path;
}

}  // namespace zeladameve
