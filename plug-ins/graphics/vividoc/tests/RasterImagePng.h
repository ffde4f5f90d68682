// Host images written as PNG files through GDI+, for outside tools to judge.
#pragma once

#include "vividoc/HostHandles.h"

#include <filesystem>

namespace vividoc_testing {

// A 24-bit RGB or 32-bit ARGB image (straight alpha) as a PNG file of the same
// kind; false for any other image or when GDI+ cannot write it.
bool WriteImagePng(const vividoc::CROVImage& image, const std::filesystem::path& file);

}  // namespace vividoc_testing
