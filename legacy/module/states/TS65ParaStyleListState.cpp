/*
 * Turns each row of the paragraph style table into a style element with its attribute children.
 * Init validates the table and counts its rows, and CreateElement walks them in order, handing a
 * copy of each to MakeStyle. Besides building the element, MakeStyle registers the style's name,
 * record and table-of-contents role in the support, where later states can find them by the
 * element's ID.
 */
#include "tsmodule/TS65ParaStyleListState.h"

#include "tsmodule/CharacterRecord.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/ParagraphChildren.h"
#include "tsmodule/ParagraphRecord.h"
#include "tsmodule/RecordCopy.h"
#include "tsmodule/TS65CharacterAttributes.h"
#include "tsmodule/TS65ParagraphStyle.h"
#include "tsmodule/TS65Support.h"

#include <cstring>
#include <new>

using namespace style_record;
using tsmodule::OwnedBytes;

namespace {
constexpr char kTOCTitle[] = "TOC title";
constexpr char kCopyFailure[] = "Allocation failed on the paragraph style record";
}  // namespace

void TS65ParaStyleListState::Init(uint16_t tid) {
    BeginInit(tid);
    RequireParameter(tid != kNoTable, "Invalid TID passed in for the ParaStyle list");
    CountRecords("GetNumRecords() failed for retrieving the number of ParaStyle records");
}

Element* TS65ParaStyleListState::CreateElement() {
    RequireInit();
    tsmodule::ElementHold<Element> list(new (std::nothrow) MVGParagraphStyleList);
    ThrowIfNull(list.get(), "Failed to make the paragraph style list");
    for (uint32_t rix = 0; rix < fCount; ++rix) {
        // The text is the layer list's, as the framework's logs have it.
        const OwnedBytes record = tsmodule::CopyBytes(
            RequireRecordOf(fTID, rix, "Retrieval of layer record failed"), kSize, kCopyFailure);
        tsmodule::AddNewChild(list.get(), MakeStyle(record.get(), rix), "Failed to make a paragraph style");
    }
    return list.release();
}

// The returned style is the caller's; until the final release the hold frees it, children
// included, if a step throws.
Element* TS65ParaStyleListState::MakeStyle(const uint8_t* record, uint32_t rix) {
    tsmodule::ElementHold<TS65ParagraphStyle> style(new (std::nothrow) TS65ParagraphStyle(fTID, record));
    ThrowIfNull(style.get(), "Failed to make a paragraph style");
    const uint32_t identifier = style->GetID();
    // One byte longer than the field and zeroed, so a name filling all kNameSize bytes still ends
    // in a null for strcmp.
    char name[kNameSize + 1] = {};
    std::memcpy(name, record + kName, kNameSize);
    if (std::strcmp(name, kTOCTitle) == 0)
        fSupport->SetSpecialIdentifier(TS65Support::kTOCTitleStyle, identifier);
    fSupport->AddParaStyleName(name, identifier);

    const uint8_t* paragraph = record + kParagraph;
    // The null is where a paragraph run passes its style's paragraph; a style has no such record
    // beneath it.
    paragraph_children::AddParagraphAttributes(*style, paragraph, nullptr);
    OwnedBytes character = tsmodule::CopyBytes(record + kCharacter, character_record::kSize, kCopyFailure);
    tsmodule::AddNewChild(style.get(),
                          new (std::nothrow) TS65CharacterAttributes(std::move(character), nullptr, {}),
                          "Failed to make the character attributes");
    paragraph_children::AddHyphenationAttributes(*style, paragraph, nullptr);
    paragraph_children::AddJustificationAttributes(*style, paragraph, nullptr);
    paragraph_children::AddTabList(*style, record + kTabs, record[kTabCount]);

    if ((paragraph[paragraph_record::kFlags] & paragraph_record::kInTableOfContents) != 0)
        fSupport->AddTOCStyle(identifier);
    // Ties the row to the element ID, so a reference to the record can be resolved to the style.
    TID_RIX key;
    key.tid = fTID;
    key.rix = rix;
    fSupport->AddRecordMapping(key, MVID_MVType(identifier, TS65ParagraphStyle::kElementType));
    return style.release();
}
