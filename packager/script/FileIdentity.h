#pragma once

namespace halvorn {

// Whether two paths name the same file on disk (same volume, same file index),
// however they are spelled. False when either cannot be opened.
bool IsSameFile(const wchar_t* first, const wchar_t* second);

}  // namespace halvorn
