#pragma once

// Drag and drop inside the host: the flavours dragged data is offered in, what
// a drop target answers when asked whether it would take them, and the
// commands a drag hands its source and target.
#include <cstdint>

namespace DragDrop {

using Flavor = std::uint32_t;

// A target's answer: a response of 0 refuses; any other value accepts, with
// the feedback and tracking options the target wants (0: none of its own).
struct TargetResponse {
    std::int32_t response = 0;
    std::int32_t feedback = 0;
    std::int32_t tracking = 0;
    std::int32_t scrolling = 0;
    bool operator==(const TargetResponse&) const = default;
    bool Accepts() const { return response != 0; }
};

inline constexpr TargetResponse kWontAcceptTargetResponse{};

// What the drag controller asks a source or target to do.
enum class Command : std::int32_t {
    kDragCancelled = 1,  // Escape or a release outside every accepting target
    kDrop = 2,           // the drop on the target; the source hears it after the target
};

}  // namespace DragDrop

// The host's flavours of its Layers panel's drags: the list's rows, a row's
// selection proxy, its eye cell and its pencil cell.
inline constexpr DragDrop::Flavor kTSLayerZOrderFlavor = 0x2050;
inline constexpr DragDrop::Flavor kTSLayerProxyFlavor = 0x2051;
inline constexpr DragDrop::Flavor kTSLayerEyeFlavor = 0x2052;
inline constexpr DragDrop::Flavor kTSLayerPencilFlavor = 0x2053;

// The flavours one drag offers, as a target is shown them. It only borrows
// the controller's list, for the length of the call it is passed to.
class DataObjectIterator {
public:
    DataObjectIterator(const DragDrop::Flavor* flavors, std::int32_t count) : flavors_(flavors), count_(count) {}
    bool HasFlavor(DragDrop::Flavor flavor) const {
        for (std::int32_t i = 0; i < count_; ++i)
            if (flavors_[i] == flavor) return true;
        return false;
    }
    std::int32_t Count() const { return count_; }

private:
    const DragDrop::Flavor* flavors_;
    std::int32_t count_;
};
