// The script functions under hostile use: adds that fail, a second media type entry, commits that
// fail, and packages made over old ones.
#include "ScriptResult.h"
#include "samples/SampleEpub.h"
#include "scripting/ExtensionLibrary.h"
#include "scripting/ScriptParser.h"
#include "scripting/ScriptRunner.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "testing/PackageTesting.h"
#include "testing/ScriptCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using halvorn::Code;
using halvorn::ScriptResult;
using scripting::ExtensionLibrary;
using scripting::ScriptValue;
using testing_support::hostPath;
using testing_support::readFileBytes;
using testing_support::runHostTool;
using testing_support::runPython;
using testing_support::TempDir;
using testing_support::utf8;
using testing_support::writeFileBytes;

constexpr wchar_t kLibrary[] = L"HalvornPackager.dll";

// Each entry's name, method and data, in directory order, as Python's zipfile reads them.
std::string entries(const std::filesystem::path& package) {
    const auto result = runPython("import sys, zipfile\n"
                                  "z = zipfile.ZipFile(sys.argv[1])\n"
                                  "for i in z.infolist(): print(i.filename, i.compress_type, z.read(i))\n",
                                  {hostPath(package)});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        files.push_back(item.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

// The script functions of one loaded library, with the calls the tests here make most.
class Calls : public halvorn_testing::ScriptCalls {
public:
    Calls() : ScriptCalls(library_) {}

    ScriptValue path(const std::filesystem::path& value) { return text(utf8(value)); }
    // Creates a package and answers its handle.
    ScriptValue create(const std::filesystem::path& package) {
        EXPECT_EQ((*this)("CreatePackageFile", {path(package), ScriptValue::Undefined()}),
                  Code(ScriptResult::Done));
        return result;
    }
    std::int32_t add(const ScriptValue& handle, const std::filesystem::path& source,
                     const std::string& entry) {
        return (*this)("AddFileToPackage", {handle, path(source), text(entry), ScriptValue::Boolean(true)});
    }
    std::int32_t end(const ScriptValue& handle, bool commit) {
        return (*this)("EndPackageUpdate", {handle, ScriptValue::Boolean(commit)});
    }

private:
    const ExtensionLibrary library_{kLibrary};
};

TEST(PackagerScriptAdd, FailedAddAddsNothing) {
    TempDir dir(L"halvorn-failedadd");
    writeFileBytes(dir / L"kept.txt", "kept bytes");
    std::filesystem::create_directory(dir / L"folder");
    const auto package = dir / L"p.zip";
    Calls call;
    const ScriptValue handle = call.create(package);
    ASSERT_EQ(call.add(handle, dir / L"kept.txt", "kept.txt"), Code(ScriptResult::Done));
    const struct {
        std::filesystem::path source;
        const char* entry;
    } failing[] = {
        {dir / L"missing.txt", "missing.txt"},
        {dir / L"folder", "folder.txt"},
        {dir / L"missing.txt", "kept.txt"},  // an entry added before stays as it was
    };
    for (const auto& add : failing) {
        EXPECT_EQ(call.add(handle, add.source, add.entry), Code(ScriptResult::SourceUnreadable)) << add.entry;
    }
    ASSERT_EQ(call.end(handle, true), Code(ScriptResult::Done));
    EXPECT_EQ(entries(package), "mimetype 0 b'application/epub+zip'\nkept.txt 8 b'kept bytes'\n");
}

TEST(PackagerScriptMimetype, MediaTypeEntryIsNotAddedASecondTime) {
    TempDir dir(L"halvorn-mimetype");
    const auto sources = dir / L"sources";
    const auto book = dir / L"book.epub";
    halvorn::samples::WriteSampleEpubSources(sources);
    writeFileBytes(dir / L"mimetype", "application/epub+zip");
    std::string script = halvorn::samples::SampleEpubScript(book, sources);
    const std::string end = "EndPackageUpdate(book, true)\n";
    std::string adds;
    for (const char* name : {"mimetype", ".\\\\mimetype", "EPUB\\\\..\\\\mimetype"}) {
        adds += "AddFileToPackage(book, \"" + utf8(dir / L"mimetype") + "\", \"" + name +
                "\", true) expect " + std::to_string(Code(ScriptResult::PackageErrorOrBadEntryPath)) + "\n";
    }
    script.insert(script.find(end), adds);
    const ExtensionLibrary library(kLibrary);
    std::ostringstream log;
    scripting::ScriptRunner runner(library, log);
    ASSERT_TRUE(runner.Run(scripting::ParseScript(script))) << log.str();

    const auto layout =
        runPython("import sys, zipfile\n"
                  "z = zipfile.ZipFile(sys.argv[1])\n"
                  "print([(i.filename, i.header_offset, i.compress_type) for i in z.infolist()"
                  " if i.filename == 'mimetype'])\n",
                  {hostPath(book)});
    EXPECT_EQ(layout.output, "[('mimetype', 0, 0)]\n");
    const auto check = runHostTool("java -jar /usr/share/java/epubcheck.jar " + hostPath(book) + " 2>&1");
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("No errors or warnings detected"), std::string::npos) << check.output;
}

// Entry names reach the package as the script's UTF-8: a text that is not
// UTF-8 would be decoded leniently into another name (a lost dot, an overlong
// slash that becomes a folder, a lone surrogate the central directory cannot
// hold), so it is refused as a bad entry path, as is a name longer than the
// name field holds, and refused at once. Good names beside them are kept, and
// the package passes unzip, 7-Zip and Python's zipfile.
TEST(PackagerScriptAdd, EntryNamesThatAreNotUtf8OrTooLongAreRefused) {
    TempDir dir(L"halvorn-badnames");
    writeFileBytes(dir / L"data.txt", "data");
    const auto package = dir / L"p.zip";
    Calls call;
    const ScriptValue handle = call.create(package);
    const std::string refused[] = {
        "bad\xff\xfe\xc3.txt",      // bytes of no UTF-8 form, and a lead cut short by the dot
        "over\xc0\xafx.txt",        // an overlong "/"
        "sur\xed\xa0\x80.txt",      // an encoded surrogate
        "e0\xe0\x80\xaf.txt",       // an overlong three-byte "/"
        "f0\xf0\x80\x80\xaf.txt",   // an overlong four-byte "/"
        "big\xf4\x90\x80\x80.txt",  // past U+10FFFF
        "end\xe2\x82",              // cut off by the end of the text
        "lone\x80.txt",             // a continuation byte where a sequence begins
        std::string(65536, 'n'),
        std::string(70000, 'n'),
    };
    for (const std::string& name : refused) {
        EXPECT_EQ(call.add(handle, dir / L"data.txt", name), Code(ScriptResult::PackageErrorOrBadEntryPath))
            << name.substr(0, 40);
    }
    const std::string kept[] = {
        "two\xdf\xbf.txt",           // U+07FF
        "three\xef\xbf\xbd.txt",     // U+FFFD
        "last\xed\x9f\xbf.txt",      // U+D7FF, just below the surrogates
        "four\xf4\x8f\xbf\xbf.txt",  // U+10FFFF
    };
    for (const std::string& name : kept)
        EXPECT_EQ(call.add(handle, dir / L"data.txt", name), Code(ScriptResult::Done));
    ASSERT_EQ(call.end(handle, true), Code(ScriptResult::Done));
    pkg_testing::ExpectToolsAccept(package);
    const auto names =
        runPython("import sys, zipfile\n"
                  "for i in zipfile.ZipFile(sys.argv[1]).infolist(): print(i.filename.encode().hex())\n",
                  {hostPath(package)});
    std::string expected = "6d696d6574797065\n";  // mimetype
    for (const std::string& name : kept) {
        for (unsigned char c : name) {
            static const char kHex[] = "0123456789abcdef";
            expected += kHex[c >> 4];
            expected += kHex[c & 15];
        }
        expected += "\n";
    }
    EXPECT_EQ(names.output, expected);
}

// A folder can never become the package: creating a package at a folder's path is refused at once,
// leaving the folder as it was and nothing beside it.
TEST(PackagerScriptCreate, FolderIsRefusedAsThePackagePath) {
    TempDir dir(L"halvorn-folder");
    const auto folder = dir / L"p.zip";
    std::filesystem::create_directory(folder);
    writeFileBytes(folder / L"inside.txt", "inside");
    Calls call;
    EXPECT_EQ(call("CreatePackageFile", {call.path(folder), ScriptValue::Undefined()}),
              Code(ScriptResult::PackageErrorOrBadEntryPath));
    EXPECT_EQ(call.result.type, ScriptValue::kUndefined);
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::filesystem::path>{L"p.zip"}));
    EXPECT_EQ(filesIn(folder), (std::vector<std::filesystem::path>{L"inside.txt"}));
    // The slot stays free.
    const ScriptValue handle = call.create(dir / L"q.zip");
    EXPECT_EQ(call.end(handle, true), Code(ScriptResult::Done));
}

// A path longer than any the platform takes names no file: as the package or as a source it is
// refused (the call's bad-path code) from its length alone, however long, and leaves nothing.
TEST(PackagerScriptCreate, PathsLongerThanAnyFileAreRefusedAndLeaveNothing) {
    TempDir dir(L"halvorn-longpath");
    writeFileBytes(dir / L"data.txt", "data");
    std::string farTooLong = utf8(dir.path()) + "\\";
    for (int i = 0; i < 2000000; ++i) farTooLong += "\xC3\xA9";
    Calls call;
    EXPECT_EQ(call("CreatePackageFile", {call.text(farTooLong), ScriptValue::Undefined()}),
              Code(ScriptResult::BadPathOrAddFailed));
    EXPECT_EQ(call.result.type, ScriptValue::kUndefined);
    const auto package = dir / L"p.zip";
    const ScriptValue handle = call.create(package);
    EXPECT_EQ(call("AddFileToPackage",
                   {handle, call.text(farTooLong), call.text("data.txt"), ScriptValue::Boolean(true)}),
              Code(ScriptResult::BadPathOrAddFailed));
    ASSERT_EQ(call.end(handle, true), Code(ScriptResult::Done));
    EXPECT_EQ(entries(package), "mimetype 0 b'application/epub+zip'\n");
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::filesystem::path>{L"data.txt", L"p.zip"}));
}

// A commit that fails (here: a folder took the package's path after it was created, and no file can
// replace a folder) leaves the update open, so that a later call ends it either way.
TEST(PackagerScriptEnd, FailedCommitLeavesThePackageToEndLater) {
    for (const bool commitLater : {true, false}) {
        SCOPED_TRACE(commitLater ? "committed once the path is free" : "abandoned");
        TempDir dir(L"halvorn-failedend");
        writeFileBytes(dir / L"data.txt", "data bytes");
        const auto package = dir / L"p.zip";
        Calls call;
        const ScriptValue handle = call.create(package);
        std::filesystem::create_directory(package);
        ASSERT_EQ(call.add(handle, dir / L"data.txt", "data.txt"), Code(ScriptResult::Done));
        EXPECT_EQ(call.end(handle, true), Code(ScriptResult::EndFailed));
        EXPECT_TRUE(std::filesystem::is_directory(package));
        EXPECT_EQ(call.end(handle, true), Code(ScriptResult::EndFailed));
        if (commitLater) std::filesystem::remove(package);
        ASSERT_EQ(call.end(handle, commitLater), Code(ScriptResult::Done));
        if (commitLater) {
            EXPECT_EQ(entries(package), "mimetype 0 b'application/epub+zip'\ndata.txt 8 b'data bytes'\n");
            EXPECT_EQ(runHostTool("unzip -tq " + hostPath(package)).exitCode, 0);
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(package));
        }
        // The slot is free again.
        const auto next = dir / L"next.zip";
        const ScriptValue again = call.create(next);
        EXPECT_EQ(call.end(again, true), Code(ScriptResult::Done));
        EXPECT_EQ(entries(next), "mimetype 0 b'application/epub+zip'\n");
        EXPECT_EQ(filesIn(dir.path()),
                  (std::vector<std::filesystem::path>{L"data.txt", L"next.zip", L"p.zip"}));
    }
}

TEST(PackagerScriptEnd, PackageMadeOverAnOldOneReplacesItOnlyWhenCommitted) {
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "abandoned");
        TempDir dir(L"halvorn-overold");
        writeFileBytes(dir / L"data.txt", "new data");
        const auto package = dir / L"book.epub";
        runPython("import sys, zipfile\n"
                  "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                  "    z.writestr('mimetype', 'application/epub+zip')\n"
                  "    z.writestr('old.txt', 'old data')\n",
                  {hostPath(package)});
        const std::string old = readFileBytes(package);
        Calls call;
        const ScriptValue handle = call.create(package);
        ASSERT_EQ(call.add(handle, dir / L"data.txt", "data.txt"), Code(ScriptResult::Done));
        EXPECT_EQ(readFileBytes(package), old);
        ASSERT_EQ(call.end(handle, commit), Code(ScriptResult::Done));
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::filesystem::path>{L"book.epub", L"data.txt"}));
        if (commit) {
            EXPECT_EQ(entries(package), "mimetype 0 b'application/epub+zip'\ndata.txt 8 b'new data'\n");
        } else {
            EXPECT_EQ(readFileBytes(package), old);
        }
    }
}

}  // namespace
