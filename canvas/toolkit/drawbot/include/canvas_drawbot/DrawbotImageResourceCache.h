#pragma once

#include "canvas_drawbot/Handles.h"
#include "canvas_drawbot/ResourceManager.h"

#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>

namespace zelui::drawbot {

// Images are cached per kind of supplier, so suppliers of one class share them.
class DrawbotImageResourceCacheKey {
public:
    DrawbotImageResourceCacheKey(const std::type_info& supplierType, std::string name, ImageFileFormat format)
        : supplierType_(&supplierType), name_(std::move(name)), format_(format) {}
    virtual ~DrawbotImageResourceCacheKey() = default;

    // Supplier type first, then the name, then the format.
    bool operator<(const DrawbotImageResourceCacheKey& other) const;

private:
    const std::type_info* supplierType_;
    std::string name_;
    ImageFileFormat format_;
};

// Loads each named picture once and keeps it until the cache goes.
class DrawbotImageResourceCache {
public:
    DrawbotImageResourceCache() = default;
    DrawbotImageResourceCache(const DrawbotImageResourceCache&) = delete;
    DrawbotImageResourceCache& operator=(const DrawbotImageResourceCache&) = delete;

    // A miss loads the module resource "<name>" of type "jpg" (format 0) or "png"
    // (format 1); bytes that cannot be decoded are reported and nothing is cached.
    ImageP GetResourceImage(const char* name, utility::ResourceManager& resources,
                            SupplierInterface& supplier, ImageFileFormat format);
    // A miss makes the image from the bytes when some are given; without them it
    // answers an empty handle and caches nothing.
    ImageP GetImage(SupplierInterface& supplier, const void* data, std::uint32_t byteCount, const char* name,
                    ImageFileFormat format);

    std::size_t size() const { return images_.size(); }

private:
    std::map<DrawbotImageResourceCacheKey, ImageP> images_;
};

}  // namespace zelui::drawbot
