/*
 * Checks how a layer table becomes a list of layer elements and what the support remembers of
 * them. Tests fill 46-byte layer records, place them in a document that names a current layer, and
 * let the list state build the elements. Each kept layer appears twice, as a master and as a
 * regular layer, and the support ties its identifier to that pair. Input that fails must leave
 * behind no elements, no active layer and no mappings of its own.
 */
#include "RecordFields.h"
#include "StructureTesting.h"
#include "marvosa/inspect/MVHost.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65Layer.h"
#include "tsmodule/TS65LayerListState.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using namespace structure_testing;

constexpr uint16_t kLayerTID = 1;
constexpr uint32_t kNone = 0xFFFFFFFF;

// The filler keeps the `name` pointer and not a copy of the text, so pass a literal. The name has
// 32 bytes before it reaches the flags, and the identifier takes the last four of the 46 bytes.
std::function<void(uint8_t*)> layer(const char* name, uint32_t identifier, uint16_t flags = 0) {
    return [=](uint8_t* r) {
        std::memcpy(r, name, std::strlen(name));
        setU16(r, 32, flags);
        setU32(r, 42, identifier);
    };
}

// The layer whose identifier equals the u32 at offset 2454 becomes the active one.
std::vector<uint8_t> publicationWithCurrentLayer(uint32_t identifier) {
    std::vector<uint8_t> record(TS65Support::kPublicationRecordSize, 0);
    setU32(record.data(), 2454, identifier);
    return record;
}

// Opens the document as well, so a test that needs steps between opening and Init, or expects a
// throw, goes through the state by hand.
ElementPtr layerList(Document& document, uint16_t tid = kLayerTID) {
    document.open();
    TS65LayerListState state;
    state.Init(tid);
    return ElementPtr(state.CreateElement());
}

struct Shown {
    std::string name;
    std::string active;
};

std::vector<Shown> shownLayers(const Element& list) {
    std::vector<Shown> shown;
    for (Element* child : childrenOf(list)) {
        auto* layer = dynamic_cast<TS65Layer*>(child);
        EXPECT_NE(layer, nullptr);
        if (layer) shown.push_back({answer(layer->GetName()), answer(layer->GetIsActive())});
    }
    return shown;
}

TEST(LayerList, KeepsLayersInReverseOrderMastersFirstAndMapsTheirStacking) {
    // The second A repeats a name already kept and is dropped together with its identifier 8. A
    // and B are then reversed, and the masters go in front: Master B, Master A, B, A. With two
    // kept layers, a master at index n has its regular layer at n + 2.
    Document document(publicationWithCurrentLayer(7),
                      {recordsOf(46, {layer("A", 7), layer("A", 8), layer("B", 9)})});
    const ElementPtr list = layerList(document);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetElementType(), 103u);
    const std::vector<Shown> shown = shownLayers(*list);
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].name, "string s32 \"Master B\"");
    EXPECT_EQ(shown[1].name, "string s32 \"Master A\"");
    EXPECT_EQ(shown[2].name, "string s32 \"B\"");
    EXPECT_EQ(shown[3].name, "string s32 \"A\"");
    EXPECT_EQ(shown[1].active, "bool16 0");  // masters are never the current layer
    EXPECT_EQ(shown[3].active, "bool16 1");

    const auto children = childrenOf(*list);
    TS65Support& support = document.support();
    EXPECT_EQ(support.GetSpecialIdentifier(TS65Support::kActiveLayer), children[3]->GetID());
    uint32_t master = 0, regular = 0;
    ASSERT_EQ(support.FindLayerMapping(7, master, regular), 1);  // A: stacking index 0
    EXPECT_EQ(master, children[1]->GetID());
    EXPECT_EQ(regular, children[3]->GetID());
    ASSERT_EQ(support.FindLayerMapping(9, master, regular), 1);
    EXPECT_EQ(master, children[0]->GetID());
    EXPECT_EQ(regular, children[2]->GetID());
    EXPECT_EQ(support.FindLayerMapping(8, master, regular), 0);  // the repeated A is dropped
}

TEST(LayerList, MakesUpTheDefaultLayerWhenNoneIsKept) {
    struct Case {
        const char* name;
        std::vector<Records> tables;
        uint16_t tid;
    };
    // A record with an empty name is not kept, so the first case ends up like the two without
    // records. The layer made up instead gets identifier 1, not the record's 5, and the lookup
    // below relies on that.
    const std::vector<Case> cases = {
        {"only an empty name", {recordsOf(46, {layer("", 5)})}, kLayerTID},
        {"empty table", {Records{}}, kLayerTID},
        {"no table", {}, TS65LayerListState::kNoTable},
    };
    for (const Case& kase : cases) {
        Document document(publicationWithCurrentLayer(3), kase.tables);
        const ElementPtr list = layerList(document, kase.tid);
        ASSERT_NE(list, nullptr) << kase.name;
        const auto children = childrenOf(*list);
        ASSERT_EQ(children.size(), 2u) << kase.name;
        auto* regular = static_cast<TS65Layer*>(children[1]);
        EXPECT_EQ(answer(regular->GetName()), "string s32 \"Default\"") << kase.name;
        EXPECT_EQ(answer(regular->GetLayerFlag0()), "bool16 1") << kase.name;
        EXPECT_EQ(answer(static_cast<TS65Layer*>(children[0])->GetName()), "string s32 \"Master Default\"");
        uint32_t master = 0, found = 0;
        EXPECT_EQ(document.support().FindLayerMapping(1, master, found), 1) << kase.name;
        EXPECT_EQ(found, regular->GetID()) << kase.name;
        // No layer carries the current identifier 3.
        EXPECT_EQ(document.support().GetSpecialIdentifier(TS65Support::kActiveLayer), kNone) << kase.name;
    }
}

TEST(LayerList, AnswersTheRecordsFlagsAndColourCode) {
    Document document(publicationWithCurrentLayer(0),
                      {recordsOf(46, {[](uint8_t* r) {
                          // Runs the ordinary filler first, then adds the word at offset 34, for
                          // which layer() has no parameter.
                          layer("Art", 4, 0x2)(r);
                          setU16(r, 34, 27);
                      }})});
    const ElementPtr list = layerList(document);
    auto* regular = static_cast<TS65Layer*>(childrenOf(*list)[1]);
    // The flag word 0x2 has bit 1 set and bit 0 clear, which flags 1 and 0 answer as 1 and 0.
    EXPECT_EQ(answer(regular->GetLayerValue1()), "bool16 1");
    EXPECT_EQ(answer(regular->GetLayerFlag1()), "bool16 1");
    EXPECT_EQ(answer(regular->GetLayerFlag0()), "bool16 0");
    EXPECT_EQ(answer(regular->GetLayerValue3()), "none");
    EXPECT_EQ(answer(regular->GetLayerValue5()), "bool16 1");
    EXPECT_EQ(answer(regular->GetLayerValue7()), "bool16 0");
}

TEST(LayerList, ASharedIdentifierDropsTheListAndNamesNoActiveLayerOrMapping) {
    // C comes first in the kept list, so its mapping is made before B's
    // repeats A's identifier.
    Document document(publicationWithCurrentLayer(5),
                      {recordsOf(46, {layer("A", 5), layer("B", 5), layer("C", 6)})});
    document.open();
    TS65Support& support = document.support();
    // This mapping must survive while those for 5 and 6 are withdrawn, so a failed list may take
    // back only what it added and not clear the whole map.
    ASSERT_EQ(support.AddLayerMapping(40, 0, 901, 902), 1);  // made before the list
    TS65LayerListState state;
    state.Init(kLayerTID);
    EXPECT_THROW(state.CreateElement(), Exception);
    EXPECT_EQ(support.GetSpecialIdentifier(TS65Support::kActiveLayer), kNone);
    uint32_t master = 0, regular = 0;
    for (uint32_t identifier : {5u, 6u})
        EXPECT_EQ(support.FindLayerMapping(identifier, master, regular), 0) << identifier;
    ASSERT_EQ(support.FindLayerMapping(40, master, regular), 1);
    EXPECT_EQ(regular, 902u);
    // Counted while the document is still open, so the elements must be freed by the failure
    // itself and not by closing.
    EXPECT_EQ(mvhost::LiveElementCount(), 0u);
}

// Each block has its own document, which is gone before the next one is opened. The reader is told
// what to fail before open().
TEST(LayerList, FailedReadsAndCallOrder) {
    {
        Document document(publicationWithCurrentLayer(0), {recordsOf(46, {layer("A", 1), layer("B", 2)})});
        document.reader().failRIX(kLayerTID, 1);
        document.open();
        TS65LayerListState state;
        state.Init(kLayerTID);
        // A row that cannot be read shows up only here, after Init has succeeded; a table that
        // cannot be read already makes Init throw, as the next block checks.
        EXPECT_THROW(state.CreateElement(), TS65FailedRead);
        EXPECT_EQ(mvhost::LiveElementCount(), 0u);
    }
    {
        Document document(publicationWithCurrentLayer(0), {recordsOf(46, {layer("A", 1)})});
        document.reader().failTable(kLayerTID);
        document.open();
        TS65LayerListState state;
        EXPECT_THROW(state.Init(kLayerTID), TS65FailedRead);
    }
    {
        Document document(publicationWithCurrentLayer(0));
        document.open();
        TS65LayerListState state;
        // An early CreateElement asserts but leaves the state ready for its first Init. Init with
        // kNoTable uses up that one call, so repeating it asserts as well.
        EXPECT_THROW(state.CreateElement(), FailedAssertion);
        state.Init(TS65LayerListState::kNoTable);
        EXPECT_THROW(state.Init(TS65LayerListState::kNoTable), FailedAssertion);
    }
}

}  // namespace
