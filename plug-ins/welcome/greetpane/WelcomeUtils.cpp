// The welcome utilities on the host's utilities boss: one welcome state per
// process, made on first use.
#include "ApplicationWatch.h"
#include "PluginWelcomeHost.h"
#include "greetpane/Online.h"
#include "greetpane/WelcomeInterfaces.h"
#include "greetpane/WelcomeState.h"
#include "shell/RegisterImplementation.h"

#include <memory>

using namespace greetpane;

namespace {

// Member order matters: state keeps a reference to host, so host is built first and, as members
// are destroyed in reverse, outlives it.
struct ProcessWelcome {
    PluginWelcomeHost host;
    WelcomeState state{host};
    ApplicationWatch watch;
};

std::unique_ptr<ProcessWelcome>& processWelcome() {
    static std::unique_ptr<ProcessWelcome> welcome;
    return welcome;
}

// Any call that comes through here, even a plain getter, builds the state when none exists. After
// DestroyWelcomeState such a call starts afresh, with no dialog and suppression at 0.
WelcomeState& state() {
    auto& welcome = processWelcome();
    if (!welcome) welcome = std::make_unique<ProcessWelcome>();
    return welcome->state;
}

}  // namespace

class WelcomeUtils final : public CTSUnknown<IWelcomeUtils> {
public:
    using CTSUnknown::CTSUnknown;

    void ShowWelcome(std::int16_t mode) override {
        // Every nonzero mode counts as the menu, so 2 or -1 acts like 1.
        state().showWelcome(mode == 0 ? ShowMode::Automatic : ShowMode::FromMenu);
    }
    void HideWelcome() override { state().hideWelcome(); }
    void SetShowAtStartup(bool16 show) override { state().setShowAtStartup(show != kFalse); }
    bool16 GetShowAtStartup() override { return state().showAtStartup() ? kTrue : kFalse; }
    void SetSuppressed(std::int16_t flag) override { state().setSuppressed(flag); }
    std::int16_t IsSuppressed() override { return state().isSuppressed(); }
    void ReshowIfWanted() override { state().reshowIfWanted(); }
    // The pointer stays owned by the process-wide holder and dangles once DestroyWelcomeState has
    // run.
    WelcomeState* GetWelcomeState() override { return &state(); }
    bool16 IsOnline(const TSString& url) override { return isOnline(url.GrabTString()) ? kTrue : kFalse; }
    void WaitForWelcome() override { state().waitForWelcome(); }
    void ForgetDialog() override { state().forgetDialog(); }
    void DestroyWelcomeState() override {
        // Asks the holder, not state(), which would build a state only to end it. shutDown must
        // come before reset because it still needs the host; a second call finds nothing and
        // returns.
        auto& welcome = processWelcome();
        if (!welcome) return;
        welcome->state.shutDown();
        welcome.reset();
    }
};

REGISTER_IMPLEMENTATION(WelcomeUtils, 0x1A516, false);
