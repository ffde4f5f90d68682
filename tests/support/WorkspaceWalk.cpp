/*
 * Runs the outside workspace reader through python3 and picks one block's hex bytes out of the
 * lines it prints.
 */
#include "support/WorkspaceWalk.h"

#include "support/ShellQuote.h"
#include "support/SourceDir.h"

#include <cstdio>
#include <sstream>

namespace testing_support {

HostToolResult walkWorkspace(const std::filesystem::path& file) {
    // Without a source folder the script is looked up from the current folder.
    const std::string source = projectSourceDir().empty() ? "." : projectSourceDir();
    return runHostTool("/usr/bin/python3 " + shellQuoted(source + "/tools/workspace-walk/workspace_walk.py") + " " +
                       hostPath(file));
}

std::string workspaceBlockBytes(const std::string& walk, std::uint32_t implementation) {
    char prefix[32];
    // The number is matched in lower-case hex, so 31 gives "block 1f ". The closing space keeps 1
    // from matching 1f.
    std::snprintf(prefix, sizeof prefix, "block %x ", implementation);
    std::istringstream lines(walk);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        // The bytes are the line's last field, so spaces earlier in the line do no harm.
        const std::size_t bytes = line.rfind(' ');
        return line.substr(bytes + 1);
    }
    return {};
}

}  // namespace testing_support
