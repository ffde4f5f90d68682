/*
 * Opens compound documents through the storage library with copying forced, then looks inside the
 * working copy to see what was carried over. The fixture registers CopyObjectPool with the
 * library, so the copying happens during FSFileOpen and no test calls it directly. Each test then
 * opens the copy's pool, reads streams from it, closes the pool and closes the file, which must
 * leave nothing in the temporary directory.
 */
#include "CompoundSpec.h"
#include "support/FileBytes.h"
#include "testing/CompoundTestFiles.h"
#include "testing/DirectoryEntries.h"
#include "testing/StorageFileBuilder.h"
#include "testing/StorageFileTest.h"
#include "tscompound/CompoundLayout.h"
#include "tscompound/ObjectPool.h"

#include <brkfs/FSApi.h>
#include <brkvm/BRKVM32CJK.h>
#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <string>

namespace {

using brkfs::test_files::StorageFileBuilder;
using compound_testing::compoundSpec;
using compound_testing::ComScope;
using compound_testing::writeCompoundFile;

// The storage library opens a compound document on a working copy and lets
// the pool-copy procedure carry the embedded objects over.
class CompoundWorkingCopy : public brkfs::test_files::StorageFileTest {
protected:
    ComScope com;

    // The base class sets up first, and the pool copy is added to its `app` afterwards. The flag
    // and the procedure's address are set together.
    void SetUp() override {
        StorageFileTest::SetUp();
        app.workingCopy = compoundSpec("");
        app.flags |= TSAppID::HasPoolCopy;
        // The field has 32 bits, so the address fits it in a 32-bit process.
        app.poolCopy = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&CopyObjectPool));
    }

    // A stream of an object of the working copy's pool.
    static std::string objectStreamText(IStorage* pool, const wchar_t* object, const wchar_t* name) {
        // An object that cannot be opened as a storage gives a text of its own, so a missing
        // object can be told from a missing stream in an object that is there.
        IStorage* storage = nullptr;
        if (FAILED(
                pool->OpenStorage(object, nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, nullptr, 0, &storage)))
            return "<no object>";
        const std::string text = streamText(storage, name);
        storage->Release();
        return text;
    }

    static std::string streamText(IStorage* storage, const wchar_t* name) {
        IStream* stream = nullptr;
        if (FAILED(storage->OpenStream(name, nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, 0, &stream)))
            return "<none>";
        // Reads at most 64 bytes, so a longer stream comes back cut to its first 64.
        char buffer[64] = {};
        ULONG read = 0;
        stream->Read(buffer, sizeof(buffer), &read);
        stream->Release();
        return std::string(buffer, read);
    }
};

// The main stream holds the image of a real storage file, because the library opens the document
// as one. Object1 is a stream directly in the pool, so it is read from the pool itself.
TEST_F(CompoundWorkingCopy, CopyModeOneCarriesThePool) {
    StorageFileBuilder builder;
    const std::vector<uint8_t> storageFile = builder.bytes();
    const auto path = document(L"pooled.tsd");
    writeCompoundFile(path, {{"Tessarine", std::string(storageFile.begin(), storageFile.end())},
                             {"ObjectPool/Object1", "embedded"},
                             {"Other", "other bytes"}});
    _FILESPEC spec = compoundSpec(path);
    FSContext* context = nullptr;
    uint16_t root = 0;
    ASSERT_EQ(FSFileOpen(&spec, kFSOpenSaved, kFSCopyAlways, &app, &context, &root), 0);
    _FILESPEC* copy = FSFileSpec(context);
    EXPECT_NE(strcmp(copy->path, spec.path), 0) << "the library works on a copy";
    // CopyObjectPool closes the destination's pool when it is done, so the test has to open it
    // anew.
    EXPECT_EQ(tscompound::poolOf(copy), nullptr);
    ASSERT_EQ(OpenObjectPool(copy), 0);
    EXPECT_EQ(streamText(tscompound::poolOf(copy)->storage, L"Object1"), "embedded");
    // The pool goes first because it is a storage inside the file that FSFileClose closes and
    // deletes.
    CloseObjectPool(copy);
    EXPECT_EQ(streamText(tscompound::rootOf(copy), L"Other"), "other bytes");
    EXPECT_EQ(FSFileClose(context, 0), 0);
    EXPECT_EQ(leftInTemp(), 0u) << "closing deletes the working copy";
}

// A stream of an embedded object whose entry is damaged never reaches the
// platform's copy, which would grow the working copy without end: the copy
// goes without it, and has every other stream of the pool. An object whose
// entry is a stream goes without the object, and one of the object's streams
// that is a storage without that.
TEST_F(CompoundWorkingCopy, CopyLeavesOutAnObjectStreamWhoseEntryIsDamaged) {
    StorageFileBuilder builder;
    const std::vector<uint8_t> storageFile = builder.bytes();
    const auto path = document(L"damaged.tsd");
    // Object 7 is the one that gets damaged. Object 8 stays whole and shows that the rest of the
    // pool is still copied.
    writeCompoundFile(path, {{"Tessarine", std::string(storageFile.begin(), storageFile.end())},
                             {"ObjectPool/7/\x02OLEPres000", std::string(176, 'P')},
                             {"ObjectPool/7/CONTENTS", "contents"},
                             {"ObjectPool/8/CONTENTS", "other object"}});
    const std::string original = testing_support::readFileBytes(path);
    struct Case {
        const char* what;
        std::function<bool(std::string&)> damage;
        std::string presentation, contents;  // object 7's in the copy
    };
    // The first case loses the presentation and keeps the contents. In the second, a decimal name
    // that is a stream leaves out object 7 whole, so both reads find no object. In the third, just
    // the contents go, and the presentation of 176 bytes is compared by the 64 that streamText
    // reads.
    const Case cases[] = {
        {"a picture's size 0x7FFFFFFF",
         [](std::string& bytes) {
             return compound_testing::setEntryWord(bytes, L"\x02OLEPres000", tscompound::layout::kSizeAt,
                                                   0x7FFFFFFF);
         },
         "<none>", "contents"},
        {"the object a stream",
         [](std::string& bytes) { return compound_testing::switchEntryKind(bytes, L"7"); }, "<no object>",
         "<no object>"},
        {"its contents a storage",
         [](std::string& bytes) { return compound_testing::switchEntryKind(bytes, L"CONTENTS"); },
         std::string(64, 'P'), "<none>"},
    };
    for (const Case& c : cases) {
        // Each case starts from the undamaged bytes, so the damage of one does not carry into the
        // next.
        std::string bytes = original;
        // If the entry to damage were not found, the case would run on a whole document and prove
        // nothing.
        ASSERT_TRUE(c.damage(bytes)) << c.what;
        testing_support::writeFileBytes(path, bytes);
        _FILESPEC spec = compoundSpec(path);
        FSContext* context = nullptr;
        uint16_t root = 0;
        // Opening must succeed in spite of the damage: leaving out a part of an object does not
        // fail the document.
        ASSERT_EQ(FSFileOpen(&spec, kFSOpenSaved, kFSCopyAlways, &app, &context, &root), 0) << c.what;
        _FILESPEC* copy = FSFileSpec(context);
        ASSERT_EQ(OpenObjectPool(copy), 0) << c.what;
        IStorage* pool = tscompound::poolOf(copy)->storage;
        EXPECT_EQ(objectStreamText(pool, L"7", L"\x02OLEPres000"), c.presentation) << c.what;
        EXPECT_EQ(objectStreamText(pool, L"7", L"CONTENTS"), c.contents) << c.what;
        // Both objects have a stream CONTENTS, so this also shows that the third case changed the
        // one in object 7.
        EXPECT_EQ(objectStreamText(pool, L"8", L"CONTENTS"), "other object") << c.what;
        CloseObjectPool(copy);
        EXPECT_EQ(FSFileClose(context, 0), 0) << c.what;
        EXPECT_EQ(leftInTemp(), 0u) << c.what;
    }
}

}  // namespace
