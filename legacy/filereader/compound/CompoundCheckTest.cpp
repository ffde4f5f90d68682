/*
 * Builds a sound compound document, changes a few bytes in copies of it and compares the verdict
 * of `checkCompoundFile` with the one written down for that change. `shapes()` is the table of
 * changes: one test holds it against the checker and olefile, another against opening the file
 * through `mvCDOpen`. The other tests cover large sectors, long sector tables, an overlong
 * directory and files that are not compound files at all. The byte helpers find a field by way of
 * the header, the sector table or a named directory entry, so a change lands in the right place
 * wherever the writer put the sectors.
 */
#include "tscompound/CompoundCheck.h"

#include "CompoundSpec.h"
#include "byteorder/LittleEndian.h"
#include "support/FileBytes.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "testing/CompoundTestFiles.h"
#include "testing/DirectoryEntries.h"
#include "tscompound/CompoundError.h"
#include "tscompound/CompoundFile.h"
#include "tscompound/CompoundLayout.h"

#include <brkvm/BRKVM32CJK.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace tscompound {

// Names and damage in a failure's message, not the object's bytes.
void PrintTo(const LeftOutStream& stream, std::ostream* out) { *out << leftOutText(stream); }

}  // namespace tscompound

namespace {

namespace layout = tscompound::layout;
using compound_testing::ComScope;
using compound_testing::setEntryWord;
using testing_support::readFileBytes;
using testing_support::TempDir;
using testing_support::writeFileBytes;
using tscompound::CompoundDamage;
using tscompound::LeftOutStream;

// A document of every kind of entry a legacy document holds: a main stream
// in regular sectors, a stream in mini sectors, embedded objects with streams
// of both kinds and the pool's list of hyperlinks.
const compound_testing::Entries kDocument = {
    {"Tessarine", std::string(5000, 'T')},
    {"Other", "other bytes"},
    {"ObjectPool/7/\x02OLEPres000", std::string(176, 'P')},
    {"ObjectPool/7/CONTENTS", std::string(30, 'C')},
    {"ObjectPool/8/\x01OLE10Native", std::string(6000, 'N')},
    {"ObjectPool/HyperContent/ObjectList", std::string(20, 'L')},
};

// There is no bounds check: the four bytes from `at` must lie in the string, so an offset that
// comes from a directory search has to be one that was found.
uint32_t u32At(const std::string& bytes, size_t at) {
    return byteorder::loadLE32(reinterpret_cast<const uint8_t*>(bytes.data()) + at);
}
void setU32(std::string& bytes, size_t at, uint32_t value) {
    byteorder::storeLE32(reinterpret_cast<uint8_t*>(bytes.data()) + at, value);
}
// For the header and directory fields of 16 bits, where `setU32` would overwrite the neighbouring
// field as well.
void setU16(std::string& bytes, size_t at, uint16_t value) {
    byteorder::storeLE16(reinterpret_cast<uint8_t*>(bytes.data()) + at, value);
}

// Where the sector table keeps the next number of a sector (the documents
// here name every sector of it in the header).
size_t nextOf(const std::string& bytes, uint32_t sector, uint32_t sectorSize = 512) {
    // A 512-byte table sector holds 128 numbers, so sector 130 has its next number in the table's
    // second sector (130 / 128 = 1), 8 bytes in (130 % 128 = 2, times 4).
    const uint32_t perSector = sectorSize / 4;
    const uint32_t tableSector = u32At(bytes, layout::kHeaderDifatAt + 4 * size_t{sector / perSector});
    // Sector n starts at (n + 1) sector sizes, because the header takes up the space of one
    // sector.
    return (size_t{tableSector} + 1) * sectorSize + 4 * size_t{sector % perSector};
}

// Takes the entry's own name without the storages above it, such as `ObjectList`. That is enough
// because no two entries of `kDocument` share a name. The entry must exist.
uint32_t startOf(const std::string& bytes, const std::wstring& name) {
    return u32At(bytes, compound_testing::directoryEntryAt(bytes, name) + layout::kStartSectorAt);
}

// The last sector of the chain from `start`.
uint32_t lastOf(const std::string& bytes, uint32_t start) {
    uint32_t sector = start;
    // The step limit ends the walk on a chain that runs in a circle. Sound chains here stay far
    // below it: the main stream's 5,000 bytes take ten sectors of 512 bytes, which is nine steps.
    for (int steps = 0; steps < 1000 && u32At(bytes, nextOf(bytes, sector)) != layout::kEndOfChain; ++steps)
        sector = u32At(bytes, nextOf(bytes, sector));
    return sector;
}

// Sets one word of a named entry, failing the test when there is no entry.
std::function<void(std::string&)> entryWord(const std::wstring& name, size_t field, uint32_t value) {
    // An ASSERT in a lambda leaves only the lambda. The test records the failure and goes on with
    // the bytes as they are, so a missing entry shows up first here and then perhaps as a wrong
    // verdict.
    return [=](std::string& bytes) { ASSERT_TRUE(setEntryWord(bytes, name, field, value)) << field; };
}

// A stream made a storage or a storage a stream.
std::function<void(std::string&)> otherKind(const std::wstring& name) {
    return [=](std::string& bytes) { ASSERT_TRUE(compound_testing::switchEntryKind(bytes, name)); };
}

// The root entry's size, the mini streams' holder, less `bytes`.
std::function<void(std::string&)> miniStreamShort(uint32_t bytes) {
    return [=](std::string& file) {
        const size_t root = compound_testing::directoryEntryAt(file, L"Root Entry");
        ASSERT_NE(root, std::string::npos);
        // A sound holder is a multiple of 64 bytes long, so taking one byte off leaves a last mini
        // sector of 63. The holder's chain still has room for the smaller size, which is why the
        // verdict is `MiniStreamSize` and not `StreamSize`.
        setU32(file, root + layout::kSizeAt, u32At(file, root + layout::kSizeAt) - bytes);
    };
}

// One way to damage the document and what is expected of it. The rows are aggregates, so the order
// of the fields is the order of the values in `shapes()`.
struct Shape {
    const char* what;
    // Gets a fresh copy of the sound document's bytes, so a row can't build on the damage of
    // another.
    std::function<void(std::string&)> damage;
    CompoundDamage expected;
    // Filled only in rows that expect `None`: the checker empties its list once it finds damage
    // that refuses the whole file. The order matters too, as the lists are compared as vectors.
    std::vector<LeftOutStream> leftOut;
    // olefile (the structure checks it raises on, and every stream read
    // whole) refuses the file too.
    bool olefileRefuses;
};

// The escape ends before the `O`, which is no hexadecimal digit, so the name starts with the
// single character 2, and the one below with the character 1.
const std::wstring kPresentation = L"\x02OLEPres000";
const std::wstring kNative = L"\x01OLE10Native";

// The checker stops at the first damage that refuses the file, in the order header, sector table,
// directory, mini streams' holder, kinds of entries, streams. A row's expected value is therefore
// the earliest of these that its change upsets, and a new row should disturb one thing only if it
// is to prove one thing.
std::vector<Shape> shapes() {
    // A stream's size is wrong when it is 4 GB or more, larger than the file, or larger than its
    // chain can hold. The 64 KiB row fails whatever the file's length, since the main stream's ten
    // sectors hold 5,120 bytes. The row with the high size word passes because only the low 32
    // bits count with 512-byte sectors.
    return {
        {"sound", [](std::string&) {}, CompoundDamage::None, {}, false},
        // olefile reads a size of 0x7FFFFFFF as "not known", and the chain to its end.
        {"main stream size 0x7FFFFFFF",
         entryWord(L"Tessarine", layout::kSizeAt, 0x7FFFFFFF),
         CompoundDamage::StreamSize,
         {},
         false},
        {"main stream size 0x3FFFFFFF",
         entryWord(L"Tessarine", layout::kSizeAt, 0x3FFFFFFF),
         CompoundDamage::StreamSize,
         {},
         true},
        {"main stream size 0xFFFFFFFA",
         entryWord(L"Tessarine", layout::kSizeAt, 0xFFFFFFFA),
         CompoundDamage::StreamSize,
         {},
         true},
        {"main stream size 64 KiB",
         entryWord(L"Tessarine", layout::kSizeAt, 0x10000),
         CompoundDamage::StreamSize,
         {},
         true},
        {"main stream's high size word, which version 3 files leave as junk",
         entryWord(L"Tessarine", layout::kSizeAt + 4, 0xFFFFFFFF),
         CompoundDamage::None,
         {},
         false},
        {"main stream's first sector past the end",
         entryWord(L"Tessarine", layout::kStartSectorAt, 0x7FFF),
         CompoundDamage::StreamChain,
         {},
         true},
        {"main stream's chain back into itself",
         [](std::string& bytes) {
             const uint32_t start = startOf(bytes, L"Tessarine");
             // The ten sectors still hold all 5,000 bytes, so a reader that stops at the stream's
             // size notices nothing. The checker follows the chain to its end mark, which is now
             // gone.
             setU32(bytes, nextOf(bytes, lastOf(bytes, start)), start);
         },
         CompoundDamage::StreamChain,
         {},
         false},
        {"main stream's right sibling outside the directory",
         entryWord(L"Tessarine", layout::kRightSiblingAt, 0x7FFF),
         CompoundDamage::DirectoryLinks,
         {},
         true},
        {"main stream's left sibling the root, right sibling far outside",
         [](std::string& bytes) {
             // Entry 0 is the root, where the walk began, so this link leads back up the tree.
             ASSERT_TRUE(setEntryWord(bytes, L"Tessarine", layout::kLeftSiblingAt, 0));
             // This number times the size of an entry no longer fits in 32 bits, so the row also
             // covers a range check made on a wrapped offset.
             ASSERT_TRUE(setEntryWord(bytes, L"Tessarine", layout::kRightSiblingAt, 0xFFFFFF00));
         },
         CompoundDamage::DirectoryLinks,
         {},
         true},
        {"root's child the root",
         entryWord(L"Root Entry", layout::kChildAt, 0),
         CompoundDamage::DirectoryLinks,
         {},
         true},
        {"root no root",
         [](std::string& bytes) {
             // Only the type byte changes. The entry keeps its name, links and size, so the type
             // alone must be enough to refuse it.
             bytes[compound_testing::directoryEntryAt(bytes, L"Root Entry") + layout::kTypeAt] = 1;
         },
         CompoundDamage::DirectoryEntry,
         {},
         true},
        {"main stream an unused entry",
         [](std::string& bytes) {
             // The tree still links to the entry, so the walk reaches one that is marked as
             // unused.
             bytes[compound_testing::directoryEntryAt(bytes, L"Tessarine") + layout::kTypeAt] = 0;
         },
         CompoundDamage::DirectoryEntry,
         {},
         true},
        {"main stream's name longer than its field",
         [](std::string& bytes) {
             // The length is in bytes and the field has 64. The value is even, as two-byte
             // characters require, so it is wrong only by being too large.
             setU16(bytes, compound_testing::directoryEntryAt(bytes, L"Tessarine") + layout::kNameLengthAt,
                    70);
         },
         CompoundDamage::DirectoryEntry,
         {},
         true},
        {"header of the other byte order",
         [](std::string& bytes) { setU16(bytes, layout::kByteOrderAt, 0xFEFF); },
         CompoundDamage::Header,
         {},
         true},
        {"header's sector size 1024",
         [](std::string& bytes) { setU16(bytes, layout::kSectorShiftAt, 10); },
         CompoundDamage::Header,
         {},
         true},
        // olefile reads the sectors the header lists and takes no count past them.
        {"sector table of 0xFFFF sectors",
         [](std::string& bytes) { setU32(bytes, layout::kFatSectorCountAt, 0xFFFF); },
         CompoundDamage::SectorTables,
         {},
         false},
        {"mini-sector table past the end",
         [](std::string& bytes) { setU32(bytes, layout::kFirstMiniFatSectorAt, 0x7FFF); },
         CompoundDamage::SectorTables,
         {},
         true},
        {"directory past the end",
         [](std::string& bytes) { setU32(bytes, layout::kFirstDirectorySectorAt, 0x7FFF); },
         CompoundDamage::Directory,
         {},
         true},
        {"directory's chain back into itself",
         [](std::string& bytes) {
             const uint32_t first = u32At(bytes, layout::kFirstDirectorySectorAt);
             // Eleven entries at four to a sector make a chain of at least three sectors. The
             // chain is read before the entries are looked at, hence `Directory` and not
             // `DirectoryLinks`.
             setU32(bytes, nextOf(bytes, lastOf(bytes, first)), first);
         },
         CompoundDamage::Directory,
         {},
         false},
        {"mini streams' holder larger than its sectors",
         entryWord(L"Root Entry", layout::kSizeAt, 0x7FFFFFFF),
         CompoundDamage::StreamSize,
         {},
         true},
        {"a picture's size 0x7FFFFFFF",
         entryWord(kPresentation, layout::kSizeAt, 0x7FFFFFFF),
         CompoundDamage::None,
         {{L"7", kPresentation, CompoundDamage::StreamSize}},
         true},
        {"a picture's first mini sector far outside",
         entryWord(kPresentation, layout::kStartSectorAt, 0xFFFFFF00),
         CompoundDamage::None,
         {{L"7", kPresentation, CompoundDamage::StreamChain}},
         true},
        {"an object's data in the main stream's sectors",
         [](std::string& bytes) {
             // Streams outside the embedded objects are checked first and take their sectors, so
             // the object loses the contest wherever its entry stands in the directory. With 6,000
             // bytes it would also be too long for the main stream's ten sectors, but the chain is
             // tested before the size.
             ASSERT_TRUE(setEntryWord(bytes, kNative, layout::kStartSectorAt, startOf(bytes, L"Tessarine")));
         },
         CompoundDamage::None,
         {{L"8", kNative, CompoundDamage::StreamChain}},
         true},
        {"a picture's right sibling outside the directory",
         entryWord(kPresentation, layout::kRightSiblingAt, 0x7FFF),
         CompoundDamage::DirectoryLinks,
         {},
         true},
        {"hyperlink list's size 0x3FFFFFFF",
         entryWord(L"ObjectList", layout::kSizeAt, 0x3FFFFFFF),
         CompoundDamage::StreamSize,
         {},
         true},
        // Parts a reader looks for by name, found of the other kind: the ones
        // the document is not read without refuse it, an object or an
        // object's stream is left out.
        {"main stream a storage", otherKind(L"Tessarine"), CompoundDamage::EntryKind, {}, true},
        {"object pool a stream", otherKind(L"ObjectPool"), CompoundDamage::EntryKind, {}, false},
        {"hyperlinks' storage a stream", otherKind(L"HyperContent"), CompoundDamage::EntryKind, {}, false},
        {"hyperlink list a storage", otherKind(L"ObjectList"), CompoundDamage::EntryKind, {}, false},
        {"an object a stream",
         otherKind(L"7"),
         CompoundDamage::None,
         {{L"7", L"", CompoundDamage::EntryKind}},
         false},
        {"an object's contents a storage",
         otherKind(L"CONTENTS"),
         CompoundDamage::None,
         {{L"7", L"CONTENTS", CompoundDamage::EntryKind}},
         false},
        {"a picture a storage",
         otherKind(kPresentation),
         CompoundDamage::None,
         {{L"7", kPresentation, CompoundDamage::EntryKind}},
         false},
        {"an object's data a storage",
         otherKind(kNative),
         CompoundDamage::None,
         {{L"8", kNative, CompoundDamage::EntryKind}},
         false},
        {"a stream of another name a storage", otherKind(L"Other"), CompoundDamage::None, {}, false},
        // The platform reads whole mini sectors only: one cut short leaves
        // the stream in it short of its size.
        {"mini streams' holder a byte short of whole mini sectors",
         miniStreamShort(1),
         CompoundDamage::MiniStreamSize,
         {},
         false},
    };
}

// olefile's verdict on each file: "ok", or why it refuses it.
std::vector<std::string> olefileVerdicts(const std::vector<std::filesystem::path>& files) {
    // The files go to a single Python run as arguments, which saves starting the interpreter once
    // for each shape.
    std::vector<std::string> words;
    for (const auto& file : files) words.push_back(testing_support::hostPath(file));
    // The listing holds streams only, so a main stream turned into a storage would drop out of it
    // unnoticed. Adding its name by hand makes olefile try to open it regardless, while the other
    // entries turned into storages are passed over. The lower `raise_defects` level makes olefile
    // raise on defects it would otherwise only note.
    const auto result = testing_support::runPython(R"(
import sys, olefile
for path in sys.argv[1:]:
    try:
        ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
        for entry in ole.listdir(streams=True, storages=False) + [["Tessarine"]]:
            ole.openstream(entry).read()
        print("ok")
    except Exception as error:
        print("refused:", type(error).__name__, str(error).replace("\n", " "))
)",
                                                   words);
    std::vector<std::string> verdicts;
    // The script prints one line for each file, with line breaks in an error's text replaced, so
    // verdict i belongs to file i.
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) verdicts.push_back(line);
    return verdicts;
}

// The fixture has the same name as the checker's result type, so the tests must write
// `tscompound::CompoundCheck` in full when they mean the result.
class CompoundCheck : public ::testing::Test {
protected:
    // Declared before `dir`, so it is constructed first and destroyed last, and is there for as
    // long as the directory and the test's body are.
    ComScope com;
    TempDir dir{L"compound-check"};
};

// The expected verdicts of the checker and of olefile are separate columns, because the two do not
// agree on every row: olefile accepts some circular chains the checker refuses, and refuses files
// in which the checker only leaves out an object's stream.
TEST_F(CompoundCheck, FindsEachShapeOfDamageAsOlefileDoes) {
    const auto original = dir / L"original.tsd";
    compound_testing::writeCompoundFile(original, kDocument);
    const std::string bytes = readFileBytes(original);
    const std::vector<Shape> all = shapes();
    std::vector<std::filesystem::path> files;
    for (size_t i = 0; i < all.size(); ++i) {
        std::string damaged = bytes;
        all[i].damage(damaged);
        // The names carry the index, as all files must exist together when olefile runs over them.
        files.push_back(dir / (L"shape" + std::to_wstring(i) + L".tsd"));
        writeFileBytes(files.back(), damaged);
    }
    const std::vector<std::string> verdicts = olefileVerdicts(files);
    // Has to stop the test: if Python failed or printed too little, `verdicts[i]` below would run
    // past the end or belong to another shape.
    ASSERT_EQ(verdicts.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const Shape& shape = all[i];
        const tscompound::CompoundCheck check = tscompound::checkCompoundFile(files[i].wstring());
        EXPECT_EQ(check.damage, shape.expected)
            << shape.what << ": " << tscompound::compoundDamageText(check.damage);
        EXPECT_EQ(check.leftOut, shape.leftOut) << shape.what;
        EXPECT_EQ(verdicts[i] != "ok", shape.olefileRefuses) << shape.what << ": olefile " << verdicts[i];
    }
}

// The file manager's open is where the storage library reaches a document:
// damage there gives the compound reader's own `OpenFailed`, not the platform's
// storage error, and nothing stays open.
TEST_F(CompoundCheck, OpenRefusesADamagedFileAndOpensOneWithPartsToLeaveOut) {
    const auto original = dir / L"original.tsd";
    compound_testing::writeCompoundFile(original, kDocument);
    const std::string bytes = readFileBytes(original);
    for (const Shape& shape : shapes()) {
        std::string damaged = bytes;
        shape.damage(damaged);
        // The same file is overwritten in each round, so a round relies on the one before having
        // closed it.
        const auto file = dir / L"damaged.tsd";
        writeFileBytes(file, damaged);
        _FILESPEC spec = compound_testing::compoundSpec(file);
        const uint16_t code = mvCDOpen(&spec, FM_MODE_READ);
        // Only damage to the whole file refuses the open. A row with parts to leave out expects
        // `None` and must open like the sound document.
        if (shape.expected == CompoundDamage::None) {
            EXPECT_EQ(code, tscompound::toCode(tscompound::CompoundError::None)) << shape.what;
            // Only an accepted file is closed here; a refused one must not have left a root
            // behind, which is what the check of `rootOf` below establishes.
            mvCDClose(&spec);
        } else {
            EXPECT_EQ(code, tscompound::toCode(tscompound::CompoundError::OpenFailed)) << shape.what;
            EXPECT_EQ(tscompound::rootOf(&spec), nullptr) << shape.what;
        }
    }
}

// Files of 4096-byte sectors, whose stream sizes have 64 bits, and files
// whose sector table outgrows the header's list of its sectors are read as
// the platform reads them.
TEST_F(CompoundCheck, TakesLargeSectorsAndLongSectorTables) {
    const auto large = dir / L"large-sectors.tsd";
    compound_testing::writeCompoundFile(large, kDocument, 4096);
    std::string bytes = readFileBytes(large);
    // The shift is a 16-bit field, so the mask drops the field read along with it. Without this
    // guard the test could pass on a file of small sectors.
    ASSERT_EQ(u32At(bytes, layout::kSectorShiftAt) & 0xFFFF, layout::kLargeSectorShift);
    EXPECT_EQ(tscompound::checkCompoundFile(large.wstring()).damage, CompoundDamage::None);
    // With 64-bit sizes the stream now claims 4,294,967,296 + 5,000 bytes. The same word is
    // ignored in a file of 512-byte sectors, as a row of `shapes()` shows.
    ASSERT_TRUE(setEntryWord(bytes, L"Tessarine", layout::kSizeAt + 4, 1));
    writeFileBytes(large, bytes);
    EXPECT_EQ(tscompound::checkCompoundFile(large.wstring()).damage, CompoundDamage::StreamSize)
        << "4 GB and more";

    // 109 sectors of the sector table describe 7 MB of 512-byte sectors.
    const auto longTable = dir / L"long-table.tsd";
    // 7,987,200 bytes fill 15,600 sectors, whose next numbers need at least 122 table sectors at
    // 128 each. The header lists 109, so the others must be found through the index sectors.
    compound_testing::writeCompoundFile(longTable, {{"Tessarine", std::string(7800 * 1024, 'T')}});
    bytes = readFileBytes(longTable);
    ASSERT_GT(u32At(bytes, layout::kDifatSectorCountAt), 0u);
    EXPECT_EQ(tscompound::checkCompoundFile(longTable.wstring()).damage, CompoundDamage::None);
    // The header still counts more than 109 table sectors, but now has no index sector to name the
    // rest, so the count is refused before any table sector is read.
    setU32(bytes, layout::kDifatSectorCountAt, 0);
    writeFileBytes(longTable, bytes);
    EXPECT_EQ(tscompound::checkCompoundFile(longTable.wstring()).damage, CompoundDamage::SectorTables)
        << "a table longer than its sectors' list";
}

// The directory is read into memory whole: a chain of it across a file of
// gigabytes exhausted the process. A directory longer than any document's is
// damage; one of 16 MB is still read.
TEST_F(CompoundCheck, RefusesADirectoryLongerThanAnyDocumentHas) {
    constexpr uint32_t kSectorSize = 4096;  // a sector table of five sectors for 17 MB
    // 4,096 sectors, which is exactly the longest directory chain the checker accepts at this
    // sector size.
    constexpr uint32_t kDirectorySectors = (16 << 20) / kSectorSize;
    const auto file = dir / L"long-directory.tsd";
    compound_testing::writeCompoundFile(file, {{"Tessarine", "main"}, {"Filler", std::string(17 << 20, 'F')}},
                                        kSectorSize);
    std::string bytes = readFileBytes(file);
    const uint32_t directory = u32At(bytes, layout::kFirstDirectorySectorAt);
    // The counting below takes the directory to be one sector long at first. The root and two
    // streams fit easily.
    ASSERT_EQ(u32At(bytes, nextOf(bytes, directory, kSectorSize)), layout::kEndOfChain);
    // The directory's chain goes on through the filler's sectors, which the
    // filler, now empty, no longer claims.
    const uint32_t filler = startOf(bytes, L"Filler");
    setU32(bytes, nextOf(bytes, directory, kSectorSize), filler);
    ASSERT_TRUE(setEntryWord(bytes, L"Filler", layout::kSizeAt, 0));
    uint32_t last = filler;
    // The count starts at 2, for the directory's own sector and the filler's first. After 4,094
    // steps `last` is the 4,096th sector of the joined chain.
    for (uint32_t sectors = 2; sectors < kDirectorySectors; ++sectors)
        last = u32At(bytes, nextOf(bytes, last, kSectorSize));
    // Kept so that the cut can be undone below. The filler has 4,352 sectors and 4,095 of them are
    // used, so there must be more to follow.
    const uint32_t rest = u32At(bytes, nextOf(bytes, last, kSectorSize));
    ASSERT_NE(rest, layout::kEndOfChain);
    setU32(bytes, nextOf(bytes, last, kSectorSize), layout::kEndOfChain);
    writeFileBytes(file, bytes);
    // Exactly at the limit. The filler's bytes are now read as directory entries, but no link
    // leads to them, so what they contain does no harm.
    EXPECT_EQ(tscompound::checkCompoundFile(file.wstring()).damage, CompoundDamage::None) << "16 MB";
    // Joins the rest on again, which makes 1 + 4,352 sectors and goes past the limit of 4,096.
    setU32(bytes, nextOf(bytes, last, kSectorSize), rest);
    writeFileBytes(file, bytes);
    EXPECT_EQ(tscompound::checkCompoundFile(file.wstring()).damage, CompoundDamage::Directory) << "17 MB";
}

// The checker pads a short file with zeros before it compares the signature, so text and an empty
// file both fail that comparison. A file of nothing but the signature passes it and is then too
// short for a header.
TEST_F(CompoundCheck, ReadsOnlyCompoundFilesAndSaysWhyNot) {
    writeFileBytes(dir / L"text.tsd", "plain text, no compound file");
    writeFileBytes(dir / L"empty.tsd", "");
    // Built with an explicit length, because the signature is an array of bytes without a
    // terminating zero.
    const std::string signature(reinterpret_cast<const char*>(layout::kSignature), sizeof layout::kSignature);
    writeFileBytes(dir / L"signature.tsd", signature);
    struct Case {
        std::wstring file;
        CompoundDamage expected;
    };
    for (const Case& c :
         {Case{L"text.tsd", CompoundDamage::NotCompound}, Case{L"empty.tsd", CompoundDamage::NotCompound},
          Case{L"signature.tsd", CompoundDamage::Header}, Case{L"missing.tsd", CompoundDamage::Unreadable}})
        EXPECT_EQ(tscompound::checkCompoundFile((dir / c.file).wstring()).damage, c.expected);
    // Goes through the values by number, so a kind of damage that is counted but has no text of
    // its own fails here.
    for (size_t i = 0; i < tscompound::kCompoundDamageCount; ++i)
        EXPECT_STRNE(tscompound::compoundDamageText(static_cast<CompoundDamage>(i)), "unknown damage") << i;
    // The name's leading control character must come out as a readable escape, a backslash
    // followed by `x02`, and not as the raw byte.
    EXPECT_EQ(tscompound::leftOutText({L"7", L"\x02OLEPres000", CompoundDamage::StreamSize}),
              std::string("ObjectPool/7/\\x02OLEPres000: ") +
                  tscompound::compoundDamageText(CompoundDamage::StreamSize));
    // An empty stream name stands for the object itself, so the path ends at the object without a
    // trailing slash.
    EXPECT_EQ(tscompound::leftOutText({L"7", L"", CompoundDamage::EntryKind}),
              std::string("ObjectPool/7: ") + tscompound::compoundDamageText(CompoundDamage::EntryKind));
}

}  // namespace
