/*
 * Builds the rubi, TCY and kenten run lists of a story from its shared sub-text table. The list
 * state turns run lengths into text positions, picks out the records of one kind and notes the
 * character run at which each begins. Each run state then reads its sub-text record and that
 * character record, and makes a run element with the combined character attributes as its child.
 * The lengths passed to Init() must be those of the final text, as the positions are sums of them.
 */
#include "tsmodule/TS65SubTextStates.h"

#include "RecordFields.h"
#include "tsmodule/CharacterRecord.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/MappedIdentifier.h"
#include "tsmodule/RecordCopy.h"
#include "tsmodule/StartedState.h"
#include "tsmodule/SubTextRecord.h"
#include "tsmodule/TS65CharacterAttributes.h"
#include "tsmodule/TS65KentenRun.h"
#include "tsmodule/TS65RubiRun.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TS65TCYRun.h"

#include <new>

using namespace record_fields;
using tsmodule::OwnedBytes;

namespace {

constexpr char kInvalidTable[] = "Invalid TID passed in for the Story list";
constexpr char kSubTextReadFailure[] = "GetRecord() failed for retrieving the rubi run record";
constexpr char kCharacterReadFailure[] = "GetRecord() failed for retrieving the character run record";

using namespace sub_text_record;

int32_t rubiAlignment(uint16_t flags) {
    // The centred flag wins when both flags are set, and 1 is the answer when neither is.
    if ((flags & kRubiCentred) != 0) return 0;
    return (flags & kRubiLeft) != 0 ? 4 : 1;
}

// Built-in marks are stored as letters; others as a double-byte code, high
// byte first.
uint16_t kentenMark(const uint8_t* subText) {
    // The letters count only when the marks are the built-in ones and no font override is set. Any
    // other letter falls through to the double-byte reading.
    if (u16(subText, kUsed) == kBuiltInMarks && (u16(subText, kFlags) & kFontOverride) == 0) {
        if (subText[kText] == 'A') return 46;
        if (subText[kText] == 'B') return 44;
    }
    // Bytes 0x81 and 0x45 give 0x8145.
    return static_cast<uint16_t>(subText[kText] << 8 | subText[kText + 1]);
}

// Null means either an unknown kind or a failed allocation. The caller rules out unknown kinds
// first, so it can treat null as a failed allocation.
Element* makeRun(const uint8_t* subText, uint32_t start, uint32_t end, TS65Support& support) {
    const uint16_t flags = u16(subText, kFlags);
    switch (u16(subText, kKind)) {
    case kTCY:
        return new (std::nothrow) TS65TCYRun(start, end);
    case kRubi: {
        RubiFields rubi;
        rubi.start = start;
        rubi.end = end;
        rubi.alignment = rubiAlignment(flags);
        rubi.option = (flags & kRubiOption) != 0 ? 1 : 0;
        rubi.distance = s16(subText, kDistance);
        return new (std::nothrow) TS65RubiRun(rubi, subText + kText);
    }
    case kKenten: {
        KentenFields kenten;
        kenten.start = start;
        kenten.end = end;
        kenten.mark = kentenMark(subText);
        kenten.option1 = (u16(subText, kCharacterFlags) & kKentenOption1) != 0 ? 1 : 0;
        kenten.option2 = (u16(subText, kCharacterFlags) & kKentenOption2) != 0 ? 1 : 0;
        kenten.color = tsmodule::MappedIdentifier(support, tsmodule::kColorTableWord, u16(subText, kColor));
        kenten.font = tsmodule::MappedIdentifier(support, tsmodule::kFontTableWord, u16(subText, kFont));
        // Integer division drops the remainder, so a stored 125 becomes 12.
        kenten.size = static_cast<uint16_t>(u16(subText, kTypeSize) / 10);
        kenten.horizontalScale = u16(subText, kHorizontalScale);
        kenten.distance = s16(subText, kDistance);
        return new (std::nothrow) TS65KentenRun(kenten);
    }
    }
    return nullptr;
}

}  // namespace

void TS65SubTextListState::Init(uint16_t tid, const tsmodule::ModuleVector<uint32_t>& lengths,
                                uint16_t characterTID,
                                const tsmodule::ModuleVector<uint32_t>& characterLengths, uint16_t kind) {
    BeginInit(tid);
    RequireParameter(tid != kNoTable, kInvalidTable);
    fKind = kind;
    fCharacterTID = characterTID;
    uint64_t position = 0;
    uint64_t characterEnd = 0;
    uint32_t characterRuns = 0;
    for (uint32_t rix = 0; rix < lengths.size(); ++rix) {
        const uint8_t* record = RequireRecordOf(fTID, rix, kSubTextReadFailure);
        // Moves on to the character run that holds the sub-text run's first character. With
        // character lengths 4 and 6, a run at position 0 gets character record 0 and one at
        // position 5 gets record 1. The cursor is not reset between records because positions do
        // not go backwards.
        while (characterRuns < characterLengths.size() && characterEnd <= position)
            characterEnd += characterLengths[characterRuns++];
        // The loop has already stepped past the run it found, hence the minus 1. Without any
        // character runs the index is 0.
        const uint32_t characterRIX = characterRuns > 0 ? characterRuns - 1 : 0;
        if (u16(record, kUsed) != 0 && u16(record, kKind) == kind) {
            const auto start = static_cast<uint32_t>(position);
            // The end is inclusive: a run of length 2 at position 5 covers 5 to 6. The record
            // index is kept because skipped records make it differ from the index in fRuns.
            fRuns.push_back({start, start + lengths[rix] - 1, rix, characterRIX});
        }
        // Unused records and those of other kinds still take up text, so the position moves past
        // them too.
        position += lengths[rix];
    }
    fCount = static_cast<uint32_t>(fRuns.size());
}

Element* TS65SubTextListState::CreateElement() {
    RequireInit();
    Element* list = nullptr;
    switch (fKind) {
    case kRubi:
        list = new (std::nothrow) MVGRubiRunList;
        break;
    case kTCY:
        list = new (std::nothrow) MVGTCYRunList;
        break;
    case kKenten:
        list = new (std::nothrow) MVGKentenRunList;
        break;
    default:
        // An unknown kind gives no list element, which is kept apart from a failed allocation that
        // throws below.
        return nullptr;
    }
    ThrowIfNull(list, "Failed to make a sub-text run list");
    return list;
}

TS65State* TS65SubTextListState::NextChildState() {
    RequireInit();
    if (fNext >= fRuns.size()) return nullptr;
    const Run& run = fRuns[fNext++];
    return StartedState<TS65SubTextRunState>(fTID, run.rix, run.start, run.end, fCharacterTID,
                                             run.characterRIX);
}

void TS65SubTextRunState::Init(uint16_t tid, uint32_t rix, uint32_t start, uint32_t end,
                               uint16_t characterTID, uint32_t characterRIX) {
    BeginInit(tid);
    RequireParameter(tid != kNoTable, kInvalidTable);
    fRIX = rix;
    fStart = start;
    fEnd = end;
    fCharacterTID = characterTID;
    fCharacterRIX = characterRIX;
}

Element* TS65SubTextRunState::CreateElement() {
    AssertThat(fInitialized, "Init() not called");
    const OwnedBytes subText = tsmodule::CopyBytes(RequireRecordOf(fTID, fRIX, kSubTextReadFailure),
                                                   kRecordSize, "Allocation failed on the sub-text record");
    // This has to be a private copy, since the sub-text's overrides are applied to it and it is
    // then handed over to the attributes element.
    OwnedBytes character =
        tsmodule::CopyBytes(RequireRecordOf(fCharacterTID, fCharacterRIX, kCharacterReadFailure),
                            character_record::kSize, "Allocation failed on the character run record");
    const uint16_t kind = u16(subText.get(), kKind);
    // Tested before the overrides and makeRun(), so an unknown kind gives no element and no
    // exception.
    if (kind != kRubi && kind != kTCY && kind != kKenten) return nullptr;
    ApplyOverrides(character.get(), subText.get());
    tsmodule::ElementHold<Element> element(makeRun(subText.get(), fStart, fEnd, *fSupport));
    ThrowIfNull(element.get(), "Failed to make a sub-text run");
    CharacterAttributeFields fields;
    fields.start = fStart;
    fields.end = fEnd;
    if (kind == kKenten) fields.kenten = kentenMark(subText.get());
    // The same distance field that rubi and kenten runs carry in their own elements goes into the
    // character attributes for TCY.
    if (kind == kTCY) fields.tcyOffset = s16(subText.get(), kDistance);
    tsmodule::AddNewChild(element.get(),
                          new (std::nothrow) TS65CharacterAttributes(std::move(character), nullptr, fields),
                          "Failed to make the character attributes");
    // The hold is given up only after the attributes have been added, so the caller receives a
    // complete run.
    return element.release();
}
