// The one way spreads' page transitions change: validated, with the kind's
// default direction filled in, undoable.
#include "TransitionKindLookup.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ISubject.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_settings/IPageTransitionInfo.h"
#include "vividoc_settings/ISetPageTransitionCmdData.h"

// Carries the request to the command. Set stores the values unchecked; the checks are made in Do.
class SetPageTransitionCmdData final : public CTSUnknown<ISetPageTransitionCmdData> {
public:
    using CTSUnknown::CTSUnknown;

    void Set(ClassID transition, std::int32_t direction, std::int32_t speed) override {
        if (transition_ != transition) transition_ = transition;
        if (direction_ != direction) direction_ = direction;
        if (speed_ != speed) speed_ = speed;
    }
    ClassID GetTransitionClass() const override { return transition_; }
    std::int32_t GetDirection() const override { return direction_; }
    std::int32_t GetSpeed() const override { return speed_; }

private:
    ClassID transition_ = kInvalidClass;
    std::int32_t direction_ = 0;
    std::int32_t speed_ = vividoc::kMediumSpeed;
};

// Do makes its checks before it touches the first spread, so a refused request changes none of
// them. DoNotify then reports the same item list that Do worked through.
class SetPageTransitionCmd final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        InterfacePtr<ISetPageTransitionCmdData> data(Boss(), UseDefaultIID());
        if (!data) return;
        const ClassID transition = data->GetTransitionClass();
        std::int32_t direction = data->GetDirection();
        const std::int32_t speed = data->GetSpeed();
        // The invalid class is accepted without a lookup: it belongs to no kind, so there is no
        // direction list to check it against.
        if (transition != kInvalidClass) {
            if (vividoc::findTransitionIndex(transition) < 0) return fail(vividoc::kPageTransCannotFindError);
            if (!vividoc::isDirectionSupported(transition, direction))
                return fail(vividoc::kPageTransBadDirectionError);
        }
        // A movie reads the speed as an unsigned duration: a negative one
        // would play for ages.
        if (speed < 0) return fail(vividoc::kPageTransSettingError);
        // 0 asks for the kind's default, and the spreads store the resolved code, not 0. This
        // comes after the check, which accepts 0 for a known kind. With the invalid class the
        // lookup finds nothing and 0 stays.
        if (direction == 0) {
            if (auto kind = vividoc::queryTransitionKind(transition)) direction = kind->GetDefaultDirection();
        }
        IDataBase* database = GetTarget();
        if (!database) return;
        for (std::int32_t at = 0; at < GetItemCount(); ++at) {
            InterfacePtr<IPageTransitionInfo> info(static_cast<IPageTransitionInfo*>(
                database->Instantiate(GetItem(at), vividoc::kPageTransitionInfoIID)));
            // An item without this interface is passed over, and the rest of the list is still
            // set.
            if (!info) continue;
            info->SetTransitionClass(transition);
            info->SetDirection(direction);
            info->SetSpeed(speed);
        }
    }

    // The spreads' document hears one model change, after the command, that
    // names every spread of the list.
    void DoNotify() override {
        // With no items or no database there is nothing to report and no root to report it
        // through.
        IDataBase* database = GetTarget();
        if (GetItemCount() == 0 || !database) return;
        InterfacePtr<ISubject> subject(
            static_cast<ISubject*>(database->Instantiate(database->GetRootUID(), kSubjectIID)));
        if (!subject) return;
        ListLazyNotificationData spreads;
        // The items are gathered first so that one ModelChange can carry them together.
        for (std::int32_t at = 0; at < GetItemCount(); ++at) spreads.ItemChanged(GetItem(at));
        subject->ModelChange(MessageID(vividoc::kSetPageTransitionCmdBoss.Get()),
                             vividoc::kPageTransitionInfoIID, this, &spreads);
    }

    TSString CreateName() override { return TSString(L"kSetPageTransition"); }

private:
    // Returns void so that Do can record the error and leave in one statement.
    static void fail(ErrorCode code) { TSSetGlobalErrorCode(code); }
};

REGISTER_IMPLEMENTATION(SetPageTransitionCmdData, 0x20510, false);
REGISTER_IMPLEMENTATION(SetPageTransitionCmd, 0x2050F, false);
