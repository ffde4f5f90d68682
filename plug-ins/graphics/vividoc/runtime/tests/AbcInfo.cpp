/*
 * Runs the node parser on a compiled unit and sorts its line-based output into an AbcInfo. The
 * first word of a line chooses the field that the words after it fill, and lines with another
 * first word are skipped. Both readers share one parse, as the path form only quotes its argument.
 */
#include "AbcInfo.h"

#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vividoc_runtime_testing {

using testing_support::runHostTool;
using testing_support::shellQuoted;

namespace {

std::string rest(std::istringstream& words) {
    // Keeps inner spaces, which reading word by word would split; with nothing left on the line
    // the result is empty.
    std::string text;
    std::getline(words >> std::ws, text);
    return text;
}

}  // namespace

AbcInfo readAbcInfo(const std::string& unitPath) { return readAbcInfoOf(shellQuoted(unitPath)); }

AbcInfo readAbcInfoOf(const std::string& unitShellWord) {
    const auto result =
        runHostTool("node " + shellQuoted(testing_support::projectSourceDir() + "/tools/as3/abc-info.cjs") +
                    " " + unitShellWord);
    // A failure is recorded but reading goes on, so the caller may get an empty or partial result.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    AbcInfo info;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string head;
        words >> head;
        if (head == "version") {
            words >> info.version;
        } else if (head == "class") {
            AbcClass entry;
            words >> entry.name >> entry.superName >> entry.interfaces;
            info.classes.push_back(entry);
        } else if (head == "iinit") {
            std::string name, code;
            words >> name >> code;
            // The class line has to come first: code for a name not yet listed is dropped.
            for (auto& entry : info.classes) {
                if (entry.name == name) entry.instanceInitializer = code;
            }
        } else if (head == "multiname") {
            unsigned index = 0;
            words >> index;
            info.multinames[index] = rest(words);
        } else if (head == "namespace") {
            AbcNamespace ns;
            words >> ns.kind;
            ns.name = rest(words);
            info.namespaces.push_back(ns);
        } else if (head == "string") {
            info.strings.push_back(rest(words));
        }
    }
    return info;
}

std::string runtimeUnitPath() { return VIVIDOC_RUNTIME_BUILD_DIR "/BVSWFFile.abc"; }
std::string stopOnlyUnitPath() { return VIVIDOC_RUNTIME_BUILD_DIR "/StopOnly.abc"; }

}  // namespace vividoc_runtime_testing
