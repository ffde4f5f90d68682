/*
 * Drives the reader's walk over its states with scripted ones, so that the tree and the place of
 * each failure are known exactly. A script says whether a state has an element, what fails and
 * where, and which children follow. importScripted puts the script and an empty document behind
 * the reader, runs the host's import and returns the dump, from which pulled cuts the lines the
 * tests compare. The last test does without a script and calls the reader directly, before a read,
 * after a failed one and after its end.
 */
#include "ScriptedStates.h"

#include "marvosa/MVReader.h"
#include "marvosa/host/ImportRunner.h"
#include "marvosa/inspect/MVHost.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "testing/SupportTesting.h"
#include "tsmodule/TessarineReader.h"

#include <gtest/gtest.h>

#include <string>

extern "C" MVReader* GetReader();

namespace {

using reader_testing::Failure;
using reader_testing::StateScript;

// A state without children that fails nowhere; the -1 picks no child to fail. With element false
// the state still takes up a level of the tree but yields no element.
StateScript leaf(bool element = true) { return StateScript{element, Failure::None, -1, Failure::None, {}}; }

// Every document opens as an empty one in memory.
ITSReader* openEmptyDocument(const char*) { return new recovery_testing::MemoryTSReader({}); }

// Imports a memory document whose walk follows `root`.
std::string importScripted(const StateScript& root, bool readTwice = false) {
    const testing_support::TempDir folder(L"pull-engine");
    const auto document = folder.path() / L"scripted.q65";
    testing_support::writeFileBytes(document, "not read: the opener hands out the document\n");
    // Both setters return the hook they replace, and both are put back before the function
    // returns. The hooks outlive the call, so one left in place would reach the next test in the
    // process.
    const auto previousOpener = FSINTF::SetReaderOpener(openEmptyDocument);
    const auto previousRoot = TessarineReader::SetRootStateMaker(reader_testing::makeScriptedRoot);
    reader_testing::scriptNextRead(root);
    mvhost::ImportOptions options;
    options.getReader = GetReader;
    options.moduleName = "TessarineReader.mvrd";
    options.document = document;
    options.forceRead = true;
    options.readTwice = readTwice;
    const std::string dump = mvhost::runImport(options);
    TessarineReader::SetRootStateMaker(previousRoot);
    FSINTF::SetReaderOpener(previousOpener);
    // Elements and memory blocks are counted in the dump; the scripted states are counted only
    // here.
    EXPECT_EQ(reader_testing::liveScriptedStates(), 0);
    return dump;
}

// The pulled lines of a dump, from the read to the end line.
std::string pulled(const std::string& dump) {
    // The cut begins after the newline in front of "read: ", and the length to - from takes in the
    // newline in front of "end-read: ", so the last line is complete. With from at 10 and to at 50
    // it covers positions 11 to 50. If a mark is missing the whole dump comes back, and a failing
    // comparison then shows everything.
    const auto from = dump.find("\nread: ");
    const auto to = dump.find("\nend-read: ");
    return from == std::string::npos || to == std::string::npos ? dump : dump.substr(from + 1, to - from);
}

TEST(PullEngine, WalksTheStatesDepthFirst) {
    StateScript root = leaf();
    root.children = {leaf(), leaf()};
    // This grandchild tells depth first from breadth first: it must come as #3 at depth 3, before
    // its parent's sibling, which is #4 at depth 2.
    root.children[0].children = {leaf()};
    const std::string dump = importScripted(root);
    EXPECT_EQ(pulled(dump),
              "read: stream stored\n"
              "#1 d1 ColorList#1\n"
              "  #2 d2 ColorList#2\n"
              "    #3 d3 ColorList#3\n"
              "  #4 d2 ColorList#4\n"
              "end: null after 4 elements\n")
        << dump;
    EXPECT_NE(dump.find("\nmemory blocks live after unload: 0\n"), std::string::npos) << dump;
}

// The place of a failure decides its cost. One raised while making an element drops that element
// alone, whereas a failed run read or a failure in reaching a child state reports error 10050 and
// ends the walk.
TEST(PullEngine, FailuresCostWhatTheirPlaceSays) {
    StateScript badElement = leaf();
    badElement.onCreate = Failure::BadParameter;
    badElement.children = {leaf()};
    // Two levels below the failing state are needed, because the child and the grandchild are
    // placed by different rules, as the expected text shows.
    badElement.children[0].children = {leaf()};
    StateScript noElement = leaf(false);
    noElement.children = badElement.children;
    StateScript runRead = leaf();
    runRead.onCreate = Failure::RunFailedRead;
    runRead.children = {leaf()};
    StateScript badChild = leaf();
    badChild.failAtChild = 1;
    // Neither leaf of this state comes out, nor does the root's second leaf: the dump stops after
    // the root's element and this state's own.
    badChild.onNextChild = Failure::FailedAssertion;
    badChild.children = {leaf(), leaf()};
    // A copy with only the kind of failure changed, so the same expected text must hold for both.
    StateScript refusedElement = badElement;
    refusedElement.onCreate = Failure::RefusedMemory;
    StateScript refusedChild = badChild;
    refusedChild.onNextChild = Failure::RefusedMemory;
    const char* const kChildFailed =
        "read: stream stored\n"
        "#1 d1 ColorList#1\n"
        "  #2 d2 ColorList#2\n"
        "! error-code 10050 (0)\n"
        "end: null after 2 elements\n";
    // The root is at depth 1 and the middle state at 2, without an element. Its child has state
    // depth 3 but lands at 2, straight below the root's element. The grandchild keeps its state
    // depth 4, which leaves the gap at 3, and the root's second leaf follows at 2.
    const char* const kMiddleMissing =
        "read: stream stored\n"
        "#1 d1 ColorList#1\n"
        "  #2 d2 ColorList#2\n"
        "    (no element at d3)\n"
        "      #3 d4 ColorList#3\n"
        "  #4 d2 ColorList#4\n"
        "end: null after 4 elements\n";
    // The depth is aligned once per call: a child made in the call that
    // passed over its parent's element lands one level below the element
    // before it, its own children at their state's depth.
    const struct {
        const char* name;
        // Becomes the root's first child, with a plain leaf after it that shows whether the walk
        // goes on.
        StateScript middle;
        const char* pulled;
    } kCases[] = {
        {"an element that cannot be made is missing, its children still come", badElement,
         kMiddleMissing},
        {"a state without an element of its own", noElement,
         kMiddleMissing},
        {"a failed run read ends the import", runRead,
         "read: stream stored\n"
         "#1 d1 ColorList#1\n"
         "! error-code 10050 (0)\n"
         "end: null after 1 element\n"},
        {"a failing child state ends the import", badChild, kChildFailed},
        // Framework objects raise std::bad_alloc rather than the module's own
        // failures; they cost the same, and the element made before the
        // refused child is freed rather than left behind the walk.
        {"an element whose framework memory is refused is missing, its children still come", refusedElement,
         kMiddleMissing},
        {"a child state whose framework memory is refused ends the import", refusedChild, kChildFailed},
    };
    for (const auto& kase : kCases) {
        StateScript root = leaf();
        root.children = {kase.middle, leaf()};
        const std::string dump = importScripted(root);
        EXPECT_EQ(pulled(dump), kase.pulled) << kase.name << "\n" << dump;
        EXPECT_NE(dump.find("\nelements alive after unload: 0\n"), std::string::npos) << kase.name << dump;
        EXPECT_NE(dump.find("\nmemory blocks live after unload: 0\n"), std::string::npos) << kase.name << dump;
    }
}

// An exception that is none of the module's own kinds is not turned into an error code: the host
// sees it and names its type in the dump. Memory must be freed on this way out as well.
TEST(PullEngine, ForeignExceptionsReachTheHost) {
    StateScript root = leaf();
    StateScript foreign = leaf();
    foreign.onCreate = Failure::Foreign;
    root.children = {foreign, leaf()};
    const std::string dump = importScripted(root);
    EXPECT_NE(pulled(dump).find("std::runtime_error"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\nmemory blocks live after unload: 0\n"), std::string::npos) << dump;
}

// Expects a full walk from the root, numbered from #1 and closed by null after 2 elements, with no
// block left from either read.
TEST(PullEngine, ASecondReadStartsTheWalkAgain) {
    StateScript root = leaf();
    root.children = {leaf()};
    const std::string dump = importScripted(root, true);
    EXPECT_NE(pulled(dump).find("#1 d1 ColorList#1\n  #2 d2 ColorList#2\nend: null after 2 elements\n"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("\nmemory blocks live after unload: 0\n"), std::string::npos) << dump;
}

TEST(PullEngine, NoReadNoElements) {
    const auto previousOpener = FSINTF::SetReaderOpener(support_testing::takeNext);
    MVReader* reader = GetReader();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetNextElement(), nullptr);
    // Clears the recorded error calls, so that the single call counted below can only come from
    // the read that follows.
    mvhost::ResetImportState();
    // A document that cannot be opened: 10001 and no element.
    support_testing::openNext(nullptr);
    reader->Read(nullptr, nullptr);
    ASSERT_EQ(mvhost::ErrorCallCount(), 1u);
    // The starting values differ from the expected 10001 and 0, so values left unwritten would
    // fail the comparisons.
    int32_t code = 0, second = -1;
    ASSERT_TRUE(mvhost::ErrorCallAt(0, &code, &second));
    EXPECT_EQ(code, 10001);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(reader->GetNextElement(), nullptr);
    reader->EndRead();
    EXPECT_EQ(reader->GetNextElement(), nullptr);
    delete reader;
    FSINTF::SetReaderOpener(previousOpener);
}

}  // namespace
