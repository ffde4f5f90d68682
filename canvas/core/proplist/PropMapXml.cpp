/*
 * Turns property nodes and property lists into prop.map XML by appending to a string the caller
 * owns, so a whole tree is built in one buffer. A list writes its keys and hands the string to its
 * nodes. A node that holds a list hands it on to that list, which is how nesting recurses. Number
 * and array tags are chosen at compile time from the C++ type.
 */
#include "canvas_core/TextConversion.h"
#include "canvas_core/proplist/PropList.h"
#include "canvas_core/proplist/PropNodes.h"
#include "canvas_core/xml/XmlEscape.h"

#include <locale>
#include <sstream>
#include <type_traits>

// The prop.map element of each node kind: one element a line, no indentation.
namespace zelcore::proplist {
namespace {

using xml::escape_xml_text;

// Escapes the text alone. The open and close tags go in as they are, so they must already be valid
// markup.
void appendElement(std::string& xml, const char* open, const std::string& text, const char* close) {
    xml += open;
    escape_xml_text(xml, text);
    xml += close;
    xml += '\n';
}

// The general form has no body, so an integer type without a specialization below fails to link
// instead of getting a wrong tag. The text stops before the closing bracket because appendNumber
// ends it as an opening tag and arrayTypeTag as an empty element.
template <typename T>
const char* intOpenTag();
template <>
const char* intOpenTag<unsigned short>() {
    return "<int type='unsigned' size='16'";
}
template <>
const char* intOpenTag<unsigned long>() {
    return "<int type='unsigned' size='32'";
}
template <>
const char* intOpenTag<long>() {
    return "<int type='signed' size='32'";
}
template <>
const char* intOpenTag<long long>() {
    return "<int type='signed' size='64'";
}
template <>
const char* intOpenTag<unsigned long long>() {
    return "<int type='unsigned' size='64'";
}

// Both float kinds as a double in the stream's default notation: six significant
// digits, fixed or exponent form, whichever is shorter.
std::string floatText(double value) {
    std::ostringstream text;
    // Without the classic locale, a global locale with a decimal comma or digit grouping would
    // change the output.
    text.imbue(std::locale::classic());
    text << value;
    return text.str();
}

template <typename T>
void appendNumber(std::string& xml, T value) {
    if constexpr (std::is_same_v<T, float>) {
        appendElement(xml, "<float>", floatText(value), "</float>");
    } else if constexpr (std::is_same_v<T, double>) {
        appendElement(xml, "<double>", floatText(value), "</double>");
    } else {
        // The joined tag is a temporary that lives until the call returns, so its c_str stays
        // valid throughout.
        appendElement(xml, (std::string(intOpenTag<T>()) + ">").c_str(), std::to_string(value), "</int>");
    }
}

template <typename Element>
std::string arrayTypeTag() {
    if constexpr (std::is_same_v<Element, UnicodeStringPropNode>) {
        return "<ustring/>";
    } else if constexpr (std::is_same_v<Element, StringPropNode>) {
        return "<string/>";
    } else if constexpr (std::is_same_v<Element, BoolPropNode>) {
        return "<bool/>";
    } else if constexpr (std::is_same_v<Element, SimpleTypeArrayNode<float>>) {
        return "<float/>";
    } else if constexpr (std::is_same_v<Element, SimpleTypeArrayNode<double>>) {
        return "<double/>";
    } else {
        // Whatever is not matched above must be an integer node with a ValueType that intOpenTag
        // knows.
        return std::string(intOpenTag<typename Element::ValueType>()) + "/>";
    }
}

}  // namespace

void UnicodeStringPropNode::AppendXML(std::string& xml) const {
    std::wstring escaped;
    // Escaping runs on the UTF-16 value before conversion, so the tags added afterwards stay
    // unescaped.
    xml::escape_xml_text_utf16(value, escaped);
    xml += "<ustring>" + utf16_to_utf8(escaped) + "</ustring>\n";
}

void StringPropNode::AppendXML(std::string& xml) const { appendElement(xml, "<string>", value, "</string>"); }

void BoolPropNode::AppendXML(std::string& xml) const { xml += value ? "<true/>\n" : "<false/>\n"; }

template <typename T>
void SimpleTypeArrayNode<T>::AppendXML(std::string& xml) const {
    appendNumber(xml, this->value);
}

void PropListNode::AppendXML(std::string& xml) const { list->AppendXML(xml); }

template <typename ElementPtr>
void PropListArrayNode<ElementPtr>::AppendXML(std::string& xml) const {
    // The element type is written ahead of the elements, so an empty array still states what it
    // holds.
    xml += "<array>\n<array.type>" + arrayTypeTag<Element>() + "</array.type>\n";
    for (const auto& element : elements) element->AppendXML(xml);
    xml += "</array>\n";
}

// The template bodies are in this source file, so other units can link just the types instantiated
// here. A new integer type needs an intOpenTag specialization as well as its lines in both groups.
template class SimpleTypeArrayNode<unsigned short>;
template class SimpleTypeArrayNode<unsigned long>;
template class SimpleTypeArrayNode<long>;
template class SimpleTypeArrayNode<long long>;
template class SimpleTypeArrayNode<unsigned long long>;
template class SimpleTypeArrayNode<float>;
template class SimpleTypeArrayNode<double>;
template class PropListArrayNode<UnicodeStringPropNode*>;
template class PropListArrayNode<StringPropNode*>;
template class PropListArrayNode<BoolPropNode*>;
template class PropListArrayNode<SimpleTypeArrayNode<unsigned short>*>;
template class PropListArrayNode<SimpleTypeArrayNode<unsigned long>*>;
template class PropListArrayNode<SimpleTypeArrayNode<long>*>;
template class PropListArrayNode<SimpleTypeArrayNode<long long>*>;
template class PropListArrayNode<SimpleTypeArrayNode<unsigned long long>*>;
template class PropListArrayNode<SimpleTypeArrayNode<float>*>;
template class PropListArrayNode<SimpleTypeArrayNode<double>*>;

void PropList::AppendXML(std::string& xml) const {
    xml += "<prop.list>\n";
    for (const auto& [key, node] : nodes_) {
        xml += "<prop.pair>\n";
        // The key goes before the value inside the pair and is escaped like any other text.
        appendElement(xml, "<key>", key, "</key>");
        node->AppendXML(xml);
        xml += "</prop.pair>\n";
    }
    xml += "</prop.list>\n";
}

}  // namespace zelcore::proplist
