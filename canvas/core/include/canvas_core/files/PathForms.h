#pragma once

#include <string>

// The text rules of paths, apart from any file-system call, so each can be checked
// as plain strings.
namespace zelcore::filesupport {

// Backslashes only, no "\\?\" prefix, no doubled separator after the first
// character (the two leading ones of a network path stay).
std::wstring storedPathForm(std::wstring path);

// One trailing backslash goes.
std::wstring stripTrailingSeparator(std::wstring path);

// The form the path classes hand to the file system, so paths past MAX_PATH work:
// "\\?\UNC\server\share..." for a network path, "\\?\" before anything else.
std::wstring longPathForm(const std::wstring& storedPath);

// The form the helpers on plain strings use: a text that already holds "\\?\" and
// a relative path stay as they are; "/" is not converted.
std::wstring plainLongPathForm(const std::wstring& path);

// The text before the last "\" or "/", empty when there is none.
std::wstring textBeforeLastSeparator(const std::wstring& path);

}  // namespace zelcore::filesupport
