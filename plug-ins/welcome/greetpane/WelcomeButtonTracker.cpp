// A welcome button's rollover: begun when the pointer comes over it, ended
// when it leaves; each change is told on the button's subject and redraws
// the button where it shows. While it lasts the pointer is the host's
// link cursor.
#include "greetpane/LookData.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IControlView.h"
#include "trellis/ModalCursor.h"

#include <utility>

using namespace greetpane;

namespace {

// The host's pointing-hand cursor, in its art module.
constexpr std::uint32_t kHostArtPlugin = 0x16401;
constexpr std::uint32_t kLinkCursor = 0x1A7;

}  // namespace

class WelcomeButtonTracker final : public CTSUnknown<IWelcomeButtonTracker> {
public:
    using CTSUnknown::CTSUnknown;
    ~WelcomeButtonTracker() override { releaseCursor(); }

    void BeginRollover(const TSPoint& at) override {
        if (rolledOver_) return;
        if (cursorHold_ == 0) {
            CursorSpec cursor;
            cursor.plugin = PluginID(kHostArtPlugin);
            cursor.cursorID = kLinkCursor;
            cursorHold_ = AcquireModalCursor(cursor);
        }
        rolledOver_ = true;
        last_ = at;
        notifyAndInvalidate();
    }
    void SetPoint(const TSPoint& at) override { last_ = at; }
    void EndRollover() override {
        if (!rolledOver_) return;
        releaseCursor();
        rolledOver_ = false;
        notifyAndInvalidate();
    }
    bool16 IsRolledOver() const override { return rolledOver_ ? kTrue : kFalse; }
    TSPoint GetLastPoint() const override { return last_; }

private:
    void releaseCursor() {
        if (cursorHold_ != 0) ReleaseModalCursor(std::exchange(cursorHold_, 0));
    }

    void notifyAndInvalidate() {
        if (InterfacePtr<ISubject> subject(Boss(), UseDefaultIID()); subject)
            subject->Change(rolledOver_ ? kRolloverBegan : kRolloverEnded, kWelcomeButtonTrackerIID);
        if (InterfacePtr<IControlView> view(Boss(), UseDefaultIID()); view && view->IsVisible()) view->Invalidate();
    }

    bool rolledOver_ = false;
    TSPoint last_;
    std::int32_t cursorHold_ = 0;
};

REGISTER_IMPLEMENTATION(WelcomeButtonTracker, 0x1A50B, false);
