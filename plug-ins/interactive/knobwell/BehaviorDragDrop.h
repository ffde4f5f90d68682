#pragma once

// What a drag of actions within the actions list carries: the database the
// actions come from and, per action, the list's number for its row and its UID.
#include "lintel/ITSUnknown.h"
#include "lintel/ids.h"

#include <cstdint>
#include <vector>

class ITSStream;

namespace knobwell {

// The private flavour of dragged actions; it never leaves the application.
inline constexpr std::uint32_t kBehaviorDragFlavor = 0x105D;
// The class of a drag's data object.
inline constexpr ClassID kBehaviorDragDataClass{0x159CB};

struct BehaviorDragItem {
    std::int32_t number = 0;
    UID action = kInvalidUID;
    bool operator==(const BehaviorDragItem&) const = default;
};
using BehaviorDragItems = std::vector<BehaviorDragItem>;

// Reads or writes the source and the items as 32-bit values: source, count,
// then number and UID per item. A damaged or cut stream leaves the stream bad
// and the items empty; what is held grows only with the pairs actually read.
void transferBehaviorDragItems(ITSStream& stream, std::int32_t& source, BehaviorDragItems& items);

}  // namespace knobwell

// The source database is a handle value that means something only for the
// length of one drag in this process. Lists cross the module boundary as
// items, never as containers: each module has its own allocator.
class IBehaviorDragDropData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x15904};
    virtual void Clear() = 0;
    virtual bool16 IsEmpty() const = 0;
    virtual void Set(std::int32_t sourceDataBase, const knobwell::BehaviorDragItem* items,
                     std::int32_t count) = 0;
    virtual std::int32_t GetSourceDataBase() const = 0;
    virtual std::int32_t CountItems() const = 0;
    virtual knobwell::BehaviorDragItem GetItem(std::int32_t index) const = 0;

    void Set(std::int32_t sourceDataBase, const knobwell::BehaviorDragItems& items) {
        Set(sourceDataBase, items.data(), static_cast<std::int32_t>(items.size()));
    }
    // A copy, made on the caller's side.
    knobwell::BehaviorDragItems GetItems() const {
        knobwell::BehaviorDragItems items;
        for (std::int32_t i = 0, count = CountItems(); i < count; ++i) items.push_back(GetItem(i));
        return items;
    }

protected:
    ~IBehaviorDragDropData() = default;
};
