#pragma once

#include "hostdoc/Document.h"

#include <filesystem>
#include <string>

namespace hostdoc {

// Why a text is no document: the file, where in it, and what.
struct DocumentError {
    std::string file;
    TextPosition at;
    std::string message;
    // "file:line:column: message"
    std::string text() const;
};

// Reads a hostdoc text. A text that is not well-formed JSON, has a key the
// format does not know, or is not consistent (a UID used twice, a page in two
// spreads, an unknown font, image or paint, a reference to something missing)
// is refused with the position of the offending value; `document` is then left
// empty, never half read.
[[nodiscard]] bool readDocument(const std::string& text, const std::string& fileName, Document& document,
                                DocumentError& error);
[[nodiscard]] bool readDocumentFile(const std::filesystem::path& file, Document& document,
                                    DocumentError& error);

// How many UTF-16 units a UTF-8 text holds (the host counts text positions so).
std::int32_t utf16Length(const std::string& utf8);

}  // namespace hostdoc
