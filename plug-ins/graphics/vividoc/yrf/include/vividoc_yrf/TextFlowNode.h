// The small element tree a static text is built in before it is written: a
// node per element or text, children in order, attributes and text.
#pragma once

#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc_yrf/XMLElementScope.h"

#include <cstdint>

namespace vividoc {

// Element types: an index into the table of element names.
enum TextFlowElementType : std::int32_t {
    kFlowCharacterAttributes = 0,
    kFlowParagraphAttributes = 1,
    kFlowTextFlow = 2,
    kFlowDiv = 3,
    kFrameUID = 4,
    kFlowParagraph = 5,
    kFlowTable = 6,
    kFlowTableRow = 7,
    kFlowTableHeader = 8,
    kFlowTableCell = 9,
    kFlowSpan = 10,
    kFlowImage = 11,
    kDOMStaticText = 12,
    kTextRuns = 13,
    kDOMTextRun = 14,
    kCharacters = 15,
    kTextAttrs = 16,
    kDOMTextAttrs = 17,
    kMatrixProperty = 18,
    kMatrix = 19,
    kTextNode = 100,  // character data, without a name
};

// The name of an element type; empty for a type outside the table.
const wchar_t* TextFlowElementName(std::int32_t type);

// A node is counted: releasing a root frees the tree. Children and siblings
// are answered without a reference; a caller that keeps one adds its own.
class ITextFlowNode : public GraphicsRefCountedObject {
public:
    virtual std::int32_t GetType() const = 0;
    virtual ITextFlowNode* GetParent() const = 0;
    virtual ITextFlowNode* GetFirstChild() const = 0;
    virtual ITextFlowNode* GetNextSibling() const = 0;
    virtual XMLAttributeList GetAttributes() const = 0;
    virtual void SetAttributes(const XMLAttributeList& attributes) = 0;
    virtual TSString GetText() const = 0;
    // Replaces the text of a text node; other nodes ignore it.
    virtual void SetText(const TSString& text) = 0;
    virtual TSString GetElementName() const = 0;
    virtual bool IsSelfClosing() const = 0;
    // A new last child; the tree holds its only reference.
    virtual ITextFlowNode* AddChild(std::int32_t type, const XMLAttributeList& attributes, bool selfClosing) = 0;
};

// A root node; its one reference is the caller's.
GraphicsSmartPtr<ITextFlowNode> NewTextFlowNode(std::int32_t type, const XMLAttributeList& attributes,
                                                bool selfClosing);

// How many nodes exist, for finding trees that are never freed.
std::int32_t LiveTextFlowNodeCount();

}  // namespace vividoc
