#include "tsmodule/TS65PublicationState.h"

#include "RecordFields.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/StartedState.h"
#include "tsmodule/TS65AdjLayoutPrefsState.h"
#include "tsmodule/TS65ColorListState.h"
#include "tsmodule/TS65CompFontListState.h"
#include "tsmodule/TS65DrawingObjectStates.h"
#include "tsmodule/TS65FontListState.h"
#include "tsmodule/TS65GeneralPreferences.h"
#include "tsmodule/TS65HyperlinkStates.h"
#include "tsmodule/TS65IndexState.h"
#include "tsmodule/TS65IndexTopicListState.h"
#include "tsmodule/TS65LayerListState.h"
#include "tsmodule/TS65ParaStyleListState.h"
#include "tsmodule/TS65Publication.h"
#include "tsmodule/TS65PublicationPartState.h"
#include "tsmodule/TS65SpreadStates.h"
#include "tsmodule/TS65TOCStyleListState.h"
#include "tsmodule/TS65StoryListStates.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TS65TextFlowListState.h"

#include <cstring>
#include <iterator>
#include <new>

namespace {

// The publication mode byte.
constexpr uint32_t kDocumentKindOffset = 2448;
// The TIDs of the lists, words of the publication record.
constexpr uint32_t kRegularPageTID = 2;
constexpr uint32_t kMasterPageTID = 4;
constexpr uint32_t kFontTID = 8;
constexpr uint32_t kColorTID = 16;
constexpr uint32_t kLayerTID = 2444;
constexpr uint32_t kStoryTID = 6;
constexpr uint32_t kParagraphStyleTID = 14;
constexpr uint32_t kIndexTopicTID = 32;
constexpr uint32_t kPasteboardTID = 12;

// A new child state, initialized when it takes an Init of its own.
template <class State>
TS65State* MakeChild(bool initialize) {
    auto* state = new (std::nothrow) State;
    ThrowIfNull(state, "Failed to make a child state");
    return initialize ? InitializedState(state) : state;
}

// A new list state started on the table whose TID the publication holds at
// `tidOffset`; a list that refuses its table ends the import.
template <class State>
State* StartedList(const uint8_t* publication, uint32_t tidOffset) {
    return StartedState<State>(record_fields::u16(publication, tidOffset));
}

template <class State, uint32_t tidOffset>
TS65State* ListChild(const uint8_t* publication) {
    return StartedList<State>(publication, tidOffset);
}

// No empty composite font list: a document without composite fonts goes on
// to its fonts in the same step.
TS65State* CompositeFontChild(const uint8_t* publication) {
    auto* state = StartedList<TS65CompFontListState>(publication, kFontTID);
    if (state->HasCompositeFonts()) return state;
    delete state;
    return nullptr;
}

// A document without a style table has no style list.
TS65State* ParagraphStyleChild(const uint8_t* publication) {
    if (record_fields::u16(publication, kParagraphStyleTID) == TS65TableListState::kNoTable) return nullptr;
    return StartedList<TS65ParaStyleListState>(publication, kParagraphStyleTID);
}

// A document without a story table has no story list.
TS65State* StoryChild(const uint8_t* publication) {
    if (record_fields::u16(publication, kStoryTID) == TS65TableListState::kNoTable) return nullptr;
    return StartedList<TS65StoryListState>(publication, kStoryTID);
}

TS65State* AdjustLayoutChild(const uint8_t*) { return MakeChild<TS65AdjLayoutPrefsState>(false); }
TS65State* SectionChild(const uint8_t*) { return MakeChild<TS65SectionListState>(true); }
TS65State* ViewSettingsChild(const uint8_t*) { return MakeChild<TS65ViewSettingsState>(true); }
TS65State* IndexChild(const uint8_t*) { return MakeChild<TS65IndexState>(true); }
TS65State* TOCStyleChild(const uint8_t*) { return MakeChild<TS65TOCStyleListState>(true); }
TS65State* TextFlowChild(const uint8_t*) { return MakeChild<TS65TextFlowListState>(true); }

// The inline graphics the stories registered, measured as on a right page.
TS65State* InlineObjectChild(const uint8_t*) {
    return StartedState<TS65DrawingObjectListState>(uint16_t{1}, uint16_t{0}, uint16_t{1}, uint16_t{0});
}

// The hyperlink lists, from the hyper-content entries every earlier step has
// made the elements of.
template <class State>
TS65State* HyperContentChild(const uint8_t*) {
    return MakeChild<State>(true);
}

TS65State* PasteboardChild(const uint8_t* publication) {
    const uint16_t tid = record_fields::u16(publication, kPasteboardTID);
    if (!TS65DrawingObjectListState::Names(tid)) return nullptr;
    return StartedState<TS65DrawingObjectListState>(tid, uint16_t{3}, uint16_t{0}, uint16_t{0}, uint16_t{1});
}

// The children in the order later children find in the support what earlier
// ones registered. Each makes its state from the publication record, or
// answers null for a step that has nothing to walk (a document without
// composite fonts) or whose state is not built yet: the walk then goes on to
// the next step in the same call.
using ChildMaker = TS65State* (*)(const uint8_t* publication);
constexpr ChildMaker kChildren[] = {
    AdjustLayoutChild,  // adjust-layout preferences
    ListChild<TS65ColorListState, kColorTID>,
    CompositeFontChild,
    ListChild<TS65FontListState, kFontTID>,
    ListChild<TS65LayerListState, kLayerTID>,
    ParagraphStyleChild,
    TOCStyleChild,
    IndexChild,
    ListChild<TS65IndexTopicListState, kIndexTopicTID>,
    StoryChild,
    ListChild<TS65MasterSpreadListState, kMasterPageTID>,
    ListChild<TS65RegularSpreadListState, kRegularPageTID>,
    SectionChild,       // the one section
    ViewSettingsChild,  // view settings
    InlineObjectChild,  // inline graphics
    HyperContentChild<TS65HyperlinkAnchorListState>,
    PasteboardChild,    // the pasteboard's drawing objects
    HyperContentChild<TS65HyperlinkDOSourceListState>,
    HyperContentChild<TS65HyperLinkListState>,
    TextFlowChild,
};
static_assert(std::size(kChildren) == 20);

}  // namespace

TS65PublicationState::~TS65PublicationState() {
    if (fSupport != nullptr) ReleaseTS65Support();
}

void TS65PublicationState::Init() {
    AssertThat(fInitialized == 0, "Init() called twice");
    fInitialized = 1;
    fSupport = AcquireTS65Support();
    fFile = fSupport->GetFSInterfaceToTS65File();
    if (fFile == nullptr) ThrowException("NULL pointer returned from GetFSInterfaceToTS65File!");
    RecordAddress address;
    address.tid = 0;
    address.rix = 0;
    void* record = nullptr;
    ThrowIfReadFailed(fFile->GetRecord(address, record),
                      "GetRecord() failed when retrieving the publication record");
    fSupport->SetPublicationRecord(record);
    fSupport->SetDocumentWordA(fSupport->GetPublicationRecord()[kDocumentKindOffset] != 0 ? 1 : 2);
}

Element* TS65PublicationState::CreateElement() {
    AssertThat(fInitialized, "Init() not called");
    auto* record = static_cast<uint8_t*>(tsmodule::allocateOrThrow(TS65Support::kPublicationRecordSize,
                                                                   "Failed to copy the publication record"));
    std::memcpy(record, fSupport->GetPublicationRecord(), TS65Support::kPublicationRecordSize);
    auto* publication = new (std::nothrow) TS65Publication(record);
    if (publication == nullptr) tsmodule::freeBlock(record);
    ThrowIfNull(publication, "Failed to make the publication");
    try {
        auto* preferences = new (std::nothrow) TS65GeneralPreferences(fSupport->GetPublicationRecord());
        ThrowIfNull(preferences, "Failed to make the general preferences");
        publication->AddChild(preferences);
        RecordAddress root;
        ThrowIfReadFailed(fFile->GetRootID(root), "GetRootID() failed");
        TID_RIX key;
        key.tid = root.tid;
        key.rix = 0;
        fSupport->AddRecordMapping(key, MVID_MVType(publication->GetID(), TS65Publication::kElementType));
    } catch (...) {
        delete publication;
        throw;
    }
    return publication;
}

TS65State* TS65PublicationState::NextChildState() {
    AssertThat(fInitialized, "Init() not called");
    while (fChildCounter < std::size(kChildren)) {
        const ChildMaker make = kChildren[fChildCounter++];
        if (make == nullptr) continue;
        if (TS65State* child = make(fSupport->GetPublicationRecord())) return child;
    }
    return nullptr;
}
