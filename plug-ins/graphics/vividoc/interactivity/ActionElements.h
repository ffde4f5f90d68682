#pragma once

#include "vividoc_interactivity/ActiveItems.h"
#include "vividoc_yrf/XMLElementScope.h"

#include <cstdint>

namespace vividoc {

// What every action element starts with: the item's frame (f), its instance
// name (t) and the event letter (e).
XMLAttributeList ActionAttributes(const BaseActiveItem& item, const wchar_t* event);

void AddAttribute(XMLAttributeList& attributes, const wchar_t* name, const TSString& value);
void AddNumber(XMLAttributeList& attributes, const wchar_t* name, std::int32_t value);

void WriteEmptyElement(IXMLOutStream* stream, const wchar_t* name, const XMLAttributeList& attributes);

// An element that holds others: open for the scope's lifetime, its content
// indented on lines of their own.
class EnclosingElement : public XMLElementScope {
public:
    EnclosingElement(IXMLOutStream* stream, const wchar_t* name, const XMLAttributeList& attributes = {})
        : XMLElementScope(stream, TSString(name), attributes, true, 1, true) {}
};

}  // namespace vividoc
