/*
 * Tests the life of elements: their identifiers, the ownership tree that AddChild builds, and the
 * chunk depth counter. The tests look in through the host's inspection functions, and most start
 * with ResetImportState so that the notes they count are their own. Misuse is expected to be
 * refused or repaired and to leave one contract note each time.
 */
#include "marvosa/MVG.h"
#include "marvosa/inspect/MVHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

TEST(ElementIdentifiers, RiseFromOneAndAreNeverReused) {
    std::set<uint32_t> seen;
    uint32_t last = 0;
    for (int i = 0; i < 50; ++i) {
        // Destroyed at the end of each pass, so an identifier given out again would show up in
        // seen.
        auto element = std::make_unique<Element>(EL::Color);
        EXPECT_GT(element->GetID(), last);
        EXPECT_NE(element->GetID(), 0xFFFFFFFFu);
        EXPECT_TRUE(seen.insert(element->GetID()).second);
        last = element->GetID();
    }
    // No reset comes first, so this holds only while no earlier element has used up the number 1.
    EXPECT_EQ(*seen.begin(), 1u);
    EXPECT_EQ(mvhost::LastIssuedIdentifier(), last);
    EXPECT_EQ(mvhost::LiveElementCount(), 0u);
}

TEST(ElementTree, ChildrenKeepTheirOrderAndGoWithTheirParent) {
    mvhost::ResetImportState();
    // Taken before the first allocation and compared at the end, to show that deleting the list
    // frees the whole tree.
    const uint32_t blocks = mvhost::MemoryLiveBlocks();
    auto* list = new MVGColorList;
    auto* first = new Element(EL::Color);
    auto* second = new Element(EL::Color);
    auto* grandchild = new Element(EL::CMYK);
    EXPECT_EQ(list->GetElementType(), 28u);
    EXPECT_EQ(list->AddChild(first), 1);
    EXPECT_EQ(list->AddChild(second), 1);
    EXPECT_EQ(first->AddChild(grandchild), 1);
    EXPECT_EQ(list->GetChildCount(), 2u);
    EXPECT_EQ(list->GetNthChild(0), first);
    EXPECT_EQ(list->GetNthChild(1), second);
    EXPECT_EQ(list->GetNthChild(2), nullptr);
    EXPECT_EQ(mvhost::ParentOf(grandchild), first);
    EXPECT_EQ(mvhost::ParentOf(list), nullptr);
    EXPECT_EQ(mvhost::FindLiveElement(grandchild->GetID()), grandchild);
    EXPECT_EQ(mvhost::LiveElementCount(), 4u);
    // Live elements are indexed in order of creation, not of the tree: grandchild hangs under
    // first, yet comes at 3, after second.
    EXPECT_EQ(mvhost::LiveElementAt(0), list);
    EXPECT_EQ(mvhost::LiveElementAt(3), grandchild);
    EXPECT_EQ(mvhost::LiveElementAt(1), first);
    EXPECT_EQ(mvhost::LiveElementAt(2), second);
    EXPECT_EQ(mvhost::LiveElementAt(4), nullptr);

    // Saved now because grandchild is destroyed along with list, and could not be asked
    // afterwards.
    const uint32_t grandchildID = grandchild->GetID();
    delete second;  // a maker's mistake, noted; the walk must not step on it
    // The later elements close up, so grandchild moves from index 3 to 2.
    EXPECT_EQ(mvhost::LiveElementAt(2), grandchild);
    delete list;
    EXPECT_EQ(mvhost::LiveElementCount(), 0u);
    EXPECT_EQ(mvhost::FindLiveElement(grandchildID), nullptr);
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), blocks);
    // The one note comes from deleting second while it had a parent; deleting the root adds none.
    EXPECT_EQ(mvhost::ContractNoteCount(), 1u);
}

TEST(ElementTree, RefusesAddsThatWouldCorruptTheTree) {
    mvhost::ResetImportState();
    // The root may live on the stack, but its children must come from new, since a parent deletes
    // them.
    Element root(EL::Publication);
    auto* child = new Element(EL::GeneralPreferences);
    auto* grandchild = new Element(EL::Section);
    ASSERT_EQ(root.AddChild(child), 1);
    ASSERT_EQ(child->AddChild(grandchild), 1);

    Element other(EL::Layer);
    EXPECT_EQ(root.AddChild(nullptr), 0);
    EXPECT_EQ(root.AddChild(&root), 0);
    EXPECT_EQ(other.AddChild(child), 0);        // already has a parent
    EXPECT_EQ(root.AddChild(child), 0);         // a second add to the same parent
    // Accepting this would close a loop from root through child and grandchild back to root.
    EXPECT_EQ(grandchild->AddChild(&root), 0);  // its own ancestor
    EXPECT_EQ(root.GetChildCount(), 1u);
    EXPECT_EQ(grandchild->GetChildCount(), 0u);
    EXPECT_EQ(mvhost::ParentOf(child), &root);
    // One note for each of the five refused adds.
    EXPECT_EQ(mvhost::ContractNoteCount(), 5u);
}

TEST(ElementTree, AChildDeletedByItsMakerLeavesItsParent) {
    mvhost::ResetImportState();
    Element root(EL::Publication);
    auto* child = new Element(EL::Section);
    root.AddChild(child);
    delete child;
    // The child must be gone from the list, or root's destructor would delete it a second time.
    EXPECT_EQ(root.GetChildCount(), 0u);
    EXPECT_EQ(mvhost::ContractNoteCount(), 1u);
}

TEST(ChunkDepth, CountsNestingAndRefusesToGoBelowZero) {
    mvhost::ResetImportState();
    EXPECT_EQ(ElementUtil::GetChunkStatus(), 0);
    ElementUtil::BeginChunk();
    ElementUtil::BeginChunk();
    ElementUtil::EndChunk();
    EXPECT_EQ(ElementUtil::GetChunkStatus(), 1);
    ElementUtil::EndChunk();
    // The third EndChunk for two BeginChunks: the depth stays at 0 and the call is noted.
    ElementUtil::EndChunk();
    EXPECT_EQ(ElementUtil::GetChunkStatus(), 0);
    EXPECT_EQ(mvhost::ContractNoteCount(), 1u);
    EXPECT_STREQ(mvhost::ContractNoteAt(0), "EndChunk at depth 0");

    // Left open on purpose, so the reset has a depth to clear.
    ElementUtil::BeginChunk();
    mvhost::ResetImportState();
    EXPECT_EQ(mvhost::ChunkDepth(), 0);
    EXPECT_EQ(mvhost::ContractNoteCount(), 0u);
}

}  // namespace
