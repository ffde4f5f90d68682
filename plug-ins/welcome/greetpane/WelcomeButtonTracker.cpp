// A welcome button's rollover: begun when the pointer comes over it, ended
// when it leaves; each change is told on the button's subject. Redrawing the
// button waits for its own view (the class's 0x601), which is a stub so far.
#include "greetpane/LookData.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

using namespace greetpane;

class WelcomeButtonTracker final : public CTSUnknown<IWelcomeButtonTracker> {
public:
    using CTSUnknown::CTSUnknown;

    void BeginRollover(const TSPoint& at) override {
        if (rolledOver_) return;
        rolledOver_ = true;
        last_ = at;
        notify();
    }
    void SetPoint(const TSPoint& at) override { last_ = at; }
    void EndRollover() override {
        if (!rolledOver_) return;
        rolledOver_ = false;
        notify();
    }
    bool16 IsRolledOver() const override { return rolledOver_ ? kTrue : kFalse; }
    TSPoint GetLastPoint() const override { return last_; }

private:
    void notify() {
        if (InterfacePtr<ISubject> subject(Boss(), UseDefaultIID()); subject)
            subject->Change(rolledOver_ ? kRolloverBegan : kRolloverEnded, kWelcomeButtonTrackerIID);
    }

    bool rolledOver_ = false;
    TSPoint last_;
};

REGISTER_IMPLEMENTATION(WelcomeButtonTracker, 0x1A50B, false);
