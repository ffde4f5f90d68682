#pragma once

#include <string>

namespace zelcore::proplist {
class PropList;
}

namespace adapters_testing {

// Reads a prop.map document back into a list through the platform's XML reader,
// as a test needs to check what the writer gave: every scalar kind, nested lists
// and arrays of UTF-16 strings. COM must be initialised on the calling thread.
// Answers false for a document the reader refuses or an element it does not know.
bool ReadPropMapDocument(const std::string& document, zelcore::proplist::PropList& list);

}  // namespace adapters_testing
