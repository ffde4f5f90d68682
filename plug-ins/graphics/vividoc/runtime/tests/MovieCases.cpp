#include "MovieCases.h"

#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "vividoc_runtime/ClassPackage.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vividoc_runtime_testing {
namespace {

using testing_support::shellQuoted;

struct CaseResult {
    bool passed = false;
    std::string output;  // what the harness printed while playing the case
};

// The cases of every test of `file` that is to run, played in one node process.
std::map<std::string, CaseResult> playCasesOf(const std::string& file) {
    const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
    std::vector<std::string> names;
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const ::testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(t);
            if (test.should_run() && file == test.file()) names.push_back(test.name());
        }
    }
    std::string command =
        "VIVIDOC_CLASS_PACKAGE=" + shellQuoted(vividoc_runtime::kClassPackage) + " node " +
        shellQuoted(std::string(VIVIDOC_RUNTIME_SOURCE_DIR) + "/tests/harness/MovieTests.mjs") + " " +
        shellQuoted(VIVIDOC_RUNTIME_BUILD_DIR);
    for (const std::string& name : names) command += " " + shellQuoted(name);
    const auto result = testing_support::runHostTool(command);
    // The harness ends each case with "ok <case>" or "FAIL <case>: <reason>"; what
    // it printed since the case before belongs to the case.
    std::map<std::string, CaseResult> results;
    std::istringstream lines(result.output);
    std::string printed;
    for (std::string line; std::getline(lines, line);) {
        printed += line + "\n";
        const bool passed = line.rfind("ok ", 0) == 0;
        if (!passed && line.rfind("FAIL ", 0) != 0) continue;
        const size_t from = line.find(' ') + 1;
        results[line.substr(from, line.find(':', from) - from)] = {passed, printed};
        printed.clear();
    }
    // A case the harness never ended (it could not start, or died part-way)
    // fails with all it printed.
    for (const std::string& name : names)
        results.try_emplace(
            name, CaseResult{false, "exit code " + std::to_string(result.exitCode) + "\n" + result.output});
    return results;
}

}  // namespace

void expectMovieCasePasses() {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    static std::map<std::string, std::map<std::string, CaseResult>> played;  // by source file
    auto file = played.find(test.file());
    if (file == played.end()) file = played.emplace(test.file(), playCasesOf(test.file())).first;
    const auto found = file->second.find(test.name());
    ASSERT_NE(found, file->second.end()) << test.name() << " was not played";
    EXPECT_TRUE(found->second.passed) << found->second.output;
}

}  // namespace vividoc_runtime_testing
