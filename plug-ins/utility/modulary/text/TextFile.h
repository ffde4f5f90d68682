#pragma once

// Whole text files as the C library's text mode has them on Windows: "\n" in
// memory, "\r\n" on disk.
#include <string>

namespace modulary::text {

// Files larger than this are not read.
inline constexpr unsigned long long kMaxTextFile = 64ull << 20;

// False when the file cannot be opened or is too large.
bool readTextFile(const std::wstring& path, std::string* bytes);

// Writes the whole text, flushed, to a new uniquely named file in the path's
// folder and answers that file's path; empty (and no file left) on failure.
std::wstring writeFileBeside(const std::wstring& path, const std::string& text);

// Writes the text to a new file beside the path and then puts it in the
// path's place, so the path holds either its old content or the whole new
// text, never a part. False when any step fails; the old file is then untouched.
bool replaceTextFile(const std::wstring& path, const std::string& text);

}  // namespace modulary::text
