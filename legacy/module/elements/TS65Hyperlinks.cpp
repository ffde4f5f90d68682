#include "tsmodule/TS65Hyperlinks.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/TS65Pages.h"
#include "tsmodule/TS65ParentStory.h"

#include <algorithm>

namespace {

// A destination or source may be any of several element kinds, and -1 when it
// was never made: the reference declares the kind of the whole family.
constexpr uint32_t kAnyDestination = MVGHyperlinkAnchor::kElementType;
constexpr uint32_t kAnySource = MVGHyperlinkSourceList::kElementType;

}  // namespace

TS65Hyperlink::TS65Hyperlink(uint32_t destination, uint32_t source, const CMVString& name)
    : Element(kElementType), fDestination(destination), fSource(source), fName(name) {}

Value* TS65Hyperlink::GetDestinationID() { return ValueUtil::CreateValueMVID(fDestination, kAnyDestination); }
Value* TS65Hyperlink::GetHyperlinkValue2() { return nullptr; }
Value* TS65Hyperlink::GetName() { return ValueUtil::CreateValueString(fName); }
Value* TS65Hyperlink::GetSourceID() { return ValueUtil::CreateValueMVID(fSource, kAnySource); }

Value* TS65HyperLinkPageAnchor::GetPageID() {
    return ValueUtil::CreateValueMVID(fPage, TS65RegularPage::kElementType);
}

Value* TS65HyperLinkTextAnchor::GetPosition() { return ValueUtil::CreateValueInteger32(fPosition); }
Value* TS65HyperLinkTextAnchor::GetStoryID() {
    return ValueUtil::CreateValueMVID(fStory, TS65ParentStory::kElementType);
}

Value* TS65HyperLinkURLAnchor::GetAddress() { return ValueUtil::CreateValueString(fAddress); }

Value* TS65HyperLinkTextSource::GetBeginPosition() { return ValueUtil::CreateValueInteger32(fBegin); }
// A marker run holds its two marker characters: the link covers what lies
// between them, and always at least one character.
Value* TS65HyperLinkTextSource::GetEndPosition() {
    const int64_t covered = std::max<int64_t>(int64_t{fEnd} - fBegin - 2, 1);
    return ValueUtil::CreateValueInteger32(static_cast<int32_t>(fBegin + covered));
}
Value* TS65HyperLinkTextSource::GetStoryID() {
    return ValueUtil::CreateValueMVID(fStory, TS65ParentStory::kElementType);
}

Value* TS65HyperLinkDOSource::GetObjectID() { return ValueUtil::CreateValueMVID(fObject, kAnySource); }
