// Reading packages that lie about themselves: checksums, sizes, methods, duplicate names, the end
// record of exactly 65,535 entries, short files; and entry names outside plain ASCII as outside
// tools read them.
#include "pkg/Package.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "testing/PackageTesting.h"

#include <gtest/gtest.h>

#include <ios>
#include <optional>
#include <string>
#include <vector>

namespace pkg {
namespace {

using namespace pkg_testing;
using zip::ZipPackageFactory;

IPackagePtr OpenForReading(const std::filesystem::path& path) {
    return ZipPackageFactory::Instance().OpenPackage(utf8(path), kOpenIn, nullptr, nullptr);
}

// Reads a file entry to its end with the stream's bad state raising, so the library's own error
// comes out; `data` keeps what was delivered before it.
std::optional<PackageError> ReadEntry(const IPkgFilePtr& file, std::string& data) {
    data.clear();
    // A refusal by GetStream and a failure during reading are captured alike, and no value means
    // that the entry was read to its end without an error.
    return CodeOf([&] {
        IPkgStreamPtr stream = file->GetStream(kStreamRead);
        // A standard stream catches an exception from its buffer and only sets badbit; with badbit
        // in the mask the original exception is rethrown. Failbit stays out of the mask, because
        // the short last read sets it on intact data too.
        stream->exceptions(std::ios::badbit);
        char buffer[4096];
        // The loop tests gcount and not the stream state, since the last partial read sets failbit
        // although it delivered bytes. With 5000 bytes the reads give 4096, 904 and 0, and the 0
        // ends the loop.
        while (stream->read(buffer, sizeof buffer), stream->gcount() > 0)
            data.append(buffer, static_cast<size_t>(stream->gcount()));
    });
}

// Python helpers that write a package and then overwrite fields of one entry's central header
// (offsets from the header's start) or of its local header.
const char* kPatchHelpers =
    "import sys, os, struct, zipfile\n"
    "folder = os.path.dirname(sys.argv[1])\n"
    "def central_at(data, name):\n"
    "    at = struct.unpack_from('<I', data, data.rindex(b'PK\\x05\\x06') + 16)[0]\n"
    "    while True:\n"
    "        n, m, k = struct.unpack_from('<HHH', data, at + 28)\n"
    "        if data[at + 46:at + 46 + n] == name.encode(): return at\n"
    "        at += 46 + n + m + k\n"
    "def patch(file, name, central=(), local=()):\n"
    "    path = os.path.join(folder, file)\n"
    "    data = bytearray(open(path, 'rb').read())\n"
    "    at = central_at(bytes(data), name)\n"
    "    local_at = struct.unpack_from('<I', data, at + 42)[0]\n"
    "    for offset, fmt, value in central: struct.pack_into(fmt, data, at + offset, value)\n"
    "    for offset, fmt, value in local: struct.pack_into(fmt, data, local_at + offset, value)\n"
    "    open(path, 'wb').write(data)\n"
    "def make(file, entries):\n"
    "    with zipfile.ZipFile(os.path.join(folder, file), 'w') as z:\n"
    "        for name, data, method in entries: z.writestr(name, data, method)\n"
    "S, D = zipfile.ZIP_STORED, zipfile.ZIP_DEFLATED\n";

struct EntryCase {
    const char* what;
    const wchar_t* file;
    const char* entry;
    std::optional<PackageError> error;  // none: it reads whole
    size_t mostDelivered;               // never more bytes than this come out
};

// Opening happens outside the error capture, so a package with a false entry must still open and
// fail only when that entry is read.
void ExpectEntryCases(const testing_support::TempDir& dir, const std::vector<EntryCase>& cases) {
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.what);
        IPackagePtr package = OpenForReading(dir / c.file);
        std::string data;
        EXPECT_EQ(ReadEntry(package->GetFile(c.entry, true), data), c.error);
        // An upper limit, not an exact size: how many bytes come out before the error is raised is
        // left to the reader.
        EXPECT_LE(data.size(), c.mostDelivered);
    }
}

TEST(PackageReadEntryData, ChecksumAndDeclaredSizesAreHeld) {
    testing_support::TempDir dir(L"pkgreadcrc");
    // All packages start with the same three entries, and all but good.zip then get one kind of
    // damage. The central header offsets are 16 for the CRC, 20 for the compressed size and 24 for
    // the uncompressed size. The flipped byte sits at 30 + 5 + 100: past the fixed local header
    // and the name s.txt, 100 bytes into the data. The path ending in x is not created; the script
    // takes only its folder.
    RunPython(std::string(kPatchHelpers) +
                  "text = ('line of text %d\\n' * 4000) % tuple(range(4000))\n"
                  "for f in ['good', 'storedflip', 'deflatedcrc', 'short10', 'long', 'storedhuge', "
                  "'storedbig', 'pastend']:\n"
                  "    make(f + '.zip', [('s.txt', text[:1000], S), ('d.txt', text, D), ('z.txt', '', S)])\n"
                  "# one byte of stored data flipped\n"
                  "path = os.path.join(folder, 'storedflip.zip')\n"
                  "data = bytearray(open(path, 'rb').read()); data[30 + 5 + 100] ^= 1\n"
                  "open(path, 'wb').write(data)\n"
                  "patch('deflatedcrc.zip', 'd.txt', central=[(16, '<I', 0x12345678)])\n"
                  "patch('short10.zip', 'd.txt', central=[(24, '<I', 10)])\n"
                  "patch('long.zip', 'd.txt', central=[(24, '<I', len(text) + 500)])\n"
                  "patch('storedhuge.zip', 'z.txt', central=[(20, '<I', 0x7FFFFFF0)])\n"
                  "patch('storedbig.zip', 's.txt', central=[(20, '<I', 1500), (24, '<I', 1500)])\n"
                  "patch('pastend.zip', 'd.txt', central=[(20, '<I', 0x7FFFFFF0)])\n",
              dir / L"x");
    // 4000 lines of 14 fixed characters make 56000, and the numbers 0 to 3999 add 10 + 180 + 2700
    // + 12000 = 14890 digits.
    const size_t textSize = 70890;  // the length of `text`
    // The CRC cases may deliver all the data, as the checksum is complete only at the end. Where
    // the uncompressed size is false, the limit is the smaller of the declared and the real
    // length: 10 for short10.zip, but 1000 for storedbig.zip, which declares 1500.
    ExpectEntryCases(
        dir,
        {
            {"intact stored", L"good.zip", "s.txt", std::nullopt, 1000},
            {"intact deflated", L"good.zip", "d.txt", std::nullopt, textSize},
            {"intact empty", L"good.zip", "z.txt", std::nullopt, 0},
            {"a flipped byte in stored data", L"storedflip.zip", "s.txt", PackageError::BadEntryCrc, 1000},
            {"a wrong CRC of deflated data", L"deflatedcrc.zip", "d.txt", PackageError::BadEntryCrc,
             textSize},
            {"deflated data declared as 10 bytes", L"short10.zip", "d.txt", PackageError::BadEntrySize, 10},
            {"deflated data declared longer than it is", L"long.zip", "d.txt", PackageError::BadEntrySize,
             textSize},
            {"a stored empty entry with a huge compressed size", L"storedhuge.zip", "z.txt",
             PackageError::BadEntrySize, 0},
            {"stored data declared past its end", L"storedbig.zip", "s.txt", PackageError::BadEntrySize,
             1000},
            {"deflated data running past the directory", L"pastend.zip", "d.txt", PackageError::BadEntrySize,
             textSize},
        });
}

TEST(PackageReadEntryData, SeekingBackStillChecksTheDeflatedData) {
    testing_support::TempDir dir(L"pkgreadseek");
    RunPython(std::string(kPatchHelpers) + "make('a.zip', [('d.txt', 'abc' * 5000, D)])\n"
                                           "patch('a.zip', 'd.txt', central=[(16, '<I', 1)])\n",
              dir / L"x");
    IPackagePtr package = OpenForReading(dir / L"a.zip");
    // The data is 15000 bytes long and its CRC field holds a false 1. Only 10 bytes are read
    // before the move back to position 2, so the test never reads to the end itself, yet the error
    // must come out. Read and seek share one capture, so either may raise it.
    const auto code = CodeOf([&] {
        IPkgStreamPtr stream = package->GetFile("d.txt", true)->GetStream(kStreamRead);
        stream->exceptions(std::ios::badbit);
        char buffer[10];
        stream->read(buffer, sizeof buffer);
        stream->seekg(2);
    });
    EXPECT_EQ(code, PackageError::BadEntryCrc);
}

TEST(PackageReadEntryData, MimetypeIsReadWithinABound) {
    testing_support::TempDir dir(L"pkgreadmime");
    // Twenty million equal letters deflate to a small fraction of that, so a small file could fill
    // memory if the mimetype were read without a limit. The second package checks that white space
    // and line breaks around the value are dropped.
    RunPython(std::string(kPatchHelpers) +
                  "make('huge.zip', [('mimetype', 'a' * 20000000, D)])\n"
                  "make('spaced.zip', [('mimetype', ' \\n application/epub+zip \\n', S)])\n",
              dir / L"x");
    IPackagePtr package = OpenForReading(dir / L"huge.zip");
    EXPECT_EQ(CodeOf([&] { package->GetMimetype(); }), PackageError::InvalidMimetype);
    EXPECT_EQ(OpenForReading(dir / L"spaced.zip")->GetMimetype(), "application/epub+zip");
}

TEST(PackageReadEntryData, UnsupportedMethodsAndEncryptionHaveTheirOwnCodes) {
    testing_support::TempDir dir(L"pkgreadmethod");
    // The content of locked.txt is not really encrypted: only bit 0 of the general purpose flags
    // is set, at offset 8 of the central header and 6 of the local one, so that both records
    // agree.
    RunPython(std::string(kPatchHelpers) +
                  "make('m.zip', [('bzip2.txt', 'b' * 3000, zipfile.ZIP_BZIP2), "
                  "('lzma.txt', 'l' * 3000, zipfile.ZIP_LZMA), ('plain.txt', 'p' * 3000, D), "
                  "('locked.txt', 'e' * 3000, D)])\n"
                  "patch('m.zip', 'locked.txt', central=[(8, '<H', 1)], local=[(6, '<H', 1)])\n",
              dir / L"x");
    IPackagePtr package = OpenForReading(dir / L"m.zip");
    const struct {
        const char* name;
        std::optional<PackageError> error;
        int method;  // the entry's own, as its records give it
    } cases[] = {
        {"bzip2.txt", PackageError::UnsupportedMethod, 12},
        {"lzma.txt", PackageError::UnsupportedMethod, 14},
        {"locked.txt", PackageError::EncryptedEntry, 8},
        {"plain.txt", std::nullopt, 8},
    };
    for (const auto& [name, error, method] : cases) {
        SCOPED_TRACE(name);
        // The method is reported even where the data cannot be read; 12 is bzip2, 14 is LZMA and 8
        // is deflate.
        EXPECT_EQ(package->GetFile(name, true)->GetCompressionMethod(), method);
        std::string data;
        EXPECT_EQ(ReadEntry(package->GetFile(name, true), data), error);
        // The refusal comes from GetStream itself, before any byte is read.
        EXPECT_EQ(CodeOf([&] { package->GetFile(name, true)->GetStream(kStreamRead); }), error);
    }
    // Copying moves the compressed bytes as they are, so the entries that cannot be read here
    // still reach the copy whole.
    package->SaveAs(utf8(dir / L"copy.zip"), kOpenIn | kOpenOut | kOpenTrunc);
    package->Close();
    // Python can unpack both methods, and its read also checks the CRC, so 3000 bytes each show
    // that the copied data is intact.
    const std::string check = RunPython("import sys, zipfile\n"
                                        "z = zipfile.ZipFile(sys.argv[1])\n"
                                        "print(len(z.read('bzip2.txt')), len(z.read('lzma.txt')))\n",
                                        dir / L"copy.zip");
    EXPECT_EQ(check, "3000 3000\n");
}

TEST(PackageReadEntryData, DuplicateNamesAreEachListedOnce) {
    testing_support::TempDir dir(L"pkgreaddup");
    RunPython(std::string(kPatchHelpers) + "import warnings\n"
                                           "warnings.simplefilter('ignore')\n"
                                           "make('dup.zip', [('dup.txt', 'first', D), ('other.txt', 'other', "
                                           "S), ('dup.txt', 'second', S)])\n",
              dir / L"x");
    IPackagePtr package = OpenForReading(dir / L"dup.zip");
    IPkgEntryIteratorPtr iterator;
    package->CreateEntryIterator(iterator, nullptr, "");
    std::vector<std::string> listing;
    for (; iterator->HasCurrent(); iterator->Next()) {
        IPkgEntryPtr entry = iterator->Current();
        // The data is read through the entry and not by its name; a lookup by name would give the
        // first content for both dup.txt records.
        listing.push_back(entry->GetName() + "=" + ReadAll(entry->AsFile()));
    }
    EXPECT_EQ(listing, (std::vector<std::string>{"dup.txt=first", "other.txt=other", "dup.txt=second"}));
    // A name still finds the first record of that name.
    EXPECT_EQ(ReadAll(*package, "dup.txt"), "first");
}

TEST(PackageReadEndRecord, ExactlyMaxEntriesWithoutZip64RecordsOpen) {
    testing_support::TempDir dir(L"pkgread65535");
    const auto path = dir / L"max.zip";
    // 65535 is 0xFFFF, the value that in the count field can also announce Zip64 records, so the
    // reader has to take it as a plain count when there is no locator. The printed slice is that
    // field: the end record is 22 bytes without a comment and the total count stands at its offset
    // 10, which is bytes -12 to -10 from the end.
    const std::string made = RunPython("import sys, zipfile\n"
                                       "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                       "    for i in range(65535):\n"
                                       "        z.writestr('f%05d' % i, '')\n"
                                       "data = open(sys.argv[1], 'rb').read()\n"
                                       "print(data.count(b'PK\\x06\\x07'), data[-12:-10].hex())\n",
                                       path);
    ASSERT_EQ(made, "0 ffff\n");  // no Zip64 locator, and the count field holds 0xFFFF
    std::string output;
    // Two outside tools accept the file first, so a refusal below would be the reader's own.
    EXPECT_EQ(RunShell("unzip -tq " + testing_support::hostPath(path), &output), 0) << output;
    EXPECT_EQ(RunShell("7z t " + testing_support::hostPath(path), &output), 0) << output;
    IPackagePtr package = OpenForReading(path);
    IPkgEntryIteratorPtr iterator;
    package->CreateEntryIterator(iterator, nullptr, "");
    size_t count = 0;
    for (; iterator->HasCurrent(); iterator->Next()) ++count;
    EXPECT_EQ(count, 65535u);
    EXPECT_EQ(package->GetEntryType("f65534"), kEntryFile);
}

TEST(PackageReadRefusals, ShortFilesAndShortLocalHeadersSayWhatTheyAre) {
    testing_support::TempDir dir(L"pkgreadshort");
    const auto path = dir / L"short.zip";
    const std::string signature("PK\x03\x04", 4);
    // The smallest zip file is a bare end record of 22 bytes, so 21 is the longest size that
    // cannot be one; 4 is the signature alone with no zeros after it.
    for (size_t size : {4u, 21u}) {
        SCOPED_TRACE(size);
        writeFileBytes(path, signature + std::string(size - 4, '\0'));
        EXPECT_EQ(CodeOf([&] { OpenForReading(path); }), PackageError::NotAPackage);
    }
    // The central header sends the reader to a local header cut short by the directory's start.
    RunPython(std::string(kPatchHelpers) + "make('short.zip', [('a.txt', 'aaaa', S)])\n"
                                           "size = os.path.getsize(os.path.join(folder, 'short.zip'))\n"
                                           "patch('short.zip', 'a.txt', central=[(42, '<I', size - 20)])\n",
              path);
    // Opening succeeds because the directory can still be found and read. The false offset leaves
    // 20 bytes to the end of the file, fewer than the 30 of a fixed local header, and this shows
    // only when the entry is read.
    IPackagePtr package = OpenForReading(path);
    EXPECT_EQ(CodeOf([&] { ReadAll(*package, "a.txt"); }), PackageError::ShortLocalHeader);
    EXPECT_STREQ(PackageException(PackageError::ShortLocalHeader).what(),
                 "PKGLIB SAMPLE ERROR MESSAGE: Couldn't read all bytes of LFH");
}

TEST(PackageReadRefusals, EntryNameOverTheRecordLimitIsRefusedWhenAsked) {
    testing_support::TempDir dir(L"pkgreadlong");
    IPackagePtr package = ZipPackageFactory::Instance().CreatePackage(
        utf8(dir / L"long.zip"), "application/epub+zip", true, nullptr, nullptr);
    // The length of a name is a 16-bit field in the zip records, so 65535 bytes is the most it can
    // hold. One name is a single long part, the other has 35000 short folders and comes to 70001
    // bytes: the limit is on the whole path.
    const std::string flat(70000, 'n');
    std::string deep;
    while (deep.size() < 70000) deep += "d/";
    deep += "x";
    for (const std::string& name : {flat, deep}) {
        EXPECT_EQ(CodeOf([&] { package->GetFile(name, false); }), PackageError::BadArgument);
    }
    package->GetFile(std::string(65535, 'k'), false);
    package->CommitUpdate();
    package->Close();
    const std::string listing =
        RunPython("import sys, zipfile\n"
                  "print([len(n) for n in zipfile.ZipFile(sys.argv[1]).namelist()])\n",
                  dir / L"long.zip");
    // 8 is the length of "mimetype", an entry this test does not ask for by name. The two refused
    // names left nothing behind, and the name of exactly 65535 bytes is kept whole.
    EXPECT_EQ(listing, "[8, 65535]\n");
}

TEST(PackageReadEntryNames, NamesOutsideAsciiCarryTheUtf8Flag) {
    testing_support::TempDir dir(L"pkgreadutf8");
    const auto path = dir / L"names.zip";
    const std::vector<std::string> names = {"plain.txt", "caf\xC3\xA9.txt",
                                            "\xE6\x97\xA5\xE6\x9C\xAC/名前.txt"};
    {
        IPackagePtr package = ZipPackageFactory::Instance().CreatePackage(utf8(path), "application/epub+zip",
                                                                          true, nullptr, nullptr);
        for (const std::string& name : names) {
            IPkgFilePtr file = package->GetFile(name, false);
            file->SetCompressionMethod(8);
            IPkgStreamPtr stream = file->GetStream(kStreamWrite);
            *stream << "data of " << name;
            stream->Close();
        }
        package->CommitUpdate();
        package->Close();
    }
    ExpectToolsAccept(path);
    // Bit 11, 0x800 or 2048, marks a name as UTF-8. Python reads a name without it as code page
    // 437 by default, so a missing flag would also garble the printed name. ASCII names are the
    // same in both encodings and keep the flag clear.
    const std::string listing = RunPython("import sys, zipfile\n"
                                          "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                                          "    print(i.filename, i.flag_bits & 0x800)\n",
                                          path);
    EXPECT_EQ(listing,
              "mimetype 0\nplain.txt 0\ncaf\xC3\xA9.txt 2048\n\xE6\x97\xA5\xE6\x9C\xAC/名前.txt 2048\n");
    std::string unzip;
    // The UTF-8 locale lets unzip print the names unchanged; -Z1 lists bare names, one to a line.
    ASSERT_EQ(RunShell("LC_ALL=C.UTF-8 unzip -Z1 " + testing_support::hostPath(path), &unzip), 0) << unzip;
    EXPECT_EQ(unzip, "mimetype\nplain.txt\ncaf\xC3\xA9.txt\n\xE6\x97\xA5\xE6\x9C\xAC/名前.txt\n");
    IPackagePtr package = OpenForReading(path);
    for (const std::string& name : names) EXPECT_EQ(ReadAll(*package, name), "data of " + name);
}

}  // namespace
}  // namespace pkg
