/*
 * Walks colour, layer, master and page tables through their list states and checks that no element
 * or memory block outlives the walk. One test feeds random tables with random read failures and
 * asks each element reached for its getters; the other takes small well-formed tables and makes
 * one allocation fail per run. In both, the document and elements must be gone and the record
 * buffer released before the live counts are read.
 */
#include "RecordFields.h"
#include "StructureTesting.h"
#include "marvosa/host/MVGCatalog.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TestDepth.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65ColorListState.h"
#include "tsmodule/TS65LayerListState.h"
#include "tsmodule/TS65SpreadStates.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace record_fields;
using namespace structure_testing;

// TIDs are places, counted from 1, in the list of tables given to Document, so both tests must
// list layers, colours, masters and pages in this order.
constexpr uint16_t kLayerTID = 1;
constexpr uint16_t kColorTID = 2;
constexpr uint16_t kMasterTID = 3;
constexpr uint16_t kPageTID = 4;

// Every getter of the element and its subtree, as the framework asks them.
void askEverything(Element* element) {
    // An element whose type has no class entry is not asked anything itself, but its children
    // still are.
    if (const mvhost::MVGClassInfo* info = mvhost::findMVGClass(element->GetElementType())) {
        if (void* object = info->cast(element)) {
            for (const auto& getter : info->getters) {
                try {
                    // The answer is dropped at once, since only leaks and crashes matter here. The
                    // catch sits inside the loop so that one throwing getter doesn't keep the next
                    // from being asked.
                    delete getter.call(object);
                } catch (const Exception&) {
                }
            }
        }
    }
    for (Element* child : childrenOf(*element)) askEverything(child);
}

// Records of random bytes, with names and fields drawn from a few values so
// that repeats, tints of tints and shared identifiers come up.
Records randomRecords(std::mt19937& random, uint32_t size, uint32_t count, bool colours) {
    Records records;
    for (uint32_t i = 0; i < count; ++i) {
        // Filled at full size, then cut to the table's record size.
        std::vector<uint8_t> record(256);
        // The full 256 bytes make room for the writes up to offset 178 even when the record is
        // later cut to a single byte.
        for (uint8_t& byte : record) byte = static_cast<uint8_t>(random());
        if (random() % 2) {
            // About half the records get a one-letter name, A, B or C, padded with zeros; four
            // such records must hold a repeat.
            std::memset(record.data(), 0, 32);
            record[0] = static_cast<uint8_t>('A' + random() % 3);
        }
        if (colours) {
            setU16(record.data(), 36, static_cast<uint16_t>(random() % 6));
            // The range runs past the number of records: with 5 colours the word is 0 to 6.
            setU16(record.data(), 178, static_cast<uint16_t>(random() % (count + 2)));
        } else {
            setU32(record.data(), 42, random() % 4);
        }
        record.resize(size);
        records.push_back(std::move(record));
    }
    return records;
}

// The elements are declared outside the try block, so those gathered before an exception are still
// asked. The state is already destroyed by then, so the getters must work without it.
template <class State>
void walk(uint16_t tid) {
    std::vector<ElementPtr> elements;
    try {
        State state;
        state.Init(tid);
        walkState(state, elements);
    } catch (const Exception&) {
    }
    for (const ElementPtr& element : elements)
        if (element) askEverything(element.get());
}

// Page records whose master words, pair kinds, counts and column words point
// anywhere, at other records' RIDs now and then.
Records randomPages(std::mt19937& random, uint32_t size, uint32_t count, uint32_t bodyAt) {
    Records records;
    for (uint32_t i = 0; i < count; ++i) {
        std::vector<uint8_t> record(size);
        for (uint8_t& byte : record) byte = static_cast<uint8_t>(random());
        // A master record is a 36-byte head followed by the same 472-byte body that a page record
        // consists of, which makes 508. Offsets below are counted from the body.
        uint8_t* body = record.data() + bodyAt;
        // Only records with a head get this word; with bodyAt 0, offset 34 would fall inside the
        // body.
        if (bodyAt != 0) setU16(record.data(), 34, static_cast<uint16_t>(random() % 4));
        const uint32_t masters[] = {0xFFFFFFFB, 0xFFFFFFFF, 1, 2, 3, static_cast<uint32_t>(random())};
        setU32(body, 444, masters[random() % 6]);
        if (random() % 2) setU16(body, 16, static_cast<uint16_t>(random() % 24 | (random() % 2) << 15));
        if (random() % 2) setU16(body, 24, 0);
        // The RIDs run 1, 2, 3, 1, 2 and so on, so the fourth record is the first repeat, and the
        // master words 1 to 3 above can match them.
        setU32(body, 468, i % 3 + 1);  // RIDs repeat now and then
        records.push_back(std::move(record));
    }
    return records;
}

TEST(StructureScan, RandomTablesEndWithNothingAlive) {
    const uint32_t kSeeds = testing_support::testDepth(1500u, 15000u);
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        // Each round has its own generator, so a seed printed by a failure can be run again alone.
        std::mt19937 random(seed);
        {
            std::vector<uint8_t> publication(TS65Support::kPublicationRecordSize);
            setU32(publication.data(), 2454, random() % 4);
            const uint32_t layers = random() % 8, colours = random() % 10;
            // Records shorter or longer than their layout, as a damaged table holds them.
            const uint32_t layerSize = random() % 4 == 0 ? random() % 60 + 1 : 46;
            const uint32_t colourSize = random() % 4 == 0 ? random() % 240 + 1 : 210;
            setU16(publication.data(), 0, static_cast<uint16_t>(random() % 4));
            setU16(publication.data(), 4, kMasterTID);
            setU16(publication.data(), 52, static_cast<uint16_t>(random() % 3));
            publication[2452] = static_cast<uint8_t>(random() % 4);
            const uint32_t masterPages = random() % 6, pages = random() % 7;
            Document document(publication, {randomRecords(random, layerSize, layers, false),
                                            randomRecords(random, colourSize, colours, true),
                                            randomPages(random, 508, masterPages, 36),
                                            randomPages(random, 472, pages, 0)});
            // The added 1 avoids a division by zero for an empty table, and lets the index fall
            // just past the last record: with 5 masters it is 0 to 5, and 5 hits none.
            if (random() % 5 == 0) document.reader().failRIX(kMasterTID, random() % (masterPages + 1));
            if (random() % 5 == 0) document.reader().failRIX(kPageTID, random() % (pages + 1));
            if (random() % 5 == 0) document.reader().failRIX(kLayerTID, random() % (layers + 1));
            if (random() % 5 == 0) document.reader().failRIX(kColorTID, random() % (colours + 1));
            document.open().SetJapaneseFlag(static_cast<uint16_t>(random() % 2));
            walk<TS65ColorListState>(kColorTID);
            walk<TS65LayerListState>(kLayerTID);
            walk<TS65MasterSpreadListState>(kMasterTID);
            walk<TS65RegularSpreadListState>(kPageTID);
        }
        // The buffer is not tied to the Document's scope, so it is released by hand before blocks
        // are counted.
        tsmodule::releaseRecordBuffer();
        // ASSERT stops at the first bad seed, since anything left alive would also be counted in
        // later rounds.
        ASSERT_EQ(mvhost::LiveElementCount(), 0u) << seed;
        ASSERT_EQ(mvhost::MemoryLiveBlocks(), 0u) << seed;
    }
}

// Each allocation of a walk fails in turn; every walk must end with nothing
// left behind, and the last one whole.
TEST(StructureScan, EveryFailedAllocationEndsCleanly) {
    // Returns how many elements and children the four walks reached; failAt 0 means that no
    // allocation fails.
    auto run = [](uint32_t failAt) {
        std::vector<uint8_t> publication(TS65Support::kPublicationRecordSize);
        setU16(publication.data(), 0, 3);
        setU16(publication.data(), 4, kMasterTID);
        setU32(publication.data(), 2454, 2);
        auto layer = [](const char* name, uint32_t identifier) {
            return [=](uint8_t* r) {
                std::memcpy(r, name, std::strlen(name));
                setU32(r, 42, identifier);
            };
        };
        auto colour = [](uint16_t flags, uint16_t model) {
            return [=](uint8_t* r) {
                r[0] = 'C';
                setU16(r, 32, flags);
                setU16(r, 36, model);
                setU16(r, 44, 0xFFFF);
            };
        };
        auto page = [](uint32_t bodyAt, uint16_t kind, uint32_t rid, uint32_t master) {
            return [=](uint8_t* r) {
                setU16(r, 34, kind);
                uint8_t* body = r + bodyAt;
                setU16(body, 16, 2);
                setU16(body, 18, 1);
                setU16(body, 20, 1);
                setU16(body, 22, 1);
                setU32(body, 444, master);
                setU32(body, 468, rid);
            };
        };
        size_t made = 0;
        {
            // The masters have RIDs 10 and 11. The first page names 10, the other two name 11.
            Document document(publication,
                              {recordsOf(46, {layer("A", 1), layer("B", 2)}),
                               recordsOf(210, {colour(0, 0), colour(0x2000, 1), colour(0x10, 4)}),
                               recordsOf(508, {page(36, 2, 10, 0xFFFFFFFB), page(36, 1, 11, 0xFFFFFFFB)}),
                               recordsOf(472, {page(0, 0, 20, 10), page(0, 0, 21, 11), page(0, 0, 22, 11)})});
            document.open();
            // Armed only after the document is open, so setting up the tables doesn't use up the
            // count.
            mvhost::FailAllocationAt(failAt);
            auto walkOne = [&](auto state, uint16_t tid) {
                std::vector<ElementPtr> elements;
                // A failure ends this walk only: what it had gathered is still counted, and the
                // next walk goes ahead.
                try {
                    state->Init(tid);
                    walkState(*state, elements);
                } catch (const Exception&) {
                }
                for (const ElementPtr& element : elements) made += element ? 1 + element->GetChildCount() : 0;
            };
            // Ownership is taken at once, so the state is freed even when its walk throws.
            auto own = [](auto* state) { return std::unique_ptr<std::remove_pointer_t<decltype(state)>>(state); };
            try {
                walkOne(own(new TS65ColorListState), kColorTID);
                walkOne(own(new TS65LayerListState), kLayerTID);
                walkOne(own(new TS65MasterSpreadListState), kMasterTID);
                walkOne(own(new TS65RegularSpreadListState), kPageTID);
            } catch (const Exception&) {
                // A state that could not be made.
            }
            // Disarmed before the document is torn down, so that a failure not yet reached cannot
            // strike there or in a later run.
            mvhost::FailAllocationAt(0);
        }
        tsmodule::releaseRecordBuffer();
        EXPECT_EQ(mvhost::LiveElementCount(), 0u) << failAt;
        EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u) << failAt;
        return made;
    };
    const size_t whole = run(0);
    // Without this check, a walk that reached nothing would match the first failing run and pass
    // the test.
    EXPECT_GT(whole, 20u);
    bool reachedTheEnd = false;
    // Fails allocation 1, then 2, and so on up to 1999, until a run reaches as many elements as
    // the undisturbed one. If none does, the flag stays false and the test fails.
    for (uint32_t failAt = 1; failAt < 2000 && !reachedTheEnd; ++failAt) reachedTheEnd = run(failAt) == whole;
    EXPECT_TRUE(reachedTheEnd);
}

}  // namespace
