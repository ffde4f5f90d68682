/*
 * Turns a drop beside an action row into a list position, and later runs the recorded move through
 * the behavior suite.
 */
#include "PendingMove.h"

#include "BehaviorNodeID.h"
#include "lintel/IBehaviorSuite.h"

namespace knobwell {

std::optional<std::int32_t> DropPosition(const NodeID& target, std::int32_t positionCode) {
    const auto* node = target.As<BehaviorNodeID>();
    if (!node || node->GetKind() != BehaviorNodeID::kAction) return std::nullopt;
    if (positionCode == kDropBeforeRow) return node->GetIndex();
    // A drop after the action at index 2 gives 3.
    if (positionCode == kDropAfterRow) return node->GetIndex() + 1;
    return std::nullopt;
}

ErrorCode RunPendingMove(IMoveBehaviorData& record, IBehaviorSuite* suite) {
    ErrorCode result = kSuccess;
    if (record.GetDataBase() != 0 && suite) {
        const std::int32_t event = record.GetEvent();
        std::int32_t position = record.GetPosition();
        for (const BehaviorDragItem& pair : record.GetActions()) {
            // The position rises with each action, so three actions recorded for position 4 go to
            // 4, 5 and 6 in their dragged order.
            result = suite->MoveBehavior(pair.action, event, position++);
            if (result != kSuccess) break;
        }
    }
    record.Clear();
    return result;
}

}  // namespace knobwell
