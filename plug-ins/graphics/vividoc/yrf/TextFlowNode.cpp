/*
 * Holds a tree of typed nodes for text flow markup, each with attributes and, for text nodes,
 * text. NewTextFlowNode makes a root, and AddChild grows the tree below it. A node owns its first
 * child and its next sibling, so releasing the root frees whatever nobody else holds. A node's
 * type number also selects its element name.
 */
#include "vividoc_yrf/TextFlowNode.h"

#include <array>

namespace vividoc {
namespace {

// Indexed by node type, so the order must match the type numbers: type 5 is "flow:p". A new name
// in the middle would shift those after it.
constexpr std::array<const wchar_t*, 20> kElementNames = {
    L"flow:CharacterAttributes", L"flow:ParagraphAttributes", L"flow:TextFlow", L"flow:div", L"FrameUID",
    L"flow:p", L"flow:table", L"flow:tr", L"flow:th", L"flow:td", L"flow:span", L"flow:img",
    L"DOMStaticText", L"textRuns", L"DOMTextRun", L"characters", L"textAttrs", L"DOMTextAttrs",
    L"matrix", L"Matrix"};

// Nodes constructed minus nodes destroyed, over all trees together.
std::int32_t liveNodes = 0;

class TextFlowNode final : public ITextFlowNode {
public:
    TextFlowNode(std::int32_t type, TextFlowNode* parent, const XMLAttributeList& attributes, bool selfClosing)
        : type_(type), parent_(parent), attributes_(attributes), selfClosing_(selfClosing) {
        ++liveNodes;
    }

    // The siblings behind this node are freed one after another rather than
    // each from the one before it, so a long run of siblings cannot exhaust
    // the stack; a sibling someone else still holds keeps the rest.
    ~TextFlowNode() override {
        GraphicsSmartPtr<TextFlowNode> next = std::move(nextSibling_);
        // A count of 1 means that only this pointer holds the sibling. Its own link is moved out
        // before it is released, so its destructor finds no siblings left to free. Children are
        // still freed by recursion, one level for each depth of the tree.
        while (next && next->GetRefCount() == 1) {
            GraphicsSmartPtr<TextFlowNode> after = std::move(next->nextSibling_);
            next = std::move(after);
        }
        --liveNodes;
    }

    std::int32_t GetType() const override { return type_; }
    ITextFlowNode* GetParent() const override { return parent_; }
    ITextFlowNode* GetFirstChild() const override { return firstChild_.get(); }
    ITextFlowNode* GetNextSibling() const override { return nextSibling_.get(); }
    XMLAttributeList GetAttributes() const override { return attributes_; }
    void SetAttributes(const XMLAttributeList& attributes) override { attributes_ = attributes; }
    TSString GetText() const override { return text_; }
    void SetText(const TSString& text) override {
        // Text given to a node of another type is silently ignored.
        if (type_ == kTextNode) text_ = text;
    }
    TSString GetElementName() const override {
        TSString name(TextFlowElementName(type_));
        // Element names are markup, so they must not go through translation.
        name.SetTranslatable(kFalse);
        return name;
    }
    bool IsSelfClosing() const override { return selfClosing_; }

    // Appends behind the last child, so siblings stay in the order they were added. Finding the
    // end means walking the whole chain, so the cost grows with the number of children. The tree
    // owns the new node, and the pointer returned holds no reference to it.
    ITextFlowNode* AddChild(std::int32_t type, const XMLAttributeList& attributes, bool selfClosing) override {
        GraphicsSmartPtr<TextFlowNode> child(new TextFlowNode(type, this, attributes, selfClosing));
        TextFlowNode* added = child.get();
        if (!firstChild_) {
            firstChild_ = std::move(child);
            return added;
        }
        TextFlowNode* last = firstChild_.get();
        while (last->nextSibling_) last = last->nextSibling_.get();
        last->nextSibling_ = std::move(child);
        return added;
    }

private:
    std::int32_t type_;
    // A plain pointer, since a counted one would form a cycle with firstChild_ and neither node
    // would ever be freed. It does not keep the parent alive, so whoever holds only a child must
    // not rely on it.
    TextFlowNode* parent_;
    GraphicsSmartPtr<TextFlowNode> firstChild_;
    GraphicsSmartPtr<TextFlowNode> nextSibling_;
    XMLAttributeList attributes_;
    TSString text_;
    bool selfClosing_;
};

}  // namespace

const wchar_t* TextFlowElementName(std::int32_t type) {
    // The sign is checked before the cast, which would turn a negative type into a huge index.
    // Types outside the table get an empty name.
    const bool known = type >= 0 && static_cast<std::size_t>(type) < kElementNames.size();
    return known ? kElementNames[static_cast<std::size_t>(type)] : L"";
}

std::int32_t LiveTextFlowNodeCount() { return liveNodes; }

GraphicsSmartPtr<ITextFlowNode> NewTextFlowNode(std::int32_t type, const XMLAttributeList& attributes,
                                                bool selfClosing) {
    // The null parent is what marks a root.
    return GraphicsSmartPtr<ITextFlowNode>(new TextFlowNode(type, nullptr, attributes, selfClosing));
}

}  // namespace vividoc
