#pragma once

// Reordering actions by dragging a row of the actions list: the drop records
// where the dragged actions go, and the move runs once the drag is over.
#include "BehaviorDragDrop.h"
#include "lintel/ITSUnknown.h"
#include "trellis/NodeID.h"

#include <cstdint>
#include <optional>

class IBehaviorSuite;

// The move a drop on the actions list leaves for the row's click handler. The
// source database is the drag's handle value; 0 means no move is pending.
class IMoveBehaviorData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x15618};
    virtual void Set(std::int32_t sourceDataBase, const knobwell::BehaviorDragItem* actions,
                     std::int32_t count, std::int32_t event, std::int32_t position) = 0;
    virtual void Clear() = 0;
    virtual std::int32_t GetDataBase() const = 0;
    virtual std::int32_t CountActions() const = 0;
    virtual knobwell::BehaviorDragItem GetAction(std::int32_t index) const = 0;
    virtual std::int32_t GetEvent() const = 0;
    virtual std::int32_t GetPosition() const = 0;

    void Set(std::int32_t sourceDataBase, const knobwell::BehaviorDragItems& actions, std::int32_t event,
             std::int32_t position) {
        Set(sourceDataBase, actions.data(), static_cast<std::int32_t>(actions.size()), event, position);
    }
    // A copy, made on the caller's side.
    knobwell::BehaviorDragItems GetActions() const {
        knobwell::BehaviorDragItems actions;
        for (std::int32_t i = 0, count = CountActions(); i < count; ++i) actions.push_back(GetAction(i));
        return actions;
    }

protected:
    ~IMoveBehaviorData() = default;
};

namespace knobwell {

// Where the tree's drop target puts a row: before it (1) or after it (-1).
inline constexpr std::int32_t kDropBeforeRow = 1, kDropAfterRow = -1;

// The place in the event's list that a drop before or after a node gives;
// none for a node that is not an action row or for another position code.
std::optional<std::int32_t> DropPosition(const NodeID& target, std::int32_t positionCode);

// Moves the recorded actions one after the other from the recorded position
// on, stopping at the first move the suite refuses, and clears the record
// whether or not a move was pending. Answers the first refusal.
ErrorCode RunPendingMove(IMoveBehaviorData& record, IBehaviorSuite* suite);

}  // namespace knobwell
