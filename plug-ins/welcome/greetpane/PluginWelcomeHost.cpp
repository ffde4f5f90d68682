#include "PluginWelcomeHost.h"

#include "greetpane/AnimationArea.h"
#include "greetpane/WelcomeIDs.h"
#include "greetpane/WelcomeInterfaces.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Product.h"
#include "lintel/SessionPreferences.h"
#include "trellis/IApplicationCommands.h"
#include "trellis/IStartupChecks.h"

#include <windows.h>

namespace greetpane {

std::optional<bool> PluginWelcomeHost::showAtStartup() {
    InterfacePtr<IWelcomePrefs> prefs(QuerySessionPreferences<IWelcomePrefs>());
    if (!prefs) return std::nullopt;
    return prefs->GetShowAtStartup() != kFalse;
}

void PluginWelcomeHost::setShowAtStartup(bool show) {
    InterfacePtr<IWelcomePrefs> prefs(QuerySessionPreferences<IWelcomePrefs>());
    if (!prefs) return;
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kSetScreenPrefsCmdBoss));
    if (!command) return;
    InterfacePtr<IWelcomePrefsCmdData> data(command.get(), UseDefaultIID());
    if (!data) return;
    data->Set(show ? kTrue : kFalse);
    // The preference is the workspace's, not a document's, and is no undo step.
    command->SetTarget(nullptr);
    command->SetUndoability(kNoUndo);
    CmdUtils::ProcessCommand(command.get());
}

namespace {

// The host's stand-in makes plain dialogs only (kind 1), not the movable modal
// kind 2 the screen asks for; they differ only in how the window may move.
constexpr std::int32_t kPlainDialog = 1;

}  // namespace

bool PluginWelcomeHost::makeDialog() {
    const InterfacePtr<IDialogMgr> dialogs(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
    if (!dialogs) return false;
    const RsrcSpec spec{Product::GetLocale(), kGreetpanePlugin, kViewResourceType, kWelcomeViewIndex, kTrue};
    dialog_ = InterfacePtr<IDialog>(dialogs->CreateNewDialog(spec, kPlainDialog, kTrue, kTrue));
    if (!dialog_) return false;
    dialog_->Open(0);
    return dialog_->IsOpen() != kFalse;
}

bool PluginWelcomeHost::dialogShows() { return dialog_ && dialog_->IsShown(); }

void PluginWelcomeHost::showDialog() {
    if (dialog_) dialog_->Show(SW_SHOW, kTrue);
}

std::int32_t PluginWelcomeHost::busyAnswer() {
    const InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
    if (!layout) return 0;
    const InterfacePtr<ITSUnknown> document(layout->QueryFrontDocument());
    return document ? 1 : 0;
}

void PluginWelcomeHost::playAnimation() {
    if (const InterfacePtr<IAnimationWidget> area(queryAnimationArea(dialog_.get())); area) area->Play(0);
}

void PluginWelcomeHost::stopAnimation() {
    if (const InterfacePtr<IAnimationWidget> area(queryAnimationArea(dialog_.get())); area) area->Stop();
}

void PluginWelcomeHost::hideDialog() {
    if (dialog_) dialog_->Show(SW_HIDE, kTrue);
}

void PluginWelcomeHost::waitForDialog() {
    if (dialog_) dialog_->WaitForDialog(0);
}

void PluginWelcomeHost::closeDialog() {
    if (!dialog_) return;
    const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kCloseDialogCmdBoss));
    const InterfacePtr<IDialogCmdData> data(command.get(), IDialogCmdData::kDefaultIID);
    if (!data) return;
    data->Set(dialog_.get());
    // Closing a window changes no document and is no undo step.
    command->SetUndoability(kNoUndo);
    CmdUtils::ProcessCommand(command.get());
}

bool PluginWelcomeHost::startupBlocked() {
    const InterfacePtr<IStartupDialogCheck> check(
        static_cast<IStartupDialogCheck*>(UtilsBoss::QueryUtils(IStartupDialogCheck::kDefaultIID)));
    return check && check->IsHeldBack();
}

std::optional<bool> PluginWelcomeHost::sessionBlocked() {
    const InterfacePtr<ISessionDialogCheck> check(
        static_cast<ISessionDialogCheck*>(UtilsBoss::QueryUtils(ISessionDialogCheck::kDefaultIID)));
    if (!check) return std::nullopt;
    return check->IsHeldBack() != kFalse;
}

void PluginWelcomeHost::scheduleAutomaticOpening(int /*priority*/) {
    // The host's queue runs commands in the order they came; the priority
    // only orders commands of one idle moment, and one is scheduled at a time.
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kShowWelcomeCmdBoss));
    if (command) CmdUtils::ScheduleCommand(command.get());
}

}  // namespace greetpane
