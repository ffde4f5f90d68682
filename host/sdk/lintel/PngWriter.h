#pragma once

// GDI+ needs the COM declarations a lean windows.h leaves out, first.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on

namespace lintel {

// Writes the bitmap as a PNG file through GDI+'s encoder. The file is written
// under another name first and put in place whole, so a failure leaves no
// picture behind that could pass for a complete one.
bool writePng(Gdiplus::Bitmap& bitmap, const wchar_t* path);

}  // namespace lintel
