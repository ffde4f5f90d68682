/*
 * Builds object lists byte by byte and checks what ReadObjectList keeps of them. A list is a
 * count, the first record's length, then records that are each followed by the length of the next,
 * with 0 after the last; all numbers are big-endian. The entries land in the support object that
 * SupportScope provides, not in a return value, so a scope must be open before a list is read.
 * Later tests put such a list in a compound file and follow its opening and closing, and ask for a
 * list without a stream.
 */
#include "testing/SupportTesting.h"
#include "tsmodule/ObjectList.h"
#include "tsmodule/TS65Support.h"

#include "marvosa/MVStream.h"
#include "marvosa/inspect/MVHost.h"
#include "support/TempDir.h"
#include "tsmodule/OpenedStorages.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <cstring>
#include <vector>

namespace {

// The highest byte goes first: 304 is 0x130 and becomes 00 00 01 30. The shift must be signed,
// since the loop ends when it drops below zero.
void putBigEndian(std::vector<uint8_t>& bytes, uint32_t word) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(word >> shift));
}

// One record of `length` bytes with an identifier and a name, then the next length.
void putRecord(std::vector<uint8_t>& bytes, uint32_t length, uint32_t identifier, const char* name, uint32_t next) {
    // The zero fill also ends the name, so a name needs a length of at least 48 plus its
    // characters plus one.
    std::vector<uint8_t> record(length, 0);
    for (int i = 0; i < 4; ++i) record[4 + i] = static_cast<uint8_t>(identifier >> (24 - 8 * i));
    std::memcpy(record.data() + 48, name, std::strlen(name));
    bytes.insert(bytes.end(), record.begin(), record.end());
    putBigEndian(bytes, next);
}

// The caller owns the one reference. TRUE lets the stream own its memory, which its last Release
// frees.
IStream* memoryStream(const std::vector<uint8_t>& bytes) {
    IStream* stream = nullptr;
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    LARGE_INTEGER start{};
    // Writing leaves the position at the end; without going back, the reader would find nothing to
    // read.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream;
}

// Reads the four bytes in the machine's own order, although the stream holds them big-endian: the
// test passes because the reader has already turned them round in the entry.
uint32_t identifierOf(const tsmodule::HyperContentEntry& entry) {
    uint32_t identifier = 0;
    std::memcpy(&identifier, entry.bytes + 4, sizeof identifier);
    return identifier;
}

TEST(ObjectList, ReadsTheEntriesTheStreamHolds) {
    std::vector<uint8_t> plain, skipped, shortRecord, boastful;
    putBigEndian(plain, 2);
    putBigEndian(plain, 304);
    putRecord(plain, 304, 7, "first", 310);
    putRecord(plain, 310, 9, "second", 0);
    // A second word of 100000 or more is skipped; the first length follows.
    putBigEndian(skipped, 1);
    // Exactly the limit, so the case also shows that 100000 itself is skipped.
    putBigEndian(skipped, 100000);
    putBigEndian(skipped, 304);
    putRecord(skipped, 304, 11, "only", 0);
    // A record too short for its fields ends the list, keeping those before.
    putBigEndian(shortRecord, 3);
    putBigEndian(shortRecord, 304);
    // The count says 3, but the next length, 40, ends before the name field at 48. The result is
    // still 1, with identifier 7 kept and 9 not reached.
    putRecord(shortRecord, 304, 7, "kept", 40);
    putRecord(shortRecord, 40, 8, "", 304);
    putRecord(shortRecord, 304, 9, "never", 0);
    // Counts and lengths beyond the stream are not believed.
    putBigEndian(boastful, 0xFFFFFFFF);
    putBigEndian(boastful, 304);
    putRecord(boastful, 304, 5, "real", 0x7FFFFFF0);
    const struct {
        const char* name;
        const std::vector<uint8_t>& bytes;
        uint16_t result;
        std::vector<uint32_t> identifiers;
        const char* firstName;
    } kCases[] = {
        {"two records", plain, 1, {7, 9}, "first"},
        {"a skipped second word", skipped, 1, {11}, "only"},
        {"a short record", shortRecord, 1, {7}, "kept"},
        {"a count and a length past the stream", boastful, 1, {5}, "real"},
    };
    for (const auto& kase : kCases) {
        // A new support object for each case, so entries of one list do not add to those of the
        // next.
        support_testing::SupportScope scope;
        IStream* stream = memoryStream(kase.bytes);
        EXPECT_EQ(ReadObjectList(stream), kase.result) << kase.name;
        stream->Release();
        std::vector<uint32_t> identifiers;
        for (const auto& entry : scope.support().GetHyperContentEntries()) identifiers.push_back(identifierOf(entry));
        EXPECT_EQ(identifiers, kase.identifiers) << kase.name;
        // Stops the test before entry 0 is read from an empty list.
        ASSERT_FALSE(scope.support().GetHyperContentEntries().empty()) << kase.name;
        EXPECT_STREQ(reinterpret_cast<const char*>(scope.support().GetHyperContentEntries()[0].bytes + 48),
                     kase.firstName)
            << kase.name;
    }
    // Counted after the last scope has closed, so entries still held by a support object would
    // show up here.
    EXPECT_EQ(mvhost::MemoryLiveBlocks(), 0u);
}

// A compound file holding an object list of the given bytes.
void writeDocumentWithList(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    // The list lies at ObjectPool/HyperContent/ObjectList. Storages inside a compound file must be
    // opened with exclusive sharing.
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root), S_OK);
    IStorage* pool = nullptr;
    IStorage* hyperContent = nullptr;
    IStream* list = nullptr;
    ASSERT_EQ(root->CreateStorage(L"ObjectPool", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &pool), S_OK);
    ASSERT_EQ(pool->CreateStorage(L"HyperContent", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                  &hyperContent),
              S_OK);
    ASSERT_EQ(hyperContent->CreateStream(L"ObjectList", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                         &list),
              S_OK);
    ULONG written = 0;
    list->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    // Released from the innermost outwards; the file is free for the reader once the root is gone.
    // The storages are not transacted, so no commit is needed.
    list->Release();
    hyperContent->Release();
    pool->Release();
    root->Release();
}

TEST(ObjectList, OpensTheListOfACompoundFile) {
    const testing_support::TempDir folder(L"object-list");
    const auto path = folder.path() / L"pooled.q65";
    std::vector<uint8_t> bytes;
    putBigEndian(bytes, 1);
    putBigEndian(bytes, 304);
    putRecord(bytes, 304, 3, "pooled", 0);
    writeDocumentWithList(path.wstring(), bytes);
    support_testing::SupportScope scope;
    MVStream* input = MVStreamUtilRef::CreateFileStreamRead(MVSysFileRef(path.string().c_str()), 0, 0);
    ASSERT_NE(input, nullptr);
    OpenedStorages* storages = nullptr;
    IStream* list = OpenObjectList(input, storages);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(storages, nullptr);
    // The root, ObjectPool and HyperContent: the storages on the way to the list.
    EXPECT_EQ(storages->Count(), 3u);
    // The support object must know both before the close: CloseObjectList is handed just the
    // stream, yet both are expected to be null afterwards.
    scope.support().SetOpenedStorages(storages);
    scope.support().SetObjectListStream(list);
    EXPECT_EQ(ReadObjectList(list), 1);
    CloseObjectList(list);
    EXPECT_EQ(scope.support().GetOpenedStorages(), nullptr);
    EXPECT_EQ(scope.support().GetObjectListStream(), nullptr);
    // The entries read outlive the stream they came from.
    ASSERT_EQ(scope.support().GetHyperContentEntries().size(), 1u);
    EXPECT_EQ(identifierOf(scope.support().GetHyperContentEntries()[0]), 3u);
    delete input;
    // Every storage was given back: the file opens for writing again.
    IStorage* again = nullptr;
    EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &again), S_OK);
    if (again != nullptr) again->Release();
}

TEST(ObjectList, NoListOutsideAFileStream) {
    // A pointer that is not null and is not followed, to show that the call sets it to null even
    // when it finds no list.
    OpenedStorages* storages = reinterpret_cast<OpenedStorages*>(1);
    EXPECT_EQ(OpenObjectList(nullptr, storages), nullptr);
    EXPECT_EQ(storages, nullptr);
}

}  // namespace
