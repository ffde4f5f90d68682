#include "support/SwfCheck.h"

#include "support/ShellQuote.h"

#include <cstdlib>

namespace testing_support {

HostToolResult checkSwfMovies(const std::vector<SwfCheckedMovie>& movies, const std::string& flags) {
    const char* sourceDir = std::getenv("PROJECT_SOURCE_DIR");
    std::string commandLine =
        "node " + shellQuoted(std::string(sourceDir ? sourceDir : ".") + "/tools/swfcheck/swfcheck.mjs");
    if (!flags.empty()) commandLine += " " + flags;
    for (const auto& movie : movies) {
        commandLine += " --expect " + shellQuoted(movie.signature) + " " + std::to_string(movie.version) +
                       " " + hostPath(movie.path);
    }
    return runHostTool(commandLine);
}

}  // namespace testing_support
