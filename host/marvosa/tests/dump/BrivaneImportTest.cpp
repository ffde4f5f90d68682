// `brivane import` as a user runs it, and the outside checks of a stream it saves.
#include "marvosa/host/ImportRunner.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/Utf8Path.h"
#include "support/WindowsProgram.h"

#include <windows.h>
// gdiplus.h needs the Windows types above it, objidl.h's among them.
// clang-format off
#include <objidl.h>
#include <gdiplus.h>
// clang-format on
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

using testing_support::programBeside;
using testing_support::TempDir;

// Quoted for the command line.
std::wstring argument(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

// Writes a small text file into the test's folder. Its name matters, because the dumps expected
// below repeat it in their file line.
std::filesystem::path plainDocument(const TempDir& folder) {
    const auto document = folder / L"plain.doc";
    testing_support::writeFileBytes(document, "A fake document\n");
    return document;
}

// Runs the brivane.exe that lies beside the test program. The arguments are one command line and
// not a list, so callers have to quote paths with argument() and put the spaces between options
// themselves.
testing_support::WindowsProgramResult brivaneImport(const TempDir& folder, const std::wstring& arguments) {
    return testing_support::runWindowsProgram(programBeside(L"brivane.exe"), L"import " + arguments,
                                              folder.path());
}

TEST(BrivaneImport, ExitStatusSaysWhetherTheSequenceRan) {
    const TempDir folder(L"brivane-import");
    const auto document = argument(plainDocument(folder));
    const auto fake = L"--module " + argument(programBeside(L"fake_reader.mvrd")) + L" ";
    // A file with the module extension but without a library's contents, so loading it fails
    // although it exists.
    const auto notADll = folder / L"text.mvrd";
    testing_support::writeFileBytes(notADll, "not a module\n");
    // Status 0 is a finished import, 2 a command line that cannot be understood, and 1 an import
    // that failed after that. The message is only a part of the output and may stand anywhere in
    // it. The last two rows run the same command without --module, once to find the dump and once
    // to find the error.
    const struct {
        std::wstring arguments;
        unsigned long status;
        const char* message;
    } kCases[] = {
        {fake + document, 0, "import-dump 1\nmodule: fake_reader.mvrd\nfile: plain.doc\n"},
        {L"", 2, "brivane import: no FILE to import"},
        {fake + L"--getters soon " + document, 2, "--getters takes now or late, not soon"},
        {fake + argument(folder / L"missing.doc"), 1, "missing.doc: it does not exist"},
        {L"--module " + argument(folder / L"missing.mvrd") + L" " + document, 1,
         "cannot load the reader module"},
        {L"--module " + argument(notADll) + L" " + document, 1, "cannot load the reader module"},
        {L"--module " + argument(programBeside(L"Marvosa.dll")) + L" " + document, 1,
         "the reader module exports no GetReader"},
        // A document the module does not read fails the command; its dump is printed all the same.
        {document, 1, "module: TessarineReader.mvrd\n"},
        {document, 1, "brivane import: the module did not read "},
    };
    for (const auto& kase : kCases) {
        const auto run = brivaneImport(folder, kase.arguments);
        EXPECT_EQ(run.exitCode, kase.status) << run.output;
        // The whole output is shown on failure, since the searched part alone would not tell what
        // the program said instead.
        EXPECT_NE(run.output.find(kase.message), std::string::npos) << run.output;
    }
}

TEST(BrivaneImport, PrintsTheDumpThatRunImportGivesInProcess) {
    const TempDir folder(L"brivane-import");
    const auto document = plainDocument(folder);
    mvhost::ImportOptions options;
    options.module = programBeside(L"fake_reader.mvrd");
    options.document = document;
    // This dump is the reference for both runs below. They use the same module and document, so
    // the texts must match byte for byte.
    const std::string inProcess = mvhost::runImport(options);

    const auto module = L"--module " + argument(options.module) + L" ";
    const auto printed = brivaneImport(folder, module + argument(document));
    EXPECT_EQ(printed.exitCode, 0u);
    EXPECT_EQ(printed.output, inProcess);

    // With --out the dump goes to the file and nothing is printed. This run also asks for late
    // getters and still has to give the reference text, so the time at which the getters are
    // called must not show in the dump.
    const auto out = folder / L"dump.txt";
    const auto written =
        brivaneImport(folder, module + L"--getters late --out " + argument(out) + L" " + argument(document));
    EXPECT_EQ(written.exitCode, 0u);
    EXPECT_EQ(written.output, "");
    EXPECT_EQ(testing_support::readFileBytes(out), inProcess);
}

TEST(BrivaneImport, AnyFileGivesADump) {
    const TempDir folder(L"brivane-import");
    // The program itself serves as a binary document, which the fake reader accepts like the text
    // file.
    const auto run = brivaneImport(folder, L"--module " + argument(programBeside(L"fake_reader.mvrd")) +
                                               L" " + argument(programBeside(L"brivane.exe")));
    EXPECT_EQ(run.exitCode, 0u);
    // rfind with position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(run.output.rfind("import-dump 1\nmodule: fake_reader.mvrd\nfile: brivane.exe\n", 0), 0u)
        << run.output;
    EXPECT_NE(run.output.find("\n#1 d1 Publication#1\n"), std::string::npos);
    // The dump itself reports the blocks left after the module is unloaded, so a leak in the
    // import would change this line.
    EXPECT_NE(run.output.find("\nmemory blocks live after unload: 0\n"), std::string::npos);
}

TEST(ImportLocale, TheAnsiCodePageIsPinned) { EXPECT_EQ(GetACP(), 1252u); }

// {557CF406-1A04-11D3-9A73-0000F81EF32E}: the built-in PNG encoder.
const CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// A small picture in four colours, written by GDI+.
bool writePicture(const std::filesystem::path& file) {
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    // GDI+ has to be started before its other functions are called, and the token is needed again
    // to shut it down.
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    if (GdiplusStartup(&token, &input, nullptr) != Ok) return false;
    GpBitmap* bitmap = nullptr;
    // With stride 0 and no pixel data GDI+ allocates the picture itself. `saved` carries the
    // result on: after a failure the drawing and saving are skipped, but the cleanup below still
    // runs.
    bool saved = GdipCreateBitmapFromScan0(6, 4, 0, PixelFormat32bppARGB, nullptr, &bitmap) == Ok;
    const ARGB colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    for (INT y = 0; saved && y < 4; ++y) {
        // The sum x + y picks the colour, so row 0 uses 0 1 2 3 0 1 and row 1 starts with colour
        // 1.
        for (INT x = 0; x < 6; ++x) GdipBitmapSetPixel(bitmap, x, y, colours[(x + y) % 4]);
    }
    saved = saved && GdipSaveImageToFile(bitmap, file.wstring().c_str(), &kPngEncoder, nullptr) == Ok;
    // The bitmap has to go before the shutdown, after which GDI+ objects may no longer be used.
    if (bitmap) GdipDisposeImage(bitmap);
    GdiplusShutdown(token);
    return saved;
}

TEST(SavedStreams, APictureStreamPassesPngcheckAndPythonsCrcMatchesTheDump) {
    const TempDir folder(L"brivane-import");
    const auto document = plainDocument(folder);
    // The picture is named after the document with .png added and has to be there before the
    // import runs.
    ASSERT_TRUE(writePicture(folder / L"plain.doc.png"));
    const auto streams = folder / L"streams";
    std::filesystem::create_directories(streams);
    const auto run =
        brivaneImport(folder, L"--module " + argument(programBeside(L"fake_reader.mvrd")) +
                                  L" --save-streams " + argument(streams) + L" " + argument(document));
    ASSERT_EQ(run.exitCode, 0u) << run.output;

    // The first group is the size in bytes and the second the CRC as eight upper-case hex digits.
    // Both are compared as text below, with the saved file and with Python's result.
    const std::regex streamLine(R"(\[25\] GetIsReversedSides = stream (\d+) bytes crc32 ([0-9A-F]{8})\n)");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(run.output, match, streamLine)) << run.output;
    // The file name joins the element's name in the dump and the getter that gave the stream.
    const auto saved = streams / L"Publication#1.GetIsReversedSides.bin";
    const std::string bytes = testing_support::readFileBytes(saved);
    EXPECT_EQ(std::to_string(bytes.size()), match[1].str());
    // A PNG file starts with these eight bytes. The carriage return and line feed among them would
    // show a stream saved in text mode.
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n");
    // The dump writes unprintable bytes as escapes, so the backslashes are doubled here to search
    // for the escape text and not for the bytes.
    EXPECT_NE(run.output.find("| \"\\x89PNG\\x0D\"\n"), std::string::npos) << run.output;

    const auto check = testing_support::runHostTool("pngcheck -v " + testing_support::hostPath(saved));
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // The size matches the bitmap made by writePicture, so the stream is that picture and not just
    // some valid PNG.
    EXPECT_NE(check.output.find("6 x 4"), std::string::npos) << check.output;
    // Python computes the CRC independently of the host. %08X pads it to eight upper-case digits,
    // the form the dump uses, so the strings can be compared directly.
    const auto crc =
        testing_support::runPython("import sys, zlib\n"
                                   "print('%08X' % zlib.crc32(open(sys.argv[1], 'rb').read()))\n",
                                   {testing_support::hostPath(saved)});
    EXPECT_EQ(crc.exitCode, 0) << crc.output;
    EXPECT_EQ(crc.output, match[2].str() + "\n");
}

}  // namespace
