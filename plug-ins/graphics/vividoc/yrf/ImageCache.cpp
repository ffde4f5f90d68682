/*
 * Decides whether a stored record for a linked image can serve another page item that shows the
 * same image. ImageLinkKey turns an item into the key of its link resource, and records are
 * grouped under that key. Find then narrows the group by image properties, by both colour spaces
 * and last by EquivalentItems, which compares the settings held on the items themselves. Remember
 * adds a record for later calls to Find. LinkedBaseName stands apart from the lookup and derives a
 * bare name from the linked file.
 */
#include "vividoc_yrf/ImageCache.h"

#include "lintel/CreateObject.h"
#include "lintel/ILinks.h"
#include "lintel/IPlacedImages.h"
#include "lintel/InterfacePtr.h"

#include <cstring>

namespace vividoc {
namespace {

// An item without a database or with the invalid UID gives an empty pointer, so callers need only
// test the result.
template <class I>
InterfacePtr<I> interfaceOf(const UIDRef& item, TSIID iid = I::kDefaultIID) {
    if (!item.database || item.uid == kInvalidUID) return InterfacePtr<I>();
    return InterfacePtr<I>(static_cast<I*>(item.database->Instantiate(item.uid, iid)));
}

template <class I>
InterfacePtr<I> utility() {
    return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
}

// Asks twice: the call with a null buffer yields the size, the second fills the buffer. The final
// resize trims the vector to the length the second call reports.
std::vector<std::uint8_t> attributeOf(const IImageAttributes& attributes, std::uint32_t tag) {
    std::vector<std::uint8_t> value(attributes.GetAttribute(tag, nullptr, 0));
    if (!value.empty()) value.resize(attributes.GetAttribute(tag, value.data(), std::uint32_t(value.size())));
    return value;
}

// Whether the alpha-channel attribute holds a channel in use.
bool usesAlphaChannel(const IImageAttributes& attributes) {
    // The value is read as consecutive 32-bit integers, and one equal to 1 is enough. Leftover
    // bytes are ignored: 10 bytes give two integers and the last 2 bytes are skipped. memcpy is
    // used because a byte buffer need not be aligned for an integer.
    const std::vector<std::uint8_t> value = attributeOf(attributes, kImageAlphaChannelsTag);
    for (std::size_t at = 0; at + 4 <= value.size(); at += 4) {
        std::int32_t channel = 0;
        std::memcpy(&channel, value.data() + at, 4);
        if (channel == 1) return true;
    }
    return false;
}

bool samePictureAttributes(const UIDRef& first, const UIDRef& second, const IImageAttributes& a,
                           const IImageAttributes& b) {
    // Without the utility the revisions cannot be compared, so the items count as different and
    // Find misses instead of reusing a record.
    const auto revisions = utility<IPlacedImageUtils>();
    if (!revisions || revisions->GetImageRevision(first) != revisions->GetImageRevision(second)) return false;
    // A clipping path is one byte; only the first counts.
    std::vector<std::uint8_t> clipA = attributeOf(a, kImageClippingPathTag),
                              clipB = attributeOf(b, kImageClippingPathTag);
    // Both absent agree, one absent differs. The emptiness tests must come first because they
    // guard the reads of element 0.
    if (clipA.empty() != clipB.empty() || (!clipA.empty() && clipA[0] != clipB[0])) return false;
    return usesAlphaChannel(a) == usesAlphaChannel(b);
}

}  // namespace

// Succeeds only for an item that has exactly one link with a valid resource. The key is written
// just before the successful return, so on failure the caller's value is unchanged.
bool ImageLinkKey(const UIDRef& item, UIDRef& key) {
    if (!interfaceOf<ITSUnknown>(item, kLinkObjectIID)) return false;
    const auto links = interfaceOf<ILinkManager>(UIDRef{item.database, kRootUID});
    // There is room for two results although one is wanted, so that an item with a second link can
    // be told apart and refused.
    UID found[2];
    if (!links || links->QueryLinksByObject(item.uid, found, 2) != 1) return false;
    const auto link = interfaceOf<ILink>(UIDRef{item.database, found[0]});
    const UID resource = link ? link->GetResourceUID() : kInvalidUID;
    if (resource == kInvalidUID) return false;
    key = UIDRef{item.database, resource};
    return true;
}

std::wstring LinkedBaseName(const UIDRef& key) {
    const auto utils = utility<ILinkUtils>();
    if (!utils) return {};
    const TSString file = utils->GetResourceFile(key);
    std::wstring name(file.GrabTString() ? file.GrabTString() : L"",
                      static_cast<std::size_t>(file.UnitLength()));
    // A colon ends a folder part too, so "C:photo.tif" becomes "photo.tif" here. Only the last
    // extension is cut below: "photo.final.tif" gives "photo.final", while ".tif" stays whole
    // because its dot is at position 0.
    const std::size_t folder = name.find_last_of(L"/\\:");
    if (folder != std::wstring::npos) name.erase(0, folder + 1);
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0) name.erase(dot);
    return name;
}

// Each group of settings follows one pattern: the interface must be present on both items or on
// neither, and the values are compared only when both have it. The presence test also makes it
// valid to dereference the second pointer after checking just the first.
bool EquivalentItems(const UIDRef& first, const UIDRef& second) {
    const auto attributesA = interfaceOf<IImageAttributes>(first),
               attributesB = interfaceOf<IImageAttributes>(second);
    if (bool(attributesA) != bool(attributesB)) return false;
    if (attributesA && !samePictureAttributes(first, second, *attributesA.get(), *attributesB.get()))
        return false;
    const auto displayA = interfaceOf<IImageDisplaySettings>(first),
               displayB = interfaceOf<IImageDisplaySettings>(second);
    if (bool(displayA) != bool(displayB)) return false;
    if (displayA && (displayA->GetDisplayQuality() != displayB->GetDisplayQuality() ||
                     displayA->GetResolution() != displayB->GetResolution()))
        return false;
    const auto layersA = interfaceOf<ILayerVisibility>(first),
               layersB = interfaceOf<ILayerVisibility>(second);
    if (bool(layersA) != bool(layersB)) return false;
    if (!layersA) return true;
    const auto layers = utility<ILayerVisibilityUtils>();
    return layers && layers->SameLayerVisibility(first, second);
}

const AssetRecord* ImageCache::Find(const UIDRef& key, const CROVImage& image, const UIDRef& item,
                                    const CROVColorSpace& itemColorSpace) const {
    const auto found = records_.find(key);
    if (found == records_.end()) return nullptr;
    const ImageProperties properties = PropertiesOf(image);
    const CROVColorSpace space = ColorSpaceOf(image);
    for (const AssetRecord& record : found->second) {
        // The comparisons on data already in hand run first; EquivalentItems, which queries both
        // items again, runs only when they agree. The first match in order of insertion wins. The
        // pointer returned refers to the cache's own record, so it must not be kept past changes
        // to the cache.
        if (record.image == properties && SameColorSpace(space, record.imageColorSpace) &&
            SameColorSpace(itemColorSpace, record.itemColorSpace) && EquivalentItems(record.item, item))
            return &record;
    }
    return nullptr;
}

// Duplicates are not looked for; of two equivalent records under one key, Find returns the
// earlier.
void ImageCache::Remember(const UIDRef& key, AssetRecord record) {
    records_[key].push_back(std::move(record));
}

}  // namespace vividoc
