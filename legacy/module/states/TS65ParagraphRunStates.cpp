/*
 * Makes the paragraph run list and, through one child state per run, the runs in it. CreateElement
 * of the list returns it empty; MakeRunState then starts a state for each range. That state reads
 * the run record and, if it names one, its style record, and gives both to the attribute helpers.
 * Styles must already be registered in the support for a run to get its style's element ID.
 */
#include "tsmodule/TS65ParagraphRunStates.h"

#include "RecordFields.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/MappedIdentifier.h"
#include "tsmodule/ParagraphChildren.h"
#include "tsmodule/ParagraphRecord.h"
#include "tsmodule/RecordAddress.h"
#include "tsmodule/RecordCopy.h"
#include "tsmodule/StartedState.h"
#include "tsmodule/TS65ParagraphRun.h"
#include "tsmodule/TS65Support.h"

#include <new>

using tsmodule::OwnedBytes;

namespace {
constexpr char kRunReadFailure[] = "GetRecord() failed for retrieving the paragraph run record";
constexpr char kCopyFailure[] = "Allocation failed on the paragraph run record";
// Serves both as the RID of a run without a style and as the identifier its element then receives.
constexpr uint32_t kNoStyle = 0xFFFFFFFF;
}  // namespace

Element* TS65ParagraphRunListState::CreateElement() {
    RequireInit();
    auto* list = new (std::nothrow) MVGParagraphRunList;
    ThrowIfNull(list, "Failed to make the paragraph run list");
    return list;
}

TS65State* TS65ParagraphRunListState::MakeRunState(uint32_t index, uint32_t start, uint32_t end) {
    return StartedState<TS65ParagraphRunState>(fTID, index, start, end);
}

const uint8_t* TS65ParagraphRunState::ReadStyleRecord(uint16_t tid, uint32_t rid) {
    RecordAddress address;
    address.tid = tid;
    address.rid = rid;
    void* record = nullptr;
    const uint16_t status = fFile->GetRecord(address, record);
    // A null record with status 0 is reported as 0xFFFF, so it fails like a read error. A non-zero
    // status fails even if a record came back.
    ThrowIfRunReadFailed(record == nullptr ? (status != 0 ? status : 0xFFFF) : status, kRunReadFailure);
    return static_cast<const uint8_t*>(record);
}

Element* TS65ParagraphRunState::CreateElement() {
    AssertThat(fInitialized, "Init() not called");
    // Copied before the style record is read from the same file, so the run's bytes don't depend
    // on that second read.
    const OwnedBytes run =
        tsmodule::CopyBytes(ReadRunRecord(fRIX, kRunReadFailure), paragraph_record::kSize, kCopyFailure);
    OwnedBytes style;
    uint32_t styleIdentifier = kNoStyle;
    const uint32_t styleRID = record_fields::u32(run.get(), paragraph_record::kStyleRID);
    if (styleRID != kNoStyle) {
        TID_RID key;
        key.tid = fSupport->GetPublicationWord(tsmodule::kParagraphStyleTableWord);
        key.rid = styleRID;
        style = tsmodule::CopyBytes(ReadStyleRecord(key.tid, key.rid), style_record::kSize, kCopyFailure);
        MVID_MVType identifier;
        fSupport->FindMappingByRID(key, identifier);
        styleIdentifier = identifier.id;
    }
    tsmodule::ElementHold<TS65ParagraphRun> element(new (std::nothrow)
                                                        TS65ParagraphRun(fStart, fEnd, styleIdentifier));
    ThrowIfNull(element.get(), "Failed to make the paragraph run");
    // Null when the run has no style, which leaves the helpers with the run's record alone.
    const uint8_t* styleParagraph = style ? style.get() + style_record::kParagraph : nullptr;
    paragraph_children::AddParagraphAttributes(*element, run.get(), styleParagraph);
    paragraph_children::AddHyphenationAttributes(*element, run.get(), styleParagraph);
    paragraph_children::AddJustificationAttributes(*element, run.get(), styleParagraph);
    // Tabs come from the style record, not the run's, so a run without a style gets no tab list.
    if (style)
        paragraph_children::AddTabList(*element, style.get() + style_record::kTabs,
                                       style.get()[style_record::kTabCount]);
    return element.release();
}
