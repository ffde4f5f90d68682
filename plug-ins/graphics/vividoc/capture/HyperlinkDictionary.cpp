/*
 * Packs the hyperlink of a page item into an info dictionary holding one HyperlinkInfo. The item
 * leads to its source, and the source to the destination and the appearance; bounds and matrix
 * given by the caller take precedence over the item's own. An empty dictionary is returned when
 * the item has no database or no usable destination, or when none can be created.
 */
#include "lintel/IHierarchy.h"
#include "lintel/VividocGroupNames.h"
#include "vividoc_capture/HyperlinkInfo.h"

namespace vividoc {

InfoDictionary NewHyperlinkDictionary(ITSUnknown* item, const TSRect* bounds, const TSMatrix* matrix) {
    IDataBase* database = item ? GetDataBase(item) : nullptr;
    if (database == nullptr) return {};
    const InterfacePtr<IHyperlinkSourceRef> reference(
        static_cast<IHyperlinkSourceRef*>(item->QueryInterface(kHyperlinkSourceRefIID)));
    // An item without the reference interface is treated as the source itself, by its own id.
    const UID source = reference ? reference->GetSourceUID() : database->GetUID(item);
    HyperlinkDestinationInfo destination;
    if (!GetHyperlinkInfoForSource(database, source, destination)) return {};
    if (destination.kind != kHyperlinkToAddress && destination.kind != kHyperlinkToPage) return {};

    TSRect area;
    if (bounds) {
        area = *bounds;
    } else if (const InterfacePtr<IGeometry> geometry(static_cast<IGeometry*>(item->QueryInterface(kGeometryIID)));
               geometry) {
        area = geometry->GetBounds(kInnerBounds);
    }
    // The item's own bounds are inner bounds and its own matrix leads from inner to spread
    // coordinates, so a caller that gives one without the other must use that same inner space.
    TSMatrix toSpread;
    if (matrix) {
        toSpread = *matrix;
    } else if (const InterfacePtr<ITransform> transform(
                   static_cast<ITransform*>(item->QueryInterface(kTransformIID)));
               transform) {
        toSpread = transform->InnerToSpreadMatrix();
    }
    const HyperlinkAppearanceValues appearance = GetHyperlinkAppearance(database, source);

    InfoDictionary dictionary = NewInfoDictionary();
    if (dictionary.empty()) return {};
    const bool toAddress = destination.kind == kHyperlinkToAddress;
    SetInfoEntryTaken(dictionary, kInfoEntryName,
                      new HyperlinkInfo(destination.kind, toAddress ? destination.url : TSString(),
                                        toAddress ? UIDRef{nullptr, kInvalidUID} : destination.target, area,
                                        toSpread, database, appearance));
    return dictionary;
}

}  // namespace vividoc
