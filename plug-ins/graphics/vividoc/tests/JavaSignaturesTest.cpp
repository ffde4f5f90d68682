// The Java declarations the callbacks rely on, compiled by javac on the Linux
// side: javap gives each member's type descriptor, which must be the one the
// callbacks ask the VM for and register their natives under.
#include "vividoc_java/jni/JavaSignatures.h"

#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "vividoc_java/jni/LoggerGlue.h"
#include "vividoc_java/jni/ProgressGlue.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

using namespace tolvo::bv::jni;

// Writes three small Java classes to a temporary folder, compiles them, and turns the javap
// listing into a map from member to type descriptor. The test then compares that map with the
// signature constants and native tables of the C++ side. The Java texts hold just the members that
// the callbacks look up or register, so they stand for the contract between the two languages.
const char* const kLogger = R"(package tolvo.bv.jni;
public class LoggerGlue {
    private long fPeer;
    private native void Log_Callback(Object message, int kind, String text);
}
)";

// The natives are checked by walking the C++ tables, so a native added there needs its declaration
// in these texts too, or its lookup in the map throws.
const char* const kProgress = R"(package tolvo.bv.jni;
public class ProgressGlue {
    private long fPeer;
    private native void Start_Callback();
    private native void PercentDone_Callback(int percent);
    private native void End_Callback();
}
)";

// The bodies return dummies because only the declarations are compared.
const char* const kMessage = R"(package tolvo.bv.jni;
public class LogMessage {
    public String toString() { return ""; }
    public String getLevel() { return ""; }
    public String getPath() { return ""; }
    public int getLine() { return 0; }
    public int getColumn() { return 0; }
}
)";

// "Class.member" -> descriptor, from javap -s -p.
std::map<std::string, std::string> descriptors(const std::string& javap) {
    std::map<std::string, std::string> found;
    std::istringstream lines(javap);
    // Both names carry over from line to line: javap prints the class, then a member, then that
    // member's descriptor on the line below.
    std::string owner, member;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("public class ", 0) == 0 || line.rfind("class ", 0) == 0) {
            const auto name = line.find("tolvo.bv.jni.");
            // The package prefix is 13 characters long. "public class tolvo.bv.jni.LoggerGlue {"
            // gives "LoggerGlue", cut at the first space or brace after it.
            owner = line.substr(name + 13, line.find_first_of(" {", name + 13) - name - 13);
            continue;
        }
        const auto descriptor = line.find("descriptor: ");
        if (descriptor != std::string::npos) {
            // "descriptor: " is 12 characters long, and the rest of the line is the descriptor,
            // such as J for a long.
            found[owner + "." + member] = line.substr(descriptor + 12);
            continue;
        }
        const auto open = line.find('(');
        // A method's name ends at its opening parenthesis, a field's at the semicolon. In "private
        // long fPeer;" the text from the last space up to that end is "fPeer". Lines with neither
        // mark, such as a closing brace, are skipped.
        const auto end = line.find(open == std::string::npos ? ';' : '(');
        if (end == std::string::npos) continue;
        const auto start = line.rfind(' ', end);
        member = line.substr(start + 1, end - start - 1);
    }
    return found;
}

TEST(JavaSignatures, JavapGivesTheDescriptorsTheCallbacksUse) {
    const testing_support::TempDir folder(L"vividoc-java");
    testing_support::writeFileBytes(folder / L"LoggerGlue.java", kLogger);
    testing_support::writeFileBytes(folder / L"ProgressGlue.java", kProgress);
    testing_support::writeFileBytes(folder / L"LogMessage.java", kMessage);
    const std::string dir = testing_support::hostPath(folder.path());
    // The -p option is needed because fPeer and the natives are private, and -s prints the
    // descriptors. The commands are chained, so a failed compile gives a nonzero exit code and
    // javap does not run on old or absent classes.
    const auto result = testing_support::runHostTool(
        "cd " + dir +
        " && javac -d classes LoggerGlue.java ProgressGlue.java LogMessage.java && javap -s -p -cp classes "
        "tolvo.bv.jni.LoggerGlue tolvo.bv.jni.ProgressGlue tolvo.bv.jni.LogMessage");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto found = descriptors(result.output);

    // at() throws for a member that was not found, so a parsing slip cannot pass as an empty
    // descriptor.
    EXPECT_EQ(found.at("LoggerGlue.fPeer"), kPeerFieldSignature) << result.output;
    EXPECT_EQ(found.at("ProgressGlue.fPeer"), kPeerFieldSignature);
    for (const char* method : {"toString", "getLevel", "getPath"})
        EXPECT_EQ(found.at(std::string("LogMessage.") + method), kStringMethodSignature) << method;
    for (const char* method : {"getLine", "getColumn"})
        EXPECT_EQ(found.at(std::string("LogMessage.") + method), kIntMethodSignature) << method;
    for (const JNINativeMethod& native : LoggerGlue::kNatives)
        EXPECT_EQ(found.at(std::string("LoggerGlue.") + native.name), native.signature) << native.name;
    for (const JNINativeMethod& native : ProgressGlue::kNatives)
        EXPECT_EQ(found.at(std::string("ProgressGlue.") + native.name), native.signature) << native.name;
}

}  // namespace
