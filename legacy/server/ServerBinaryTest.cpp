// TSReaderHost.exe judged from outside by python3-pefile: it exports its own
// compound-file procedures, binds the virtual-memory library by ordinal only
// and takes the reader from TSFileReader.
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/WindowsProgram.h"

#include <gtest/gtest.h>

namespace {

// Prints one line per fact, so the test can search plain text. An import without a name is printed
// as the word ordinal. An export without a name makes decode fail, which the test sees as a
// non-zero exit code.
const char* const kImportsAndExports = R"(
import sys, pefile
pe = pefile.PE(sys.argv[1])
print('subsystem %d' % pe.OPTIONAL_HEADER.Subsystem)
for symbol in pe.DIRECTORY_ENTRY_EXPORT.symbols:
    print('export %s' % symbol.name.decode())
for library in pe.DIRECTORY_ENTRY_IMPORT:
    for symbol in library.imports:
        print('import %s %s' % (library.dll.decode(), symbol.name.decode() if symbol.name else 'ordinal'))
)";

TEST(ServerBinary, ExportsTheCompoundProceduresAndBindsTheStorageLibraryByOrdinal) {
    const auto result = testing_support::runPython(
        kImportsAndExports, {testing_support::hostPath(testing_support::programBeside(L"TSReaderHost.exe"))});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The names are joined into one block and searched for as a whole, so they must be printed on
    // consecutive lines in this order.
    std::string exports;
    for (const char* name :
         {"mvCDClose", "mvCDCreateSpec", "mvCDDelete", "mvCDFlush", "mvCDGetEOF", "mvCDOpen",
          "mvCDOpenCreate", "mvCDRead", "mvCDSameFile", "mvCDSetEOF", "mvCDWrite"})
        exports += std::string("export ") + name + "\n";
    EXPECT_NE(result.output.find(exports), std::string::npos) << result.output;
    // The line end in the searched text keeps a longer function name that merely starts the same
    // from matching.
    EXPECT_NE(result.output.find("import TSFileReader.dll GetTSFileReader\n"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("import BRKVM32CJK.dll ordinal\n"), std::string::npos) << result.output;
    // An import by name would be printed with that name, so one starting with FM fails here even
    // when other imports are by ordinal.
    EXPECT_EQ(result.output.find("import BRKVM32CJK.dll FM"), std::string::npos) << result.output;
}

}  // namespace
