// The welcome screen's commands: setting the start-up preference, the
// automatic opening, and letting the screen open by itself again.
#include "greetpane/WelcomeInterfaces.h"
#include "greetpane/WelcomeState.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "shell/RegisterImplementation.h"

using namespace greetpane;

// Carries the wanted preference to TSWSetScreenPrefsCmd, which reads it back from its own boss.
class WelcomePrefsCmdData final : public CTSUnknown<IWelcomePrefsCmdData> {
public:
    using CTSUnknown::CTSUnknown;
    // Any non-zero value is stored as kTrue, so a 5 reads back as kTrue.
    void Set(bool16 show) override { show_ = show ? kTrue : kFalse; }
    bool16 Get() const override { return show_; }

private:
    // A command run without a call to Set turns the preference on.
    bool16 show_ = kTrue;
};

REGISTER_IMPLEMENTATION(WelcomePrefsCmdData, 0x1A507, false);

class TSWSetScreenPrefsCmd final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        InterfacePtr<IWelcomePrefsCmdData> data(Boss(), UseDefaultIID());
        InterfacePtr<IWelcomePrefs> prefs(QuerySessionPreferences<IWelcomePrefs>());
        // Without its data or the session's preferences the command changes nothing and reports
        // failure through the global error code, since Do returns no result.
        if (!data || !prefs) {
            TSSetGlobalErrorCode(kFailure);
            return;
        }
        prefs->SetShowAtStartup(data->Get());
    }
    TSString CreateName() override { return TSString(L"TSWSetScreenPrefsCmd"); }
};

REGISTER_IMPLEMENTATION(TSWSetScreenPrefsCmd, 0x1A508, false);

namespace {

InterfacePtr<IWelcomeUtils> welcomeUtils() {
    return InterfacePtr<IWelcomeUtils>(static_cast<IWelcomeUtils*>(UtilsBoss::QueryUtils(kWelcomeUtilsIID)));
}

}  // namespace

class ShowWelcomeCmd final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        // Goes through openAutomatically and not showWelcome, so a busy host, a blocked session,
        // suppression or a switched-off preference each keeps the screen from opening.
        if (auto utils = welcomeUtils()) utils->GetWelcomeState()->openAutomatically();
    }
};

REGISTER_IMPLEMENTATION(ShowWelcomeCmd, 0x1A503, false);

class WelcomeModeCmd final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        // Zero takes back the suppression that an opened document sets; no screen is opened here.
        if (auto utils = welcomeUtils()) utils->SetSuppressed(0);
    }
};

REGISTER_IMPLEMENTATION(WelcomeModeCmd, 0x1A517, false);
