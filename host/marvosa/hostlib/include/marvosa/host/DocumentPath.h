#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace mvhost {

// The document's full path in the ANSI code page, the only form the legacy
// readers take; a name that code page cannot spell goes in its short form,
// which is plain ASCII. Nothing when neither form exists (the file system
// keeps no short names, or the document is not there to have one).
std::optional<std::string> AnsiDocumentPath(const std::filesystem::path& document);

// Why a document has no path a legacy reader can take, for its users' messages.
extern const char* const kNoAnsiDocumentPath;

}  // namespace mvhost
