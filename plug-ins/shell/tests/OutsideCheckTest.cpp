// The sample plug-in file judged from outside: python3-pefile reads its export and
// resources, hostres decodes it, and brivane lists it.
#include "harness/HostSession.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using harness::HostSession;
using testing_support::hostPath;
using testing_support::shellQuoted;

// getenv answers null for an unset variable, and a std::string cannot be built from null, so that
// case becomes an empty string and the failure shows up later as a path that is not found.
std::string binaryDir() {
    const char* dir = std::getenv("PROJECT_BINARY_DIR");
    return dir ? dir : "";
}

std::string sourceDir() {
    const char* dir = std::getenv("PROJECT_SOURCE_DIR");
    return dir ? dir : "";
}

// Only the start of a command line: callers append the subcommand or option with its own leading
// space. The script path is quoted here, so a source folder with spaces stays one argument.
std::string hostres() { return "python3 " + shellQuoted(sourceDir() + "/tools/hostres/hostres.py"); }

// Compiles the folder's plugin.hostres into its folder "out"; `options` name
// the plug-in and may give its prefix and ID.
auto compileHostres(const std::filesystem::path& folder, const std::string& options) {
    // The options go in unquoted, so one string can carry several arguments. The result holds the
    // exit code and the output, and the caller judges both, since some tests expect a failure.
    return testing_support::runHostTool(hostres() + " compile " + hostPath(folder / L"plugin.hostres") +
                                        " --out " + hostPath(folder / L"out") + " " + options);
}

// Compares every resource of the plug-in file with the .bin file hostres compiled.
const char* const kPefileCheck = R"(
import os, sys, pefile
pe = pefile.PE(sys.argv[1])
for symbol in pe.DIRECTORY_ENTRY_EXPORT.symbols:
    print('export %s @%d' % (symbol.name.decode() if symbol.name else '-', symbol.ordinal))
expected = {}
for name in os.listdir(sys.argv[2]):
    if name.endswith('.bin'):
        kind, number = name[:-4].split('_', 1)
        key = (int(kind), int(number) if number.isdigit() else number)
        expected[key] = open(os.path.join(sys.argv[2], name), 'rb').read()
found = {}
for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if kind.id is None or kind.id < 100:
        continue
    for resource in kind.directory.entries:
        for language in resource.directory.entries:
            number = resource.id if resource.id is not None else str(resource.name)
            found[(kind.id, number)] = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
for key in sorted(set(expected) | set(found), key=lambda key: (key[0], str(key[1]))):
    print('resource %d %s %s' % (key[0], key[1], 'same' if expected.get(key) == found.get(key) else 'DIFFERENT'))
)";

// The script keys each resource by kind and name, so 107_1200.bin becomes (107, 1200) and
// 596_SAMPLESHEET.bin becomes (596, 'SAMPLESHEET'). It walks the union of both sides, so a
// resource present on one side alone compares bytes with None and prints DIFFERENT. Kinds below
// 100 in the plug-in file are left out of the comparison.
TEST(PlugInFile, PefileFindsGetPlugInAtOrdinalOneAndTheCompiledResources) {
    const auto result = testing_support::runPython(
        kPefileCheck, {hostPath(HostSession::plugin(L"SampleShell.dll")),
                       shellQuoted(binaryDir() + "/plug-ins/shell/tests/SampleShell-hostres")});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The line break belongs to the match: without it, ordinal 10 or 11 would pass as well.
    EXPECT_NE(result.output.find("export GetPlugIn @1\n"), std::string::npos) << result.output;
    // Naming the resources matters because the DIFFERENT check below would also hold if both sides
    // were empty.
    for (const char* resource : {"resource 107 1200 same", "resource 119 1 same", "resource 503 1000 same",
                                 "resource 504 1001 same", "resource 518 128 same", "resource 527 1 same",
                                 "resource 529 1 same", "resource 596 SAMPLEPICTURE same",
                                 "resource 596 SAMPLESHEET same", "resource 596 SAMPLELAYOUT same"}) {
        EXPECT_NE(result.output.find(resource), std::string::npos) << resource << "\n" << result.output;
    }
    // Covers the resources not named above, including a compiled file that never reached the
    // plug-in.
    EXPECT_EQ(result.output.find("DIFFERENT"), std::string::npos) << result.output;
}

// Decoding starts from the linked library, not from the .bin files, so the printed values have
// passed through compiling and linking.
TEST(PlugInFile, HostresDecodePrintsTheSourceValues) {
    const auto result = testing_support::runHostTool(hostres() + " --decode " +
                                                     hostPath(HostSession::plugin(L"SampleShell.dll")));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Entries spanning several lines are matched as one string, which also fixes the indentation
    // and the order: 0xFE0002 must come directly below the implementations line, and 0xFE0003
    // directly below that.
    for (const char* line :
         {"plugin 0xFE0001\n", "version \"6.0.0.352\" host 6.0 sdk 6.0 format 1.2 products 0x101 0x102\n",
          "implementations\n    0xFE0002\n    0xFE0003\n",
          "class 0xFE0011 parent 0xFE0010\n    0xFE0001 0xFE0003\n    0xFF0010 0xFE0004\n    0xFE0005 "
          "0xFE0005\n",
          "addin 0x1C9\n    0xFE0003 0xFE0002\n", "alias 0xFE0004 0xFF0010\n",
          "errors 1200\n    0xFE0001 kSample_OpenError\n",
          "    kSample_WriteError = The sample could not write the file.\n"}) {
        EXPECT_NE(result.output.find(line), std::string::npos) << line << "\n" << result.output;
    }
}

// The entries the sample does not use, compiled to the bytes their layouts give.
TEST(PlugInFile, HostresCompilesDependenciesSelectionsRawFilesAndStubs) {
    const testing_support::TempDir folder(L"hostres");
    testing_support::writeFileBytes(folder / L"template.html", "<html>^1</html>");
    // The IDs share the prefix 0x205 given on the command line, and the raw entry names a file
    // beside the source, which is why template.html is written into the same folder first.
    testing_support::writeFileBytes(folder / L"plugin.hostres",
                                    "plugin 0x20501\n"
                                    "version \"6.0.0.352\" host 6.0 sdk 6.0 format 8.4 products 0x101 0x103\n"
                                    "depends 0x2A01 \"Filters\" 6.0\n"
                                    "implementations\n"
                                    "    0x20506 SWFExportPreferences persistent stub\n"
                                    "selection 1 class 0x16103\n"
                                    "    0x20507 0x20508\n"
                                    "raw 596 120 file template.html\n");
    const auto result = compileHostres(folder.path(), "--name Vividoc --prefix 0x205 --plugin-id 0x20501");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    using testing_support::readFileBytes;
    // IDs are stored as four bytes, lowest first. The explicit length keeps the final zero byte,
    // which a plain C string would lose.
    const std::string le = std::string("\x01\x05\x02\x00", 4);  // 0x20501
    EXPECT_EQ(readFileBytes(folder / L"out" / L"119_1.bin").substr(4, 4), le);
    // The two halves of format 8.4 are separate 32-bit numbers, 8 and then 4, not one fraction.
    EXPECT_EQ(readFileBytes(folder / L"out" / L"119_1.bin").substr(24, 8),
              std::string("\x08\0\0\0\x04\0\0\0", 8));
    // After the first six bytes come the ID 0x2A01, the name as (1, length 7, Filters), and the
    // version 6.0 as 6 and 0. The sizes add up to 6 + 4 + 13 + 8 = 31.
    EXPECT_EQ(readFileBytes(folder / L"out" / L"521_1.bin"),
              std::string("\xFE\xFF\x01\0\0\0\x01\x2A\0\0\x01\0\0\0\x07\0Filters\x06\0\0\0\0\0\0\0", 31));
    // The class 0x16103 comes first and the pair 0x20507, 0x20508 last, each number taking four
    // bytes, hence 16 in all.
    EXPECT_EQ(readFileBytes(folder / L"out" / L"530_1.bin"),
              std::string("\x03\x61\x01\0\x01\0\0\0\x07\x05\x02\0\x08\x05\x02\0", 16));
    // A raw entry is copied byte for byte, with no header or length added, and its kind and number
    // give the file name 596_120.
    EXPECT_EQ(readFileBytes(folder / L"out" / L"596_120.bin"), "<html>^1</html>");
    const std::string registrations = readFileBytes(folder / L"out" / L"registrations.gen.cpp");
    // The stub mark makes the compiler write the class itself; the persistent mark becomes the
    // true in the registration below.
    EXPECT_NE(registrations.find("class SWFExportPreferences final"), std::string::npos) << registrations;
    EXPECT_NE(registrations.find("REGISTER_IMPLEMENTATION(SWFExportPreferences, 0x20506, true);"),
              std::string::npos);

    // The same source is compiled again with one option changed, so the prefix is the sole cause
    // of the failure: 0x20506 without its last two digits is 0x205, not 0x206.
    const auto wrongID = compileHostres(folder.path(), "--name Vividoc --prefix 0x206 --plugin-id 0x20501");
    EXPECT_EQ(wrongID.exitCode, 1);
    EXPECT_NE(wrongID.output.find("implementation 0x20506 (SWFExportPreferences) lacks the prefix 0x206"),
              std::string::npos)
        << wrongID.output;
}

// The host attaches every widget's observer (0x11A) when its panel shows, so a
// stub a class names as its observer is an observer that ignores everything;
// other stubs stay plain.
TEST(PlugInFile, HostresMakesStubObserversObservers) {
    const testing_support::TempDir folder(L"hostres");
    // Both implementations are declared alike as stubs. They differ only in the class block, where
    // 0x14621 is paired with 0x11A and 0x14622 with 0x601.
    testing_support::writeFileBytes(folder / L"plugin.hostres",
                                    "plugin 0x14601\n"
                                    "version \"6.0.0.352\" host 6.0 sdk 6.0 format 4.1 products 0x101\n"
                                    "implementations\n"
                                    "    0x14621 PanelObserver stub\n"
                                    "    0x14622 PanelView stub\n"
                                    "class 0x1461F parent 0x62C\n"
                                    "    0x601 0x14622\n"
                                    "    0x11A 0x14621\n");
    const auto result = compileHostres(folder.path(), "--name Knobwell --prefix 0x146 --plugin-id 0x14601");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string registrations =
        testing_support::readFileBytes(folder / L"out" / L"registrations.gen.cpp");
    // The base class shows that the 0x11A pairing was noticed, and the empty Update checked next
    // is what lets the stub receive notifications and do nothing.
    EXPECT_NE(registrations.find("class PanelObserver final : public CTSUnknown<IObserver>"),
              std::string::npos)
        << registrations;
    EXPECT_NE(registrations.find("void Update(MessageID, ISubject*, TSIID, void*) override {}"),
              std::string::npos);
    // The counterpart: a stub named under another interface must not turn into an observer.
    EXPECT_NE(registrations.find("class PanelView final : public CTSUnknown<ITSUnknown>"), std::string::npos);
}

// A text's line break is written \n in a .strings file; a backslash before n
// or another backslash is doubled, and any other backslash is itself.
TEST(PlugInFile, HostresStringsTurnEscapedLineBreaksIntoLineFeeds) {
    const testing_support::TempDir folder(L"hostres");
    testing_support::writeFileBytes(folder / L"plugin.hostres",
                                    "plugin 0xFE0001\n"
                                    "version \"1.0\" host 6.0 sdk 6.0 format 1.0 products 0x101\n"
                                    "strings 1001 language 1 second 0 file en.strings\n");
    // With the C++ escapes removed, the last two values in the file read " :\" and C:\\new\\\n.
    // The quotes around the whole Folder value are dropped, while those in Break surround only
    // part of the value and stay.
    testing_support::writeFileBytes(folder / L"en.strings",
                                    "Break = \"One\".\\n\\nTwo\n"
                                    "Folder = \" :\\\"\n"
                                    "Literal = C:\\\\new\\\\\\n\n");
    const auto result = compileHostres(folder.path(), "--name Sample");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // Builds a string as (1, length, bytes). The length's high byte is written as zero, so this
    // helper fits only texts shorter than 256 bytes.
    const auto text = [](const std::string& value) {
        return std::string("\x01\0\0\0", 4) + static_cast<char>(value.size()) + '\0' + value;
    };
    // The first twelve bytes hold language 1, second 0 and the count of 3 pairs, which follow in
    // source order. Literal shows why escapes must be read from left to right: the n of new
    // follows a doubled backslash and stays a letter, while the final \n becomes a line feed.
    EXPECT_EQ(testing_support::readFileBytes(folder / L"out" / L"504_1001.bin"),
              std::string("\x01\0\0\0\0\0\0\0\x03\0\0\0", 12) + text("Break") + text("\"One\".\n\nTwo") +
                  text("Folder") + text(" :\\") + text("Literal") + text("C:\\new\\\n"));
}

// Menus and actions compile to their layouts: strings as (1, length, bytes),
// positions as 64-bit reals; --prefix takes several prefixes.
TEST(PlugInFile, HostresCompilesMenusAndActions) {
    const testing_support::TempDir folder(L"hostres");
    // The two implementations have different prefixes, 0x146 and 0x159, so the compile succeeds
    // only if both items of the comma-separated option are accepted.
    testing_support::writeFileBytes(folder / L"plugin.hostres",
                                    "plugin 0x14601\n"
                                    "version \"6.0.0.352\" host 6.0 sdk 6.0 format 4.1 products 0x101\n"
                                    "implementations\n"
                                    "    0x14601 Component stub\n"
                                    "    0x15902 Adapter stub\n"
                                    "menus 128\n"
                                    "    0x14602 \"Main:Obj\" 1880.5\n"
                                    "actions 1800\n"
                                    "    0x14601 0x14602 \"$$$/K\" \"Area: \" 0x209 0x14501\n");
    const auto result =
        compileHostres(folder.path(), "--name Sample --prefix 0x146,0x159 --plugin-id 0x14601");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    using testing_support::readFileBytes;
    // The position 1880.5 is the real 0x409D620000000000, stored lowest byte first, so five zero
    // bytes come before 62 9D 40. Sizes: 4 + 4 + 14 + 8 + 2 = 32.
    EXPECT_EQ(readFileBytes(folder / L"out" / L"507_128.bin"),
              std::string("\x01\0\0\0\x02\x46\x01\0\x01\0\0\0\x08\0Main:Obj"
                          "\0\0\0\0\0\x62\x9D\x40\0\0",
                          32));
    // The class and action IDs come first, then the two strings with lengths 5 and 6. The trailing
    // space of "Area: " counts and must survive. 0x209 and 0x14501 follow as four-byte numbers
    // after two zero bytes.
    EXPECT_EQ(readFileBytes(folder / L"out" / L"509_1800.bin"),
              std::string("\x01\0\0\0\x01\x46\x01\0\x02\x46\x01\0\x01\0\0\0\x05\0$$$/K"
                          "\x01\0\0\0\x06\0Area: \0\0\x09\x02\0\0\x01\x45\x01\0\x01\0",
                          47));
}

// A source with an error fails the build, naming the file and the line.
TEST(PlugInFile, HostresSourceErrorsNameFileAndLine) {
    struct Case {
        const char* source;
        const char* message;
    };
    const char* const header =
        "plugin 0xFE0001\nversion \"1.0\" host 6.0 sdk 6.0 format 1.0 products 0x101\n";
    const Case cases[] = {
        {"implementations\n    0xFE0002 Sample\nfrobnicate 3\n",
         "plugin.hostres:5: unknown entry 'frobnicate'"},
        {"implementations\n    0xFEXX Sample\n", "plugin.hostres:4: not a number: '0xFEXX'"},
        {"    0x1 0x2\n", "plugin.hostres:3: indented line outside a block"},
        {"class 0xFE0010 parent\n", "plugin.hostres:3: class <ID> parent <ID>"},
        {"implementations\n    0xFE0002 Sample Thing\n",
         "plugin.hostres:4: <ID> <class> [persistent] [stub]"},
        {"strings 1001 language 1 second 0 file missing.strings\n", "missing.strings"},
        {"menus 128\n    0x1 \"Main\"\n", "plugin.hostres:4: <action ID> \"<menu path>\" <position>"},
        {"actions 1800\n    0x1 0x2 \"k\" \"a\" 5\n", "plugin.hostres:4: <class ID> <action ID>"},
    };
    // A fresh folder for each case keeps one case's files from influencing the next, and the trace
    // names the source that failed.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.source);
        const testing_support::TempDir folder(L"hostres");
        // The unnamed stream closes at the end of this statement, so the whole source is on disk
        // before hostres starts.
        std::ofstream(folder / L"plugin.hostres") << header << test.source;
        const auto result = compileHostres(folder.path(), "--name Sample");
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find(test.message), std::string::npos) << result.output;
    }
}

TEST(PlugInFile, BrivanePluginsListsTheSample) {
    const testing_support::TempDir folder(L"brivane");
    const auto outputFile = folder / L"out.txt";
    // The TRUE makes the file handle inheritable; without it the child process could not write to
    // the handle it is given as its output.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE output =
        CreateFileW(outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(output, INVALID_HANDLE_VALUE);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // Both streams share one file, so an error message from the tool appears in the listing that a
    // failed check prints.
    startup.hStdOutput = startup.hStdError = output;
    PROCESS_INFORMATION process{};
    // brivane.exe lies one level above the plug-in folder. Both paths are quoted because either
    // may contain spaces.
    std::wstring command = L"\"" + (HostSession::pluginFolder().parent_path() / L"brivane.exe").wstring() +
                           L"\" plugins \"" + HostSession::plugin(L"SampleShell.dll").wstring() + L"\"";
    // CreateProcessW may write into the command line, so it gets the string's own buffer rather
    // than a constant. The fifth argument, TRUE, passes the inheritable handle on.
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                               &process));
    WaitForSingleObject(process.hProcess, INFINITE);
    // Starts as a failure, so an exit code that could not be read does not count as success.
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Closed only after the child has ended and before the file is read, when the listing is
    // complete.
    CloseHandle(output);
    std::ifstream in(outputFile);
    const std::string listing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(exitCode, 0u) << listing;
    EXPECT_NE(listing.find("SampleShell.dll  ID 0xFE0001  version 6.0.0.352  started"), std::string::npos)
        << listing;
    // One match over the whole list fixes the order as well as the IDs. 0xFE0003 stands before
    // 0xFE0002, the reverse of the decoded implementation list, as fits a chain that is walked
    // from its newest node.
    EXPECT_NE(listing.find("registrations: 0xFE0003, 0xFE0002, 0xFE0005"), std::string::npos) << listing;
}

}  // namespace
