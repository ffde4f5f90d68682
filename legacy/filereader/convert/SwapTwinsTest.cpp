// Documents of the other byte order against their native twins: one
// description written both ways must read the same through tsread, once the
// storage library has converted the swapped one with the layout's dispatcher.
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/WindowsProgram.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <string>

namespace {

using testing_support::programBeside;
using testing_support::runWindowsProgram;
using testing_support::TempDir;

// Records of classes with plans, their variant parts chosen by kind, value
// and flag, in values a swap can produce: cleared ranges and colour bytes hold
// what the conversion leaves there.
const char kTables[] = R"(
table 24
record
u16 2 0x5566
u32 22 0x11223344
u16 916 0x8001
table 25
record count=3 fill=0x21
u8 0 6
table 25
record fill=0x33
u8 0 12
table 21
record
u16 36 2
u8 38 0x12
u8 39 0x34
u8 40 0x56
u8 42 0x56
u16 88 0x1234
u16 36 2
table 45
record fill=0x11
u8 5 0x81
table 12
record count=2 fill=0x5A
table 33
record fill=0x07
table 18
record fill=0x09
u8 4 1
table 5
record count=2 fill=0x42
table 41
bytes "abcdef"
table 26
record count=4 fill=0x3C
)";

std::string tsread(const TempDir& dir, const std::filesystem::path& document) {
    const auto result = runWindowsProgram(programBeside(L"tsread.exe"),
                                          L"\"" + document.wstring() + L"\" --records", dir.path());
    EXPECT_EQ(result.exitCode, 0u) << result.output;
    return result.output;
}

// olefile reads the main stream: the mark and the version word of the other order.
void expectOtherOrder(const std::filesystem::path& document, uint16_t versionWord) {
    const auto check = testing_support::runPython(R"(import olefile, struct, sys
d = olefile.OleFileIO(sys.argv[1]).openstream("Tessarine").read()
mark, = struct.unpack_from(">H", d, 6)
signature, version = struct.unpack_from(">HH", d, 108)
assert (mark, signature) == (0x99FF, 0x5453), (hex(mark), hex(signature))
print(version)
)",
                                                  {testing_support::hostPath(document)});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_EQ(check.output, std::to_string(versionWord) + "\n");
}

std::filesystem::path generate(const TempDir& dir, const wchar_t* name, const std::string& description) {
    CoInitialize(nullptr);
    const auto path = dir / name;
    tsfixture::writeFixture(tsfixture::parseFixture(description), path);
    CoUninitialize();
    return path;
}

TEST(SwapTwins, SwappedDocumentsReadAsTheirNativeTwinsInEveryLayout) {
    TempDir dir(L"swaptwins");
    const struct {
        const char* layout;
        uint16_t versionWord;
    } kLayouts[] = {{"6E", 0x0600}, {"6J", 0x8600}, {"7E", 0x0632}, {"7J", 0x8632}};
    for (const auto& [layout, versionWord] : kLayouts) {
        SCOPED_TRACE(layout);
        const std::string description = std::string("layout ") + layout + "\n" + kTables;
        const std::string native = tsread(dir, generate(dir, L"native.tsd", description));
        const auto swappedDocument = generate(dir, L"swapped.tsd", "order swapped\n" + description);
        expectOtherOrder(swappedDocument, versionWord);
        EXPECT_NE(native.find("records"), std::string::npos) << native;
        EXPECT_EQ(tsread(dir, swappedDocument), native);
    }
}

TEST(SwapTwins, TheGeneratorRefusesRecordsNoSwapProduces) {
    TempDir dir(L"swaprefused");
    const struct {
        const char* name;
        const char* record;
    } kCases[] = {
        {"a cleared range holding a byte", "table 24\nrecord\nu8 2436 1\n"},
        {"a colour with its fourth byte set", "table 24\nrecord\ntable 21\nrecord\nu8 107 1\n"},
    };
    for (const auto& [name, record] : kCases) {
        const std::string description = std::string("layout 7J\norder swapped\n") + record;
        EXPECT_THROW(generate(dir, L"refused.tsd", description), tsfixture::FixtureError) << name;
    }
}

}  // namespace
