// `brivane plugins`: starts the host with the plug-ins beside the program (or the
// files given), lists each with its ID, version, dependencies, registrations and
// state (and why it was refused or not started), then shuts the host down. A
// file given that did not start as a plug-in fails the command; the folder's
// listing shows whatever the folder holds.
#include "CommandLine.h"
#include "CommandRegistry.h"
#include "PluginTable.h"
#include "harness/HostSession.h"

#include <algorithm>
#include <ostream>

namespace brivane {
namespace {

int listPlugins(CommandContext& context) {
    std::vector<std::filesystem::path> files;
    for (const std::string& argument : context.arguments) {
        if (argument.rfind("--", 0) == 0) return usageError(context, "unknown option " + argument);
        files.push_back(pathArgument(argument));
    }
    const bool given = !files.empty();
    for (const auto& file : files)
        if (!std::filesystem::is_regular_file(file))
            return failure(context, cannotRead(file, std::filesystem::exists(file) ? "it is a folder" : "it does not exist"));
    if (!given) {
        const auto folder = harness::HostSession::pluginFolder();
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() == ".dll") files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
    }
    harness::HostSession session(files);
    auto plugins = session.Plugins();
    context.out << "plug-ins: " << plugins.size() << "\n";
    int notStarted = 0;
    for (const auto& plugin : plugins) {
        describePlugin(context.out, plugin);
        if (given && plugin.state != kLintelPluginStarted) {
            context.err << "brivane plugins: " << plugin.file << " did not start: " << harness::stateName(plugin.state)
                        << (plugin.error.empty() ? "" : " (" + plugin.error + ")") << "\n";
            ++notStarted;
        }
    }
    // Files given that the host did not even list are no plug-ins either.
    if (given && plugins.size() < files.size()) {
        context.err << "brivane plugins: " << files.size() - plugins.size() << " of the files given "
                    << (files.size() - plugins.size() == 1 ? "is" : "are") << " not listed as plug-ins\n";
        ++notStarted;
    }
    const std::string problems = session.Stop();
    if (!problems.empty()) return failure(context, "shut-down: " + problems);
    return notStarted ? kFailed : kDone;
}

const RegisterCommand registration(
    {.name = "plugins",
     .usage = "[plug-in file...]",
     .inDemo = true,
     .run = listPlugins,
     .summary = "start the host with plug-ins and list each with its state",
     .details = "Without files: every plug-in of the Plug-Ins folder beside brivane.exe, as they are. Each\n"
                "prints with its ID, version, dependencies, registrations and state. A file given that did\n"
                "not start as a plug-in (or is none) says why on standard error and fails the command."});

}  // namespace
}  // namespace brivane
