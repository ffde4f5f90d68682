/*
 * Turns one plug-in on or off in the current set as a single abortable command sequence.
 * ChangePluginEnabled first rejects unknown and required plug-ins, then opens the sequence and
 * hands over to change. That function finds a set that may be edited, asks about related plug-ins
 * and runs the enable command. Unless the outcome is Changed, the whole sequence is aborted,
 * including a set copied on the way.
 */
#include "EnableChange.h"

#include "ModularyAccess.h"
#include "PluginRules.h"
#include "Prompts.h"
#include "SetCommands.h"
#include "SetNameDialog.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/SystemBeep.h"
#include "modulary/ModularyIDs.h"

namespace modulary {
namespace {

// The custom set the change goes to: the current one, or a named copy of the
// built-in current one made current; null when the user declines.
InterfacePtr<IPluginConfig> editableCurrentSet() {
    const auto list = QuerySetList();
    InterfacePtr<IPluginConfig> current(list ? list->GetCurrent() : nullptr);
    if (!current || !current->IsBuiltIn()) return current;
    const TSString setName = SetNameOf(current.get());
    if (!AskYesNo(MessageWith("Modulary-Dup builtin for edit?", setName))) return {};
    // The suggested name is handed to the prompt, which can replace it, so the copy gets whatever
    // name holds when the user accepts.
    TSString name = DuplicateSetName(list.get(), setName);
    if (!AskSetName(TSString(L"Duplicate Plug-in Set"), &name)) return {};
    if (DuplicateSetAndSelect(name, current.get(), kCustomSetBoss) != kSuccess) return {};
    // The list is asked again because the copy is now the current set, while current still points
    // to the built-in one.
    return InterfacePtr<IPluginConfig>(list->GetCurrent());
}

EnableOutcome change(IPluginInfoRepository* repository, PluginID id, const TSString& name, bool enable) {
    const auto set = editableCurrentSet();
    if (!set) return EnableOutcome::Cancelled;
    if (enable) {
        // Related plug-ins are looked up in the set that will be edited, after any copy was made.
        // The answer becomes the command's include flag, so they are changed along only after the
        // user agreed.
        const bool dependencies = HasDisabledDependency(set.get(), repository, id);
        if (dependencies && !AskYesNo(MessageWith("Modulary-Enable disabled deps?", name)))
            return EnableOutcome::Cancelled;
        return ProcessEnablePlugin(id, name, set.get(), kTrue, kFalse, dependencies ? kTrue : kFalse) ==
                       kSuccess
                   ? EnableOutcome::Changed
                   : EnableOutcome::Refused;
    }
    // A required client rules the change out, so this is tested before the user is asked about
    // other clients.
    if (HasRequiredClient(repository, id)) {
        ShowError(MessageWith("Modulary-Has required client", name));
        return EnableOutcome::Refused;
    }
    const bool clients = HasEnabledClient(set.get(), repository, id);
    if (clients && !AskYesNo(MessageWith("Modulary-Disable clients?", name))) return EnableOutcome::Cancelled;
    return ProcessEnablePlugin(id, name, set.get(), kFalse, clients ? kTrue : kFalse, kFalse) == kSuccess
               ? EnableOutcome::Changed
               : EnableOutcome::Refused;
}

}  // namespace

EnableOutcome ChangePluginEnabled(PluginID id, bool enable) {
    const auto repository = QueryRepository();
    TSString name;
    // These tests run before the sequence begins, so a refusal here has nothing to abort. The name
    // has to be fetched first because IsRequired takes it too.
    if (!repository || !repository->GetName(id, &name) || repository->IsRequired(id, name)) {
        SystemBeep();
        return EnableOutcome::Refused;
    }
    ICommandSequence* sequence = CmdUtils::BeginAbortableCmdSeq();
    if (!sequence) return EnableOutcome::Refused;
    sequence->SetName(translatedKey(enable ? "Enable Plug-in" : "Disable Plug-in"));
    const EnableOutcome outcome = change(repository.get(), id, userText(name), enable);
    if (outcome != EnableOutcome::Changed) {
        // Whatever ran before the user declined (a copy of a built-in set) goes too.
        sequence->Abort();
        // A command that failed may have left the global error code set; it is cleared so that the
        // failure ends with this sequence.
        TSSetGlobalErrorCode(kSuccess);
    }
    // The sequence is ended on both paths, after an abort as well.
    CmdUtils::EndCommandSequence(sequence);
    return outcome;
}

}  // namespace modulary
