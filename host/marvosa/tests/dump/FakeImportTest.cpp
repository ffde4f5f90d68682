// Imports through the fake reader in this process: its code is linked in (GetReader), or its
// module is loaded by path. One process runs a table of imports.
#include "FakeReader.h"
#include "marvosa/host/ImportRunner.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::TempDir;

// The length shows up in an expected text, "memory stream, 16 bytes", so a change here must be
// made there too.
constexpr const char* kDocument = "A fake document\n";  // 16 bytes
// Both counts must be zero once the reader is unloaded, also after an exception or a failed
// allocation. Tests look for this text to see that an import gave everything back.
constexpr const char* kCleanEnd = "elements alive after unload: 0\nmemory blocks live after unload: 0\n";

// A document for the fake, with the script file beside it when a script is named.
std::filesystem::path fakeDocument(const TempDir& folder, const std::string& script = "") {
    // The names are fixed, since "doc.fake" is part of expected dumps. An earlier script is not
    // removed when none is named, so a test that varies the script needs a new folder for each
    // case.
    const auto document = folder / L"doc.fake";
    testing_support::writeFileBytes(document, kDocument);
    if (!script.empty()) testing_support::writeFileBytes(folder / L"doc.fake.script", script + "\n");
    return document;
}

// The document goes last, after the options, as on a command line. The arguments are parsed for
// real, so a misspelt option fails the test here.
mvhost::ImportOptions optionsFor(std::vector<std::string> arguments, const std::filesystem::path& document) {
    arguments.push_back(testing_support::utf8(document));
    auto [options, error] = mvhost::parseImportOptions(arguments);
    EXPECT_EQ(error, "");
    // With a function set, the import runs the code linked into this process. The module name is
    // then given by hand, so that the dump can equal one made from the loaded module.
    options.getReader = GetReader;
    options.moduleName = "fake_reader.mvrd";
    return options;
}

std::string importWith(const std::vector<std::string>& arguments, const std::filesystem::path& document) {
    return mvhost::runImport(optionsFor(arguments, document));
}

bool contains(const std::string& dump, const std::string& text) {
    return dump.find(text) != std::string::npos;
}

TEST(FakeImport, OptionsReachTheReaderAsTheFrameworkWouldHandThemOver) {
    // Each case lists pieces that must appear somewhere in the dump. A piece with a line break
    // inside also fixes which lines follow each other: with --stream-bytes 0, getter 26 comes
    // right after the stream's head, so no bytes were shown. With 5, "Fake " is shown and 122 - 5
    // = 117 bytes remain.
    const struct {
        std::vector<std::string> arguments;
        const char* script;
        std::vector<std::string> expected;
    } kCases[] = {
        {{},
         "",
         {"GetAuthorName = string s0 \"file stream, ANSI reference doc.fake\"",
          "\"reads 1, preference 0: 1\""}},
        {{"--read-twice"},
         "",
         {"read: stream stored\n! error-code 10002 (0)\nread again: stream stored\n",
          "\"reads 2, preference 0: 1\""}},
        {{"--no-prefs"}, "", {"preferences: 1\n", "\"reads 1, preferences: null list\""}},
        {{"--pref-size", "0"}, "", {"preference 0 set to 0\n", "\"reads 1, preference 0: 0\""}},
        {{"--pref-size", "1"}, "", {"preference 0 set to 1\n", "\"reads 1, preference 0: 1\""}},
        {{"--stream", "memory"}, "", {"GetAuthorName = string s0 \"memory stream, 16 bytes\""}},
        {{"--unicode-ref"}, "", {"GetAuthorName = string s0 \"file stream, Unicode reference\""}},
        {{}, "cannot-read", {"can-read: 0\nwarnings: 0\n"}},
        {{"--force-read"},
         "cannot-read",
         {"can-read: 0\npreferences: 1\n", "read: stream stored\n", "end-read: done\n"}},
        {{"--stream-bytes", "0"}, "", {"GetIsReversedSides = stream 122 bytes crc32 B25BBE98\n    [26]"}},
        {{"--stream-bytes", "5"},
         "",
         {"crc32 B25BBE98\n        | \"Fake \"\n        | ... 117 more bytes\n"}},
        {{"--max-elements", "2"}, "", {"end: stopped after 2 elements (--max-elements 2)\nend-read: done\n"}},
        {{"--max-elements", "0"},
         "endless",
         {"! error-code 10002 (0)\nend: stopped after 0 elements (--max-elements 0)\n"}},
        {{"--fail-alloc", "1"}, "", {"reader: null\nelements alive"}},
        {{"--fail-alloc", "2"},
         "",
         {"! exception std::bad_alloc \"std::bad_alloc\" out of GetFileTypes\nwarnings: 0\n"}},
        {{"--show", "ColorList"},
         "",
         {"read: stream stored\n! error-code 10002 (0)\n  #2 d2 ColorList#1\n",
          "  #5 d2 ColorList#1 (not taken)\n"}},
    };
    for (const auto& kase : kCases) {
        // A new folder for each case, or the "cannot-read" script would still lie beside the
        // document of the cases after it.
        const TempDir folder(L"fake-import");
        const std::string dump = importWith(kase.arguments, fakeDocument(folder, kase.script));
        for (const auto& text : kase.expected) EXPECT_TRUE(contains(dump, text)) << text << "\nin\n" << dump;
        // Holds for every case, including the two whose allocation fails and the one that never
        // gets a reader.
        EXPECT_TRUE(contains(dump, kCleanEnd)) << dump;
    }
}

// One import with no script shows all of these at once. The pieces are searched for separately, so
// their order in the table is free, but the totals depend on one another: a further misbehaviour
// in the fake changes "contract notes: 12", and a further pull changes "null after 10 elements".
TEST(FakeImport, EachMisbehaviourOfTheReaderIsShown) {
    const TempDir folder(L"fake-import");
    const std::string dump = importWith({}, fakeDocument(folder));
    const char* const kShown[] = {
        "    [31] GetVerticalAlignment = exception fake::GetterError\n",
        "        [ 1] GetAccentForAllCaps = exception std::runtime_error \"no accent here\"\n",
        "    [32] GetTypographersQuotes = bool16 0 (again: bool16 1)\n",
        "      + Color#3 (late child)\n",
        "    (no element at d3)\n      #4 d4 MasterPageList#1\n",
        "  #5 d2 ColorList#1 (not taken)\n      ! contract: GetNextElement answered element ColorList#1 "
        "again: not "
        "taken twice\n",
        "  #6 d2 Color#1 (not taken)\n      ! contract: GetNextElement answered element Color#1, a child of "
        "element "
        "ColorList#1: not taken\n",
        "! contract: AddChild of element Color#1 to element MasterPageList#1",
        "! contract: DeAllocate of a pointer the memory service did not hand out\n",
        "! contract: seek with origin 3\n",
        "! contract: element Color#5 is no MVGColor; it derives from no framework class (its class is "
        "Element)\n",
        "! contract: element Type999#1 has a type without a class in the catalogue",
        "  #9 d2 Color#4 (added to another element later)\n",
        "#10 d1 gone (27)\n    ! contract: EndChunk at depth 0\n",
        "! contract: element gone (27), answered by GetNextElement, was deleted by the reader\n",
        "        ! contract: ValueUtil::Create with value type 3\n",
        "  #3 d2 FontList#1\n      ! error-code 1 (1)\n",
        "! error-code 10050 (0)\nend: null after 10 elements\n",
        "read: stream stored\n! error-code 10002 (0)\n#1 d1 Publication#1\n",
        "    [26] GetStartPageNum = ref Font#1\n",
        "    [28] GetPublicationValue28 = ref not-in-tree (ColumnPosition)\n",
        "contract notes: 12\n",
    };
    for (const char* text : kShown) EXPECT_TRUE(contains(dump, text)) << text;
}

TEST(FakeImport, ShowKeepsTheLabelsOfTheFullDump) {
    const TempDir folder(L"fake-import");
    const auto document = fakeDocument(folder);
    const std::string full = importWith({}, document);
    const std::string shown = importWith({"--show", "FontList,MVGColor"}, document);
    std::size_t pulls = 0;
    for (std::size_t start = 0, end; start < shown.size(); start = end + 1) {
        end = shown.find('\n', start);
        const std::string line = shown.substr(start, end - start);
        const std::size_t text = line.find_first_not_of(' ');
        // Only lines that name an element, pulled (#) or child (+), are compared. Getter lines,
        // notes and the lines around the import are passed over.
        if (text == std::string::npos || (line[text] != '#' && line[text] != '+')) continue;
        ++pulls;
        // The line breaks on both sides make this a match of the whole line, so indentation, pull
        // number, depth and label must all be those of the full dump.
        EXPECT_TRUE(contains(full, "\n" + line + "\n")) << line;
    }
    // The class was asked for as MVGColor, so the filter takes the name with its prefix too. The
    // colour is still number 5, counted among colours that are not shown.
    EXPECT_TRUE(contains(shown, "\n  #7 d2 Color#5\n")) << shown;
    EXPECT_TRUE(contains(shown, "\n      + Color#4\n")) << shown;
    EXPECT_FALSE(contains(shown, "Publication#1")) << shown;
    // Without this, a dump with no element lines would pass the loop above without a single
    // comparison.
    EXPECT_GT(pulls, 3u);
}

// The two scripts throw at different stages, and in both the import goes on to "end-read: done". A
// failed pull still counts those before it, hence "after 1 element".
TEST(FakeImport, ExceptionsOfAnyClassEndTheSequenceWhereTheyLeave) {
    const struct {
        const char* script;
        const char* shown;
    } kCases[] = {
        {"read-throws", "! error-code 10001 (0)\n! exception fake::ReadError out of Read\nend-read: done\n"},
        {"pull-throws", "! exception std::logic_error \"no second element\" out of GetNextElement\n"
                        "end: exception after 1 element\nend-read: done\n"},
    };
    for (const auto& kase : kCases) {
        const TempDir folder(L"fake-import");
        const std::string dump = importWith({}, fakeDocument(folder, kase.script));
        EXPECT_TRUE(contains(dump, kase.shown)) << dump;
        EXPECT_TRUE(contains(dump, kCleanEnd)) << dump;
    }
}

MVReader* noReader() { return nullptr; }
// An int has no message and no base class, so a handler for std::exception alone would let it
// through; the dump can name just its type.
MVReader* throwingInt() { throw 42; }

TEST(FakeImport, AReaderThatIsNullOrThrowsEndsTheRunCleanly) {
    const TempDir folder(L"fake-import");
    // The count of live elements follows directly on the failure, so no reading step is tried
    // without a reader.
    const struct {
        mvhost::GetReaderFunction getReader;
        const char* shown;
    } kCases[] = {
        {noReader, "file: doc.fake\nreader: null\nelements alive after unload: 0\n"},
        {throwingInt, "file: doc.fake\n! exception int out of GetReader\nelements alive after unload: 0\n"},
    };
    for (const auto& [getReader, shown] : kCases) {
        auto options = optionsFor({}, fakeDocument(folder));
        // Replaces the linked GetReader that optionsFor has set.
        options.getReader = getReader;
        EXPECT_TRUE(contains(mvhost::runImport(options), shown));
    }
}

TEST(FakeImport, EveryFailedAllocationOfTheReaderEndsWithNothingLeftAlive) {
    const TempDir folder(L"fake-import");
    const auto document = fakeDocument(folder);
    const std::string unfailed = importWith({}, document);
    uint32_t failed = 0;
    // Lets the first allocation fail, then the second, and so on. Once n is past the last
    // allocation nothing fails, and the dump equals the unfailed one, which ends the loop; the
    // upper bound keeps it finite.
    for (uint32_t n = 1; n < 5000; ++n) {
        const std::string dump = importWith({"--fail-alloc", std::to_string(n)}, document);
        if (dump == unfailed) break;
        ++failed;
        EXPECT_TRUE(contains(dump, kCleanEnd)) << "allocation " << n << " failed:\n" << dump;
        // The failure must also be visible: as a null reader when it strikes while the reader is
        // being made, or else as an exception in the dump.
        EXPECT_TRUE(contains(dump, "std::bad_alloc") || contains(dump, "reader: null")) << n;
    }
    // The reader's own allocations and the values it answers through the framework.
    EXPECT_GT(failed, 50u);
}

TEST(FakeImport, NowAndLateModesGiveOneDump) {
    for (const char* script : {"", "read-throws", "pull-throws", "endless"}) {
        const TempDir folder(L"fake-import");
        const auto document = fakeDocument(folder, script);
        // The same limit for both modes, so that the "endless" script stops after 4 elements as
        // well.
        const std::vector<std::string> limit{"--max-elements", "4"};
        std::vector<std::string> late = limit;
        late.insert(late.end(), {"--getters", "late"});
        // Asking the getters at another time must not change a single byte, even when the read or
        // a pull ends with an exception.
        EXPECT_EQ(importWith(limit, document), importWith(late, document)) << script;
    }
}

TEST(FakeImport, OneProcessRunsImportAfterImportAlike) {
    const TempDir folder(L"fake-import");
    const auto document = fakeDocument(folder);
    const std::string first = importWith({}, document);
    // The import in between fails at its seventh allocation, so only the opening of its dump can
    // be compared.
    EXPECT_EQ(importWith({"--fail-alloc", "7"}, document).substr(0, 40), first.substr(0, 40));
    // Anything the failed import left behind, such as a label count or a pending allocation
    // failure, would show up as a difference here.
    EXPECT_EQ(importWith({}, document), first);
}

TEST(FakeImport, TheModuleLoadedByPathGivesTheDumpOfTheLinkedCode) {
    const TempDir folder(L"fake-import");
    const auto document = fakeDocument(folder);
    auto byPath = optionsFor({}, document);
    // Function and name are both cleared, so the reader and its name have to come from the
    // module's path. Equal dumps then show that the text does not depend on how the reader was
    // reached.
    byPath.getReader = nullptr;
    byPath.moduleName.clear();
    byPath.module = testing_support::programBeside(L"fake_reader.mvrd");
    EXPECT_EQ(mvhost::runImport(byPath), importWith({}, document));
}

}  // namespace
