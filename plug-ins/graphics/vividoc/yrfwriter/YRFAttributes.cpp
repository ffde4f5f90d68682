/*
 * Turns numbers, colours, flags and matrices into XML attribute text and writes elements through
 * an XMLContext. Callers fill an attribute list with the Add functions, then hand it to
 * OpenElement, ScopedElement or WriteEmptyElement. The stack of open elements lives in the
 * context, so each close ends whichever element is innermost at that moment. Matrices leave out
 * their identity values, and text trees are written by walking their nodes.
 */
#include "vividoc_yrfwriter/YRFAttributes.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vividoc {
namespace {

// Matrix values closer than this to the identity are left out, so rounding noise such as 1e-12 in
// b writes no attribute.
constexpr double kIdentityTolerance = 1e-8;

TSString Wide(const wchar_t* text) { return TSString(text); }

void Add(XMLAttributeList& list, const wchar_t* name, const TSString& value) {
    list.push_back({Wide(name), value});
}

void AddAscii(XMLAttributeList& list, const wchar_t* name, const std::string& value) {
    Add(list, name, TSString::FromUTF8(value.c_str(), static_cast<std::int32_t>(value.size())));
}

// Elements of the writer hold elements, start on a line of their own and are indented.
constexpr bool kLineBreak = true;
constexpr bool kFormatting = true;

}  // namespace

void AddStringAttribute(XMLAttributeList& list, const wchar_t* name, const TSString& value) {
    Add(list, name, value);
}

void AddTextAttribute(XMLAttributeList& list, const wchar_t* name, const wchar_t* literal) {
    Add(list, name, Wide(literal));
}

void AddBoolAttribute(XMLAttributeList& list, const wchar_t* name, bool flag) {
    AddTextAttribute(list, name, flag ? L"true" : L"false");
}

void AddIntAttribute(XMLAttributeList& list, const wchar_t* name, std::int32_t value) {
    TSString text;
    text.AppendNumber(value);
    Add(list, name, text);
}

void AddRealAttribute(XMLAttributeList& list, const wchar_t* name, double value) {
    TSString text;
    text.AppendNumber(value);
    Add(list, name, text);
}

// Widening a float directly would expose its binary error: 0.1f becomes 0.10000000149. The
// shortest text that reads back as the same float is parsed as a double instead, so 0.1 is what
// gets written.
void AddFloatAttribute(XMLAttributeList& list, const wchar_t* name, float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    // The plain widened value remains if the conversion to text fails.
    double real = value;
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, real);
    AddRealAttribute(list, name, real);
}

// Takes the colour as 0xRRGGBB and ignores the top eight bits: 0x4FFF4F with the hash prefix gives
// #4FFF4F.
void AddColorAttribute(XMLAttributeList& list, const wchar_t* name, std::uint32_t rgb, bool hashPrefix) {
    AddAscii(list, name,
             FormatColorHex(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                            static_cast<std::uint8_t>(rgb), hashPrefix));
}

void AddRGBAttribute(XMLAttributeList& list, const wchar_t* name, float r, float g, float b, bool hashPrefix) {
    AddAscii(list, name, FormatColorHex(FloatToColorByte(r), FloatToColorByte(g), FloatToColorByte(b), hashPrefix));
}

void AddRGBAAttribute(XMLAttributeList& list, const wchar_t* name, float r, float g, float b, float a,
                      bool hashPrefix) {
    AddAscii(list, name,
             FormatColorHexAlpha(FloatToColorByte(r), FloatToColorByte(g), FloatToColorByte(b),
                                 FloatToColorByte(a), hashPrefix));
}

std::string FormatColorHex(std::uint8_t r, std::uint8_t g, std::uint8_t b, bool hashPrefix) {
    char text[16];
    std::snprintf(text, sizeof text, hashPrefix ? "#%02X%02X%02X" : "0x%02X%02X%02X", r, g, b);
    return text;
}

std::string FormatColorHexAlpha(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a, bool hashPrefix) {
    // The longest result, 0x and eight digits, takes 11 bytes with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, hashPrefix ? "#%02X%02X%02X%02X" : "0x%02X%02X%02X%02X", r, g, b, a);
    return text;
}

std::uint8_t FloatToColorByte(float x) {
    const float y = x * 255.0f;
    // NaN fails both tests below and would be undefined to convert: it is no colour, so none of it.
    if (std::isnan(y) || y < 0.0f) return 0;
    if (y > 255.0f) return 255;
    return static_cast<std::uint8_t>(y);
}

void OpenElement(XMLContext& context, const wchar_t* name, const XMLAttributeList& attributes) {
    context.PushElement(Wide(name), attributes, kLineBreak, kFormatting);
}

void CloseElement(XMLContext& context) { context.PopElement(); }

void WriteEmptyElement(XMLContext& context, const wchar_t* name, const XMLAttributeList& attributes) {
    context.WriteEmptyElement(Wide(name), attributes);
}

// Also ends elements opened by other callers on this context, so no ScopedElement that is still to
// close its own should be alive around it.
void CloseAllElements(XMLContext& context) {
    while (context.GetOpenElementCount() != 0) context.PopElement();
}

ScopedElement::ScopedElement(XMLContext& context, const wchar_t* name, const XMLAttributeList& attributes)
    : context_(context) {
    OpenElement(context_, name, attributes);
}

// Pops the innermost element, whichever it is. Anything opened inside the scope must be closed
// before it ends, or the wrong element is closed here.
ScopedElement::~ScopedElement() { CloseElement(context_); }

namespace {

// Lists only the values that differ from the identity: {1, 0, 0, 1, 5, 0} yields a single tx
// attribute.
void AddIfNotIdentity(XMLAttributeList& list, const double (&values)[6]) {
    static const wchar_t* const names[6] = {L"a", L"b", L"c", L"d", L"tx", L"ty"};
    static const double identity[6] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i) {
        // NaN is no identity value either: it is written, not hidden.
        if (!(std::fabs(values[i] - identity[i]) < kIdentityTolerance)) AddRealAttribute(list, names[i], values[i]);
    }
}

}  // namespace

void AddMatrixAttributes(XMLAttributeList& list, const float (&matrix)[6]) {
    const double values[6] = {matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]};
    AddIfNotIdentity(list, values);
}

void AddTSMatrixAttributes(XMLAttributeList& list, const TSMatrix& matrix) {
    const double values[6] = {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
    AddIfNotIdentity(list, values);
}

void WriteMatrixElement(XMLContext& context, const float (&matrix)[6]) {
    XMLAttributeList attributes;
    AddMatrixAttributes(attributes, matrix);
    // An identity matrix leaves the list empty, and then neither the outer nor the inner element
    // is written.
    if (attributes.empty()) return;
    const ScopedElement outer(context, L"matrix");
    WriteEmptyElement(context, L"Matrix", attributes);
}

void WriteNodeTree(XMLContext& context, const ITextFlowNode* node) {
    // Siblings by iteration, children by recursion: a tree is as deep as a
    // static text's nesting, but a run list may be long.
    for (; node != nullptr; node = node->GetNextSibling()) {
        // Text is written with formatting off, so that the writer's indentation does not become
        // part of it.
        if (node->GetType() == kTextNode) {
            context.WriteCharacters(node->GetText(), false, false, false);
            continue;
        }
        if (node->IsSelfClosing()) {
            context.WriteEmptyElement(node->GetElementName(), node->GetAttributes());
            continue;
        }
        // A kCharacters element holds text, so its end tag must stay beside the content; other
        // types take the usual flag.
        const std::int16_t pushFlag = node->GetType() == kCharacters ? 0 : 1;
        context.PushElement(node->GetElementName(), node->GetAttributes(), kLineBreak, kFormatting, pushFlag);
        // A node without children passes null, which ends the recursion.
        WriteNodeTree(context, node->GetFirstChild());
        context.PopElement();
    }
}

}  // namespace vividoc
