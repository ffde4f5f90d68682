/*
 * Pins down the exact results of the library's small helpers: formatting, 16-bit arithmetic, byte
 * and string handling, paths, record conversion, error texts and resources. Most checks are plain
 * calls with known answers, and buffers are often filled with junk first so that a value left
 * unwritten is noticed. The translation and language tests depend on call order, because
 * StartTranslation, VMSetDLLLanguage and the resource slots change state that later calls see.
 */
#include "support/TempDir.h"
#include "testing/VmTestFiles.h"

#include <gtest/gtest.h>
#include <string.h>

#include <string>

namespace {

using brkvm::toCode;
using brkvm::VMError;

// Passes its arguments on to lvsprintf and also checks that the returned length matches the text.
// A result must fit in 512 bytes with its terminator.
std::string format(const char* pattern, ...) {
    char out[512];
    va_list arguments;
    va_start(arguments, pattern);
    const int length = lvsprintf(out, pattern, arguments);
    va_end(arguments);
    EXPECT_EQ(length, static_cast<int>(strlen(out)));
    return out;
}

TEST(Formatting, PrintfDialectCases) {
    const char* text = "text";
    const char* none = nullptr;
    struct Case {
        std::string produced;
        const char* expected;
    };
    // Several results differ from the standard printf. Zeros go before the sign (00-42), decimals
    // are cut and not rounded (9.99 gives 9.9), and %e and %g print like %f. With no precision, or
    // with 0 or 12, ten decimals appear. %0lp takes two numbers and prints the second one first. A
    // line feed gains a carriage return only when it comes from a %s argument, not from the
    // pattern.
    const Case cases[] = {
        {format("%05d", -42), "00-42"},
        {format("%-4d|", 7), "7   |"},
        {format("%.3f", 2.71828), "2.718"},
        {format("%x", 255), "ff"},
        {format("%o", 8), "8"},
        {format("%ls", none), "(null)"},
        {format("%s", none), "(null)"},
        {format("[%6s]", text), "[  text]"},
        {format("[%-6s]", text), "[text  ]"},
        {format("[%06s]", text), "[  text]"},
        {format("%.2s", text), "te"},
        {format("%d %u", -1, 4294967295u), "-1 4294967295"},
        {format("%ld", 123456789), "123456789"},
        {format("%c%c", 'o', 'k'), "ok"},
        {format("%f", -3.5), "-3.5000000000"},
        {format("%.0e", 1.25), "1.2500000000"},
        {format("%.12g", 0.5), "0.5000000000"},
        {format("%.1f", 9.99), "9.9"},
        {format("%p", 0xAB), "  ab"},
        {format("%0p", 0xAB), "00ab"},
        {format("%0lp", 0x12, 0x3456), "3456:0012"},
        {format("100%%"), "100%"},
        {format("%q"), "q"},
        {format("a\nb%s", "c\nd"), "a\nbc\r\nd"},
        {format("%5x|", 0x1f), "   1f|"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.produced, c.expected);

    char out[32];
    EXPECT_EQ(lsprintf(out, "%s-%d", "n", 5), 3);
    EXPECT_STREQ(out, "n-5");
}

TEST(Formatting, DateAndTimeInTheSystemLocale) {
    // The DOS date is in the high word and the time in the low word. Years count from 1980 and
    // seconds are stored halved, so this is 9 March 2026, 14:05:30.
    const uint32_t dos = (((2026 - 1980) << 9 | 3 << 5 | 9) << 16) | (14 << 11 | 5 << 5 | 15);
    char out[64];
    ASSERT_EQ(FormatDateTime(&dos, out, sizeof(out)), toCode(VMError::None));
    // The exact text is known only for US English. Elsewhere just the year and the separator
    // between date and time are checked.
    if (PRIMARYLANGID(LANGIDFROMLCID(GetSystemDefaultLCID())) == LANG_ENGLISH &&
        SUBLANGID(LANGIDFROMLCID(GetSystemDefaultLCID())) == SUBLANG_ENGLISH_US) {
        EXPECT_STREQ(out, "3/9/2026, 2:05 PM");
    } else {
        EXPECT_NE(strstr(out, "2026"), nullptr) << out;
        EXPECT_NE(strstr(out, ", "), nullptr) << out;
    }
    char small[6];
    ASSERT_EQ(FormatDateTime(&dos, small, sizeof(small)), toCode(VMError::None));
    // Six bytes hold five characters and the terminator, and cutting the text still counts as
    // success.
    EXPECT_EQ(strlen(small), 5u) << "the text is cut to the buffer";
}

TEST(Utilities, SixteenBitArithmetic) {
    // 33000 does not fit and is held at 32767. The lower limit is -32767, not -32768, so the range
    // is symmetric.
    EXPECT_EQ(addABC(30000, 3000, 0), 32767);
    EXPECT_EQ(addABC(-30000, -3000, -10), -32767);
    EXPECT_EQ(addABC(1, 2, 3), 6);
    int16_t result = 0;
    // The first two numbers are multiplied, divided by the third and added to the fourth. Halves
    // round away from zero: 7 / 2 = 3.5 gives 4 and -3.5 gives -4.
    EXPECT_EQ(LABdivCpZ(7, 1, 2, 0, &result), 0);
    EXPECT_EQ(result, 4);
    EXPECT_EQ(LABdivCpZ(-7, 1, 2, 0, &result), 0);
    EXPECT_EQ(result, -4);
    // The return value tells the direction of an overflow, 1 above and -1 below, while result
    // receives the nearest limit.
    EXPECT_EQ(LABdivCpZ(100000, 1, 1, 0, &result), 1);
    EXPECT_EQ(result, 32767);
    EXPECT_EQ(LABdivCpZ(-100000, 1, 1, 0, &result), -1);
    EXPECT_EQ(result, -32767);
    EXPECT_EQ(LABdivCpZ(10, 3, -4, 5, &result), 0);
    EXPECT_EQ(result, -3);  // -(30 + 2) / 4 + 5
    EXPECT_EQ(ABdivC(100, 100, 3, 0), 3333);
    // -10000 / 3 is about -3333.33. The result stays -3333 with a last argument of 1, so that
    // argument is not added to the quotient as in LABdivCpZ, which would give -3332.
    EXPECT_EQ(ABdivC(-100, 100, 3, 1), -3333);
    EXPECT_EQ(ABdivC(1000, 1000, 2, 0), 32767);
    EXPECT_EQ(ABdivC(1000, 1000, -2, 0), -32767);
}

TEST(Utilities, ByteOrderAndBitFields) {
    unsigned char bytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    unsigned char out[9] = {};
    // Nine bytes hold four pairs. The odd last byte is not copied, so out[8] keeps its zero.
    swapb(bytes, out, 9);
    EXPECT_EQ(memcmp(out, "\x02\x01\x04\x03\x06\x05\x08\x07\x00", 9), 0);
    // swapw reverses groups of four bytes. Only the two full groups are compared, not the ninth
    // byte.
    swapw(bytes, out, 9);
    EXPECT_EQ(memcmp(out, "\x04\x03\x02\x01\x08\x07\x06\x05", 8), 0);

    // Overlapping, destination above the source.
    unsigned char overlap[10] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0};
    // A plain copy from the front would overwrite bytes 3 and 4 before reading them, so the result
    // has to come out as if the source had been saved first.
    swapb(overlap, overlap + 2, 8);
    EXPECT_EQ(memcmp(overlap, "\x01\x02\x02\x01\x04\x03\x06\x05\x08\x07", 10), 0);
    unsigned char inPlace[4] = {1, 2, 3, 4};
    swapw(inPlace, inPlace, 4);
    EXPECT_EQ(memcmp(inPlace, "\x04\x03\x02\x01", 4), 0);

    uint16_t field = 0x0180;
    SwapBitField(&field);
    // The bits are reversed within each byte and the bytes stay in place: 01 becomes 80 and 80
    // becomes 01. Reversing all 16 bits would give 0x0180 again.
    EXPECT_EQ(field, 0x8001);
    field = 0x1234;
    SwapBitField(&field);
    // 0x12 is 00010010 and reversed 01001000, or 0x48; 0x34 is 00110100 and reversed 00101100, or
    // 0x2C.
    EXPECT_EQ(field, 0x482C);
}

TEST(Utilities, StringsAndMemory) {
    EXPECT_EQ(vstrncmp("abcX", "abcY", 3), 0);
    EXPECT_EQ(vstrncmp("abcX", "abcY", 4), -1);
    EXPECT_EQ(vstrncmp("\xF0", "a", 1), 1) << "bytes compare unsigned";
    // The comparison ends at the terminator, so a count beyond the strings does no harm.
    EXPECT_EQ(vstrncmp("ab", "ab", 10), 0);
    EXPECT_EQ(vstrncmpi("HeLLo", "hello!", 5), 0);
    EXPECT_EQ(vstrncmpi("b", "A", 1), 1);
    EXPECT_EQ(vstrcmpi("ABC", "abc"), 0);
    EXPECT_LT(vstrcmp("a", "b"), 0);
    EXPECT_EQ(vstrlen("four"), 4);

    char buffer[8];
    memset(buffer, 'z', sizeof(buffer));
    vstrncpy(buffer, "ab", 5);
    // The copy fills up to the count with zeros, here three of them, and leaves the bytes behind
    // it alone.
    EXPECT_EQ(memcmp(buffer, "ab\0\0\0zzz", 8), 0);
    vstrncpy(buffer, "abcdefgh", 3);
    // The two zeros after "abc" are left from the copy before; this call wrote three bytes only.
    EXPECT_EQ(memcmp(buffer, "abc\0\0zzz", 8), 0) << "no terminator when the text is long";
    EXPECT_EQ(vstrcpy(buffer, "ab"), buffer);
    EXPECT_STREQ(vstrcat(buffer, "cd"), "abcd");

    unsigned char memory[8] = {};
    vmemset(memory, 0x41, 3);
    EXPECT_EQ(memcmp(memory, "AAA\0", 4), 0);
    // The count is in 16-bit words, so 2 fills four bytes, low byte first.
    vwordset(memory, 0x1234, 2);
    EXPECT_EQ(memcmp(memory, "\x34\x12\x34\x12\0", 5), 0);
    unsigned char moving[6] = {1, 2, 3, 4, 5, 6};
    // The ranges overlap with the destination one byte higher. A simple forward copy would spread
    // the first 1 over the whole range.
    vmemcpy(moving + 1, moving, 4);
    EXPECT_EQ(memcmp(moving, "\x01\x01\x02\x03\x04\x06", 6), 0);
    EXPECT_EQ(vmemcmp("\x01\xFF", "\x01\x02", 2), 1);
    EXPECT_EQ(vmemcmp("\x01\x00", "\x01\x00", 2), 0);
}

TEST(Utilities, PathHelpers) {
    struct NameCase {
        const char* path;
        const char* name;
        const char* extension;
    };
    // Backslash and colon both end the folder part, and a dot inside a folder name does not start
    // an extension. The extension comes back without its dot, or as null if there is none.
    for (const NameCase& c :
         {NameCase{"C:\\dir.d\\file.txt", "file.txt", "txt"}, NameCase{"C:file", "file", nullptr},
          NameCase{"plain", "plain", nullptr}, NameCase{"C:\\dir.d\\noext", "noext", nullptr},
          NameCase{"a.b.c", "a.b.c", "c"}}) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(FMLocateName(c.path), c.name);
        if (c.extension) {
            EXPECT_STREQ(FMLocateExt(c.path), c.extension);
        } else {
            EXPECT_EQ(FMLocateExt(c.path), nullptr);
        }
    }
    EXPECT_EQ(FMLocateName(nullptr), nullptr);
    EXPECT_EQ(FMFileHasExt("x.PUB", "pub"), 1);
    EXPECT_EQ(FMFileHasExt("x", "pub"), 0);

    struct RootCase {
        const char* path;
        uint16_t size;
        const char* root;
    };
    // A network root is server plus share, with the closing backslash added if the path lacks it.
    // "\\server\share\" has 15 characters and does not fit in 10, so the buffer is emptied, as it
    // is for paths without a root.
    for (const RootCase& c :
         {RootCase{"C:\\a\\b", 64, "C:\\"}, RootCase{"\\\\server\\share\\dir\\f", 64, "\\\\server\\share\\"},
          RootCase{"\\\\server\\share", 64, "\\\\server\\share\\"}, RootCase{"\\\\server\\share\\x", 10, ""},
          RootCase{"relative\\x", 64, ""}, RootCase{"\\\\server", 64, ""}}) {
        SCOPED_TRACE(c.path);
        char root[64] = "junk";
        FMGetRootPathName(c.path, root, c.size);
        EXPECT_STREQ(root, c.root);
    }
    char directory[MAX_PATH] = "junk";
    FMExtractDirectory("C:\\dir\\sub\\file.txt", directory);
    EXPECT_STREQ(directory, "C:\\dir\\sub\\");
    FMExtractDirectory(nullptr, directory);
    EXPECT_STREQ(directory, "");
}

TEST(Utilities, OlderRecordLayouts) {
    _FILESPEC spec = vm_testing::specFor("C:\\folder\\file.pub", 0x42555050);
    spec.flags = FS_FLAG_WRITE | FS_FLAG_OPEN | FS_FLAG_CLOSE_AFTER_ACCESS;
    // The four bytes past the old record are guards: they must still read 0xEE after the
    // conversion.
    unsigned char old[FILESPEC_OLD_SIZE + 4];
    memset(old, 0xEE, sizeof(old));
    ASSERT_EQ(FMNewToOld(&spec, old), toCode(VMError::None));
    // The open flag is dropped on the way to the old record, while the other two are kept.
    EXPECT_EQ(old[0], FS_FLAG_WRITE | FS_FLAG_CLOSE_AFTER_ACCESS);
    EXPECT_EQ(old[1], 0);
    // The type 0x42555050 is stored low byte first as 50 50 55 42, which reads "PPUB".
    EXPECT_EQ(memcmp(old + 2, "PPUB", 4), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(old + 8), "C:\\folder\\file.pub");
    EXPECT_EQ(old[FILESPEC_OLD_SIZE], 0xEE);

    // A path the older record cannot hold is refused, not cut into its neighbour.
    memset(spec.path, 'p', 200);
    spec.path[200] = '\0';
    memset(old, 0xEE, sizeof(old));
    EXPECT_EQ(FMNewToOld(&spec, old), toCode(VMError::Other));
    EXPECT_EQ(old[FILESPEC_OLD_SIZE], 0xEE);

    unsigned char five[FILESPEC5_SIZE];
    memset(five, 0x11, sizeof(five));
    _FILESPEC converted;
    // The 0xCC filling shows that the zeros checked below are written by the conversion and were
    // not there by chance.
    memset(&converted, 0xCC, sizeof(converted));
    ASSERT_EQ(FileSpec5to6(five, &converted), toCode(VMError::None));
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&converted)[FILESPEC5_SIZE - 1], 0x11);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(&converted)[FILESPEC5_SIZE], 0);
    EXPECT_EQ(converted.handle, 0u);

    HGLOBAL name = nullptr;
    _FILESPEC full = vm_testing::specFor("C:\\folder\\file.pub");
    // With 1 the text is the folder with its closing backslash, and with 0 the whole path. The
    // handle belongs to the caller, who frees it before asking again.
    ASSERT_EQ(FMFullName(&full, 1, &name), toCode(VMError::None));
    EXPECT_STREQ(static_cast<char*>(MMGetPointer(name)), "C:\\folder\\");
    GlobalFree(name);
    ASSERT_EQ(FMFullName(&full, 0, &name), toCode(VMError::None));
    EXPECT_STREQ(static_cast<char*>(MMGetPointer(name)), "C:\\folder\\file.pub");
    GlobalFree(name);
}

TEST(Utilities, VersionsErrorTextsAndTranslation) {
    EXPECT_EQ(VMRevision(), 0x0207FFFFu);
    EXPECT_EQ(VMGetSystemVersion(), 3);

    char text[128];
    EXPECT_EQ(VMErrorStr(toCode(VMError::SameFile), text, sizeof(text)), 1);
    EXPECT_STREQ(text, "A file cannot be copied onto itself.");
    // An unknown code returns 0 and also empties the buffer, so the text of the call before does
    // not remain.
    EXPECT_EQ(VMErrorStr(0x5000, text, sizeof(text)), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(VMErrorStr(0x4016, text, sizeof(text)), 0) << "a code without a text";
    EXPECT_EQ(VMErrorStr(toCode(VMError::OpenFailed), nullptr, 10), 0);

    // The translation calls are refused until StartTranslation has run, and again after
    // EndTranslation below.
    EXPECT_EQ(TransText("a", text, 1), toCode(VMError::NoTranslation));
    _FILESPEC folder = vm_testing::specFor("C:\\docs\\old.pub");
    ASSERT_EQ(StartTranslation(&folder), toCode(VMError::None));
    EXPECT_EQ(TransText("abc", text, 3), toCode(VMError::None));
    // The length is given explicitly because the check does not count on a terminator.
    EXPECT_EQ(std::string(text, 3), "abc");

    struct Case {
        const char* title;
        const char* path;
    };
    // Characters not allowed in file names are dropped, and a title with nothing left becomes
    // "Untitled". The folder comes from the path given to StartTranslation, without its file name.
    for (const Case& c : {Case{"My: \"Report\" 1/2?", "C:\\docs\\My Report 12"},
                          Case{"\\/:*?", "C:\\docs\\Untitled"}, Case{"tab\there", "C:\\docs\\tabhere"}}) {
        SCOPED_TRACE(c.title);
        _FILESPEC spec;
        memset(&spec, 0, sizeof(spec));
        spec.type = 3;
        spec.flags = FS_FLAG_OPEN | FS_FLAG_WRITE | 0x80;
        spec.handle = 77;
        spec.position = 9;
        strcpy(spec.path, c.title);
        ASSERT_EQ(TransFileSpec(&spec), toCode(VMError::None));
        EXPECT_STREQ(spec.path, c.path);
        EXPECT_EQ(spec.type, 0);
        // Open and write are cleared with the handle and position, while the unrelated bit 0x80
        // survives.
        EXPECT_EQ(spec.flags, 0x80);
        EXPECT_EQ(spec.handle, 0u);
        EXPECT_EQ(spec.position, 0u);
    }
    EXPECT_EQ(EndTranslation(), toCode(VMError::None));
    _FILESPEC spec{};
    EXPECT_EQ(TransFileSpec(&spec), toCode(VMError::NoTranslation));
}

TEST(Utilities, LanguagePathFromTheProductKey) {
    const char* productKey = "software\\tolvo\\Tessarine65";
    HKEY key = nullptr;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, productKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    const std::string root = "C:\\Lang" + std::to_string(GetCurrentProcessId());
    RegSetValueExA(key, "VmTestRoot", 0, REG_SZ, reinterpret_cast<const BYTE*>(root.c_str()),
                   static_cast<DWORD>(root.size() + 1));
    RegSetValueExA(key, "VmTestLanguage", 0, REG_SZ, reinterpret_cast<const BYTE*>("Deutsch"), 8);
    const DWORD number = 1;
    RegSetValueExA(key, "VmTestNumber", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);

    char path[MAX_PATH] = "junk";
    EXPECT_EQ(VMBuildLangPath("VmTestRoot", "VmTestLanguage", path, sizeof(path)), toCode(VMError::None));
    EXPECT_EQ(path, root + "\\Deutsch");
    // The backslash, the seven letters of "Deutsch" and the terminator make nine bytes beyond the
    // root, so one byte less must fail.
    const uint16_t exact = static_cast<uint16_t>(root.size() + 9);
    EXPECT_EQ(VMBuildLangPath("VmTestRoot", "VmTestLanguage", path, exact), toCode(VMError::None));
    struct Case {
        const char* first;
        const char* second;
        uint16_t size;
    };
    // A short buffer, a missing value, a number in place of text, and an empty or null name all
    // give 3 and an empty path.
    for (const Case& c :
         {Case{"VmTestRoot", "VmTestLanguage", static_cast<uint16_t>(exact - 1)},
          Case{"VmTestRoot", "VmTestMissing", MAX_PATH}, Case{"VmTestRoot", "VmTestNumber", MAX_PATH},
          Case{"", "VmTestLanguage", MAX_PATH}, Case{nullptr, "VmTestLanguage", MAX_PATH}}) {
        strcpy(path, "junk");
        EXPECT_EQ(VMBuildLangPath(c.first, c.second, path, c.size), 3);
        EXPECT_STREQ(path, "");
    }
    // Only the values made here are removed. The product key itself stays, as it may hold other
    // settings.
    for (const char* name : {"VmTestRoot", "VmTestLanguage", "VmTestNumber"}) RegDeleteValueA(key, name);
    RegCloseKey(key);
}

TEST(Utilities, LanguageFolderNeedsItsResourceLibrary) {
    testing_support::TempDir empty(L"vm-lang");
    HMODULE before = VMGetDLLResHdl("BRKVMR32.RSL");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(VMGetDLLResHdl("brkvmr32.rsl"), before) << "cached, whatever the case";
    // The folder exists but has no resource library in it, so the change is refused.
    EXPECT_EQ(VMSetDLLLanguage(empty.path().string().c_str()), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(VMGetDLLResHdl("BRKVMR32.RSL"), before) << "the old folder and cache stay";
    EXPECT_EQ(VMFreeDLLResHdl("BRKVMR32.RSL"), toCode(VMError::None));
    // The first call already released the cached library, so a second one reports that there is
    // nothing to free.
    EXPECT_EQ(VMFreeDLLResHdl("BRKVMR32.RSL"), 2);
    EXPECT_EQ(VMGetDLLResHdl("NOSUCH.RSL"), nullptr);

    HMODULE library = VMGetDLLResHdl("BRKVMR32.RSL");
    ASSERT_NE(library, nullptr);
    int16_t number = 0;
    HMODULE tests = GetModuleHandleA(nullptr);
    struct NumberCase {
        uint16_t id;
        int16_t value;
    };
    // The numbers are read from the test program's own resources, not from the language library.
    for (const NumberCase& c : {NumberCase{100, -12}, NumberCase{101, 34}, NumberCase{102, 0},
                                NumberCase{103, 1234} /* seven characters at most */}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(vrGetShortInt(tests, 0, c.id, &number), toCode(VMError::None));
        EXPECT_EQ(number, c.value);
    }
    EXPECT_EQ(vrGetShortInt(tests, 0, 1234, &number), toCode(VMError::Other));
    char text[16];
    EXPECT_EQ(vrLoadString(library, 0, 10000, text, sizeof(text)), 8);
    EXPECT_STREQ(text, "Untitled");

    uint16_t slot = 0;
    void* table = nullptr;
    ASSERT_EQ(vrGetItLockIt(library, MAKEINTRESOURCEA(10), MAKEINTRESOURCEA(130), &slot, &table),
              toCode(VMError::None));
    EXPECT_GE(slot, 1);
    EXPECT_EQ(static_cast<unsigned char*>(table)[0x41], 0x41);
    // Slots are numbered from 1 and 0 means failure. One is already taken by the call above, so
    // six more fill the seven.
    uint16_t slots[7] = {slot};
    for (int i = 1; i < 7; ++i)
        slots[i] = vrGetResource(library, MAKEINTRESOURCEA(10), MAKEINTRESOURCEA(130));
    EXPECT_EQ(slots[6], 7);
    EXPECT_EQ(vrGetResource(library, MAKEINTRESOURCEA(10), MAKEINTRESOURCEA(130)), 0)
        << "all seven slots are taken";
    EXPECT_EQ(vrUnlockResource(3), toCode(VMError::None));
    // Unlocking released slot 3, and the next request gets that same number although the slots
    // around it are still in use.
    EXPECT_EQ(vrGetResource(library, MAKEINTRESOURCEA(10), MAKEINTRESOURCEA(130)), 3);
    EXPECT_EQ(vrLockResource(0), nullptr);
    EXPECT_EQ(vrLockResource(8), nullptr);
    EXPECT_EQ(vrGetItLockIt(library, MAKEINTRESOURCEA(10), MAKEINTRESOURCEA(999), &slot, &table),
              toCode(VMError::Other));
    EXPECT_EQ(VMSetDLLLanguage(nullptr), toCode(VMError::None));

    // The folder beside the programs holds the library, so it is taken.
    char program[MAX_PATH];
    GetModuleFileNameA(nullptr, program, MAX_PATH);
    *strrchr(program, '\\') = '\0';
    // The language folder is shared state and stays set to the program's folder when the test
    // ends.
    EXPECT_EQ(VMSetDLLLanguage(program), toCode(VMError::None));
    EXPECT_NE(VMGetDLLResHdl("BRKVMR32.RSL"), nullptr);
}

}  // namespace
