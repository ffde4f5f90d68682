/*
 * Checks how the story mapping table is grouped into text flows. flowsOf opens a document with a
 * table of frames, fills the support with record mappings and story mappings, makes the flow list
 * and returns one line of text per flow. A story mapping names its frame by RID while a record
 * mapping is keyed by row, so the frame table is what links the two. Neighbouring entries of one
 * story form a flow when at least two of them have a frame.
 */
#include "RecordFields.h"
#include "StructureTesting.h"
#include "marvosa/inspect/MVHost.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TS65TextFlow.h"
#include "tsmodule/TS65TextFlowListState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace record_fields;
using namespace structure_testing;

// The frame table is the first one given to Document, which numbers the given tables from TID 1.
constexpr uint16_t kFrames = 1;
constexpr uint32_t kFrameType = 5;
constexpr uint32_t kFrameCount = 6;

// A frame of the drawing-object table: RID 100 + i, element 500 + i.
uint32_t ridOf(uint32_t frame) { return 100 + frame; }
uint32_t elementOf(uint32_t frame) { return 500 + frame; }

std::vector<Records> frameTable() {
    Records frames;
    for (uint32_t i = 0; i < kFrameCount; ++i) {
        frames.emplace_back(8, 0);
        // Only the RID at byte 4 is filled in; the other bytes of the 8-byte record stay zero.
        setU32(frames.back().data(), 4, ridOf(i));
    }
    return {frames};
}

// An entry of the mapping table: a story's text block and the frame found for
// it, or none.
struct Entry {
    uint32_t parentStory;
    int frame;  // -1: no frame found yet
};

std::vector<std::string> flowsOf(const std::vector<Entry>& entries) {
    Document document({}, frameTable());
    TS65Support& support = document.open();
    for (uint32_t i = 0; i < kFrameCount; ++i) {
        TID_RIX key;
        key.tid = kFrames;
        key.rix = i;
        // Row i leads to element 500 + i. Frame 2, for example, has RID 102 in its record and must
        // appear as 502 in a flow.
        support.AddRecordMapping(key, MVID_MVType(elementOf(i), kFrameType));
    }
    for (const Entry& entry : entries) {
        // An entry without a frame carries 0xFFFF as its TID and 0xFFFFFFFF as its RID, which is
        // how the list state can tell that it is unset.
        tsmodule::StoryMapping mapping{entry.parentStory, 0x51, 9, entry.frame < 0 ? uint16_t{0xFFFF} : kFrames,
                                       entry.frame < 0 ? 0xFFFFFFFF : ridOf(static_cast<uint32_t>(entry.frame))};
        support.AddStoryMapping(mapping);
    }
    TS65TextFlowListState state;
    // The mappings have to be in the support before this point, since the list is built from them.
    state.Init();
    const ElementPtr list(state.CreateElement());
    EXPECT_EQ(list->GetElementType(), 163u);
    std::vector<std::string> flows;
    for (Element* child : childrenOf(*list)) {
        auto* flow = dynamic_cast<TS65TextFlow*>(child);
        EXPECT_NE(flow, nullptr);
        // The getters are read while the list still owns its flows; the strings stay valid after
        // the list is gone.
        if (flow) flows.push_back(answer(flow->GetStory()) + " | " + answer(flow->GetTextFrameList()));
    }
    return flows;
}

TEST(TextFlows, GroupTheMappingTableByStory) {
    // The count is that of all flows, while the frames are checked only for the first one.
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        size_t flows;
        std::vector<uint32_t> firstFlowFrames;
    };
    // An unset entry ends the group before it. With frames 0, 1, unset, 2, 3 this leaves two pairs
    // and so two flows; with 0, unset, 1 it leaves two single frames and no flow.
    const std::vector<Case> cases = {
        {"no entries", {}, 0, {}},
        {"one block", {{7, 0}}, 0, {}},
        {"three blocks of one story", {{7, 0}, {7, 1}, {7, 2}}, 1, {0, 1, 2}},
        {"two stories", {{7, 0}, {7, 1}, {8, 2}, {8, 3}}, 2, {0, 1}},
        {"an unset entry splits a group", {{7, 0}, {7, 1}, {7, -1}, {7, 2}, {7, 3}}, 2, {0, 1}},
        {"an unset entry leaves single frames", {{7, 0}, {7, -1}, {7, 1}}, 0, {}},
        {"nothing set yet", {{7, -1}, {7, -1}}, 0, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> flows = flowsOf(c.entries);
        ASSERT_EQ(flows.size(), c.flows) << c.name;
        if (flows.empty()) continue;
        // The frame elements are numbered 500 to 505 and hold no 7, so their identifiers cannot
        // satisfy this search for the story.
        EXPECT_NE(flows[0].find("7"), std::string::npos) << c.name << ": " << flows[0];
        for (const uint32_t frame : c.firstFlowFrames)
            EXPECT_NE(flows[0].find(std::to_string(elementOf(frame))), std::string::npos) << c.name << ": " << flows[0];
    }
    // flowsOf has returned each time, so its list and flows must be gone; anything still counted
    // here was leaked.
    EXPECT_EQ(mvhost::LiveElementCount(), 0u);
}

}  // namespace
