// The writers every part of a YRF document is made with: attribute values in
// the format's own spelling (colours, reals, matrices), and elements opened,
// closed and written empty on an XML context.
#pragma once

#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"
#include "vividoc_yrf/TextFlowNode.h"
#include "vividoc_yrf/XMLContext.h"
#include "vividoc_yrf/XMLElementScope.h"

#include <cstdint>
#include <string>

namespace vividoc {

void AddStringAttribute(XMLAttributeList& list, const wchar_t* name, const TSString& value);
void AddTextAttribute(XMLAttributeList& list, const wchar_t* name, const wchar_t* literal);
void AddBoolAttribute(XMLAttributeList& list, const wchar_t* name, bool flag);
void AddIntAttribute(XMLAttributeList& list, const wchar_t* name, std::int32_t value);
// Every real of a document goes through the host's one number format.
void AddRealAttribute(XMLAttributeList& list, const wchar_t* name, double value);
// A single-precision value (an alpha, a state's number) as the real its
// shortest text stands for, so 0.6f is written "0.6" and not as its binary
// expansion.
void AddFloatAttribute(XMLAttributeList& list, const wchar_t* name, float value);
// 0xRRGGBB.
void AddColorAttribute(XMLAttributeList& list, const wchar_t* name, std::uint32_t rgb, bool hashPrefix);
void AddRGBAttribute(XMLAttributeList& list, const wchar_t* name, float r, float g, float b, bool hashPrefix);
void AddRGBAAttribute(XMLAttributeList& list, const wchar_t* name, float r, float g, float b, float a,
                      bool hashPrefix);

// "#RRGGBB" with the prefix flag, else "0xRRGGBB"; upper-case digits.
std::string FormatColorHex(std::uint8_t r, std::uint8_t g, std::uint8_t b, bool hashPrefix);
std::string FormatColorHexAlpha(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a, bool hashPrefix);
// A colour component of 0 to 1 as a byte: clamped, and truncated, not rounded.
std::uint8_t FloatToColorByte(float x);

// Open until CloseElement, CloseAllElements or the context's end.
void OpenElement(XMLContext& context, const wchar_t* name, const XMLAttributeList& attributes = {});
void CloseElement(XMLContext& context);
void WriteEmptyElement(XMLContext& context, const wchar_t* name, const XMLAttributeList& attributes = {});
// Closes every element still open on the context, innermost first.
void CloseAllElements(XMLContext& context);

// An element open for the scope's lifetime.
class ScopedElement {
public:
    ScopedElement(XMLContext& context, const wchar_t* name, const XMLAttributeList& attributes = {});
    ~ScopedElement();
    ScopedElement(const ScopedElement&) = delete;
    ScopedElement& operator=(const ScopedElement&) = delete;

private:
    XMLContext& context_;
};

// "a", "b", "c", "d", "tx", "ty", each only where it is not the identity's.
void AddMatrixAttributes(XMLAttributeList& list, const float (&matrix)[6]);
void AddTSMatrixAttributes(XMLAttributeList& list, const TSMatrix& matrix);
// "matrix" holding "Matrix"; nothing for the identity.
void WriteMatrixElement(XMLContext& context, const float (&matrix)[6]);

// A static text's element tree, node after node; null writes nothing.
void WriteNodeTree(XMLContext& context, const ITextFlowNode* node);

}  // namespace vividoc
