// How a graphic frame shows its placed picture: the attributes it keeps with
// it, its display settings and the picture's layers it shows, and the
// utilities that read them.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/IPlacedImages.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace model {
namespace {

// Null when there is no state, no such item, or the item is not a graphic frame. The pointer leads
// into the state's own record, so it must not be kept beyond that state.
const hostdoc::PlacedImageState* placedOf(const ModelState* state, UID frame) {
    const ItemRecord* record = state ? state->item(frame) : nullptr;
    return record && record->item.kind == hostdoc::ItemKind::GraphicFrame ? &record->item.placed : nullptr;
}

// For the utilities, which are handed a reference to a frame instead of being a part of it. A
// database without a store ends in null like any other miss.
const hostdoc::PlacedImageState* placedOf(const UIDRef& frame) {
    DocumentStore* store = storeOf(frame.database);
    return placedOf(store ? &store->state() : nullptr, frame.uid);
}

// Keeps no copy of the frame's settings: each call looks them up again in the current content, so
// an answer follows the model's changes. Derived parts must handle a null from placed().
template <class I>
class PlacedPart : public ModelPart<I> {
public:
    using ModelPart<I>::ModelPart;

protected:
    const hostdoc::PlacedImageState* placed() const { return placedOf(this->content(), this->uid()); }
};

// Read only: the frame's state changes through the model's commands.
class FrameImageAttributes final : public PlacedPart<IImageAttributes> {
public:
    using PlacedPart::PlacedPart;
    bool16 SetAttribute(std::uint32_t, const void*, std::uint32_t) override { return kFalse; }
    // Returns the attribute's full size in bytes, however much was copied, and 0 when the frame
    // has no such attribute. A caller can pass a null value to learn the size and then ask again
    // with enough room.
    std::uint32_t GetAttribute(std::uint32_t tag, void* value, std::uint32_t capacity) const override {
        const hostdoc::PlacedImageState* state = placed();
        if (!state) return 0;
        std::vector<std::uint8_t> bytes;
        // A negative clipping path means none is set, so the attribute comes out empty; path 0 is
        // a real value and gives one byte.
        if (tag == kImageClippingPathTag && state->clippingPath >= 0) {
            bytes.push_back(static_cast<std::uint8_t>(state->clippingPath));
        } else if (tag == kImageAlphaChannelsTag) {
            // Each channel is written as four bytes in the machine's own order, so channels [0, 1]
            // make 8 bytes.
            bytes.resize(state->alphaChannels.size() * sizeof(std::int32_t));
            if (!bytes.empty()) std::memcpy(bytes.data(), state->alphaChannels.data(), bytes.size());
        }
        // With 8 bytes to give and a capacity of 4, only the first 4 are copied, but 8 is still
        // returned.
        if (value) std::memcpy(value, bytes.data(), std::min<std::size_t>(capacity, bytes.size()));
        return static_cast<std::uint32_t>(bytes.size());
    }
};

class ImageDisplaySettings final : public PlacedPart<IImageDisplaySettings> {
public:
    using PlacedPart::PlacedPart;
    std::int32_t GetDisplayQuality() const override { return placed() ? placed()->displayQuality : 0; }
    std::int32_t GetResolution() const override { return placed() ? placed()->resolution : 0; }
};

// Shares the size convention of GetAttribute, counted in layers instead of bytes.
class LayerVisibility final : public PlacedPart<ILayerVisibility> {
public:
    using PlacedPart::PlacedPart;
    // Returns how many layers are listed, not how many were written. For layers [1, 4] and a
    // capacity of 1, it writes 1 and returns 2; a null array or a capacity of zero or less writes
    // nothing.
    std::int32_t GetVisibleLayers(std::int32_t* layers, std::int32_t capacity) const override {
        const hostdoc::PlacedImageState* state = placed();
        if (!state) return 0;
        const auto count = static_cast<std::int32_t>(state->visibleLayers.size());
        for (std::int32_t i = 0; layers && i < std::min(count, capacity); ++i)
            layers[i] = state->visibleLayers[i];
        return count;
    }
};

class PlacedImageUtils final : public CTSUnknown<IPlacedImageUtils> {
public:
    using CTSUnknown::CTSUnknown;
    // 0 also stands for a reference that leads to no graphic frame, so it does not prove that the
    // frame exists.
    std::int32_t GetImageRevision(const UIDRef& frame) const override {
        const hostdoc::PlacedImageState* state = placedOf(frame);
        return state ? state->revision : 0;
    }
};

class LayerVisibilityUtils final : public CTSUnknown<ILayerVisibilityUtils> {
public:
    using CTSUnknown::CTSUnknown;
    // Both references must lead to graphic frames, or the answer is kFalse. The lists are compared
    // element by element, so order counts, and two frames that list no layers are the same.
    bool16 SameLayerVisibility(const UIDRef& first, const UIDRef& second) const override {
        const hostdoc::PlacedImageState* a = placedOf(first);
        const hostdoc::PlacedImageState* b = placedOf(second);
        return a && b && a->visibleLayers == b->visibleLayers ? kTrue : kFalse;
    }
};

}  // namespace

// Stops at the first registration that fails, leaving the later ones undone. Only implementations
// are registered here; no class is given them in this function.
bool registerPlacedImageParts() {
    return registerPart<FrameImageAttributes>(kFrameImageAttributesImpl) &&
           registerPart<ImageDisplaySettings>(kImageDisplaySettingsImpl) &&
           registerPart<LayerVisibility>(kLayerVisibilityImpl) &&
           registerPart<PlacedImageUtils>(kPlacedImageUtilsImpl) &&
           registerPart<LayerVisibilityUtils>(kLayerVisibilityUtilsImpl);
}

}  // namespace model
