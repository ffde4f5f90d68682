// The enable icon's change with its prompts: a built-in set is copied first
// or left alone, dependencies and clients follow only when the user agrees,
// and whatever the user declines leaves the sets as they were.
#include "ModularyHost.h"
#include "harness/DialogScript.h"
#include "lintel/inspect/HostControl.h"
#include "lintel/inspect/ServicesControl.h"
#include "modulary/ConfigDialogIDs.h"

#include <gtest/gtest.h>

namespace {

using namespace modulary_testing;
using harness::DialogScript;

constexpr std::int32_t kChanged = 0, kRefused = 1, kCancelled = 2;

struct EnableChange : ModularyHost {
    void SetUp() override {
        ModularyHost::SetUp();
        settleWithLaunch();
    }
    static std::int32_t change(PluginID id, bool on) {
        return exported<ChangePluginEnabledProc>("ModularyChangePluginEnabled")(id.Get(), on ? kTrue : kFalse);
    }
    static std::string lastAlert() {
        const auto alerts = alertsSince(LintelAlertCount() - 1);
        return alerts.empty() ? std::string() : alerts.back();
    }
};

TEST_F(EnableChange, ABuiltInSetIsCopiedUnderTheNameGivenOrLeftAlone) {
    ASSERT_EQ(list()->GetCurrentIndex(), 0);
    const auto before = setNames();

    LintelQueueAlertAnswer(2, 0);  // No
    EXPECT_EQ(change(kChainTop, false), kCancelled);
    EXPECT_EQ(lastAlert(), "Cannot modify the \"All Plug-ins\" set. Create a new set based on the \"All Plug-ins\" set?");
    EXPECT_EQ(setNames(), before);

    LintelQueueAlertAnswer(1, 0);  // Yes, then Cancel in the name dialog: the copy is not made
    DialogScript().Cancel().QueueFor(kModularyPlugin, kSetNameDialogView);
    EXPECT_EQ(change(kChainTop, false), kCancelled);
    EXPECT_EQ(setNames(), before);
    EXPECT_EQ(list()->GetCurrentIndex(), 0);

    LintelQueueAlertAnswer(1, 0);
    DialogScript().SetText(kSetNameBox, L"Edited").OK().QueueFor(kModularyPlugin, kSetNameDialogView);
    EXPECT_EQ(change(kChainTop, false), kChanged);
    EXPECT_EQ(nameOf(current().get()), L"Edited");
    EXPECT_EQ(disabledIn(current().get()), std::vector<PluginID>{kChainTop});
    EXPECT_TRUE(disabledIn(set(0).get()).empty());
}

TEST_F(EnableChange, ClientsAndDependenciesFollowOnlyWhenTheUserAgrees) {
    createSet(L"Mine");
    const std::vector<PluginID> none;
    // Middle and the Tolvo sample need Base; Top needs Middle.
    LintelQueueAlertAnswer(2, 0);
    EXPECT_EQ(change(kChainBase, false), kCancelled);
    EXPECT_NE(lastAlert().find("is required by one or more other plug-ins which are currently enabled"),
              std::string::npos);
    EXPECT_EQ(disabledIn(current().get()), none);

    LintelQueueAlertAnswer(1, 0);
    EXPECT_EQ(change(kChainBase, false), kChanged);
    EXPECT_EQ(disabledIn(current().get()), (std::vector<PluginID>{kChainBase, kTolvoSample, kChainMiddle, kChainTop}));

    LintelQueueAlertAnswer(2, 0);
    EXPECT_EQ(change(kChainTop, true), kCancelled);
    EXPECT_NE(lastAlert().find("requires one or more other plug-ins which are currently disabled"), std::string::npos);
    EXPECT_EQ(disabledIn(current().get()).size(), 4u);

    LintelQueueAlertAnswer(1, 0);
    EXPECT_EQ(change(kChainTop, true), kChanged);
    EXPECT_EQ(disabledIn(current().get()), std::vector<PluginID>{kTolvoSample});

    // Nothing needs Top, and it needs nothing disabled: no question either way.
    const std::int32_t alerts = LintelAlertCount();
    EXPECT_EQ(change(kChainTop, false), kChanged);
    EXPECT_EQ(change(kChainTop, true), kChanged);
    EXPECT_EQ(LintelAlertCount(), alerts);
}

TEST_F(EnableChange, ARequiredPluginStaysAsItIs) {
    createSet(L"Mine");
    const std::int32_t alerts = LintelAlertCount();
    EXPECT_EQ(change(kModularyPlugin, false), kRefused);
    EXPECT_EQ(LintelAlertCount(), alerts);
    EXPECT_TRUE(disabledIn(current().get()).empty());
}

// The application requires the middle of the chain: it cannot be turned
// off, and neither can the base it depends on, with the error saying why.
struct RequiredClient : ModularyHost {
    void SetUp() override {
        ModularyHost::SetUp();
        LintelRequireForApplication(kChainMiddle.Get());
        settleWithLaunch();
        createSet(L"Mine");
    }
};

TEST_F(RequiredClient, ThePluginARequiredOneDependsOnStaysEnabled) {
    EXPECT_TRUE(repository()->IsRequired(kChainMiddle, TSString()));
    const std::int32_t alerts = LintelAlertCount();
    EXPECT_EQ(EnableChange::change(kChainBase, false), kRefused);
    const auto shown = alertsSince(alerts);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown.front().find("One or more required plug-ins are dependent on"), std::string::npos)
        << shown.front();
    EXPECT_TRUE(disabledIn(current().get()).empty());

    // The required plug-in itself only beeps; its client Top may go.
    EXPECT_EQ(EnableChange::change(kChainMiddle, false), kRefused);
    EXPECT_EQ(EnableChange::change(kChainTop, false), kChanged);
    EXPECT_EQ(disabledIn(current().get()), std::vector<PluginID>{kChainTop});
}

}  // namespace
