/*
 * Builds the list of character runs and, for each run, an element with its attributes as a child.
 * The list state hands every run state its record index, its text range and the total number of
 * runs. The run state copies its record and looks at the following one to decide whether the run
 * is a drop cap.
 */
#include "tsmodule/TS65CharacterRunStates.h"

#include "RecordFields.h"
#include "tsmodule/CharacterRecord.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/RecordCopy.h"
#include "tsmodule/StartedState.h"
#include "tsmodule/TS65CharacterAttributes.h"
#include "tsmodule/TS65CharacterRun.h"
#include "tsmodule/TS65Support.h"

#include <new>

namespace {
constexpr char kRunReadFailure[] = "GetRecord() failed for retrieving the character run record";
}  // namespace

Element* TS65CharacterRunListState::CreateElement() {
    RequireInit();
    auto* list = new (std::nothrow) MVGCharacterRunList;
    ThrowIfNull(list, "Failed to make the character run list");
    return list;
}

TS65State* TS65CharacterRunListState::MakeRunState(uint32_t index, uint32_t start, uint32_t end) {
    // The run count goes along so that the run state can tell whether a record follows its own.
    return StartedState<TS65CharacterRunState>(fTID, index, start, end, RunCount());
}

void TS65CharacterRunState::Init(uint16_t tid, uint32_t rix, uint32_t start, uint32_t end, uint32_t count) {
    TS65RunState::Init(tid, rix, start, end);
    fRunCount = count;
}

Element* TS65CharacterRunState::CreateElement() {
    AssertThat(fInitialized, "Init() not called");
    tsmodule::OwnedBytes run =
        tsmodule::CopyBytes(ReadRunRecord(fRIX, kRunReadFailure), character_record::kSize,
                            "Allocation failed on the character run record");
    const bool japanese = fSupport->GetJapaneseFlag() != 0;
    CharacterAttributeFields fields;
    fields.start = fStart;
    fields.end = fEnd;
    // A drop cap is judged together with the run after it, so the last run never counts as one:
    // with 5 runs, index 4 fails 5 < 5 and no record past the end is read.
    if (character_record::MayBeDropCap(run.get(), japanese) && fRIX + 1 < fRunCount) {
        const uint8_t* next = ReadRunRecord(fRIX + 1, kRunReadFailure);
        if (character_record::IsDropCap(run.get(), next, japanese)) {
            fields.dropCap = 1;
            fields.dropCapLines = character_record::DropCapLineCount(run.get(), japanese);
            // The stored size is in tenths, so 125 becomes 12.5.
            fields.followingSize = record_fields::u16(next, character_record::kTypeSize) / 10.0;
        }
    }
    tsmodule::ElementHold<TS65CharacterRun> element(new (std::nothrow) TS65CharacterRun(fStart, fEnd));
    ThrowIfNull(element.get(), "Failed to make the character run");
    // The record copy moves into the attributes here, so run must not be used after this call.
    tsmodule::AddNewChild(element.get(),
                          new (std::nothrow) TS65CharacterAttributes(std::move(run), nullptr, fields),
                          "Failed to make the character attributes");
    return element.release();
}
