/*
 * Works out two flags for a text span. The first is set by the span's own flag, by an anchored
 * item at its position or by an object that another story owns; the second tells that the position
 * lies in a parcel of unbounded width. An interface that cannot be had counts as a no.
 */
#include "vividoc_capture/TextSpanFlags.h"

#include "lintel/CreateObject.h"
#include "lintel/ITextModel.h"
#include "lintel/InterfacePtr.h"

#include <cmath>

namespace vividoc {
namespace {

bool anchoredItemAt(ITextModel* model, std::int32_t index) {
    const InterfacePtr<IOwnedItemStrand> strand(model->QueryOwnedItemStrand());
    const InterfacePtr<ITSUnknown> item(strand ? strand->QueryOwnedItemAt(index) : nullptr);
    const InterfacePtr<IOwnedItem> owned(item.get(), UseDefaultIID());
    return owned && owned->GetOwnedUID() != kInvalidUID;
}

bool ownedByOtherStory(ITSUnknown* object, ITextModel* model) {
    const InterfacePtr<IItemOwners> owners(object, UseDefaultIID());
    const UID owner = owners ? owners->GetOwnerUID(1) : kInvalidUID;
    if (owner == kInvalidUID) return false;
    const InterfacePtr<IStoryUtils> stories(static_cast<IStoryUtils*>(UtilsBoss::QueryUtils(kStoryUtilsIID)));
    // When the primary story cannot be found this is kInvalidUID, so any valid owner then counts
    // as another story.
    const UID primary = stories && model ? stories->GetPrimaryStoryUID(GetDataBase(model)) : kInvalidUID;
    return owner != primary;
}

bool inUnboundedParcel(ITextModel* model, std::int32_t index) {
    const InterfacePtr<ITSUnknown> found(model->QueryParcelAt(index));
    const InterfacePtr<ITextParcel> parcel(found.get(), UseDefaultIID());
    if (!parcel) return false;
    const InterfacePtr<ITSUnknown> frame(parcel->QueryFrame());
    // The width is a floating-point value, so it is matched within a small tolerance instead of
    // exactly.
    return frame && std::fabs(parcel->GetParcelWidth() - kUnboundedParcelWidth) <= 1e-8;
}

}  // namespace

TextSpanFlags ComputeTextSpanFlags(const VividocTextSpan& span, ITextModel* model) {
    TextSpanFlags flags;
    const bool placed = span.index != -1 && model != nullptr;
    // The owner test is not tied to placed: it looks at the span's object and also copes with a
    // null model.
    flags.first = span.flag || (placed && anchoredItemAt(model, span.index)) ||
                  ownedByOtherStory(span.object, model);
    flags.second = placed && inUnboundedParcel(model, span.index);
    return flags;
}

}  // namespace vividoc
