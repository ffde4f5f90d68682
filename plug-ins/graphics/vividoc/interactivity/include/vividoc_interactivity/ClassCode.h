#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vividoc {

// The document class a movie gets: the stop-only class or the interactive runtime.
enum class ClassCodeVariant : std::uint32_t { StopOnly = 0, Runtime = 1 };

inline constexpr std::uint32_t kClassCodeResourceType = 596;

// The plug-in resource ID and the presets file name of each variant.
std::uint32_t ClassCodeResourceID(ClassCodeVariant variant);
const wchar_t* ClassCodeFileName(ClassCodeVariant variant);

// The presets file when it is usable class code, else the resource; empty
// when the resource is missing or empty too.
std::vector<std::uint8_t> ChooseClassCode(const std::optional<std::vector<std::uint8_t>>& presetsFile,
                                          const std::optional<std::vector<std::uint8_t>>& resource);

// Reads the variant from the "Sparvel Export" presets folder or from the
// plug-in's own resources.
std::vector<std::uint8_t> LoadClassCode(ClassCodeVariant variant);

}  // namespace vividoc
