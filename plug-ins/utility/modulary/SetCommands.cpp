/*
 * Changes plug-in sets by making commands, giving them their data and processing them. Functions
 * with one step return that command's result. Those with several steps put them in a command
 * sequence, which has to be ended on every path once begun: normally at the end, or through
 * failSequence so that the steps are undone together. Commands receive a set as a UIDRef, and the
 * create command gives the new set's index back in its int data. ReconcileWithLaunch joins
 * creating, disabling and selecting into one such sequence.
 */
#include "SetCommands.h"

#include "ModularyAccess.h"
#include "PluginRules.h"
#include "lintel/ErrorUtils.h"
#include "modulary/SetCommandData.h"

namespace modulary {
namespace {

// Commands refer to a set by database and UID. A set in no database gives an invalid UID.
UIDRef refOf(IPluginConfig* set) {
    IDataBase* database = GetDataBase(set);
    return {database, database ? database->GetUID(set) : kInvalidUID};
}

// Ends the sequence after a step failed, so the host rolls back what it did.
ErrorCode failSequence(ICommandSequence* sequence, ErrorCode code) {
    // The error has to be set before the sequence ends, since the ending goes by it. A success
    // code is turned into kFailure, or the steps would be kept.
    TSSetGlobalErrorCode(code == kSuccess ? kFailure : code);
    return CmdUtils::EndCommandSequence(sequence);
}

// For commands that make a set and leave its index in their int data, which is read only after
// processing. The sequence begins before the null check, so a command that could not be made is
// also reported through the global error. The caller still owns the command.
ErrorCode processAndSelect(ICommand* command) {
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    if (!sequence) return kFailure;
    if (!command) return failSequence(sequence, kFailure);
    ErrorCode result = CmdUtils::ProcessCommand(command);
    if (result != kSuccess) return failSequence(sequence, result);
    result = ProcessSelectSet(commandInt(command));
    if (result != kSuccess) return failSequence(sequence, result);
    return CmdUtils::EndCommandSequence(sequence);
}

}  // namespace

ErrorCode ProcessSelectSet(std::int32_t index) {
    InterfacePtr<ICommand> command(createCommand(kSelectPluginConfigCmdBoss));
    if (!command) return kFailure;
    setCommandData<IIntData>(command.get(), index);
    return CmdUtils::ProcessCommand(command.get());
}

// Makes the set without selecting it. Both results are optional and are written only on success,
// so callers check the return value before they use them.
ErrorCode ProcessCreateSet(const TSString& name, ClassID setClass, UIDRef* set, std::int32_t* index) {
    InterfacePtr<ICommand> command(createCommand(kNewPluginConfigCmdBoss));
    if (!command) return kFailure;
    setCommandData<IStringData>(command.get(), userText(name));
    setCommandData<IClassIDData>(command.get(), setClass);
    const ErrorCode result = CmdUtils::ProcessCommand(command.get());
    if (result == kSuccess) {
        if (set) *set = {GetWorkspaceDataBase(), command->GetItem(0)};
        if (index) *index = commandInt(command.get());
    }
    return result;
}

ErrorCode ProcessEnablePlugins(const std::vector<PluginID>& ids, const std::vector<TSString>& names,
                               IPluginConfig* set, bool16 enable, bool16 includeClients,
                               bool16 includeDependencies) {
    InterfacePtr<ICommand> command(createCommand(kEnablePluginCmdBoss));
    if (!command) return kFailure;
    InterfacePtr<IEnablePluginCmdData> data(command, UseDefaultIID());
    if (data) {
        // The two vectors run in parallel. A plug-in beyond the end of `names` is added with an
        // empty name, and names beyond the ids are ignored.
        for (std::size_t n = 0; n < ids.size(); ++n)
            data->AddPlugin(ids[n], n < names.size() ? names[n] : TSString());
        data->SetEnable(enable);
        data->SetIncludeClients(includeClients);
        data->SetIncludeDependencies(includeDependencies);
    }
    setCommandData<IUIDData>(command.get(), refOf(set));
    return CmdUtils::ProcessCommand(command.get());
}

ErrorCode ProcessEnablePlugin(PluginID id, const TSString& name, IPluginConfig* set, bool16 enable,
                              bool16 includeClients, bool16 includeDependencies) {
    return ProcessEnablePlugins({id}, {name}, set, enable, includeClients, includeDependencies);
}

ErrorCode CreateSetAndSelect(const TSString& name, ClassID setClass) {
    // A null command is passed on as it is; processAndSelect turns it into a failed sequence.
    InterfacePtr<ICommand> command(createCommand(kNewPluginConfigCmdBoss));
    if (command) {
        setCommandData<IStringData>(command.get(), userText(name));
        setCommandData<IClassIDData>(command.get(), setClass);
    }
    return processAndSelect(command.get());
}

ErrorCode DuplicateSetAndSelect(const TSString& name, IPluginConfig* source, ClassID setClass) {
    InterfacePtr<ICommand> command(createCommand(kDupPluginConfigCmdBoss));
    if (command) {
        setCommandData<IStringData>(command.get(), userText(name));
        setCommandData<IClassIDData>(command.get(), setClass);
        // The set to copy from; `name` and `setClass` describe the new one.
        setCommandData<IUIDData>(command.get(), refOf(source));
    }
    return processAndSelect(command.get());
}

ErrorCode RenameSet(const TSString& name, IPluginConfig* set) {
    InterfacePtr<ICommand> command(createCommand(kRenamePluginConfigCmdBoss));
    if (!command) return kFailure;
    setCommandData<IStringData>(command.get(), userText(name));
    setCommandData<IUIDData>(command.get(), refOf(set));
    return CmdUtils::ProcessCommand(command.get());
}

// Deletes a set and keeps a sensible one current, as one sequence. If the reselection fails, the
// deletion is rolled back too.
ErrorCode DeleteSetAndReselect(std::int32_t index) {
    InterfacePtr<IPluginConfigList> list(QuerySetList());
    InterfacePtr<IPluginConfig> set(list ? list->GetConfig(index) : nullptr);
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    if (!sequence) return kFailure;
    InterfacePtr<ICommand> command(createCommand(kDeletePluginConfigCmdBoss));
    if (!command || !set) return failSequence(sequence, kFailure);
    const UID uid = refOf(set.get()).uid;
    command->SetItemList(&uid, 1);
    // Both numbers are read before the command runs, because the deletion changes them.
    const std::int32_t current = list->GetCurrentIndex();
    const std::int32_t countBefore = list->Count();
    ErrorCode result = CmdUtils::ProcessCommand(command.get());
    if (result != kSuccess) return failSequence(sequence, result);
    // Nothing is selected when the list did not shrink, or when the deleted set stood after the
    // current one, whose index then stays the same.
    if (list->Count() < countBefore && index <= current) {
        // The current set gone: the one now at its place, or the new last one.
        // One before it gone: the same set stays current at its new index.
        const std::int32_t count = list->Count();
        // With four sets and index 2 current, deleting 2 selects the new 2, and deleting 0 selects
        // 1. With index 3 current, deleting 3 leaves three sets and selects 2.
        const std::int32_t select = index == current ? (index < count ? index : count - 1) : current - 1;
        result = ProcessSelectSet(select);
        if (result != kSuccess) return failSequence(sequence, result);
    }
    return CmdUtils::EndCommandSequence(sequence);
}

ErrorCode ImportSetsAndSelect(const BVFile& file) {
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    if (!sequence) return kFailure;
    InterfacePtr<ICommand> command(createCommand(kImportConfigCmdBoss));
    if (!command) return failSequence(sequence, kFailure);
    setCommandData<IFileData>(command.get(), file);
    ErrorCode result = CmdUtils::ProcessCommand(command.get());
    if (result != kSuccess) return failSequence(sequence, result);
    InterfacePtr<IPluginConfigList> list(QuerySetList());
    // Of the imported sets the first is selected. An import that yields no item, or one the list
    // does not know, gives -1 and is rolled back as a failure.
    const std::int32_t index = list && command->GetItemCount() > 0 ? list->IndexOf(command->GetItem(0)) : -1;
    if (index < 0) return failSequence(sequence, kFailure);
    result = ProcessSelectSet(index);
    if (result != kSuccess) return failSequence(sequence, result);
    return CmdUtils::EndCommandSequence(sequence);
}

ErrorCode RescanPlugins(std::int32_t* count) {
    // Cleared first, so the caller reads 0 when the rescan fails.
    if (count) *count = 0;
    InterfacePtr<ICommand> command(createCommand(kRescanPluginsCmdBoss));
    if (!command) return kFailure;
    const ErrorCode result = CmdUtils::ProcessCommand(command.get());
    if (result == kSuccess && count) *count = commandInt(command.get());
    return result;
}

ErrorCode WriteConfigFile() {
    InterfacePtr<ICommand> command(createCommand(kWritePluginConfigFileCmdBoss));
    if (!command) return kFailure;
    return CmdUtils::ProcessCommand(command.get());
}

// Makes sure the current set disables exactly the plug-ins given. If it does not, a new custom set
// that disables them is made and selected, and the old set stays unchanged. The caller is not told
// of a failure.
void ReconcileWithLaunch(const std::vector<PluginID>& ids, const std::vector<TSString>& names) {
    InterfacePtr<IPluginConfigList> list(QuerySetList());
    if (!list) return;
    InterfacePtr<IPluginConfig> current(list->GetCurrent());
    // Equal counts and every listed plug-in disabled mean the two agree, as long as `ids` holds no
    // duplicates. If the set disables two and the list names one, the counts already differ.
    bool agrees = current && DisabledCount(current.get()) == static_cast<std::int32_t>(ids.size());
    for (std::size_t n = 0; agrees && n < ids.size(); ++n)
        agrees = !current->IsEnabled(ids[n], n < names.size() ? names[n] : TSString());
    if (agrees) return;
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    if (!sequence) return;
    UIDRef created;
    std::int32_t index = -1;
    ErrorCode result =
        ProcessCreateSet(UniqueSetName(list.get(), "Custom Set ^1"), kCustomSetBoss, &created, &index);
    // `created` and `index` are filled only on success, so this check comes before either is used.
    if (result != kSuccess) {
        failSequence(sequence, result);
        return;
    }
    InterfacePtr<IPluginConfig> set(
        static_cast<IPluginConfig*>(InstantiateFromUIDRef(created, kPluginConfigIID)));
    // Disables the listed plug-ins and asks for their clients to be included, since those depend
    // on them; their own dependencies are left out. The set is selected only after this has
    // worked.
    result = ProcessEnablePlugins(ids, names, set.get(), kFalse, kTrue, kFalse);
    if (result == kSuccess) result = ProcessSelectSet(index);
    if (result != kSuccess) {
        failSequence(sequence, result);
        return;
    }
    CmdUtils::EndCommandSequence(sequence);
}

}  // namespace modulary
