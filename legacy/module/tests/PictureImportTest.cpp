// Pictures imported whole: generated documents on disk with real pictures in
// tables and in the object pool through `brivane import`, their pool streams
// damaged through the reader linked in and through `brivane import`, and
// random pictures over documents held in memory.
#include "MemoryImport.h"
#include "RecordFields.h"
#include "marvosa/host/ImportRunner.h"
#include "marvosa/inspect/MVHost.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "support/WindowsProgram.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"
#include "tsfixture/PictureBytes.h"
#include "tsfixture/PoolObjects.h"
#include "tsfixture/PublicationSkeleton.h"
#include "tsmodule/DrawingObjectRecord.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/PlaceData.h"
#include "tsmodule/TS65Support.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace memory_import;
using recovery_testing::MemoryTSReader;
using tsfixture::PictureFormat;

// Two placed images over picture tables and two placed graphics of the
// object pool, with their presentations at the start of the stream, found
// elsewhere in it, and behind the 512-byte header of a picture.
constexpr char kPictures[] = R"(
publication
set regularPages pages
set table10 links
table 5 label=pages
record named
set drawingObjects objects
table 16 label=links
record named rid=1
set dataTable png
record named rid=2
set dataTable jpeg
record named rid=11
record named rid=12
table 14 label=png
bytes-picture png 40 30
table 14 label=jpeg
bytes-picture jpeg 48 32
table 25 label=objects
record named rid=0x101
set kind 7
set link 1
set picture.preview jpeg
record named rid=0x102
set kind 10
set link 2
record named rid=0x103
set kind 2
set link 11
record named rid=0x104
set kind 2
set link 12
)";

// Writes the document as pictures.q65 in the folder, so a later seed replaces the one before. COM
// is started on this thread for the writer alone and ended before the import runs.
std::filesystem::path generate(const testing_support::TempDir& folder, const tsfixture::FixtureDocument& document) {
    const auto path = folder.path() / L"pictures.q65";
    CoInitialize(nullptr);
    tsfixture::writeFixture(document, path);
    CoUninitialize();
    return path;
}

// The dump of an import of a document on disk, read in this process.
std::string importFile(const std::filesystem::path& document) {
    const OpenedFileScope opener;
    const std::string dump = mvhost::runImport(inProcessFileImport(document));
    // Callers go on to require zero live memory blocks, so the module's record buffer is given
    // back first; the dump is a string of its own and is not affected.
    tsmodule::releaseRecordBuffer();
    return dump;
}

std::wstring quoted(const std::filesystem::path& path) { return L"\"" + path.wstring() + L"\""; }

// What `brivane import` prints for the document, its streams saved in a
// folder "streams" beside it.
std::string brivaneImport(const std::filesystem::path& document) {
    const auto folder = document.parent_path();
    std::filesystem::create_directory(folder / L"streams");
    const auto run = testing_support::runWindowsProgram(
        testing_support::programBeside(L"brivane.exe"),
        L"import --module " + quoted(testing_support::programBeside(L"TessarineReader.mvrd")) +
            L" --save-streams " + quoted(folder / L"streams") + L" " + quoted(document),
        folder);
    // The exit code becomes the first line, so callers test it with the same text search as the
    // rest of the output.
    return "exit " + std::to_string(run.exitCode) + "\n" + run.output;
}

std::string picture(PictureFormat format, uint32_t width, uint32_t height) {
    return tsfixture::pictureBytes(format, width, height);
}

std::string savedBytes(const std::filesystem::path& streams, const std::string& name) {
    const auto path = streams / name;
    // A stream that was not written gives a text no picture equals, so the comparison fails and
    // the test goes on.
    return std::filesystem::exists(path) ? testing_support::readFileBytes(path) : "(not saved)";
}

// Pictures are numbered in the order of the objects table: 1 and 2 take their data from picture
// tables, 3 and 4 from pool objects 11 and 12, which their links name. Object 11 has its metafile
// as a plain presentation, object 12 has it elsewhere in the stream. What brivane saves must equal
// the bytes put in, and tools on the host must accept the files.
TEST(PictureImport, SavedStreamsAreTheEmbeddedPicturesAndOutsideToolsAcceptThem) {
    // These sizes must match the bytes-picture lines of kPictures, because the tables' pictures
    // are made there and compared with these. Each picture has a size of its own, so a mix-up
    // shows.
    const std::string png = picture(PictureFormat::Png, 40, 30), jpeg = picture(PictureFormat::Jpeg, 48, 32);
    const std::string nativePng = picture(PictureFormat::Png, 24, 24);
    const std::string nativeJpeg = picture(PictureFormat::Jpeg, 32, 16);
    const std::string metafile = picture(PictureFormat::Metafile, 100, 60);
    const std::string elsewhere = picture(PictureFormat::Metafile, 80, 80);
    tsfixture::FixtureDocument described = tsfixture::parseFixture(kPictures);
    using tsfixture::PoolPart;
    for (const auto& [number, part, bytes] : std::vector<std::tuple<uint32_t, PoolPart, std::string>>{
             {11, PoolPart::Native, nativePng},
             {11, PoolPart::Presentation, metafile},
             {12, PoolPart::Native, nativeJpeg},
             {12, PoolPart::PresentationElsewhere, elsewhere}})
        described.entries.push_back(tsfixture::poolEntry(number, part, bytes));
    const testing_support::TempDir folder(L"saved-pictures");
    const auto document = generate(folder, described);
    const std::string dump = brivaneImport(document);
    ASSERT_TRUE(contains(dump, "exit 0\n")) << dump;
    ASSERT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << dump;
    const auto streams = folder.path() / L"streams";

    const struct {
        const char* saved;
        const std::string& bytes;
        const char* check;
    } cases[] = {
        {"Picture#1.GetData.bin", png, "pngcheck -q"},
        {"Picture#1.GetPreview.bin", jpeg, "djpeg -fast >/dev/null"},
        {"Picture#2.GetData.bin", jpeg, "djpeg -fast >/dev/null"},
        {"Picture#3.GetData.bin", nativePng, "pngcheck -q"},
        {"Picture#3.GetPreview.bin", metafile, "file -b"},
        {"Picture#4.GetData.bin", nativeJpeg, "djpeg -fast >/dev/null"},
        {"Picture#4.GetPreview.bin", elsewhere, "file -b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // Compared inside EXPECT_TRUE so that a mismatch prints the dump and not the raw picture
        // bytes.
        EXPECT_TRUE(savedBytes(streams, c.saved) == c.bytes) << dump;
        const auto judged =
            testing_support::runHostTool(std::string(c.check) + " " + testing_support::hostPath(streams / c.saved));
        EXPECT_EQ(judged.exitCode, 0) << judged.output;
        // The file tool exits 0 for data it does not recognise as well, so its words are checked
        // too.
        if (std::string(c.check).starts_with("file")) {
            EXPECT_TRUE(contains(judged.output, "Windows metafile")) << judged.output;
        }
    }
}

// Object 11 alone gets a stream, of the second presentation kind and without a metafile. Its
// preview comes out as 512 zero bytes and then the picture, so the saved file is longer by exactly
// that header.
TEST(PictureImport, APresentationWithoutAMetafileIsAPictureBehindItsFileHeader) {
    const std::string png = picture(PictureFormat::Png, 16, 16);
    tsfixture::FixtureDocument described = tsfixture::parseFixture(kPictures);
    described.entries.push_back(tsfixture::poolEntry(11, tsfixture::PoolPart::PresentationSecond, png));
    const testing_support::TempDir folder(L"picture-presentation");
    const auto document = generate(folder, described);
    const std::string dump = brivaneImport(document);
    const auto streams = folder.path() / L"streams";
    const std::string saved = savedBytes(streams, "Picture#3.GetPreview.bin");
    // Must stop here on a short file: substr(512) throws when the text has fewer than 512 bytes.
    ASSERT_EQ(saved.size(), 512 + png.size()) << dump;
    EXPECT_EQ(saved.substr(0, 512), std::string(512, '\0'));
    EXPECT_TRUE(saved.substr(512) == png);
    const auto picture = folder.path() / L"behind-header.png";
    // The tool expects the PNG signature at byte 0, so the header is cut off before the file is
    // judged.
    testing_support::writeFileBytes(picture, saved.substr(512));
    const auto judged = testing_support::runHostTool("pngcheck -q " + testing_support::hostPath(picture));
    EXPECT_EQ(judged.exitCode, 0) << judged.output;
}

// A pool stream damaged in one way: cut short, its sizes and offsets
// replaced by anything up to 0xFFFFFFFF, or bytes overwritten at random.
std::string damaged(std::string bytes, std::mt19937& random) {
    // n must not be 0, which is why a size is passed plus 1 or after a check for empty bytes. The
    // engine's sequence is fixed by the standard, so a seed gives the same damage again.
    const auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
    const auto word = [&]() -> uint32_t {
        constexpr uint32_t kWords[] = {0, 1, 17, 18, 0x7FFFFFFF, 0x80000000, 0xC00001, 0xFFFFFFF0, 0xFFFFFFFF};
        // Half the words come from the list of limits: 0x7FFFFFFF and 0x80000000 lie on either
        // side of the sign change, and 0xFFFFFFF0 plus 16 wraps to 0 in 32 bits.
        return below(2) == 0 ? kWords[below(std::size(kWords))] : static_cast<uint32_t>(random());
    };
    // Cutting and replacing words get one chance in four each; the default takes 2 and 3, so
    // overwriting gets half.
    switch (below(4)) {
    case 0:
        // The new length runs from 0 to the full size, so the stream may end up empty or whole.
        bytes.resize(below(static_cast<uint32_t>(bytes.size()) + 1));
        break;
    case 1:
        // The native size, the presentation's size, the alternative offset
        // words and the mark.
        for (const size_t at : {size_t{0}, size_t{8}, size_t{12}, size_t{36}, size_t{100}, size_t{120}})
            if (below(2) == 0 && at + 4 <= bytes.size()) record_fields::setU32(
                reinterpret_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(at), word());
        break;
    default:
        for (uint32_t n = 1 + below(8); n > 0 && !bytes.empty(); --n)
            bytes[below(static_cast<uint32_t>(bytes.size()))] = static_cast<char>(random());
    }
    return bytes;
}

// The pictures document with the pool streams of objects 11 and 12, some of
// them damaged and some second presentations left out, as the seed says.
std::filesystem::path damagedPoolDocument(const testing_support::TempDir& folder, uint32_t seed) {
    // Made on the first call and kept, since every seed starts from the same undamaged pictures.
    static const std::string metafile = picture(PictureFormat::Metafile, 60, 40);
    static const std::string png = picture(PictureFormat::Png, 12, 12);
    using tsfixture::PoolPart;
    const std::pair<PoolPart, const std::string*> parts[] = {{PoolPart::Native, &png},
                                                             {PoolPart::Presentation, &metafile},
                                                             {PoolPart::PresentationSecond, &png},
                                                             {PoolPart::PresentationElsewhere, &metafile}};
    std::mt19937 random(seed);
    tsfixture::FixtureDocument described = tsfixture::parseFixture(kPictures);
    for (const uint32_t number : {11u, 12u})
        for (const auto& [part, data] : parts) {
            tsfixture::CompoundEntry entry = tsfixture::poolEntry(number, part, *data);
            // Damage is drawn first, and the coin for leaving a stream out follows just for second
            // presentations, as || stops early for the others. Changing this order changes the
            // document that a seed stands for.
            if (random() % 2 == 0) entry.bytes = damaged(entry.bytes, random);
            if (part != PoolPart::PresentationSecond || random() % 2 == 0) described.entries.push_back(entry);
        }
    return generate(folder, described);
}

// Damage in the pool may cost a picture its data but not its element: the fourth picture must
// still be in the dump, with no element or memory block alive afterwards. The checks stop at the
// first bad seed and print it, which is enough to rebuild the document.
TEST(DamagedPoolImport, DamagedPoolStreamsEndCleanly) {
    const testing_support::TempDir folder(L"damaged-pool");
    const uint32_t kSeeds = testing_support::testDepth(48u, 480u);
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        const std::string dump = importFile(damagedPoolDocument(folder, seed));
        ASSERT_TRUE(contains(dump, " Picture#4\n")) << seed << "\n" << dump;
        ASSERT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << seed << "\n" << dump;
        ASSERT_EQ(mvhost::MemoryLiveBlocks(), 0u) << seed;
    }
}

// The same documents through the host program and the reader server.
TEST(DamagedPoolBrivaneImport, DamagedPoolStreamsEndCleanly) {
    const testing_support::TempDir folder(L"damaged-pool-brivane");
    // Fewer seeds than in the test above, as each one starts a new process.
    const uint32_t kSeeds = testing_support::testDepth(5u, 240u);
    for (uint32_t seed = 0; seed < kSeeds; ++seed) {
        const std::string hosted = brivaneImport(damagedPoolDocument(folder, seed));
        EXPECT_TRUE(contains(hosted, "exit 0\n")) << seed << "\n" << hosted;
        EXPECT_TRUE(contains(hosted, " Picture#4\n")) << seed << "\n" << hosted;
        EXPECT_TRUE(contains(hosted, "\nelements alive after unload: 0\n")) << seed << "\n" << hosted;
        EXPECT_TRUE(contains(hosted, "\nmemory blocks live after unload: 0\n")) << seed << "\n" << hosted;
    }
}

// The skeleton's regular page with pictures of every kind, their link
// records, place-data tables and picture tables all random: TIDs naming
// tables of any kind or none, lengths stored either way or anything,
// payload offsets pointing anywhere, picture headers of either version.
MemoryTSReader* randomPictures(std::mt19937& random) {
    using namespace drawing_object;
    SkeletonTables skeleton;
    std::vector<MemoryTSReader::Table>& tables = skeleton.tables;
    const auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
    const auto add = [&](uint8_t tableClass, uint32_t size) { return skeleton.add(tableClass, size); };
    const auto randomBytes = [&](size_t count) {
        std::vector<uint8_t> bytes(count);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
        return bytes;
    };
    std::vector<uint16_t> byteTables;
    // Mostly one of the byte tables, else none, any table or past them all.
    const auto anyTable = [&]() -> uint16_t {
        // Five picks in eight give a byte table once there is one. With 10 tables, pick 2 gives 0
        // to 11, where 10 and 11 lie past the end.
        const uint32_t pick = below(8);
        if (pick == 0) return 0xFFFF;
        if (pick == 1) return static_cast<uint16_t>(random());
        if (pick == 2 || byteTables.empty()) return static_cast<uint16_t>(below(static_cast<uint32_t>(tables.size()) + 2));
        return byteTables[below(static_cast<uint32_t>(byteTables.size()))];
    };
    // Byte tables: place data around a random block, pictures with the
    // header bytes of either version, or anything.
    for (uint32_t n = 1 + below(6); n > 0; --n) {
        // Records are one byte long, so the bytes built below become one record each.
        const uint16_t tid = add(14, 1);
        byteTables.push_back(tid);
        // One table in five has 0 to 11 bytes, too few for either form below.
        std::vector<uint8_t> bytes = randomBytes(below(5) == 0 ? below(12) : below(3000));
        if (bytes.size() >= 26 && below(2) == 0) {
            if (below(2) == 0) std::memcpy(bytes.data() + 12, "MAC", 3);
            bytes[8] = bytes[9] = 0;
            // This length counts what follows the first ten bytes: 290 for a table of 300.
            // Otherwise the word stays random.
            if (below(2) == 0) record_fields::setU16(bytes.data(), 6, static_cast<uint16_t>(bytes.size() - 10));
            // Values below 48 point near the start of the table; those left random mostly point
            // far outside it.
            for (const uint32_t at : {18u, 20u, 22u, 24u})
                if (below(2) == 0) record_fields::setU16(bytes.data(), at, static_cast<uint16_t>(below(48)));
        } else if (bytes.size() >= 14 && below(2) == 0) {
            // Either header starts at byte 10, and the longer one ends at 14, the least size let
            // in here.
            const uint8_t second[] = {0x00, 0x11, 0x02, 0xFF};
            const uint8_t first[] = {0x11, 0x01};
            if (below(2) == 0)
                std::memcpy(bytes.data() + 10, second, sizeof second);
            else
                std::memcpy(bytes.data() + 10, first, sizeof first);
        }
        for (const uint8_t byte : bytes) tables[tid].records.push_back({byte});
    }
    const uint16_t links = add(16, kLinkRecordSize + 4);
    constexpr int16_t kLinkKinds[] = {0, 1, 2, 3, 5, 6, 8, 11, -1};
    for (uint32_t n = below(8); n > 0; --n) {
        std::vector<uint8_t> link = randomBytes(kLinkRecordSize + 4);
        // Ends the path within its first 40 bytes; random bytes alone might hold no zero there.
        link[16 + below(40)] = 0;
        // Sets the flag for link information; random bytes carry it half the time already, so
        // about three links in four have it.
        if (below(2) == 0) link[304] |= 0x10;
        if (below(2) == 0) record_fields::setU16(link.data(), 320, below(2) == 0 ? 0x1000 : 0);
        record_fields::setU16(link.data(), 306, static_cast<uint16_t>(kLinkKinds[below(std::size(kLinkKinds))]));
        record_fields::setU16(link.data(), 312, anyTable());
        record_fields::setU16(link.data(), 316, anyTable());
        // n counts down, so up to seven links get RIDs from 2 to 8, all different.
        record_fields::setU32(link.data(), kLinkRecordSize, 1 + n);
        tables[links].records.push_back(std::move(link));
    }
    uint8_t* publication = skeleton.publication();
    record_fields::setU16(publication, 10, below(8) == 0 ? anyTable() : links);
    const uint16_t objects = add(25, kSize);
    constexpr uint8_t kKinds[] = {2, 6, 7, 8, 9, 10, 11, 15};
    for (uint32_t n = 1 + below(8); n > 0; --n) {
        std::vector<uint8_t> object = randomBytes(kSize);
        object[kKind] = kKinds[below(std::size(kKinds))];
        // 0xFFFF and kNoRID name nothing, so no object here has a transformation or frame content
        // of its own.
        record_fields::setU16(object.data(), 26, 0xFFFF);
        record_fields::setU32(object.data(), kTransformationRID, kNoRID);
        record_fields::setU32(object.data(), kFrameContentRID, kNoRID);
        // 1 to 9 covers the links' RIDs 2 to 8 and misses at both ends; with fewer links, more of
        // these RIDs name none. One object in six gets any 32-bit value.
        record_fields::setU32(object.data(), 52, below(6) == 0 ? static_cast<uint32_t>(random()) : 1 + below(9));
        record_fields::setU16(object.data(), 48, anyTable());
        record_fields::setU32(object.data(), kRID, 0x100 + n);
        tables[objects].records.push_back(std::move(object));
    }
    const uint16_t regularPages = record_fields::u16(publication, 2);
    // The objects are reached through the first regular page, whose word at byte 2 names their
    // table; without this the import would meet no picture.
    record_fields::setU16(tables[regularPages].records[0].data(), 2, objects);
    return new MemoryTSReader(std::move(tables));
}

TEST(RandomPictureImport, RandomPicturesEndCleanly) {
    const uint32_t kImports = testing_support::testDepth(400u, 20000u);
    uint32_t withData = 0, withLinks = 0;
    for (uint32_t seed = 0; seed < kImports; ++seed) {
        // Each import has its own engine, so a failing seed can be run alone.
        std::mt19937 random(seed);
        const std::string dump = importDocument(randomPictures(random));
        if (contains(dump, "GetData = stream ")) ++withData;
        if (contains(dump, " LinkInformation#")) ++withLinks;
        ASSERT_TRUE(contains(dump, "\nelements alive after unload: 0\n")) << seed << "\n" << dump;
        ASSERT_EQ(mvhost::MemoryLiveBlocks(), 0u) << seed;
    }
    // Guards against a generator that no longer makes useful documents: at 400 imports, more than
    // 40 must show a data stream and more than 40 link information. Without these checks the loop
    // could pass on documents that hold neither.
    EXPECT_GT(withData, kImports / 10);
    EXPECT_GT(withLinks, kImports / 10);
}

}  // namespace
