// `brivane plugins`: starts the host with the plug-ins beside the program (or the
// files given), lists each with its ID, version, dependencies, registrations and
// state (and why it was refused or not started), then shuts the host down.
#include "CommandRegistry.h"
#include "PluginTable.h"
#include "harness/HostSession.h"

#include <algorithm>
#include <ostream>

namespace brivane {
namespace {

int listPlugins(CommandContext& context) {
    std::vector<std::filesystem::path> files;
    for (const std::string& argument : context.arguments) files.push_back(pathArgument(argument));
    if (files.empty()) {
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
    for (const auto& plugin : plugins) describePlugin(context.out, plugin);
    const std::string problems = session.Stop();
    if (!problems.empty()) {
        context.out << "shut-down: " << problems << "\n";
        return 1;
    }
    return 0;
}

const RegisterCommand registration({"plugins",
                                    "[plug-in file...]  (none: the Plug-Ins folder beside brivane)", true,
                                    listPlugins});

}  // namespace
}  // namespace brivane
