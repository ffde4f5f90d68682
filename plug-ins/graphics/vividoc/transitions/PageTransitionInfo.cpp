// A spread's page transition, kept with the spread.
#include "lintel/CTSUnknown.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_settings/IPageTransition.h"
#include "vividoc_settings/IPageTransitionInfo.h"

class PageTransitionInfo final : public CTSUnknown<IPageTransitionInfo> {
public:
    using CTSUnknown::CTSUnknown;

    ClassID GetTransitionClass() const override { return transition_; }
    std::int32_t GetDirection() const override { return direction_; }
    std::int32_t GetSpeed() const override { return speed_; }
    void SetTransitionClass(ClassID transition) override { set(transition_, transition); }
    void SetDirection(std::int32_t direction) override { set(direction_, direction); }
    void SetSpeed(std::int32_t speed) override { set(speed_, speed); }

    // The same calls serve reading and writing, so their order (class, speed, direction) is the
    // stored layout and must not change. The class travels through a local integer and is assigned
    // back, which changes nothing on writing. Members are filled directly, not through set, so
    // reading does not mark the object as changed.
    void ReadWrite(ITSStream* stream, ImplementationID) override {
        std::int32_t transition = static_cast<std::int32_t>(transition_.Get());
        stream->XferInt32(transition);
        stream->XferInt32(speed_);
        stream->XferInt32(direction_);
        transition_ = ClassID(static_cast<std::uint32_t>(transition));
    }

private:
    // PreDirty has to come before the assignment, while the object still holds its old value. An
    // equal value returns early, so setting what is already there does not dirty the spread.
    template <class T>
    void set(T& member, T value) {
        if (member == value) return;
        PreDirty();
        member = value;
    }

    ClassID transition_ = kInvalidClass;
    std::int32_t speed_ = vividoc::kMediumSpeed;
    std::int32_t direction_ = 0;
};

REGISTER_IMPLEMENTATION(PageTransitionInfo, 0x2050C, true);
