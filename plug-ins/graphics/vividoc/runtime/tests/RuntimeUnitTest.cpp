/*
 * Checks the two compiled units, the stop-only one and the full runtime, first by their parsed
 * contents and then by building them again. The content tests share one cached parse of each unit
 * and hold its classes, constructor code, version, namespaces and strings against fixed
 * expectations. The rebuild test leaves the parser out and compares bytes. Expected class names
 * are formed from the shared package constant, so the units must have been compiled for that same
 * package.
 */
#include "AbcInfo.h"
#include "support/HostTool.h"
#include "support/ShellQuote.h"
#include "support/SourceDir.h"
#include "vividoc_runtime/ClassPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

using namespace vividoc_runtime_testing;
using testing_support::runHostTool;
using testing_support::shellQuoted;

const std::string kPackage = vividoc_runtime::kClassPackage;

std::string inPackage(const std::string& name) { return kPackage + "." + name; }

// The folder of the package below a source folder.
std::string packageFolder() {
    // Dots become slashes, so "com.brivane.vividoc" gives "com/brivane/vividoc", the path under
    // which the compiler's main source file is looked up.
    std::string folder = kPackage;
    std::replace(folder.begin(), folder.end(), '.', '/');
    return folder;
}

// The protected namespace of a top-level class is named as the class.
bool isTopLevelName(const std::string& name) {
    // A dot or colon makes the name fail, so a namespace of some other package cannot pass as a
    // class name. The empty name fails here too and is allowed separately by the caller.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '$';
    });
}

// The built unit at the path as the parser reads it, read once a program: the
// parser is a node process, and several tests look at each unit.
const AbcInfo& builtUnit(const std::string& path) {
    // References handed out stay valid because a std::map does not move its entries when it grows.
    // A failed parse is cached as well: its exit code is reported only in the test that asked
    // first, and later tests see just the incomplete contents.
    static std::map<std::string, AbcInfo> read;
    const auto found = read.find(path);
    return found != read.end() ? found->second : read.emplace(path, readAbcInfo(path)).first->second;
}

TEST(RuntimeUnits, StopOnlyUnitIsOneClassThatStopsAfterItsBaseConstructor) {
    const auto& info = builtUnit(stopOnlyUnitPath());
    ASSERT_EQ(info.classes.size(), 1u);
    const auto& file = info.classes[0];
    EXPECT_EQ(file.name, inPackage("BVSWFFile"));
    EXPECT_EQ(file.superName, "sparvel.display.MovieClip");
    EXPECT_EQ(file.interfaces, "-");
    // getlocal_0 pushscope getlocal_0 constructsuper 0, then findpropstrict m
    // callpropvoid m 0 returnvoid, where m names stop.
    const std::string& code = file.instanceInitializer;
    // 22 hex digits are 11 bytes, which leaves one byte for each operand. The check has to stop
    // the test, since the substr calls below rely on the length.
    ASSERT_EQ(code.size(), 22u) << code;
    EXPECT_EQ(code.substr(0, 10), "d030d04900");
    EXPECT_EQ(code.substr(10, 2), "5d");
    EXPECT_EQ(code.substr(14, 2), "4f");
    // The name's index stands after both opcodes, and the two must agree: the object found by a
    // name has to be the one the same name is called on.
    EXPECT_EQ(code.substr(12, 2), code.substr(16, 2));
    EXPECT_EQ(code.substr(18, 4), "0047");
    // The two digits are read as hex, so "0a" looks up multiname 10. An index the parser did not
    // list makes at() throw, which fails the test.
    const unsigned stopName = std::stoul(code.substr(12, 2), nullptr, 16);
    EXPECT_EQ(info.multinames.at(stopName), "stop");
}

TEST(RuntimeUnits, RuntimeUnitHoldsExactlyTheRuntimeClasses) {
    struct Expected {
        const char* name;
        const char* superName;  // nullptr: an interface
        const char* interfaces;
    };
    const std::string object = "Object", action = inPackage("Action");
    const Expected expected[] = {
        {"BVMovieClip", nullptr, "-"},
        {"BVMovieClipInternal", nullptr, "-"},
        {"Action", nullptr, "-"},
        {"BaseAction", "Object", "-"},
        {"GoToFirstFrameAction", "BaseAction", "Action"},
        {"GoToLastFrameAction", "BaseAction", "Action"},
        {"GoToNextFrameAction", "BaseAction", "Action"},
        {"GoToPreviousFrameAction", "BaseAction", "Action"},
        {"GoToFrameAction", "BaseAction", "Action"},
        {"GoToURLAction", "BaseAction", "Action"},
        {"ShowHideAction", "BaseAction", "Action"},
        {"PDFTransition", "Object", "-"},
        {"DirectionedPDFTransition", "PDFTransition", "-"},
        {"BlindsTransition", "PDFTransition", "-"},
        {"CombTransition", "PDFTransition", "-"},
        {"SplitTransition", "PDFTransition", "-"},
        {"IrisTransition", "PDFTransition", "-"},
        {"FadeTransition", "PDFTransition", "-"},
        {"DissolveTransition", "PDFTransition", "-"},
        {"CurlTransition", "PDFTransition", "-"},
        {"NoneTransition", "PDFTransition", "-"},
        {"WipeTransition", "DirectionedPDFTransition", "-"},
        {"PushTransition", "DirectionedPDFTransition", "-"},
        {"CoverTransition", "DirectionedPDFTransition", "-"},
        {"UncoverTransition", "DirectionedPDFTransition", "-"},
        {"ZoomTransition", "DirectionedPDFTransition", "-"},
        {"Vector", "Object", "-"},
        {"BVSWFEmbeddedData", "sparvel.utils.ByteArray", "-"},
        {"HyperlinkButton", "sparvel.display.SimpleButton", "-"},
        {"InvertHyperlinkButton", "HyperlinkButton", "-"},
        {"InsetHyperlinkButton", "HyperlinkButton", "-"},
        {"BVSWFFile", "sparvel.display.MovieClip", "BVMovieClip,BVMovieClipInternal"},
    };
    // Puts the package before each plain name of a comma-separated list, the form the parser
    // reports. "-", "Object" and anything with a dot come back unchanged, so a list must not mix
    // dotted and plain names.
    const auto qualified = [](const std::string& name) {
        if (name == "-" || name == "Object" || name.find('.') != std::string::npos) return name;
        std::string joined;
        // For "BVMovieClip,BVMovieClipInternal" the first comma is at 11, so the second name
        // starts at 12. That name ends at the size, 31, and start becomes 32, which ends the loop.
        for (size_t start = 0; start <= name.size();) {
            const size_t comma = std::min(name.find(',', start), name.size());
            if (!joined.empty()) joined += ",";
            joined += inPackage(name.substr(start, comma - start));
            start = comma + 1;
        }
        return joined;
    };
    const auto& info = builtUnit(runtimeUnitPath());
    // The equal count, together with finding each distinct name below, rules out extra classes as
    // well as missing ones. A class added to the runtime therefore needs a row in the table.
    EXPECT_EQ(info.classes.size(), std::size(expected));
    for (const auto& want : expected) {
        const auto found = std::find_if(info.classes.begin(), info.classes.end(),
                                        [&](const AbcClass& c) { return c.name == inPackage(want.name); });
        // Stops the test before the iterator is dereferenced, so the rows after a missing class
        // are not compared.
        ASSERT_NE(found, info.classes.end()) << want.name;
        // The null test comes first because a std::string cannot be made from a null pointer.
        EXPECT_EQ(found->superName, want.superName ? qualified(want.superName) : "-") << want.name;
        EXPECT_EQ(found->interfaces, qualified(want.interfaces)) << want.name;
    }
}

// Both units: the version the player expects, only our own, the player's and the
// language's namespaces, and nothing of the machine that built them.
TEST(RuntimeUnits, UnitsHoldVersionNamespacesAndNoBuildPaths) {
    const std::string source = VIVIDOC_RUNTIME_SOURCE_DIR;
    for (const auto& path : {stopOnlyUnitPath(), runtimeUnitPath()}) {
        SCOPED_TRACE(path);
        const auto& info = builtUnit(path);
        EXPECT_EQ(info.version, "46.16");
        // Without this an empty list would pass the loop below unchecked.
        ASSERT_FALSE(info.namespaces.empty());
        for (const auto& ns : info.namespaces) {
            // The colon in the prefix matters: "com.brivane.vividoc:Action" passes, while
            // "com.brivane.vividocs" matches none of the package conditions.
            const bool allowed = ns.name.empty() || ns.name == kPackage ||
                                 ns.name.rfind(kPackage + ":", 0) == 0 || ns.name == "__AS3__.vec" ||
                                 ns.name.rfind("sparvel.", 0) == 0 || ns.name == "private" ||
                                 isTopLevelName(ns.name);
            EXPECT_TRUE(allowed) << ns.kind << " " << ns.name;
        }
        for (const auto& text : info.strings) {
            EXPECT_EQ(text.find(source), std::string::npos) << text;
            EXPECT_EQ(text.find(".as"), std::string::npos) << text;
            // This bars every slash, not only those in paths, so a string literal with a slash
            // added to the runtime's sources would fail here.
            EXPECT_EQ(text.find('/'), std::string::npos) << text;
            EXPECT_EQ(text.find("://"), std::string::npos) << text;
        }
    }
}

// A clean build in a folder of its own gives the same bytes as the build's own,
// for both units: two builds at different paths and times show that nothing of
// the machine or the moment gets in. (A second clean build added nothing to
// that, and each costs some 25 s of Java's processor time.)
TEST(RuntimeBuild, CleanBuildsAreIdentical) {
    const std::string root = testing_support::projectSourceDir();
    const std::string as3c = shellQuoted(root + "/tools/as3/as3c");
    const std::string declarations = root + "/host/player/as3";
    const std::string source = VIVIDOC_RUNTIME_SOURCE_DIR;
    // With set -e the first failing command ends the script with its status, and the trap removes
    // the temporary folder either way. The builtin library is compiled first because the player
    // library takes it as input, and the units need both.
    std::string script = "set -e; d=$(mktemp -d); trap 'rm -rf \"$d\"' EXIT; " + as3c +
                         " library \"$d/builtin.swc\" " + shellQuoted(declarations + "/builtin") + "; " +
                         as3c + " library \"$d/player.swc\" " + shellQuoted(declarations + "/player") +
                         " \"$d/builtin.swc\"; ";
    const std::pair<std::string, std::string> units[] = {{"src", runtimeUnitPath()},
                                                         {"stoponly", stopOnlyUnitPath()}};
    for (const auto& [folder, built] : units) {
        // Each round overwrites unit.abc, so cmp has to run before the next unit is compiled. A
        // differing byte makes cmp fail, which ends the script and reaches the exit code checked
        // below.
        script += as3c + " unit \"$d/unit.abc\" " + shellQuoted(kPackage) + " " +
                  shellQuoted(source + "/" + folder) + " " +
                  shellQuoted(source + "/" + folder + "/" + packageFolder() + "/BVSWFFile.as") +
                  " \"$d/builtin.swc\" \"$d/player.swc\"; cmp \"$d/unit.abc\" " + shellQuoted(built) + "; ";
    }
    const auto result = runHostTool("bash -c " + shellQuoted(script));
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
