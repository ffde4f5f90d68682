/*
 * Copies real compound files in a temporary directory and compares the entries of the copy with
 * those expected. The fixture supplies an open, newly created working copy; the copying tests fill
 * it, close it and then list its file. Other tests pin the codes and the slot's state when pools
 * are opened, created and closed out of turn.
 */
#include "tscompound/ObjectPool.h"

#include "CompoundSpec.h"
#include "support/TempDir.h"
#include "testing/CompoundTestFiles.h"
#include "tscompound/CompoundFile.h"

#include <brkvm/BRKVM32CJK.h>
#include <gtest/gtest.h>

namespace {

using compound_testing::compoundSpec;
using compound_testing::ComScope;
using compound_testing::Entries;
using compound_testing::oleEntries;
using compound_testing::writeCompoundFile;
using testing_support::TempDir;

// A name ending in a slash is a storage. ObjectPool and Links are implied by what they hold, so
// the expected entries have to name them separately. The pool's objects are streams here, which
// the kind check accepts because "Object1" is not a decimal name.
const Entries kDocument = {
    {"Tessarine", "storage file"},  {"Other", "other bytes"},   {"ObjectPool/Object1", "embedded"},
    {"ObjectPool/Object2", "more"}, {"Links/Target", "a link"}, {"Empty/", ""},
};

class ObjectPool : public ::testing::Test {
protected:
    ComScope com;
    TempDir dir{L"pool"};

    // A fresh working copy, open as the storage library leaves it when it
    // asks for the pool to be copied.
    _FILESPEC openWorkingCopy() {
        // The record is returned with its file open, so each test must close it with FMClose.
        // EXPECT is used because ASSERT needs a function returning void.
        _FILESPEC copy = compoundSpec(dir / L"copy.tsd");
        EXPECT_EQ(FMOpenCreate(&copy), 0);
        return copy;
    }
};

// The document is handed over closed, so CopyObjectPool has to open it and close it again itself.
// Comparing all the entries also shows that nothing extra was carried over.
TEST_F(ObjectPool, CopyCarriesThePoolAndEveryOtherElementButTheMainStream) {
    writeCompoundFile(dir / L"doc.tsd", kDocument);
    _FILESPEC document = compoundSpec(dir / L"doc.tsd");
    _FILESPEC copy = openWorkingCopy();
    EXPECT_EQ(CopyObjectPool(&document, &copy), 0);
    EXPECT_EQ(tscompound::poolOf(&copy), nullptr) << "the copy's pool is closed again";
    EXPECT_FALSE(document.flags & FS_FLAG_OPEN) << "a document opened for the copy is closed again";
    FMClose(&copy);

    Entries expected = kDocument;
    expected["Tessarine"] = "";  // the copy keeps its own main stream
    expected["ObjectPool/"] = "";
    expected["Links/"] = "";
    EXPECT_EQ(oleEntries(dir / L"copy.tsd"), expected);
}

// Calls the element pass alone, so no pool may appear in the result. Other goes through the stream
// copy, Links and Empty through the storage copy, one with contents and one without.
TEST_F(ObjectPool, ElementPassLeavesOutThePoolAndTheMainStream) {
    writeCompoundFile(dir / L"doc.tsd", kDocument);
    _FILESPEC document = compoundSpec(dir / L"doc.tsd");
    ASSERT_EQ(FMOpen(&document, FM_MODE_READ), 0);
    _FILESPEC copy = openWorkingCopy();
    EXPECT_EQ(CopyOtherElements(&document, &copy), 0);
    FMClose(&copy);
    FMClose(&document);
    EXPECT_EQ(oleEntries(dir / L"copy.tsd"), (Entries{{"Tessarine", ""},
                                                      {"Other", "other bytes"},
                                                      {"Links/", ""},
                                                      {"Links/Target", "a link"},
                                                      {"Empty/", ""}}));
}

// Opening the missing pool gives 2 and leaves the slot empty. CopyObjectPool turns that 2 into
// success and still goes on to the other elements.
TEST_F(ObjectPool, DocumentWithoutAPoolCopiesItsOtherElements) {
    writeCompoundFile(dir / L"doc.tsd", {{"Tessarine", "main"}, {"Other", "other bytes"}});
    _FILESPEC document = compoundSpec(dir / L"doc.tsd");
    ASSERT_EQ(FMOpen(&document, FM_MODE_READ), 0);
    EXPECT_EQ(OpenObjectPool(&document), 2);
    EXPECT_EQ(tscompound::poolOf(&document), nullptr);
    _FILESPEC copy = openWorkingCopy();
    EXPECT_EQ(CopyObjectPool(&document, &copy), 0);
    EXPECT_TRUE(document.flags & FS_FLAG_OPEN) << "a document the caller opened stays open";
    FMClose(&copy);
    FMClose(&document);
    EXPECT_EQ(oleEntries(dir / L"copy.tsd"), (Entries{{"Tessarine", ""}, {"Other", "other bytes"}}));
}

TEST_F(ObjectPool, PoolOperationsOnClosedOrTakenSpecifications) {
    writeCompoundFile(dir / L"doc.tsd", kDocument);
    _FILESPEC document = compoundSpec(dir / L"doc.tsd");
    // A record that is not open has no root storage, which is what all three calls stop at.
    EXPECT_EQ(OpenObjectPool(&document), 0xFFFF) << "not open";
    EXPECT_EQ(CreateObjectPool(&document), 0xFFFF) << "not open";
    EXPECT_EQ(CopyOtherElements(&document, &document), 0xFFFF);

    ASSERT_EQ(FMOpen(&document, FM_MODE_READ), 0);
    ASSERT_EQ(OpenObjectPool(&document), 0);
    ObjectPoolStorage* holder = tscompound::poolOf(&document);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(OpenObjectPool(&document), 0);
    EXPECT_EQ(tscompound::poolOf(&document), holder) << "an open pool is reused";
    EXPECT_EQ(CreateObjectPool(&document), 0xFFFF) << "a pool is already held";
    CloseObjectPool(&document);
    EXPECT_EQ(tscompound::poolOf(&document), nullptr);
    // The slot is already empty, so closing again must do nothing.
    CloseObjectPool(&document);
    FMClose(&document);

    _FILESPEC copy = openWorkingCopy();
    ASSERT_EQ(CreateObjectPool(&copy), 0);
    CloseObjectPool(&copy);
    // Closing emptied the slot but left the storage in the file. This call therefore gets past the
    // slot test and the platform reports the name as taken: 1, not the 0xFFFF given for a pool
    // still held.
    EXPECT_EQ(CreateObjectPool(&copy), 1) << "the file has a pool already";
    EXPECT_EQ(tscompound::poolOf(&copy), nullptr);
    FMClose(&copy);
}

TEST_F(ObjectPool, UnopenableSourceFailsTheCopy) {
    _FILESPEC missing = compoundSpec(dir / L"missing.tsd");
    _FILESPEC copy = openWorkingCopy();
    // The code comes from FMOpen and its value is not pinned, just that it is a failure. A null
    // source, by contrast, is a success with nothing done.
    EXPECT_NE(CopyObjectPool(&missing, &copy), 0);
    EXPECT_EQ(CopyObjectPool(nullptr, &copy), 0);
    FMClose(&copy);
}

}  // namespace
