/*
 * Makes the tab run list and the element of each tab run. MakeRunState hands a run's index and
 * bounds to a child state that is already through Init, so the child's CreateElement can read its
 * record at once.
 */
#include "tsmodule/TS65TabRunStates.h"

#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/ParagraphChildren.h"
#include "tsmodule/StartedState.h"
#include "tsmodule/TS65TabRun.h"

#include <new>

namespace {
// The tab-run record: its tab count and its tab entries.
constexpr uint32_t kTabCount = 3;
constexpr uint32_t kTabs = 4;
}  // namespace

Element* TS65TabRunListState::CreateElement() {
    RequireInit();
    auto* list = new (std::nothrow) MVGTabRunList;
    ThrowIfNull(list, "Failed to make the tab run list");
    return list;
}

TS65State* TS65TabRunListState::MakeRunState(uint32_t index, uint32_t start, uint32_t end) {
    return StartedState<TS65TabRunState>(fTID, index, start, end);
}

Element* TS65TabRunState::CreateElement() {
    AssertThat(fInitialized, "Init() not called");
    const uint8_t* record = ReadRunRecord(fRIX, "FSINTF::GetRecord() failed to retrieve TFMTREC");
    const uint8_t count = record[kTabCount];
    tsmodule::ElementHold<TS65TabRun> element(new (std::nothrow) TS65TabRun(fStart, fEnd));
    ThrowIfNull(element.get(), "Failed to make the tab run");
    // A count of 0 gives a run without a tab list child. A count of 2 passes on the address of
    // byte 4, just behind the count byte, and 2.
    if (count != 0) paragraph_children::AddTabList(*element, record + kTabs, count);
    return element.release();
}
