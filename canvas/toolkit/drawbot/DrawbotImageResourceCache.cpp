/*
 * Keeps decoded images so that a repeated request for the same supplier type, name and format gets
 * the image made the first time. Both methods build the key, search the map, and only on a miss
 * create and store an image; they differ in whether the bytes come from a resource manager or from
 * the caller.
 */
#include "canvas_drawbot/DrawbotImageResourceCache.h"

#include "canvas_core/TextConversion.h"

#include <tuple>
#include <vector>

namespace zelui::drawbot {

// Supplier type decides first, then name, then format. The types are compared by value through
// type_info, not by pointer.
bool DrawbotImageResourceCacheKey::operator<(const DrawbotImageResourceCacheKey& other) const {
    if (*supplierType_ != *other.supplierType_) return supplierType_->before(*other.supplierType_);
    return std::tie(name_, format_) < std::tie(other.name_, other.format_);
}

ImageP DrawbotImageResourceCache::GetResourceImage(const char* name, utility::ResourceManager& resources,
                                                   SupplierInterface& supplier, ImageFileFormat format) {
    DrawbotImageResourceCacheKey key(typeid(supplier), name ? name : "", format);
    if (auto found = images_.find(key); found != images_.end()) return found->second;
    const char* type = format == ImageFileFormat::JPEG ? "jpg" : format == ImageFileFormat::PNG ? "png" : "";
    std::vector<std::uint8_t> bytes;
    resources.LoadResourceData(zelcore::utf8_cstring_to_utf16(name).c_str(),
                               zelcore::utf8_cstring_to_utf16(type).c_str(), bytes);
    FileImageP image(supplier, format, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    images_.emplace(std::move(key), image);
    return image;
}

ImageP DrawbotImageResourceCache::GetImage(SupplierInterface& supplier, const void* data,
                                           std::uint32_t byteCount, const char* name,
                                           ImageFileFormat format) {
    DrawbotImageResourceCacheKey key(typeid(supplier), name ? name : "", format);
    if (auto found = images_.find(key); found != images_.end()) return found->second;
    // Checked after the lookup, so a cached image is found even without data. The empty answer is
    // not stored, and a later call with data can still fill the entry.
    if (!data || byteCount == 0) return {};
    FileImageP image(supplier, format, data, byteCount);
    images_.emplace(std::move(key), image);
    return image;
}

}  // namespace zelui::drawbot
