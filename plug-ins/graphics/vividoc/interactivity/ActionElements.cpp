/*
 * Builds the attribute lists of action elements and writes elements without content.
 * ActionAttributes supplies the shared start of a list, callers append their own attributes after
 * it, and WriteEmptyElement hands the result to the stream.
 */
#include "ActionElements.h"

namespace vividoc {

void AddAttribute(XMLAttributeList& attributes, const wchar_t* name, const TSString& value) {
    attributes.push_back({TSString(name), value});
}

void AddNumber(XMLAttributeList& attributes, const wchar_t* name, std::int32_t value) {
    TSString text;
    text.AppendNumber(value);
    AddAttribute(attributes, name, text);
}

XMLAttributeList ActionAttributes(const BaseActiveItem& item, const wchar_t* event) {
    XMLAttributeList attributes;
    // List order is the order handed to the stream, so these three precede whatever an action
    // adds.
    AddNumber(attributes, L"f", static_cast<std::int32_t>(item.Frame()));
    AddAttribute(attributes, L"t", TSString::FromUTF8(item.Name().c_str()));
    AddAttribute(attributes, L"e", TSString(event));
    return attributes;
}

void WriteEmptyElement(IXMLOutStream* stream, const wchar_t* name, const XMLAttributeList& attributes) {
    // Without a stream nothing is written and no error is reported.
    if (stream)
        stream->WriteEmptyElement(TSString(name), attributes.data(), static_cast<std::int32_t>(attributes.size()));
}

}  // namespace vividoc
