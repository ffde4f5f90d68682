// The actions list's pending move, between a drop and the end of the drag.
#include "PendingMove.h"
#include "lintel/CTSUnknown.h"
#include "shell/RegisterImplementation.h"

namespace {

// Keeps the move by value between calls. The source database doubles as the pending flag, so a new
// or cleared record reads as no move.
class MoveBehaviorData final : public CTSUnknown<IMoveBehaviorData> {
public:
    using CTSUnknown::CTSUnknown;

    using IMoveBehaviorData::Set;
    void Set(std::int32_t sourceDataBase, const knobwell::BehaviorDragItem* actions, std::int32_t count,
             std::int32_t event, std::int32_t position) override {
        source_ = sourceDataBase;
        // A null pointer or a count of zero or less makes the range empty, which drops the old
        // actions; Clear relies on this.
        actions_.assign(actions, actions + (actions && count > 0 ? count : 0));
        event_ = event;
        position_ = position;
    }
    void Clear() override { Set(0, nullptr, 0, 0, 0); }
    std::int32_t GetDataBase() const override { return source_; }
    std::int32_t CountActions() const override { return static_cast<std::int32_t>(actions_.size()); }
    knobwell::BehaviorDragItem GetAction(std::int32_t index) const override {
        // An index outside the list gives a default item; with two actions, index 2 does so.
        return index >= 0 && index < CountActions() ? actions_[index] : knobwell::BehaviorDragItem{};
    }
    std::int32_t GetEvent() const override { return event_; }
    std::int32_t GetPosition() const override { return position_; }

private:
    std::int32_t source_ = 0;
    knobwell::BehaviorDragItems actions_;
    std::int32_t event_ = 0, position_ = 0;
};

}  // namespace

REGISTER_IMPLEMENTATION(MoveBehaviorData, 0x159EA, false);
