/*
 * Finds the bounds of page items, singly or over a list, and the containers the items sit in.
 * Bounds come either from an item's own geometry, with its container as a substitute, or from the
 * host's bounds utility. The list functions zero a fresh rectangle for each item before calling
 * GetItemBounds, because that function reports no failure and just leaves its output unchanged.
 */
#include "vividoc_helpers/ItemBounds.h"

#include "lintel/CreateObject.h"
#include "lintel/IHierarchy.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_helpers/NumericHelpers.h"
#include "vividoc_helpers/RectUnion.h"

#include <algorithm>

namespace vividoc {
namespace {

template <class I>
InterfacePtr<I> Query(const UIDRef& object) {
    // Testing here lets callers chain lookups, such as asking for the transform of a parent that
    // may not exist, without a check at each step.
    if (!object.database || object.uid == kInvalidUID) return InterfacePtr<I>();
    return InterfacePtr<I>(static_cast<I*>(object.database->Instantiate(object.uid, I::kDefaultIID)));
}

}  // namespace

UIDRef GetContainingItemRef(const UIDRef& item) {
    const InterfacePtr<IHierarchy> hierarchy = Query<IHierarchy>(item);
    if (!hierarchy) return UIDRef{};
    const UIDRef parent{item.database, hierarchy->GetParentUID()};
    // A parent without a transform does not count as a container, so the caller gets an empty
    // reference.
    if (!Query<ITransform>(parent)) return UIDRef{};
    return parent;
}

// Keeps the containers in the order first met, each once. An item without a container is not
// skipped: the UID of the empty reference is entered like the others.
std::vector<UID> CollectContainingItems(const UIDList& items) {
    std::vector<UID> containers;
    for (std::int32_t at = 0; at < items.Length(); ++at) {
        const UID container = GetContainingItemRef({items.database, items.At(at)}).uid;
        if (std::find(containers.begin(), containers.end(), container) == containers.end())
            containers.push_back(container);
    }
    return containers;
}

void GetItemBounds(const UIDRef& item, TSRect& bounds, bool useGeometry, std::int32_t mode) {
    if (useGeometry) {
        InterfacePtr<IGeometry> geometry = Query<IGeometry>(item);
        if (!geometry) geometry = Query<IGeometry>(GetContainingItemRef(item));
        if (geometry) bounds = geometry->GetBounds(mode);
        return;
    }
    const InterfacePtr<IBoundsUtils> utility(static_cast<IBoundsUtils*>(UtilsBoss::QueryUtils(kBoundsUtilsIID)));
    if (utility) utility->GetItemBounds(item, mode, &bounds);
}

void GetMaxItemSize(const UIDList& items, bool useGeometry, std::int32_t mode, double& width, double& height) {
    width = 0;
    height = 0;
    for (std::int32_t at = 0; at < items.Length(); ++at) {
        TSRect bounds{};
        GetItemBounds({items.database, items.At(at)}, bounds, useGeometry, mode);
        // A size replaces the maximum only if it is larger by more than the tolerance, so widths
        // of 10 and 10 + 1e-9 leave 10. An item without bounds measures zero and changes nothing.
        if (GreaterThanWithEpsilon(bounds.right - bounds.left, width)) width = bounds.right - bounds.left;
        if (GreaterThanWithEpsilon(bounds.bottom - bounds.top, height)) height = bounds.bottom - bounds.top;
    }
}

TSRect UnionItemBounds(const UIDList& items, bool useGeometry, std::int32_t mode) {
    TSRect united{};
    for (std::int32_t at = 0; at < items.Length(); ++at) {
        TSRect bounds{};
        GetItemBounds({items.database, items.At(at)}, bounds, useGeometry, mode);
        // The first rectangle is taken as it stands; uniting it with the zeroed start value could
        // stretch the result to the origin.
        if (at == 0) {
            united = bounds;
            continue;
        }
        UniteRect(united, bounds);
    }
    return united;
}

}  // namespace vividoc
