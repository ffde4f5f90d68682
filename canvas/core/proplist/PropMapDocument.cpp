/*
 * Wraps the XML a property list appends in a versioned root element, building the whole text
 * before any file is written.
 */
#include "canvas_core/proplist/PropMapDocument.h"

#include "canvas_core/files/FileHelpers.h"

namespace zelcore::proplist {

void write_prop_map_document(std::string& document, const PropList& list) {
    // Assigned, not appended, so earlier text in the string is dropped.
    document = "<?xml version='1.0'?>\n<prop.map version='" + std::to_string(list.GetVersion()) + "'>\n";
    list.AppendXML(document);
    document += "</prop.map>\n";
}

bool write_prop_map_document_utf16(const std::wstring& path, const PropList& list) {
    std::string document;
    write_prop_map_document(document, list);
    return filesupport::write_text_file(path, document);
}

}  // namespace zelcore::proplist
