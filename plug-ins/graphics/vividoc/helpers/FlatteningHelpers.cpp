/*
 * Answers the export's questions about transparency flattening: whether an item or its descendants
 * need it, which style and settings apply, and whether the host's own check finds something to
 * flatten. The work is done by host utilities queried afresh on each call, so no state is kept
 * between calls. Where a utility or database is lacking, the functions answer with false, an
 * invalid UID or an empty reference.
 */
#include "vividoc_helpers/FlatteningHelpers.h"

#include "lintel/CreateObject.h"
#include "lintel/IHierarchy.h"
#include "lintel/ITransparency.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "vividoc_helpers/ItemBounds.h"

#include <vector>

namespace vividoc {
namespace {

// The host's bounds mode for an item in its parent's coordinates.
constexpr std::int32_t kParentBoundsMode = 1;

InterfacePtr<ITransparencyUtils> TransparencyUtils() {
    return InterfacePtr<ITransparencyUtils>(
        static_cast<ITransparencyUtils*>(UtilsBoss::QueryUtils(kTransparencyUtilsIID)));
}

template <class I>
InterfacePtr<I> Query(const UIDRef& object) {
    return InterfacePtr<I>(static_cast<I*>(InstantiateFromUIDRef(object, I::kDefaultIID)));
}

}  // namespace

bool ItemTreeHasProperty(const UIDRef& item) {
    const InterfacePtr<ITransparencyUtils> utils = TransparencyUtils();
    const InterfacePtr<IItemTester> tester(utils ? utils->QueryItemTester() : nullptr);
    if (!tester || !item.database) return false;
    // Depth first, each item before its children and children in order.
    std::vector<UID> pending{item.uid};
    // An explicit stack takes the place of recursion, so deep nesting costs heap memory and not
    // call stack. The walk ends at the first item that passes the test.
    while (!pending.empty()) {
        const UID uid = pending.back();
        pending.pop_back();
        if (tester->TestItem({item.database, uid}, kItemTestNeedsFlattening)) return true;
        const InterfacePtr<IHierarchy> hierarchy = Query<IHierarchy>({item.database, uid});
        if (!hierarchy) continue;
        // Pushed from last to first, because the stack hands back the newest entry: with children
        // 0, 1, 2 the next one popped is 0, and its whole subtree is done before 1.
        for (std::int32_t child = hierarchy->GetChildCount() - 1; child >= 0; --child)
            pending.push_back(hierarchy->GetChildUID(child));
    }
    return false;
}

UID FindFlattenerStyleByName(const TSString& name) {
    const InterfacePtr<IFlattenerStyleList> styles(QuerySessionPreferences<IFlattenerStyleList>());
    if (!styles) return kInvalidUID;
    const UIDRef found = styles->FindStyleByName(name);
    // The reference counts only if it can be opened as a flattener style; otherwise the caller
    // gets kInvalidUID.
    return Query<IFlattenerStyle>(found) ? found.uid : kInvalidUID;
}

// The lookup uses the translated name, so it finds the style only if the list holds it under that
// same text.
UID GetHighFlattenerStyleUID() { return FindFlattenerStyleByName(Translated("kFlSt_HighDefaultName")); }

KIVContainerRef GetFlattenerSettings(IDocument* document) {
    const InterfacePtr<ITransparencyUtils> utils = TransparencyUtils();
    if (!utils || !document) return {};
    const InterfacePtr<IFlattenerSettings> settings(utils->QueryFlattenerSettings(GetDataBase(document)));
    if (!settings) return {};
    return KIVContainerRef::adopt(settings->NewROVSettings(0));
}

bool CheckItemForFlattening(const UIDRef& item, bool useGeometry, bool staticOnly) {
    const InterfacePtr<ITransparencyUtils> utils = TransparencyUtils();
    if (!utils || !item.database) return false;
    // An item without geometry of its own is checked under its container's UID, while the bounds
    // below are still asked for the item itself.
    const UID geometry = Query<IGeometry>(item) ? item.uid : GetContainingItemRef(item).uid;
    TSRect bounds{};
    // GetItemBounds leaves its output alone when it finds nothing, which is why the rectangle
    // starts zeroed.
    GetItemBounds(item, bounds, useGeometry, kParentBoundsMode);
    // A static export leaves out the interactive check; the other two checks are made in both
    // cases.
    const std::uint32_t checks =
        staticOnly ? kFlattenCheckTransparency | kFlattenCheckPageItems
                   : kFlattenCheckTransparency | kFlattenCheckPageItems | kFlattenCheckInteractive;
    return utils->CheckItemForFlattening(item.database, geometry, bounds, checks) != 0;
}

}  // namespace vividoc
