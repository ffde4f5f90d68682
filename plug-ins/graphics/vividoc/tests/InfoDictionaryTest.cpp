// Info dictionaries: the dictionary keeps its entries alive through their own
// counts, so an entry goes when the dictionary lets it go, and a page's
// matrix reads back as stored.
#include "PlugInClientTesting.h"
#include "vividoc/MatrixInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc;

// Tracked adds one to a counter owned by the test when it is destroyed, so a test can read the
// exact moment an entry dies. Each test starts the plug-in client before it makes a dictionary.
// Entries go in by one of two calls: the taking one hands over the new object's only reference,
// the other leaves the caller's reference in place. The last two tests make the host fail or
// withdraw a service and check what is left.
class Tracked : public GraphicsRefCountedObject {
public:
    explicit Tracked(int& deleted) : deleted_(deleted) {}
    ~Tracked() override { ++deleted_; }

private:
    // The counter must outlive the object, so the tests declare it before the dictionary or smart
    // pointer that holds the entry.
    int& deleted_;
};

using InfoDictionaries = vividoc_testing::PlugInClientTest;

TEST_F(InfoDictionaries, ATakenEntryIsDeletedWhenItsDictionaryEntryGoes) {
    start();
    int deleted = 0;
    InfoDictionary dictionary = NewInfoDictionary();
    ASSERT_FALSE(dictionary.empty());
    SetInfoEntryTaken(dictionary, "Info", new Tracked(deleted));
    EXPECT_EQ(deleted, 0) << "the dictionary holds the only reference";
    // The handle that is read here is a temporary and gives its reference back at the end of the
    // statement, so the next store really drops the last one.
    EXPECT_EQ(GetInfoEntry(dictionary, "Info")->GetRefCount(), 2) << "the reader's and the dictionary's";
    SetInfoEntryTaken(dictionary, "Info", new Tracked(deleted));
    EXPECT_EQ(deleted, 1) << "the overwritten entry";
    dictionary = InfoDictionary();
    EXPECT_EQ(deleted, 2) << "the entry left in the dictionary";
}

TEST_F(InfoDictionaries, AnEntryTheCallerKeepsOutlivesTheDictionary) {
    start();
    int deleted = 0;
    GraphicsSmartPtr<Tracked> kept(new Tracked(deleted));
    {
        // The inner scope ends the dictionary while kept is still alive, which takes the count
        // from 2 back to 1.
        const InfoDictionary dictionary = NewInfoDictionary();
        SetInfoEntry(dictionary, "Info", kept.get());
        EXPECT_EQ(kept->GetRefCount(), 2);
    }
    EXPECT_EQ(kept->GetRefCount(), 1);
    EXPECT_EQ(deleted, 0);
}

TEST_F(InfoDictionaries, AMatrixDictionaryAnswersItsSixValues) {
    start();
    const InfoDictionary dictionary = NewMatrixInfoDictionary({2, 0, 0, 3, 10.5f, -4});
    ASSERT_FALSE(dictionary.empty());
    const auto entry = GetInfoEntry(dictionary, kMatrixEntryName);
    // An entry comes back as its base type, and the cast answers null for an entry of another
    // class. The named entry handle keeps the object alive while this plain pointer is used.
    const auto* matrix = dynamic_cast<const MatrixInfo*>(entry.get());
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->matrix(), (std::array<float, 6>{2, 0, 0, 3, 10.5f, -4}));
    EXPECT_FALSE(GetInfoEntry(dictionary, "Absent"));
}

TEST_F(InfoDictionaries, AnEntryTheHostCannotStoreIsDeletedAndRaised) {
    start();
    int deleted = 0;
    const InfoDictionary dictionary = NewInfoDictionary();
    // Armed after the dictionary exists, so the failure hits the store and not the creation.
    KIVHost_Test_FailNth(KIVHostFailNewStringAtom, 1);
    EXPECT_ANY_THROW(SetInfoEntryTaken(dictionary, "Info", new Tracked(deleted)));
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(GetInfoEntry(dictionary, "Info"));
}

TEST_F(InfoDictionaries, NoDictionaryWithoutTheHostsService) {
    start();
    KIVHost_Test_RemoveRow(kivclient::ROVNewDictionaryRows::kName,
                           kivclient::ROVNewDictionaryRows::kRows[0].fullName);
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_TRUE(NewInfoDictionary().empty());
    EXPECT_TRUE(NewMatrixInfoDictionary({1, 0, 0, 1, 0, 0}).empty());
}

}  // namespace
