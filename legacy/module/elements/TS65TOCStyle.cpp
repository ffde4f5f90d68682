/*
 * Presents the publication's table-of-contents settings as one style element and its entries. Both
 * read fixed offsets of the publication's fields and share the same format, while style
 * identifiers come from the support object. The style's name and the entry's level are constants.
 */
#include "tsmodule/TS65TOCStyle.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/PublicationFields.h"
#include "tsmodule/SupportUse.h"

using namespace publication_fields;

namespace {

constexpr uint32_t kOption = 1284;
constexpr uint32_t kTitle = 1290;
// The title's 32 bytes end at 1322, exactly where the entry text begins, so a larger size would
// run into it.
constexpr uint32_t kTitleSize = 32;
constexpr uint32_t kEntryText = 1322;
constexpr uint32_t kFlagByte = 1422;
constexpr uint32_t kStyleType = MVGParagraphStyle::kElementType;

}  // namespace

Value* TS65TOCStyle::GetTOCFlag() { return ByteBit(kFlagByte, 0x80); }
Value* TS65TOCStyle::GetName() { return ValueUtil::CreateValueString(CMVString("Tessarine TOC style", 0)); }
Value* TS65TOCStyle::GetTOCOption() { return WordFlag(kOption); }
Value* TS65TOCStyle::GetFormat() { return TOCFormat(); }
Value* TS65TOCStyle::GetTitle() { return PlainText(kTitle, kTitleSize); }
Value* TS65TOCStyle::GetTitleStyleID() {
    tsmodule::SupportUse support;
    return ValueUtil::CreateValueMVID(support->GetSpecialIdentifier(TS65Support::kTOCTitleStyle), kStyleType);
}

// The style named "TOC " and the entry's style name formats the entry when
// there is one.
Value* TS65TOCEntry::GetParagraphStyleID() {
    tsmodule::SupportUse support;
    // Starting from the entry's own style provides the fallback when the lookup leaves toc alone.
    // GetSourceStyleID reports fStyle without this lookup.
    uint32_t toc = fStyle;
    support->FindTOCStyle(fStyle, toc);
    return ValueUtil::CreateValueMVID(toc, kStyleType);
}
Value* TS65TOCEntry::GetLevel() { return ValueUtil::CreateValueInteger32(1); }
Value* TS65TOCEntry::GetEntryText() { return EscapedText(kEntryText); }
Value* TS65TOCEntry::GetSourceStyleID() { return ValueUtil::CreateValueMVID(fStyle, kStyleType); }
Value* TS65TOCEntry::GetFormat() { return TOCFormat(); }
