// The static-text element tree: links between nodes, text only on text
// nodes, element names, and a tree freed whole, each node once.
#include "vividoc_yrf/TextFlowNode.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc;

TEST(TextFlowNodes, ChildrenAreLinkedAsSiblingsUnderTheirParent) {
    // Counts are compared with this starting value instead of zero, so nodes alive elsewhere in
    // the process do not upset the test.
    const std::int32_t alive = LiveTextFlowNodeCount();
    {
        const XMLAttributeList attributes = {{TSString(L"a"), TSString(L"1")}};
        const auto root = NewTextFlowNode(kDOMStaticText, attributes, false);
        EXPECT_EQ(root->GetRefCount(), 1);
        EXPECT_EQ(root->GetParent(), nullptr);
        // AddChild answers a plain pointer and the tree keeps the node, so first and second may be
        // used only while root lives.
        ITextFlowNode* first = root->AddChild(kTextRuns, {}, false);
        ITextFlowNode* second = root->AddChild(kMatrixProperty, attributes, true);
        EXPECT_EQ(root->GetFirstChild(), first);
        EXPECT_EQ(first->GetNextSibling(), second);
        EXPECT_EQ(second->GetNextSibling(), nullptr);
        EXPECT_EQ(first->GetParent(), root.get());
        EXPECT_EQ(second->GetParent(), root.get());
        EXPECT_TRUE(second->IsSelfClosing());
        EXPECT_FALSE(first->IsSelfClosing());
        ASSERT_EQ(second->GetAttributes().size(), 1u);
        EXPECT_EQ(second->GetAttributes()[0].value, TSString(L"1"));
        EXPECT_TRUE(first->GetAttributes().empty());
        // Attributes can also be given after a node is made: first began with none and now has
        // one.
        first->SetAttributes(attributes);
        EXPECT_EQ(first->GetAttributes().size(), 1u);
        // The root and its two children make three. This is checked inside the scope, because
        // leaving it drops root and the whole tree with it.
        EXPECT_EQ(LiveTextFlowNodeCount(), alive + 3);
    }
    EXPECT_EQ(LiveTextFlowNodeCount(), alive);
}

TEST(TextFlowNodes, OnlyTextNodesTakeText) {
    const auto root = NewTextFlowNode(kCharacters, {}, false);
    // An element node drops the text without reporting it, so a caller learns of the loss only by
    // reading the text back.
    root->SetText(TSString(L"ignored"));
    EXPECT_TRUE(root->GetText().IsEmpty());
    ITextFlowNode* text = root->AddChild(kTextNode, {}, false);
    text->SetText(TSString(L"first"));
    // A second SetText replaces the first text and does not append to it.
    text->SetText(TSString(L"second"));
    EXPECT_EQ(text->GetText(), TSString(L"second"));
}

TEST(TextFlowNodes, ElementNamesFollowTheTable) {
    // The names are case-sensitive: kMatrixProperty gives "matrix" but kMatrix gives "Matrix". An
    // empty name does not mean that no node was made: kTextNode, -1 and 20 each give a node that
    // still answers its own type.
    const struct {
        std::int32_t type;
        const wchar_t* name;
    } cases[] = {{kFlowCharacterAttributes, L"flow:CharacterAttributes"}, {kFrameUID, L"FrameUID"},
                 {kFlowImage, L"flow:img"},   {kDOMStaticText, L"DOMStaticText"},
                 {kCharacters, L"characters"}, {kMatrixProperty, L"matrix"},
                 {kMatrix, L"Matrix"},         {kTextNode, L""},
                 {-1, L""},                    {20, L""}};
    for (const auto& c : cases) {
        const auto node = NewTextFlowNode(c.type, {}, false);
        EXPECT_EQ(node->GetType(), c.type);
        EXPECT_EQ(node->GetElementName(), TSString(c.name)) << c.type;
    }
}

TEST(TextFlowNodes, ReleasingTheRootFreesEveryNodeOnceAndAKeptNodeLives) {
    const std::int32_t alive = LiveTextFlowNodeCount();
    GraphicsSmartPtr<ITextFlowNode> kept;
    {
        const auto root = NewTextFlowNode(kDOMStaticText, {}, false);
        for (int run = 0; run < 3; ++run) {
            ITextFlowNode* textRun = root->AddChild(kDOMTextRun, {}, false);
            textRun->AddChild(kCharacters, {}, false)->AddChild(kTextNode, {}, false);
            textRun->AddChild(kTextAttrs, {}, false);
        }
        // One root, and for each of three runs four nodes: the run, its characters, their text
        // node and its attributes, 13 in all.
        EXPECT_EQ(LiveTextFlowNodeCount(), alive + 1 + 3 * 4);
        // Keeps the second of the three runs by a reference of its own, which lets it outlive the
        // root. The first run goes with the root, while the third stays reachable as the kept
        // run's sibling, so 8 nodes remain.
        kept = GraphicsSmartPtr<ITextFlowNode>::shared(root->GetFirstChild()->GetNextSibling());
    }
    // The kept run holds its children and the run behind it.
    EXPECT_EQ(LiveTextFlowNodeCount(), alive + 2 * 4);
    kept = {};
    EXPECT_EQ(LiveTextFlowNodeCount(), alive);
}

TEST(TextFlowNodes, ALongRunOfSiblingsIsFreedWithoutDeepRecursion) {
    const std::int32_t alive = LiveTextFlowNodeCount();
    {
        const auto root = NewTextFlowNode(kTextRuns, {}, false);
        ITextFlowNode* run = root->AddChild(kDOMTextRun, {}, false);
        // Freed one from the next, this many siblings would take more stack than a thread has.
        constexpr int kSiblings = 30000;
        for (int at = 0; at < kSiblings; ++at) run->AddChild(kTextNode, {}, false);
        // The 2 are the root and the run that holds the siblings.
        EXPECT_EQ(LiveTextFlowNodeCount(), alive + 2 + kSiblings);
    }
    EXPECT_EQ(LiveTextFlowNodeCount(), alive);
}

}  // namespace
