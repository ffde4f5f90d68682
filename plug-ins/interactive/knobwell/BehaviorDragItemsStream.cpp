#include "BehaviorDragDrop.h"
#include "lintel/ITSStream.h"

namespace knobwell {

void transferBehaviorDragItems(ITSStream& stream, std::int32_t& source, BehaviorDragItems& items) {
    stream.XferInt32(source);
    std::int32_t count = static_cast<std::int32_t>(items.size());
    stream.XferInt32(count);
    if (stream.IsWriting()) {
        for (BehaviorDragItem item : items) {
            stream.XferInt32(item.number);
            stream.XferReference(item.action);
        }
        return;
    }
    items.clear();
    if (count < 0) stream.SetState(kStreamBad);
    // No reserve from the count: a damaged count must not decide the
    // allocation, the bytes really read do.
    for (std::int32_t i = 0; i < count && stream.GetState() == kStreamGood; ++i) {
        BehaviorDragItem item;
        stream.XferInt32(item.number);
        stream.XferReference(item.action);
        if (stream.GetState() == kStreamGood) items.push_back(item);
    }
    if (stream.GetState() != kStreamGood) {
        items.clear();
        items.shrink_to_fit();
    }
}

}  // namespace knobwell
