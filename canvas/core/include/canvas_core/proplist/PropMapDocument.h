#pragma once

#include "canvas_core/proplist/PropList.h"

#include <string>

namespace zelcore::proplist {

// The whole prop.map document for the list, replacing the text; lines end in LF.
void write_prop_map_document(std::string& document, const PropList& list);

// The document written to the file with CR LF line ends. The old file is replaced
// only by a complete new one; the answer says whether the file now holds it.
bool write_prop_map_document_utf16(const std::wstring& path, const PropList& list);

}  // namespace zelcore::proplist
