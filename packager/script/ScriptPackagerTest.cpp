/*
 * Drives the packager library through its exported functions, either by direct calls that check
 * each result code or by a parsed script run as a whole, and then has unzip, Python's zipfile and
 * epubcheck read the archives it wrote. Each test that writes files works in its own temporary
 * folder. The library holds one open package at a time, so a test that creates a package also ends
 * it before it creates another, and the handle from the create call is passed to each later add
 * and end call.
 */
#include "ScriptResult.h"
#include "samples/SampleEpub.h"
#include "scripting/ExtensionLibrary.h"
#include "scripting/ScriptParser.h"
#include "scripting/ScriptRunner.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "testing/ScriptCalls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using halvorn::Code;
using halvorn::ScriptResult;
using scripting::ExtensionLibrary;
using scripting::ScriptValue;
using testing_support::hostPath;
using testing_support::runHostTool;
using testing_support::runPython;
using testing_support::TempDir;
using testing_support::utf8;
using testing_support::writeFileBytes;

constexpr wchar_t kLibrary[] = L"HalvornPackager.dll";

// Runs a python3 program on the package and answers what it printed; the
// program finds the package's path in `path`.
std::string python(const std::filesystem::path& package, const std::string& program) {
    // The prelude fills the first line, so the caller's program starts on a line of its own and
    // may begin with any statement.
    const auto result = runPython("import sys, zipfile; path = sys.argv[1]\n" + program, {hostPath(package)});
    // A failed program does not stop the test here: its output is still returned, and the caller's
    // comparison fails as well.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
}

using Calls = halvorn_testing::ScriptCalls;

// Each listed name carries one letter per argument after the underscore, in line with the types
// the functions check: s for a string, u for unsigned, b for a boolean, and a for the media type,
// which may be a string or undefined. "ussb" thus reads as handle, source path, entry path and the
// compression switch.
TEST(HalvornPackager, OffersThreeFunctionsToTheEngine) {
    const ExtensionLibrary library(kLibrary);
    EXPECT_EQ(library.Version(), 0x2000);
    EXPECT_EQ(library.FunctionList(), "CreatePackageFile_sa,AddFileToPackage_ussb,EndPackageUpdate_ub");
    ASSERT_EQ(library.Functions().size(), 3u);
    EXPECT_EQ(library.Functions()[1].name, "AddFileToPackage");
    EXPECT_EQ(library.Functions()[1].signature, "ussb");
    // Nothing is asserted about this call; it only has to return when given null.
    library.FreeMemory(nullptr);
}

// Walks through the checks in the order the functions make them, with arguments that pass the
// earlier checks and fail the one under test. Changing the order of checks in the library changes
// the codes expected here.
TEST(HalvornPackager, ReturnsTheCodeOfTheFirstFailingCheck) {
    TempDir dir(L"halvorn-checks");
    const ExtensionLibrary library(kLibrary);
    Calls call(library);
    writeFileBytes(dir / L"source.txt", "source bytes");
    const auto package = utf8(dir / L"checks.zip");
    const auto source = call.text(utf8(dir / L"source.txt"));
    const auto entry = call.text("docs\\source.txt");
    const auto yes = ScriptValue::Boolean(true);
    const auto handleOf = [](std::uint32_t word) { return ScriptValue::Unsigned(word); };

    // Nothing open yet: the open-package check comes before the count.
    EXPECT_EQ(call("AddFileToPackage", {}), Code(ScriptResult::NoSuchPackage));
    // One argument is also the wrong count, yet the missing package is reported, because that
    // check runs first.
    EXPECT_EQ(call("EndPackageUpdate", {handleOf(1)}), Code(ScriptResult::NoSuchPackage));
    EXPECT_EQ(call("CreatePackageFile", {call.text(package)}), Code(ScriptResult::WrongArgumentCount));
    EXPECT_EQ(call("CreatePackageFile", {call.text(package), ScriptValue::Unsigned(3)}),
              Code(ScriptResult::WrongArgumentType));
    EXPECT_EQ(call("CreatePackageFile", {ScriptValue::Unsigned(3), ScriptValue::Undefined()}),
              Code(ScriptResult::WrongArgumentType));
    // Both arguments have acceptable types here, so the refusal comes from the path itself: an
    // empty text, and then a rooted path without a drive, are not well-formed file names.
    EXPECT_EQ(call("CreatePackageFile", {call.text(""), ScriptValue::Undefined()}),
              Code(ScriptResult::BadPathOrAddFailed));
    EXPECT_EQ(call("CreatePackageFile", {call.text("/dir/x.zip"), ScriptValue::Undefined()}),
              Code(ScriptResult::BadPathOrAddFailed));
    // The result is written only after the package is open.
    EXPECT_EQ(call.result.type, ScriptValue::kUndefined);  // failures leave the result alone
    EXPECT_FALSE(std::filesystem::exists(dir / L"checks.zip"));

    // An undefined media type is not decoded, so the default set beforehand stays in place; the
    // archive listing further down shows it.
    ASSERT_EQ(call("CreatePackageFile", {call.text(package), ScriptValue::Undefined()}),
              Code(ScriptResult::Done));
    ASSERT_EQ(call.result.type, ScriptValue::kUnsigned);
    // Kept as a copy, since a later create call delivers its own handle through call.result.
    const ScriptValue handle = call.result;
    EXPECT_NE(handle.Word(), 0u);
    // The occupied slot is noticed before the arguments are looked at, so the second path never
    // reaches the package factory.
    EXPECT_EQ(call("CreatePackageFile", {call.text(utf8(dir / L"other.zip")), ScriptValue::Undefined()}),
              Code(ScriptResult::PackageOpenOrCreateFailed));
    EXPECT_FALSE(std::filesystem::exists(dir / L"other.zip"));

    // Still an unsigned value, so it passes the type check and fails only on comparison with the
    // real handle.
    const ScriptValue wrongHandle = handleOf(handle.Word() + 1);
    // The rows run in order against the same open package. The refused ones must add no entry and
    // leave the package usable, because the last two rows add to it and the final listing allows
    // just those two entries beside "mimetype".
    const struct {
        std::vector<ScriptValue> arguments;
        ScriptResult code;
    } adds[] = {
        {{handle, source, entry}, ScriptResult::WrongArgumentCount},
        {{handle, source, entry, ScriptValue::Unsigned(1)}, ScriptResult::WrongArgumentType},
        {{source, source, entry, yes}, ScriptResult::WrongArgumentType},
        {{wrongHandle, source, entry, yes}, ScriptResult::NoSuchPackage},
        {{handle, call.text("C:\\bad*name.txt"), entry, yes}, ScriptResult::BadPathOrAddFailed},
        {{handle, source, call.text("/docs/source.txt"), yes}, ScriptResult::PackageErrorOrBadEntryPath},
        {{handle, source, call.text("..\\..\\escaped.txt"), yes}, ScriptResult::PackageErrorOrBadEntryPath},
        {{handle, source, call.text("docs\\..\\..\\escaped.txt"), yes},
         ScriptResult::PackageErrorOrBadEntryPath},
        {{handle, source, call.text("C:\\Windows\\escaped.txt"), yes},
         ScriptResult::PackageErrorOrBadEntryPath},
        {{handle, call.text(utf8(dir / L"missing.txt")), call.text("missing.txt"),
          ScriptValue::Boolean(false)},
         ScriptResult::SourceUnreadable},
        // A new package reaches its path only when it is committed, so there is nothing there to read.
        {{handle, call.text(package), call.text("itself.zip"), ScriptValue::Boolean(false)},
         ScriptResult::SourceUnreadable},
        {{handle, source, entry, yes}, ScriptResult::Done},
        {{handle, source, call.text("stored.txt"), ScriptValue::Boolean(false)}, ScriptResult::Done},
    };
    for (const auto& add : adds) {
        // The distance from the start of the array is the row's index, which tells a failing row
        // apart from the others.
        EXPECT_EQ(call("AddFileToPackage", add.arguments), Code(add.code)) << "case " << (&add - adds);
    }
    // None of the three refused calls may end the package, or the commit after them would find
    // nothing open.
    EXPECT_EQ(call("EndPackageUpdate", {handle}), Code(ScriptResult::WrongArgumentCount));
    EXPECT_EQ(call("EndPackageUpdate", {handle, ScriptValue::Unsigned(1)}),
              Code(ScriptResult::WrongArgumentType));
    EXPECT_EQ(call("EndPackageUpdate", {wrongHandle, yes}), Code(ScriptResult::NoSuchPackage));
    ASSERT_EQ(call("EndPackageUpdate", {handle, yes}), Code(ScriptResult::Done));
    // The handle was valid a moment ago, but ending the package cleared the slot, and the empty
    // slot is reported before the handle is compared.
    EXPECT_EQ(call("AddFileToPackage", {handle, source, entry, yes}), Code(ScriptResult::NoSuchPackage));
    EXPECT_EQ(call("EndPackageUpdate", {handle, yes}), Code(ScriptResult::NoSuchPackage));

    EXPECT_EQ(runHostTool("unzip -tq " + hostPath(dir / L"checks.zip")).exitCode, 0);
    // Each line gives name, method and uncompressed size. Method 8 is deflate, from the true flag,
    // and 0 is stored, from false. "source bytes" is 12 bytes long, and the default media type
    // "application/epub+zip" is 20. The backslash in the entry path has become a slash.
    EXPECT_EQ(python(dir / L"checks.zip", "z = zipfile.ZipFile(path)\n"
                                          "print(z.namelist()[0])\n"
                                          "for i in sorted(z.infolist(), key=lambda i: i.filename): "
                                          "print(i.filename, i.compress_type, i.file_size)"),
              "mimetype\ndocs/source.txt 8 12\nmimetype 0 20\nstored.txt 0 12\n");
    // Neither the package's folder nor the one above it may hold a file named by the refused entry
    // paths.
    EXPECT_FALSE(std::filesystem::exists(dir / L"escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / L"escaped.txt"));

    // The slot is free again.
    ASSERT_EQ(call("CreatePackageFile", {call.text(utf8(dir / L"second.zip")), call.text("text/x-test")}),
              Code(ScriptResult::Done));
    EXPECT_EQ(call("EndPackageUpdate", {call.result, yes}), Code(ScriptResult::Done));
    // The media type given as a string replaces the default.
    EXPECT_EQ(python(dir / L"second.zip", "print(zipfile.ZipFile(path).read(\"mimetype\").decode())"),
              "text/x-test\n");
}

// Takes the whole route a script takes, from sources on disk to a committed EPUB, and judges the
// outcome with tools that share no code with the packager.
TEST(HalvornPackager, BuildsAnEpubContainerThatOutsideCheckersAccept) {
    TempDir dir(L"halvorn-epub");
    const auto sources = dir / L"sources";
    const auto book = dir / L"book.epub";
    halvorn::samples::WriteSampleEpubSources(sources);
    const ExtensionLibrary library(kLibrary);
    std::ostringstream log;
    scripting::ScriptRunner runner(library, log);
    ASSERT_TRUE(runner.Run(scripting::ParseScript(halvorn::samples::SampleEpubScript(book, sources))))
        << log.str();

    const auto unzip = runHostTool("unzip -t " + hostPath(book));
    EXPECT_EQ(unzip.exitCode, 0) << unzip.output;
    // The fixed part of a zip local header is 30 bytes and "mimetype" has 8 letters, so bytes 30
    // to 37 of the file spell the name only if that record starts at byte 0. The remaining entries
    // appear in the order they were added, with the page stored and the others deflated.
    EXPECT_EQ(
        python(book,
               "z = zipfile.ZipFile(path)\n"
               "assert z.testzip() is None\n"
               "first = z.infolist()[0]\n"
               "print(first.filename, first.compress_type, z.read(first).decode())\n"
               "print(open(path, \"rb\").read(38)[30:38].decode())\n"
               "print(\" \".join(\"%s:%d\" % (i.filename, i.compress_type) for i in z.infolist()[1:]))"),
        "mimetype 0 application/epub+zip\n"
        "mimetype\n"
        "META-INF/container.xml:8 EPUB/package.opf:8 EPUB/page.xhtml:0\n");
    // Through java -jar: the jar runs by name only where binfmt_misc has a jar entry.
    const auto check = runHostTool("java -jar /usr/share/java/epubcheck.jar " + hostPath(book) + " 2>&1");
    // The command merges standard error into the output, so the searches below see messages from
    // both streams.
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("No errors or warnings detected"), std::string::npos) << check.output;
    EXPECT_EQ(check.output.find("PKG-"), std::string::npos) << check.output;
    EXPECT_EQ(check.output.find("OCF-"), std::string::npos) << check.output;
}

TEST(HalvornPackager, AbandonedUpdateLeavesNoPackageThatLooksComplete) {
    TempDir dir(L"halvorn-abort");
    // 5000 bytes need several rounds of the 1024-byte copy buffer: four full blocks make 4096, and
    // a last one carries 904.
    writeFileBytes(dir / L"data.bin", std::string(5000, 'd'));
    const ExtensionLibrary library(kLibrary);
    Calls call(library);
    ASSERT_EQ(call("CreatePackageFile", {call.text(utf8(dir / L"abandoned.zip")), ScriptValue::Undefined()}),
              Code(ScriptResult::Done));
    const ScriptValue handle = call.result;
    ASSERT_EQ(call("AddFileToPackage", {handle, call.text(utf8(dir / L"data.bin")), call.text("data.bin"),
                                        ScriptValue::Boolean(true)}),
              Code(ScriptResult::Done));
    // Abandoning is a success in its own right, so the code is Done although no package results.
    ASSERT_EQ(call("EndPackageUpdate", {handle, ScriptValue::Boolean(false)}), Code(ScriptResult::Done));

    // Whatever stays on disk must not pass as a package: no zip at all, or one
    // without a single entry (not even the "mimetype" entry).
    const auto package = dir / L"abandoned.zip";
    // No file at all is the plainest acceptable outcome, and there is nothing left to inspect.
    if (!std::filesystem::exists(package)) return;
    EXPECT_NE(runHostTool("unzip -tq " + hostPath(package) + " 2>&1").exitCode, 0);
    const auto entries = runPython("import sys, zipfile\n"
                                   "try: print(len(zipfile.ZipFile(sys.argv[1]).namelist()))\n"
                                   "except zipfile.BadZipFile: print(\"not a zip\")",
                                   {hostPath(package)});
    // An archive that opens with zero entries passes, and so does a file zipfile rejects; one or
    // more entries would mean abandoned content was kept.
    EXPECT_TRUE(entries.output == "0\n" || entries.output == "not a zip\n") << entries.output;
}

// Adding under a name already in the package must overwrite that entry, not append a second record
// with the same name.
TEST(HalvornPackager, SecondCopyOfAnEntryReplacesTheFirst) {
    TempDir dir(L"halvorn-twice");
    writeFileBytes(dir / L"one.txt", "first version");
    writeFileBytes(dir / L"two.txt", "second, longer version");
    const auto package = dir / L"twice.zip";
    // The two accepted adds differ in text and in method, deflated and then stored, so the
    // survivor can be recognised by either. The third tries to climb out with "..", must be
    // answered with 52, and must leave the entry as the second add made it.
    const std::string script = "p = CreatePackageFile(\"" + utf8(package) +
                               "\", \"application/zip\")\n"
                               "AddFileToPackage(p, \"" +
                               utf8(dir / L"one.txt") +
                               "\", \"same.txt\", true)\n"
                               "AddFileToPackage(p, \"" +
                               utf8(dir / L"two.txt") +
                               "\", \"same.txt\", false)\n"
                               "AddFileToPackage(p, \"" +
                               utf8(dir / L"one.txt") +
                               "\", \"..\\same.txt\", false) expect 52\n"
                               "EndPackageUpdate(p, true)\n";
    const ExtensionLibrary library(kLibrary);
    std::ostringstream log;
    scripting::ScriptRunner runner(library, log);
    ASSERT_TRUE(runner.Run(scripting::ParseScript(script))) << log.str();
    // The name is listed once, with the text of two.txt and method 0, so neither the first copy
    // nor the refused third left a trace.
    EXPECT_EQ(
        python(package,
               "z = zipfile.ZipFile(path)\n"
               "print(z.namelist(), z.read(\"same.txt\").decode(), z.getinfo(\"same.txt\").compress_type)"),
        "['mimetype', 'same.txt'] second, longer version 0\n");
}

TEST(HalvornPackager, CarriesUnicodeNamesToTheDiskAndIntoEntryNames) {
    TempDir dir(L"halvorn-unicode");
    const auto folder = dir / L"caf\u00e9 \u20ac";
    std::filesystem::create_directory(folder);
    writeFileBytes(folder / L"d\u00e9j\u00e0.txt", "unicode source");
    const auto package = folder / L"livre-\u00e9t\u00e9-\U0001F600.zip";
    const ExtensionLibrary library(kLibrary);
    Calls call(library);
    ASSERT_EQ(call("CreatePackageFile", {call.text(utf8(package)), ScriptValue::Undefined()}),
              Code(ScriptResult::Done));
    const ScriptValue handle = call.result;
    // The entry name literal is split after \xA9 because a hex escape takes in every hex digit
    // that follows, and the next letter, e, is one. The doubled backslash is the path separator
    // and comes back as a slash.
    ASSERT_EQ(call("AddFileToPackage", {handle, call.text(utf8(folder / L"d\u00e9j\u00e0.txt")),
                                        call.text("donn\xC3\xA9"
                                                  "es\\\xC3\xA9t\xC3\xA9-\xF0\x9F\x98\x80.txt"),
                                        ScriptValue::Boolean(true)}),
              Code(ScriptResult::Done));
    ASSERT_EQ(call("EndPackageUpdate", {handle, ScriptValue::Boolean(true)}), Code(ScriptResult::Done));

    // Finding the file under the wide path shows the UTF-8 text was converted back to the same
    // name on disk. The entry is read at index 1 below because "mimetype" holds index 0.
    ASSERT_TRUE(std::filesystem::exists(package));
    // Names without the UTF-8 flag come back from zipfile as code page 437.
    EXPECT_EQ(python(package,
                     "z = zipfile.ZipFile(path)\n"
                     "i = z.infolist()[1]\n"
                     "name = i.filename if i.flag_bits & 0x800 else i.filename.encode(\"cp437\").decode()\n"
                     "print(ascii(name), z.read(i).decode())"),
              "'donn\\xe9es/\\xe9t\\xe9-\\U0001f600.txt' unicode source\n");
}

}  // namespace
