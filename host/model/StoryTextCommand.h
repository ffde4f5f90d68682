#pragma once

// Gives a story the text of its story file as one step the host can undo:
// the text, its paragraphs and the file time the story read are one version
// of the document, so an undo leaves the story out of date again. The
// document's observers hear that the story's frames' contents changed.
#include "lintel/IDataBase.h"

#include <cstdint>
#include <string>

namespace model {

// Answers the command's result (kFailure for a story the document does not hold).
ErrorCode setStoryTextFromFile(const UIDRef& story, const std::u16string& text, std::uint64_t fileTime);

}  // namespace model
