/*
 * Gathers the attributes of a tag, opens and closes elements on a stream, and turns numbers,
 * colours, matrices and ids into the text that the library documents use. Attribute values are
 * owned strings, while the stream sees them as a list of raw pointers, so the owner must outlive
 * the call that takes the list.
 */
#include "YRFElements.h"

#include "swf/RoundToTwips.h"

#include <cmath>
#include <cstdio>

namespace swf::yrf {
namespace {

// A component as a byte: x 255, truncated toward zero, its low 8 bits. What no integer holds
// (NaN, infinities, values beyond 32 bits) counts as 0.
uint8_t componentByte(float component) {
    // 0.5 gives 127.5 and so 127; 2.0 gives 510, whose low byte is 254; -0.5 gives -127, which
    // wraps to 129.
    const double scaled = std::trunc(static_cast<double>(component) * 255.0);
    // Written as a negated "less than" so that NaN, which fails every comparison, is caught too.
    // It also keeps the cast to int32_t within range.
    if (!(std::fabs(scaled) < 2147483648.0)) return 0;
    return static_cast<uint8_t>(static_cast<uint32_t>(static_cast<int32_t>(scaled)) & 0xFF);
}

}  // namespace

Attributes& Attributes::add(const char* name, std::string value) {
    // The name is kept as a pointer, so it must outlive this object; string literals do.
    values_.emplace_back(name, std::move(value));
    return *this;
}

const XMLAttribute* Attributes::list() {
    list_.clear();
    // Rebuilt on each call, because adding a value can move the strings these pointers refer to.
    for (const auto& [name, value] : values_) list_.push_back({name, value.c_str()});
    // The null name marks the end for the reader of the list.
    list_.push_back({nullptr, nullptr});
    return list_.data();
}

void StartElement(XMLStream& stream, const char* name, Attributes attributes) {
    stream.StartElement(name, attributes.empty() ? nullptr : attributes.list());
}

void EmptyElement(XMLStream& stream, const char* name, Attributes attributes) {
    StartElement(stream, name, std::move(attributes));
    stream.EndElement(name);
}

void EndElements(XMLStream& stream, std::initializer_list<const char*> names) {
    for (const char* name : names) stream.EndElement(name);
}

std::string NumberText(double value) {
    char text[32];
    // "%g" keeps six significant digits: 12.5 stays "12.5", but 1234567 becomes "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string UnsignedText(uint32_t value) { return std::to_string(value); }

std::string ColourText(uint8_t red, uint8_t green, uint8_t blue) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", red, green, blue);
    return text;
}

std::string ColourText(float red, float green, float blue) {
    return ColourText(componentByte(red), componentByte(green), componentByte(blue));
}

void WriteMatrix(XMLStream& stream, const TagMatrix::Matrix3& m, bool scalePart, bool rotationPart,
                 bool alwaysTy) {
    Attributes attributes;
    if (scalePart) {
        if (m[0] != 1) attributes.add("a", NumberText(m[0]));
        if (m[4] != 1) attributes.add("d", NumberText(m[4]));
    }
    if (rotationPart) {
        if (m[1] != 0) attributes.add("b", NumberText(m[1]));
        if (m[3] != 0) attributes.add("c", NumberText(m[3]));
    }
    if (m[6] != 0) attributes.add("tx", NumberText(m[6] / kTwipsPerUnit));
    if (m[7] != 0 || alwaysTy) attributes.add("ty", NumberText(m[7] / kTwipsPerUnit));
    // An identity matrix stops here unless alwaysTy is set, which leaves ty="0" to write.
    if (attributes.empty()) return;
    StartElement(stream, "matrix");
    EmptyElement(stream, "Matrix", std::move(attributes));
    stream.EndElement("matrix");
}

std::string BitmapName(uint16_t id) { return "Bitmap " + UnsignedText(id); }
std::string SymbolName(uint16_t id) { return "Symbol " + UnsignedText(id); }
// Id 7 gives "library/Symbol 7.xml".
std::string SymbolPath(uint16_t id) { return "library/" + SymbolName(id) + ".xml"; }

}  // namespace swf::yrf
