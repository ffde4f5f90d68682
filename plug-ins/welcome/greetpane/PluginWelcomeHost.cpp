#include "PluginWelcomeHost.h"

#include "greetpane/WelcomeInterfaces.h"
#include "lintel/CmdUtils.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"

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

void PluginWelcomeHost::scheduleAutomaticOpening(int /*priority*/) {
    // The host's queue runs commands in the order they came; the priority
    // only orders commands of one idle moment, and one is scheduled at a time.
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kShowWelcomeCmdBoss));
    if (command) CmdUtils::ScheduleCommand(command.get());
}

}  // namespace greetpane
