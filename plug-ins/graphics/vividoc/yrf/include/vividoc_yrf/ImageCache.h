// The images an export has written, by the linked file they came from, so a
// second placement of one file that looks the same reuses the first asset.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/TSString.h"
#include "vividoc/HostHandles.h"
#include "vividoc_yrf/ImageQueries.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vividoc {

struct AssetRecord {
    UIDRef item;
    CROVColorSpace itemColorSpace;
    TSString name, path;
    std::int32_t format = 0;
    ImageProperties image;
    CROVColorSpace imageColorSpace;
};

// The link resource of the item's one link; false for an item that is none,
// is not linked, or has more than one link.
bool ImageLinkKey(const UIDRef& item, UIDRef& key);
// The linked file's name without its folder and extension; empty when the
// resource names no file.
std::wstring LinkedBaseName(const UIDRef& key);
// Whether two frames show their pictures alike: the picture's revision and
// attributes, its display settings and its visible layers.
bool EquivalentItems(const UIDRef& first, const UIDRef& second);

class ImageCache {
public:
    // The first record of the key, in the order remembered, that the image and
    // item match; null for none.
    const AssetRecord* Find(const UIDRef& key, const CROVImage& image, const UIDRef& item,
                            const CROVColorSpace& itemColorSpace) const;
    void Remember(const UIDRef& key, AssetRecord record);

private:
    struct KeyOrder {
        bool operator()(const UIDRef& a, const UIDRef& b) const {
            return a.database != b.database ? a.database < b.database : a.uid.Get() < b.uid.Get();
        }
    };
    std::map<UIDRef, std::vector<AssetRecord>, KeyOrder> records_;
};

}  // namespace vividoc
