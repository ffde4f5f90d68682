/*
 * Fetches the texts and the local file path that the dynamic area's choice is made from, both by
 * way of the translated string tables.
 */
#include "greetpane/DynamicAreaSources.h"

#include "lintel/FileUtils.h"
#include "lintel/TSString.h"

#include <filesystem>
#include <system_error>

namespace greetpane {

namespace {

std::wstring text(const char* key) { return Translated(key).GrabTString(); }

}  // namespace

DynamicAreaTexts dynamicAreaTexts() {
    // The order is that of the struct's fields, with the URL template first.
    return {text("kTSWDynamicAreaGoURLKey"), text("kTSWDynamicStartPageIDKey"), text("kTSWDynamicProductIDKey"),
            text("kTSWDynamicPlatformWin"), text("kTSWDynamicProductStatusFull")};
}

std::optional<std::wstring> findLocalShim() {
    const std::filesystem::path presets(FileUtils::GetPresetsFolder().GetPathText().Data());
    const auto folder = presets / text("kTSWStartPageTextKey");
    std::error_code error;
    // The error_code form returns false instead of throwing, so a folder that cannot be examined
    // counts as having no local file.
    if (!std::filesystem::is_directory(folder, error)) return std::nullopt;
    const auto shim = folder / text("kTSWDefaultLocalShimFileName");
    if (!std::filesystem::is_regular_file(shim, error)) return std::nullopt;
    return shim.wstring();
}

}  // namespace greetpane
