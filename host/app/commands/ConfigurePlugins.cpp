// `brivane configure-plugins --script <file> [--png <file>]`: loads Modulary
// with the plug-in sets samples, runs the Help menu's "Configure Plug-ins..."
// through the action manager with the dialog driven by the script, and prints
// the sets, the current set and whether "PlugInConfig.txt" changed; with
// --png the dialog, opened again over what the run left, is painted into the
// file. After OK it starts the host again and prints which plug-ins loaded.
// A run that goes wrong writes no picture and tells on standard error what
// went wrong first: the script's protocol violation, or the outcome that
// contradicts the action.
//
// The script, one verb a line ('#' starts a comment; widgets by number):
//   click <widget> | choose <widget> <index> | select <widget> <row>
//   text <widget> <text> | ok | cancel | expect-open   the dialog's steps
//   name <text>     the next set-name dialog gets the text and OK
//   answer <1-3>    the next alert gets this button
// The sample (the demo, --sample) runs two built-in scripts: a copy of "Required
// Plug-ins" accepted, which leaves every optional sample unloaded after the
// restart (its dialog pictured as configure-plugins.png), and the same edits
// cancelled, which changes nothing.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "StagedOutput.h"
#include "PluginTable.h"
#include "harness/DialogScript.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/ErrorUtils.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ISession.h"
#include "lintel/Product.h"
#include "lintel/SessionPreferences.h"
#include "lintel/inspect/ServicesControl.h"
#include "modulary/ConfigDialogIDs.h"
#include "modulary/ModularyIDs.h"
#include "modulary/ModularyInterfaces.h"
#include "support/FileBytes.h"
#include "support/OwnWindow.h"
#include "trellis/IDialogMgr.h"
#include "trellis/inspect/PanelWindows.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

namespace brivane {
namespace {

using namespace modulary;

constexpr const char* kAcceptedCopy = "choose 0xB10A 2\nname Only required\nclick 0xB10E\nok\n";
constexpr const char* kCancelledCopy = "choose 0xB10A 2\nname Only required\nclick 0xB10E\ncancel\n";

std::wstring wideText(const std::string& utf8) {
    const TSString text = TSString::FromUTF8(utf8.c_str(), static_cast<std::int32_t>(utf8.size()));
    return text.GrabTString();
}

// Queues the script's dialogs and alert answers; answers the line at fault,
// empty when every line was read.
std::string queueScript(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    harness::DialogScript dialog;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        std::string rest;
        std::uint32_t widget = 0;
        std::int32_t value = 0;
        bool good = true;
        // Numbers are read whole: "12abc" is no widget.
        if (verb == "click" || verb == "choose" || verb == "select" || verb == "text") {
            std::string word;
            const auto id = words >> word ? wholeNumber<std::uint32_t>(word, true) : std::nullopt;
            good = id.has_value();
            widget = id.value_or(0);
        }
        if (verb == "choose" || verb == "select" || verb == "answer") {
            std::string word;
            const auto number = words >> word ? wholeNumber<std::int32_t>(word) : std::nullopt;
            good = good && number.has_value();
            value = number.value_or(0);
        }
        std::getline(words >> std::ws, rest);
        if (!good) {
        } else if (verb == "click") {
            dialog.Click(widget);
        } else if (verb == "choose") {
            dialog.Choose(widget, value);
        } else if (verb == "select") {
            dialog.SelectRows(widget, {value});
        } else if (verb == "text") {
            dialog.SetText(widget, wideText(rest));
        } else if (verb == "ok") {
            dialog.OK();
        } else if (verb == "cancel") {
            dialog.Cancel();
        } else if (verb == "expect-open") {
            dialog.ExpectOpen();
        } else if (verb == "name") {
            harness::DialogScript()
                .SetText(kSetNameBox, wideText(rest))
                .OK()
                .QueueFor(kModularyPlugin, kSetNameDialogView);
        } else if (verb == "answer") {
            LintelQueueAlertAnswer(static_cast<std::int16_t>(value), 0);
        } else {
            good = false;
        }
        if (!good) return "script line " + std::to_string(number) + ": cannot read \"" + line + "\"";
    }
    dialog.QueueFor(kModularyPlugin, kConfigureDialogView);
    return {};
}

void listSets(std::ostream& out) {
    const InterfacePtr<IPluginConfigList> sets(QuerySessionPreferences<IPluginConfigList>());
    for (std::int32_t index = 0; sets && index < sets->Count(); ++index) {
        const InterfacePtr<IPluginConfig> set(sets->GetConfig(index));
        TSString name;
        if (set) set->GetName(&name);
        out << (index == sets->GetCurrentIndex() ? "  * " : "    ") << ToUTF8(name) << "\n";
    }
}

std::vector<std::uint32_t> disabledInCurrentSet() {
    std::vector<std::uint32_t> ids;
    const InterfacePtr<IPluginConfigList> sets(QuerySessionPreferences<IPluginConfigList>());
    const InterfacePtr<IPluginConfig> current(sets ? sets->GetCurrent() : nullptr);
    for (std::int32_t n = 0; current && n < current->CountEntries(); ++n) {
        TSString name;
        const PluginID id = current->GetEntry(n, &name);
        if (!current->IsEnabled(id, name)) ids.push_back(id.Get());
    }
    return ids;
}

std::vector<std::filesystem::path> samplePlugins() {
    std::vector<std::filesystem::path> files;
    for (const wchar_t* name : {L"Modulary.dll", L"SetsChainBase.dll", L"SetsChainMiddle.dll",
                                L"SetsChainTop.dll", L"SetsTolvo.dll", L"SetsVersioned.dll"})
        files.push_back(harness::HostSession::plugin(name));
    return files;
}

// The dialog opened modeless over the sets as they are, painted into the
// picture's staged file; answers why it could not be, empty when it was.
std::string renderDialog(const StagedOutput& picture) {
    const InterfacePtr<IDialogMgr> dialogs(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
    const RsrcSpec spec{Product::GetLocale(), kModularyPlugin, kViewResourceType, kConfigureDialogView,
                        kTrue};
    const InterfacePtr<IDialog> dialog(dialogs ? dialogs->CreateNewDialog(spec, 1, kTrue, kTrue) : nullptr);
    if (!dialog) return "the dialog could not be made to picture it";
    dialog->Open(0);
    harness::Ui::RunMessages();
    const HWND window = testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Configure Plug-ins");
    const bool painted = window && TrellisRenderWindowPNG(window, picture.temporary().c_str()) == 1;
    dialog->Close();
    harness::Ui::RunMessages();
    return painted ? std::string() : cannotWrite(picture.target(), "the dialog could not be pictured");
}

// What the run itself did wrong, known before anything is pictured or
// restarted: each protocol violation (a dialog left open by its script, a
// step on a closed dialog), then what contradicts the action's outcome.
std::vector<std::string> runProblems(const harness::HostSession& session, bool ran, std::uint32_t code,
                                     bool changed) {
    std::vector<std::string> problems;
    for (const std::string& violation : session.Violations())
        problems.push_back("protocol violation: " + violation);
    if (!problems.empty()) return problems;
    if (!ran) problems.push_back("Configure Plug-ins could not be run from the Help menu");
    if (harness::PendingDialogScripts() != 0) problems.push_back("the dialog the script drives never opened");
    if (code == 0 && !changed) problems.push_back("the action succeeded but PlugInConfig.txt did not change");
    if (code != 0 && changed)
        problems.push_back("the action failed (error code " + std::to_string(code) +
                           ") but PlugInConfig.txt changed");
    return problems;
}

// The plug-ins after the restart, printed; each one whose state the current
// set does not explain is a problem.
void checkRestart(const harness::HostSession& session, const std::vector<std::uint32_t>& disabled,
                  std::ostream& out, std::vector<std::string>& problems) {
    out << "plug-ins after the restart:\n";
    bool asSet = true;
    for (const auto& plugin : session.Plugins()) {
        describePlugin(out, plugin);
        const bool off = std::find(disabled.begin(), disabled.end(), plugin.id) != disabled.end();
        const bool started = plugin.state == kLintelPluginStarted;
        if (off != started) continue;
        asSet = false;
        problems.push_back("after the restart " + plugin.file +
                           (off ? " started though the current set disables it"
                                : " did not start though the current set enables it"));
    }
    if (asSet) out << "the current set's plug-ins loaded, the others not\n";
}

// One session: the script's run, then, when the file changed, a restart.
// Results go to standard output; each thing that went wrong to standard
// error, naming its cause, and then the picture is not written.
bool configure(const std::string& script, const CommandContext& context,
               const std::filesystem::path& png = {}) {
    std::ostream& out = context.out;
    std::optional<StagedOutput> picture;
    if (!png.empty()) {
        picture.emplace(png);
        if (const std::string problem = picture->problem(); !problem.empty()) {
            failure(context, problem);
            return false;
        }
    }
    harness::HostSession session(samplePlugins());
    const auto config = session.roamingFolder() / L"PlugInConfig.txt";
    const bool existed = std::filesystem::exists(config);
    const std::string before = existed ? testing_support::readFileBytes(config) : std::string();
    if (const std::string unread = queueScript(script); !unread.empty()) {
        static_cast<void>(session.Stop());
        failure(context, unread);
        return false;
    }
    const bool ran = harness::Ui::InvokeAction(kConfigurePluginsAction) != kFalse;
    const std::uint32_t code = LintelGlobalErrorCode();
    TSSetGlobalErrorCode(kSuccess);
    out << "action " << (ran ? "performed" : "not performed") << ", error code " << code << "\nsets:\n";
    listSets(out);
    const bool changed = std::filesystem::exists(config) != existed ||
                         (existed && testing_support::readFileBytes(config) != before);
    out << "PlugInConfig.txt " << (changed ? "changed" : "unchanged") << "\n";
    std::vector<std::string> problems = runProblems(session, ran, code, changed);
    if (problems.empty() && picture) {
        if (const std::string problem = renderDialog(*picture); !problem.empty()) problems.push_back(problem);
    }
    if (problems.empty() && changed) {
        const std::vector<std::uint32_t> disabled = disabledInCurrentSet();
        if (const std::string stopped = session.Restart(); !stopped.empty())
            problems.push_back("before the restart: " + stopped);
        checkRestart(session, disabled, out, problems);
    }
    // The shut-down repeats the run's violations: once a cause is named, it is not told again.
    if (const std::string stopped = session.Stop(); !stopped.empty() && problems.empty())
        problems.push_back("shut-down: " + stopped);
    std::string unwritten;
    if (problems.empty() && picture && !picture->commit(unwritten)) problems.push_back(unwritten);
    for (const std::string& problem : problems) failure(context, problem);
    return problems.empty();
}

int runSample(CommandContext& context) {
    context.out << "-- a copy of \"Required Plug-ins\", OK\n";
    const std::filesystem::path png = context.outputFolder / "configure-plugins.png";
    const bool accepted = configure(kAcceptedCopy, context, png);
    context.out << "-- the same, Cancel\n";
    const bool cancelled = configure(kCancelledCopy, context);
    return accepted && cancelled ? kDone : kFailed;
}

int runConfigurePlugins(CommandContext& context) {
    if (context.sample) return runSample(context);
    std::filesystem::path script, png;
    int status = kDone;
    const auto& arguments = context.arguments;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] != "--script" && arguments[i] != "--png")
            return usageError(context, "unknown argument " + arguments[i]);
        const bool isScript = arguments[i] == "--script";
        const auto value = optionValue(context, i, status);
        if (!value) return status;
        (isScript ? script : png) = pathArgument(*value);
    }
    if (script.empty()) return usageError(context, "no --script to run");
    if (!png.empty() && sameFile(png, script))
        return usageError(context, "the picture " + pathText(png) + " is the script itself");
    std::ifstream file(script, std::ios::binary);
    if (!file || std::filesystem::is_directory(script))
        return failure(context, cannotRead(script, std::filesystem::exists(script) ? "it cannot be opened"
                                                                                  : "it does not exist"));
    std::ostringstream text;
    text << file.rdbuf();
    return configure(text.str(), context, png) ? kDone : kFailed;
}

const RegisterCommand registration(
    {.name = "configure-plugins",
     .usage = "--script <file> [--png <file>]",
     .inDemo = true,
     .run = runConfigurePlugins,
     .summary = "run Configure Plug-ins from the Help menu, its dialog driven by a script",
     .details = "The script, one verb a line ('#' starts a comment; widgets by number):\n"
                "  click <widget> | choose <widget> <index> | select <widget> <row>\n"
                "  text <widget> <text> | ok | cancel | expect-open    the dialog's steps\n"
                "  name <text>     the next set-name dialog gets the text and OK\n"
                "  answer <1-3>    the next alert gets this button\n"
                "  --png <file>    the dialog, opened again over what the run left, written whole or not at all\n"
                "Prints the sets, the current set and whether the configuration changed; after OK it starts\n"
                "the host again and prints which plug-ins loaded. The host's files live in a folder of its own."});

}  // namespace
}  // namespace brivane
