/*
 * Runs the external checker once over a batch of movies and turns its text into one report per
 * movie. Each movie is written to a numbered file in a temporary folder and added to a single
 * command, whose output is then parsed line by line.
 */
#include "DisplayListCheck.h"

#include "SwfTesting.h"
#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"
#include "swf/SwfAnimation.h"

#include <cstdlib>
#include <sstream>

namespace swf::testing {
namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::vector<DisplayListReport> displayLists(const std::vector<SwfAnimation*>& movies, std::string& output) {
    // The folder has to live until the tool has run, as the command refers to files in it.
    testing_support::TempDir folder(L"swftimeline");
    const char* sourceDir = std::getenv("PROJECT_SOURCE_DIR");
    std::string command = "node " +
                          testing_support::shellQuoted(std::string(sourceDir ? sourceDir : ".") +
                                                       "/tools/swfcheck/swfcheck.mjs") +
                          " --display-list";
    for (size_t i = 0; i < movies.size(); ++i) {
        const auto path = folder / (L"timeline" + std::to_wstring(i) + L".swf");
        writeFile(path, writtenMovie(*movies[i]));
        command +=
            " --expect FWS " + std::to_string(movies[i]->swfVersion) + " " + testing_support::hostPath(path);
    }
    output = testing_support::runHostTool(command).output;

    std::vector<DisplayListReport> reports;
    DisplayListReport current;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(' ');
        const std::string text = start == std::string::npos ? "" : line.substr(start);
        // The verdict closes a movie's report, so the detail lines gathered before it belong to
        // that movie. It is looked for in the unstripped line, so an indented "OK " ends nothing.
        if (startsWith(line, "OK ") || startsWith(line, "FAIL ")) {
            current.passed = startsWith(line, "OK ");
            reports.push_back(std::move(current));
            current = {};
        } else if (startsWith(text, "frame ") || startsWith(text, "depth ") || startsWith(text, "note ")) {
            current.lines.push_back(text);
        }
    }
    return reports;
}

}  // namespace swf::testing
