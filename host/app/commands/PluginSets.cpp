// `brivane plugin-sets`: loads Modulary with the plug-in sets samples, lists
// the sets, makes a set that disables the middle of a dependency chain with
// the plug-ins that need it, writes "PlugInConfig.txt", restarts the host and
// prints the plug-in table. It fails unless exactly the disabled plug-ins
// stayed unloaded.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "PluginTable.h"
#include "harness/HostSession.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "modulary/ModularyIDs.h"
#include "modulary/ModularyInterfaces.h"
#include "modulary/SetCommandData.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace brivane {
namespace {

using namespace modulary;

// The check after the restart goes by file name, not by this ID, so a change here needs the same
// change in runPluginSets.
constexpr PluginID kChainMiddle{0xFD0101};

// The plug-in's commands, run through the host as its dialog runs them.
bool run(ICommand* command) { return command && CmdUtils::ProcessCommand(command) == kSuccess; }

// A new custom set made current, in one step as the dialog's New makes it.
bool createAndSelect(const TSString& name) {
    // Once begun, the sequence has to reach EndCommandSequence, so the failures below are gathered
    // in `done` instead of returning.
    ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
    if (!sequence) return false;
    const auto create = createCommand(kNewPluginConfigCmdBoss);
    const auto select = createCommand(kSelectPluginConfigCmdBoss);
    bool done = create && select;
    if (done) {
        setCommandData<IStringData>(create.get(), name);
        setCommandData<IClassIDData>(create.get(), kCustomSetBoss);
        done = run(create.get());
    }
    if (done) {
        // Select takes the number that the create command carries after it has run, so its data
        // cannot be filled in any earlier.
        setCommandData<IIntData>(select.get(), commandInt(create.get()));
        done = run(select.get());
    }
    // A command that could not be created fails without setting an error. One is set here so that
    // the sequence does not end as if all went well; an error already standing is kept.
    if (!done && TSGetGlobalErrorCode() == kSuccess) TSSetGlobalErrorCode(kFailure);
    // EndCommandSequence stands first because `&&` would skip it after a failed step if `done`
    // came before it.
    return CmdUtils::EndCommandSequence(sequence) == kSuccess && done;
}

// The plug-in off in the set, with the plug-ins that need it.
bool disableWithClients(PluginID id, IPluginConfig* set) {
    const InterfacePtr<IPluginInfoRepository> repository(GetExecutionContextSession(), UseDefaultIID());
    const auto disable = createCommand(kEnablePluginCmdBoss);
    const InterfacePtr<IEnablePluginCmdData> data(disable, UseDefaultIID());
    IDataBase* database = GetDataBase(set);
    // Checked before the command is filled, so nothing is processed unless the repository, the
    // command's data and the set's database are all there.
    if (!repository || !data || !database) return false;
    TSString name;
    repository->GetName(id, &name);
    data->AddPlugin(id, name);
    // The enable command disables when given kFalse. Clients are the plug-ins that need this one,
    // dependencies those it needs: for the chain's middle, SetsChainTop goes off too and
    // SetsChainBase stays on, as runPluginSets expects.
    data->SetEnable(kFalse);
    data->SetIncludeClients(kTrue);
    data->SetIncludeDependencies(kFalse);
    // The command is told which set to change by database and UID, not by pointer.
    setCommandData<IUIDData>(disable.get(), UIDRef{database, database->GetUID(set)});
    return run(disable.get());
}

void listSets(std::ostream& out) {
    InterfacePtr<IPluginConfigList> sets(QuerySessionPreferences<IPluginConfigList>());
    if (!sets) return;
    for (std::int32_t index = 0; index < sets->Count(); ++index) {
        InterfacePtr<IPluginConfig> set(sets->GetConfig(index));
        TSString name;
        if (set) set->GetName(&name);
        // The star marks the current set. A set that cannot be fetched still gets its line, with
        // an empty name.
        out << (index == sets->GetCurrentIndex() ? "  * " : "    ") << ToUTF8(name) << "\n";
    }
}

// The sets' work before the restart; false when a step fails.
bool disableTheChainsMiddle(std::ostream& out) {
    // Getting no rescan command is taken to mean that Modulary is absent; it is tested first,
    // since the later steps use its commands too.
    const auto rescan = createCommand(kRescanPluginsCmdBoss);
    if (!rescan) {
        out << "Modulary is not loaded\n";
        return false;
    }
    if (!run(rescan.get())) return false;
    out << "plug-in files found: " << commandInt(rescan.get()) << "\nsets:\n";
    listSets(out);
    TSString name(L"Demo set");
    name.SetTranslatable(kFalse);
    if (!createAndSelect(name)) return false;
    // Fetched after createAndSelect, so the current set is the new one and the sets that were
    // there before are left alone.
    InterfacePtr<IPluginConfigList> sets(QuerySessionPreferences<IPluginConfigList>());
    InterfacePtr<IPluginConfig> current(sets ? sets->GetCurrent() : nullptr);
    if (!current || !disableWithClients(kChainMiddle, current.get())) return false;
    out << "sets after disabling SetsChainMiddle with its clients:\n";
    listSets(out);
    // The file is written last, so that it holds the new set with its plug-ins already disabled.
    return run(createCommand(kWritePluginConfigFileCmdBoss).get());
}

int runPluginSets(CommandContext& context) {
    if (!context.arguments.empty()) return usageError(context, "takes no arguments");
    std::vector<std::filesystem::path> files;
    for (const wchar_t* name : {L"Modulary.dll", L"SetsChainBase.dll", L"SetsChainMiddle.dll",
                                L"SetsChainTop.dll", L"SetsTolvo.dll", L"SetsVersioned.dll"})
        files.push_back(harness::HostSession::plugin(name));
    harness::HostSession session(files);
    if (!disableTheChainsMiddle(context.out)) {
        // The failed step is what gets reported, so anything Stop says is dropped.
        static_cast<void>(session.Stop());
        return failure(context, "a step of the plug-in sets failed");
    }
    std::ifstream config(session.roamingFolder() / L"PlugInConfig.txt", std::ios::binary);
    std::ostringstream text;
    // Inserting an empty buffer sets the fail bit of the receiving stream. Going through `text`
    // keeps an empty or missing file from silencing context.out.
    text << config.rdbuf();
    context.out << "PlugInConfig.txt:\n" << text.str();
    // A restart that reports a problem does not end the command: the table is still printed, and
    // `asExpected` starts out false.
    const std::string restarted = session.Restart();
    if (!restarted.empty()) context.err << "restart: " << restarted << "\n";
    const auto plugins = session.Plugins();
    context.out << "plug-ins after the restart: " << plugins.size() << "\n";
    bool asExpected = restarted.empty();
    for (const auto& plugin : plugins) {
        describePlugin(context.out, plugin);
        const bool disabled = plugin.file == "SetsChainMiddle.dll" || plugin.file == "SetsChainTop.dll";
        const bool loaded = plugin.state == kLintelPluginStarted;
        // Loaded and disabled must be opposites. SetsChainTop not started passes (false != true)
        // and SetsTolvo started passes (true != false), while SetsTolvo not started fails, so a
        // plug-in missing by mistake counts as well as one loaded by mistake.
        asExpected = asExpected && loaded != disabled;
    }
    const std::string problems = session.Stop();
    if (!problems.empty()) context.err << "shut-down: " << problems << "\n";
    // Trouble at shut-down fails the command even when the table was right.
    if (!asExpected || !problems.empty()) return failure(context, "the restart loaded what it should not");
    context.out << "the disabled plug-ins and their clients stayed unloaded\n";
    return kDone;
}

const RegisterCommand registration(
    {.name = "plugin-sets",
     .usage = "",
     .inDemo = true,
     .run = runPluginSets,
     .summary = "Modulary's sets: disable a chain's middle, restart, check what loaded",
     .details = "Loads Modulary with its samples from the Plug-Ins folder in a host of its own (its\n"
                "configuration file lives in that host's folder, never in yours), makes a set without\n"
                "SetsChainMiddle and the plug-ins that need it, restarts and checks that exactly those\n"
                "stayed unloaded."});

}  // namespace
}  // namespace brivane
