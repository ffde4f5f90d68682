// A welcome button's rollover: begun when the pointer comes over it, ended
// when it leaves; each change is told on the button's subject and redraws
// the button where it shows.
#include "greetpane/LookData.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IControlView.h"

using namespace greetpane;

class WelcomeButtonTracker final : public CTSUnknown<IWelcomeButtonTracker> {
public:
    using CTSUnknown::CTSUnknown;

    void BeginRollover(const TSPoint& at) override {
        if (rolledOver_) return;
        rolledOver_ = true;
        last_ = at;
        notifyAndInvalidate();
    }
    void SetPoint(const TSPoint& at) override { last_ = at; }
    void EndRollover() override {
        if (!rolledOver_) return;
        rolledOver_ = false;
        notifyAndInvalidate();
    }
    bool16 IsRolledOver() const override { return rolledOver_ ? kTrue : kFalse; }
    TSPoint GetLastPoint() const override { return last_; }

private:
    void notifyAndInvalidate() {
        if (InterfacePtr<ISubject> subject(Boss(), UseDefaultIID()); subject)
            subject->Change(rolledOver_ ? kRolloverBegan : kRolloverEnded, kWelcomeButtonTrackerIID);
        if (InterfacePtr<IControlView> view(Boss(), UseDefaultIID()); view && view->IsVisible()) view->Invalidate();
    }

    bool rolledOver_ = false;
    TSPoint last_;
};

REGISTER_IMPLEMENTATION(WelcomeButtonTracker, 0x1A50B, false);
