/*
 * Builds small structured-storage files with an ObjectPool, reads their objects back through the
 * embedded-object functions and compares the bytes with what was written. The helpers make streams
 * whose claimed sizes may differ from their data. The fixture writes the pool, opens the file as
 * the support's input stream and can tell whether that stream and the file's storages were given
 * back. Most of the tests must call open before they read, because the readers take the document
 * from the shared support. The last part checks which placed graphics are recognised as tables.
 */
#include "PictureTesting.h"
#include "testing/SupportTesting.h"
#include "tsmodule/EmbeddedObjects.h"
#include "tsmodule/EmbeddedTable.h"
#include "tsmodule/PictureTables.h"
#include "tsmodule/PlaceData.h"
#include "tsmodule/OpenedStorages.h"
#include "tsmodule/TS65Support.h"

#include "RecordFields.h"
#include "marvosa/MVStream.h"
#include "marvosa/MVXferBytes.h"
#include "marvosa/inspect/MVHost.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using picture_testing::Bytes;
using picture_testing::contentOf;
using picture_testing::zerosThen;
// Pool storages by name, each with its streams by name.
using Pool = std::map<std::wstring, std::map<std::wstring, Bytes>>;

// The same mode serves the root, the storages and the streams, since structured storage demands
// exclusive sharing for the elements inside a file.
constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// Writes one storage per pool entry under ObjectPool, and one stream per inner entry. The storages
// are opened in direct mode, without STGM_TRANSACTED, so no Commit is needed before the releases.
void writePool(const std::wstring& path, const Pool& pool) {
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(path.c_str(), kCreate, 0, &root), S_OK);
    IStorage* objects = nullptr;
    ASSERT_EQ(root->CreateStorage(L"ObjectPool", kCreate, 0, 0, &objects), S_OK);
    for (const auto& [name, streams] : pool) {
        IStorage* object = nullptr;
        ASSERT_EQ(objects->CreateStorage(name.c_str(), kCreate, 0, 0, &object), S_OK);
        for (const auto& [streamName, bytes] : streams) {
            IStream* stream = nullptr;
            ASSERT_EQ(object->CreateStream(streamName.c_str(), kCreate, 0, 0, &stream), S_OK);
            ULONG written = 0;
            stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
            stream->Release();
        }
        object->Release();
    }
    // Children are released before their parents, and the root last, so that the file is closed
    // when this returns and can be opened as a document.
    objects->Release();
    root->Release();
}

// Bytes counting up from `first`, so that a shifted or shortened copy shows in a comparison. They
// wrap after 255: counting(100, 0x20) runs from 0x20 to 0x83.
Bytes counting(uint32_t size, uint8_t first = 1) {
    Bytes bytes(size);
    for (uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

// A native stream: the claimed size in four bytes, then the data. The claim is separate from the
// data's real length so that a test can make the two disagree.
Bytes native(uint32_t claimed, const Bytes& data) {
    Bytes bytes(4);
    record_fields::setU32(bytes.data(), 0, claimed);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// A real metafile of a rectangle, recorded by GDI.
Bytes recordedMetafile() {
    // With no file name the metafile is recorded in memory, and its bits can be fetched below.
    HDC dc = CreateMetaFileA(nullptr);
    Rectangle(dc, 10, 10, 200, 100);
    HMETAFILE metafile = CloseMetaFile(dc);
    // A null buffer asks for the size alone; the second call then fills a buffer of exactly that
    // length.
    Bytes bytes(GetMetaFileBitsEx(metafile, 0, nullptr));
    GetMetaFileBitsEx(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    DeleteMetaFile(metafile);
    return bytes;
}

// A presentation header of 40 bytes whose word at 36 is the data's size.
Bytes presentation(const Bytes& data, uint32_t claimed) {
    // `claimed` is written as given, whatever the length of `data`, so a header can claim too
    // much, too little or nothing.
    Bytes bytes(40, 0);
    record_fields::setU32(bytes.data(), 36, claimed);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// A presentation found through the words at 8 and 12: the header at 84,
// with the mark 0xFFFFFFFF 16 bytes into it.
Bytes presentationElsewhere(const Bytes& metafile) {
    // The filler makes the first place fail: the reader looks for a metafile header behind byte 40
    // and finds 0x5A5A where the word 1 must be. It then adds the words at 8 and 12, 90 + 10 =
    // 100, finds the mark there and takes 100 - 16 = 84 as the header's start.
    Bytes bytes(84, 0x5A);
    record_fields::setU32(bytes.data(), 8, 90);
    record_fields::setU16(bytes.data(), 12, 10);
    const Bytes header = presentation(metafile, static_cast<uint32_t>(metafile.size()));
    bytes.insert(bytes.end(), header.begin(), header.end());
    // The mark covers bytes 16 to 19 of the header that starts at 84, so the size at its byte 36
    // stays intact.
    record_fields::setU32(bytes.data(), 100, 0xFFFFFFFF);
    return bytes;
}

// Holds one pooled document for a test, from the file on disk to the support's input stream. The
// support is given a bare pointer, while the fixture keeps the ownership of the stream.
class EmbeddedObjects : public ::testing::Test {
protected:
    void open(const Pool& pool) {
        path_ = folder_.path() / L"pooled.q65";
        writePool(path_.wstring(), pool);
        input_.reset(MVStreamUtilRef::CreateFileStreamRead(MVSysFileRef(path_.string().c_str()), 0, 0));
        ASSERT_NE(input_, nullptr);
        scope_.support().SetInputStream(input_.get());
    }
    // Detaches the input before the members are destroyed: input_ goes first, being declared last,
    // and the support must not be left pointing at it.
    ~EmbeddedObjects() override { scope_.support().SetInputStream(nullptr); }
    uint32_t releases() const { return mvhost::ReleaseStreamCalls(input_.get()); }
    // Every storage was given back: the file opens for writing again.
    bool fileIsFree() const {
        // An exclusive open for writing fails as long as a storage of the same file is still held,
        // so a storage that was not released shows here.
        IStorage* again = nullptr;
        const bool free =
            StgOpenStorage(path_.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &again) == S_OK;
        if (again != nullptr) again->Release();
        return free;
    }

    // Declared first and so destroyed last, after the input stream on a file in this folder is
    // gone.
    testing_support::TempDir folder_{L"embedded-objects"};
    std::filesystem::path path_;
    support_testing::SupportScope scope_;
    std::unique_ptr<MVStream> input_;
};

}  // namespace

// Object 6 claims 0xFFFFFFFF bytes but its stream has 34, so the copy is cut to 34 - 4 = 30.
// Object 7 claims 12 of its 30 bytes and gets just those. Object 8 has two bytes, too few for the
// four of the size.
TEST_F(EmbeddedObjects, NativeDataIsTrustedOnlyAsFarAsTheStreamGoes) {
    const Bytes data = counting(30);
    open({{L"5", {{L"\1OLE10Native", native(30, data)}}},
          {L"6", {{L"\1OLE10Native", native(0xFFFFFFFF, data)}}},
          {L"7", {{L"\1OLE10Native", native(12, data)}}},
          {L"8", {{L"\1OLE10Native", Bytes{1, 2}}}}});
    // Taken after open, so that blocks the fixture holds are part of the starting count.
    const uint32_t live = mvhost::MemoryLiveBlocks();
    EXPECT_EQ(contentOf(ReadEmbeddedNative(5)), data);
    EXPECT_EQ(contentOf(ReadEmbeddedNative(6)), data);
    EXPECT_EQ(contentOf(ReadEmbeddedNative(7)), Bytes(data.begin(), data.begin() + 12));
    EXPECT_EQ(ReadEmbeddedNative(8), nullptr) << "no size";
    EXPECT_EQ(ReadEmbeddedNative(9), nullptr) << "no such object";
    // Each read gives the input stream back once.
    EXPECT_EQ(releases(), 5u);
    // This number is turned down before the support is acquired, so the count of releases stays at
    // 5.
    EXPECT_EQ(ReadEmbeddedNative(kNoPoolObject), nullptr);
    EXPECT_EQ(releases(), 5u);
    EXPECT_TRUE(fileIsFree());
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), live);
}

// The limit is checked after the claim has been cut to the stream's length. Object 3 claims
// 0xFFFFFFFF, is cut to the kPictureTableLimit + 1 bytes it has, and is still one byte over.
TEST_F(EmbeddedObjects, NativeDataOverTheLimitOfAPictureIsNotRead) {
    const Bytes largest(kPictureTableLimit, 0x42);
    Bytes over = largest;
    over.push_back(0x43);
    open({{L"1", {{L"\1OLE10Native", native(kPictureTableLimit, largest)}}},
          {L"2", {{L"\1OLE10Native", native(kPictureTableLimit + 1, over)}}},
          {L"3", {{L"\1OLE10Native", native(0xFFFFFFFF, over)}}}});
    const uint32_t live = mvhost::MemoryLiveBlocks();
    EXPECT_EQ(contentOf(ReadEmbeddedNative(1)).size(), kPictureTableLimit);
    EXPECT_EQ(ReadEmbeddedNative(2), nullptr);
    EXPECT_EQ(ReadEmbeddedNative(3), nullptr) << "a size past the data, over the limit all the same";
    EXPECT_EQ(releases(), 3u);
    EXPECT_TRUE(fileIsFree());
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), live);
}

TEST_F(EmbeddedObjects, PresentationsYieldTheirMetafileOrAPictureBehindItsFileHeader) {
    const Bytes metafile = recordedMetafile();
    const auto size = static_cast<uint32_t>(metafile.size());
    const Bytes picture = counting(100, 0x20);
    // Enough bytes for a picture, but a size below the metafile header's.
    Bytes tiny = metafile;
    // With the 40 bytes of header this makes 70, enough for the 64 that the picture path reads
    // first.
    tiny.resize(30);
    // The words at 8 and 12 name a place past 4 GB, where the platform's
    // storage aborts the process: no header is there, and the bytes behind the
    // first header are read as a picture of the size at 36.
    Bytes farAway = presentationElsewhere(metafile);
    record_fields::setU32(farAway.data(), 8, 0xFFFFFFFF);
    // The size at 36 is filler, 0x5A5A5A5A, far more than the stream holds, so the copy runs from
    // byte 40 to the stream's end.
    const Bytes behindFirstHeader(farAway.begin() + 40, farAway.end());
    // Object 3 has only the second stream, which is tried when the first does not open. Object 5
    // claims 12 bytes, below the 18 of a metafile header, so it is read as a picture. Object 7 is
    // one byte short of the 64 that the picture path needs. Object 8 is left out on purpose.
    open({{L"1", {{L"\2OLEPres000", presentation(metafile, size)}}},
          {L"2", {{L"\2OLEPres000", presentationElsewhere(metafile)}}},
          {L"3", {{L"\2OLEPres001", presentation(picture, 100)}}},
          {L"4", {{L"\2OLEPres000", presentation(picture, 0xFFFFFFFF)}}},
          {L"5", {{L"\2OLEPres000", presentation(tiny, 12)}}},
          {L"6", {{L"\2OLEPres000", presentation(picture, 0)}}},
          {L"7", {{L"\2OLEPres000", Bytes(63, 0)}}},
          {L"9", {{L"\2OLEPres000", farAway}}}});
    const uint32_t live = mvhost::MemoryLiveBlocks();
    const struct {
        uint32_t object;
        Bytes expected;
        const char* name;
    } cases[] = {
        {1, metafile, "a metafile"},
        {2, metafile, "a metafile at the alternative offset"},
        {3, zerosThen(picture), "a picture in the second stream"},
        {4, zerosThen(picture), "a picture claiming more than there is"},
        {5, zerosThen(Bytes(tiny.begin(), tiny.begin() + 12)), "a metafile size too small for its header"},
        {6, {}, "a picture of size 0"},
        {7, {}, "a stream too short"},
        {8, {}, "no such object"},
        {9, zerosThen(behindFirstHeader), "a header named past 4 GB"},
    };
    // A graphic table number of 0xFFFF sends the read to the pool; another number would read that
    // table instead. The null results of objects 6, 7 and 8 compare as empty bytes.
    for (const auto& c : cases) EXPECT_EQ(contentOf(ReadEmbeddedPresentation(c.object, 0xFFFF)), c.expected) << c.name;
    // One release for each of the nine reads: object 3 tries two streams within a single read, and
    // the missing object 8 still acquires and gives back the support.
    EXPECT_EQ(releases(), 9u);
    EXPECT_TRUE(fileIsFree());
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), live);
}

// The document's check found these streams' entries damaged: the platform
// would loop on their sectors or read sizes the file does not hold, so they
// are never opened, and the object's other streams are read as ever.
TEST_F(EmbeddedObjects, StreamsLeftOutOfTheDocumentAreNotRead) {
    const Bytes metafile = recordedMetafile();
    const Bytes data = counting(30);
    open({{L"7",
           {{L"\1OLE10Native", native(30, data)},
            {L"\2OLEPres000", presentation(metafile, static_cast<uint32_t>(metafile.size()))},
            {L"\2OLEPres001", presentation(data, 30)}}}});
    // Only the first presentation is left out, so the reader must go on to the second. Its data
    // begins with 1, 2, which is no metafile header, and is therefore returned as a picture behind
    // 512 zero bytes.
    scope_.support().LeaveOutObjectStream(L"7", L"\2OLEPres000");
    EXPECT_TRUE(scope_.support().IsObjectStreamLeftOut(L"7", L"\2olepres000"))
        << "names are found ignoring case";
    EXPECT_EQ(contentOf(ReadEmbeddedPresentation(7, 0xFFFF)), zerosThen(data)) << "the second presentation";
    EXPECT_EQ(contentOf(ReadEmbeddedNative(7)), data);
    scope_.support().LeaveOutObjectStream(L"7", L"\2OLEPres001");
    scope_.support().LeaveOutObjectStream(L"7", L"\1OLE10Native");
    // With both presentations left out there is no stream to fall back on.
    EXPECT_EQ(ReadEmbeddedPresentation(7, 0xFFFF), nullptr);
    EXPECT_EQ(ReadEmbeddedNative(7), nullptr);
    scope_.support().Reset();
    EXPECT_FALSE(scope_.support().IsObjectStreamLeftOut(L"7", L"\2OLEPres000"))
        << "a new document starts afresh";
    EXPECT_TRUE(fileIsFree());
}

// Uses the alternative place of the header, so that an extraction starting at a wrong offset would
// be noticed by a reader other than our own.
TEST_F(EmbeddedObjects, TheExtractedMetafileIsOneForOutsideTools) {
    const Bytes metafile = recordedMetafile();
    open({{L"1", {{L"\2OLEPres000", presentationElsewhere(metafile)}}}});
    const Bytes read = contentOf(ReadEmbeddedPresentation(1, 0xFFFF));
    ASSERT_EQ(read, metafile);
    const auto file = folder_.path() / L"extracted.wmf";
    testing_support::writeFileBytes(file, std::string(read.begin(), read.end()));
    const auto result = testing_support::runHostTool("file -b " + testing_support::hostPath(file));
    EXPECT_NE(result.output.find("Windows metafile"), std::string::npos) << result.output;
}

TEST_F(EmbeddedObjects, WholeStreamsAndPoolStreams) {
    open({{L"3", {{L"CONTENTS", counting(70)}, {L"Empty", {}}}}});
    OpenedStorages* storages = nullptr;
    // Object 4 does not exist, but the root and the pool have been opened by then. They are
    // released inside the call, and the caller gets no list to delete.
    EXPECT_EQ(OpenPoolStream(input_.get(), L"4", L"CONTENTS", storages), nullptr);
    EXPECT_EQ(storages, nullptr);
    IStream* stream = OpenPoolStream(input_.get(), L"3", L"CONTENTS", storages);
    ASSERT_NE(stream, nullptr);
    uint8_t* bytes = nullptr;
    uint32_t length = 0;
    EXPECT_EQ(ReadWholeStream(stream, bytes, length), 1);
    EXPECT_EQ(Bytes(bytes, bytes + length), counting(70));
    tsmodule::freeBlock(bytes);
    // The stream is released before the storages it was opened from; deleting the list gives those
    // back.
    stream->Release();
    delete storages;
    stream = OpenPoolStream(input_.get(), L"3", L"Empty", storages);
    ASSERT_NE(stream, nullptr);
    // An empty stream counts as nothing read: the result is 0 and no block is allocated, so there
    // is nothing to free.
    EXPECT_EQ(ReadWholeStream(stream, bytes, length), 0);
    EXPECT_EQ(bytes, nullptr);
    stream->Release();
    delete storages;
    EXPECT_TRUE(fileIsFree());
}

namespace {

// The eight bytes of the mark, then three more that the check must not depend on.
const Bytes kTableMagic = {0xEF, 0xEF, 0xEF, 0xEF, 0xCE, 0xCE, 0xCE, 0xCE, 1, 2, 3};

// A link record with the pool object's number at 328. A path, when given, goes to byte 16 and the
// word at 320 then marks an external file; without one that word stays 0 and the pool is read. The
// zeroed record ends the path.
Bytes tableLink(uint32_t poolObject, const std::string& linkedPath = {}) {
    Bytes link(kLinkRecordSize, 0);
    record_fields::setU32(link.data(), 328, poolObject);
    if (!linkedPath.empty()) {
        record_fields::setU16(link.data(), 320, 0x1000);
        std::memcpy(link.data() + 16, linkedPath.data(), linkedPath.size());
    }
    return link;
}

// Reads the mark again through the returned table, since the check itself consumes those bytes and
// has to seek back before handing the stream on.
bool isTable(const Bytes& link) {
    const auto table = OpenEmbeddedTable(link.data());
    if (!table) return false;
    uint8_t head[8] = {};
    EXPECT_EQ(table->Stream()->Read(head, 8), 8u) << "the stream is left at its start";
    EXPECT_EQ(Bytes(head, head + 8), Bytes(kTableMagic.begin(), kTableMagic.begin() + 8));
    return true;
}

}  // namespace

TEST_F(EmbeddedObjects, PlacedGraphicsAreTablesByTheirFirstBytes) {
    open({{L"1", {{L"CONTENTS", kTableMagic}}}, {L"2", {{L"CONTENTS", counting(40)}}}});
    // The document is opened at its file, so that linked files can be
    // looked for beside it.
    std::vector<recovery_testing::MemoryTSReader::Table> tables(1);
    tables[0].tableClass = 24;
    tables[0].recordSize = TS65Support::kPublicationRecordSize;
    tables[0].records = {Bytes(TS65Support::kPublicationRecordSize, 0)};
    support_testing::openNext(new recovery_testing::MemoryTSReader(tables));
    ASSERT_EQ(scope_.file().Open(MVSysFileRef(path_.string().c_str())), 0);
    const auto beside = folder_.path() / L"sheet.tbl";
    testing_support::writeFileBytes(beside, std::string(kTableMagic.begin(), kTableMagic.end()));
    const auto plain = folder_.path() / L"photo.jpg";
    testing_support::writeFileBytes(plain, "not a table at all");
    // Joined to ":sheet.tbl" this gives a colon after the drive's. If that were not refused, the
    // name behind the last colon, sheet.tbl, would be found beside the document and the last case
    // would yield a table.
    const std::string folder = folder_.path().string();
    const struct {
        const char* name;
        Bytes link;
        bool table;
    } cases[] = {
        {"CONTENTS with the mark", tableLink(1), true},
        {"CONTENTS without it", tableLink(2), false},
        {"no such object", tableLink(3), false},
        {"a linked table at its path", tableLink(kNoPoolObject, beside.string()), true},
        {"a linked table found beside the document", tableLink(kNoPoolObject, "Q:\\gone\\sheet.tbl"), true},
        {"a linked file that is no table", tableLink(kNoPoolObject, plain.string()), false},
        {"a linked file nowhere", tableLink(kNoPoolObject, "Q:\\gone\\other.tbl"), false},
        {"a colon past the drive", tableLink(kNoPoolObject, folder + ":sheet.tbl"), false},
    };
    // The Q: paths are looked up by name in the document's folder: sheet.tbl is there, other.tbl
    // is not. The colon of the drive itself, at index 1, is allowed.
    for (const auto& c : cases) EXPECT_EQ(isTable(c.link), c.table) << c.name;
    EXPECT_TRUE(fileIsFree());
}
