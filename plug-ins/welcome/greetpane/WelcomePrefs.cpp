// The show-at-start-up preference on the session's workspace.
#include "greetpane/WelcomeInterfaces.h"
#include "lintel/ITSStream.h"
#include "shell/RegisterImplementation.h"

using namespace greetpane;

class WelcomePrefs final : public CTSUnknown<IWelcomePrefs> {
public:
    using CTSUnknown::CTSUnknown;

    void SetShowAtStartup(bool16 show) override {
        const bool16 value = show ? kTrue : kFalse;
        if (value == show_) return;
        PreDirty();
        show_ = value;
    }
    bool16 GetShowAtStartup() const override { return show_; }

    void ReadWrite(ITSStream* stream, ImplementationID) {
        bool16 value = show_;
        stream->XferBool16(value);
        // Only a whole read replaces the preference; any other value reads as on.
        if (stream->IsReading() && stream->GetState() == kStreamGood) show_ = value == kFalse ? kFalse : kTrue;
    }

private:
    bool16 show_ = kTrue;
};

REGISTER_IMPLEMENTATION(WelcomePrefs, 0x1A504, true);
