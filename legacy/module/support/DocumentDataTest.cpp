#include "marvosa/inspect/MVHost.h"
#include "testing/SupportTesting.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/OpenedStorages.h"
#include "tsmodule/TS65Support.h"

#include <unknwn.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using support_testing::SupportScope;
using tsmodule::HyperContentEntry;
using tsmodule::IndexMarkerEntry;
using tsmodule::ModuleVector;

// Counts its own deletions.
class CountedConverter : public TableObjectConverter {
public:
    // The counter is held by reference and must outlive the converter.
    explicit CountedConverter(int& deleted) : deleted_(deleted) {}
    ~CountedConverter() override { ++deleted_; }

private:
    int& deleted_;
};

// A storage stand-in that writes its number into `released` when its last
// reference goes.
class CountedStorage : public IUnknown {
public:
    CountedStorage(int number, std::vector<int>& released) : number_(number), released_(released) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        // The object is a local of the test, so the last release records the number and deletes
        // nothing.
        if (--references_ == 0) released_.push_back(number_);
        return references_;
    }

private:
    // This first reference is the one that OpenedStorages::Add takes over, so a single Release by
    // the list brings the count to 0.
    ULONG references_ = 1;
    int number_;
    std::vector<int>& released_;
};

TEST(DocumentData, TheTableObjectConverterIsDeletedWhenReplacedAndByReset) {
    SupportScope scope;
    TS65Support& support = scope.support();
    int deleted = 0;
    auto* first = new CountedConverter(deleted);
    support.SetTableObjectConverter(first);
    // Deleting the held converter without comparing the pointers would leave the support with a
    // deleted object.
    support.SetTableObjectConverter(first);  // the same one again stays
    EXPECT_EQ(deleted, 0);
    support.SetTableObjectConverter(new CountedConverter(deleted));
    EXPECT_EQ(deleted, 1);
    support.Reset();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(support.GetTableObjectConverter(), nullptr);
}

TEST(DocumentData, OpenedStoragesAreGivenBackInnermostFirstByClose) {
    std::vector<int> released;
    // Declared before the scope, so they are destroyed after it and still exist if the support
    // releases them at its end.
    CountedStorage root(1, released), pool(2, released), content(3, released);
    SupportScope scope;
    TS65Support& support = scope.support();
    auto* storages = new OpenedStorages;
    for (IUnknown* storage : {static_cast<IUnknown*>(&root), static_cast<IUnknown*>(&pool),
                              static_cast<IUnknown*>(&content)})
        storages->Add(storage);
    storages->Add(nullptr);  // a step that opened nothing adds nothing
    EXPECT_EQ(storages->Count(), 3u);
    // The list passes to the support here, so the test does not delete it.
    support.SetOpenedStorages(storages);
    support.Reset();  // the object list may still be open
    EXPECT_TRUE(released.empty());
    support.Close();
    // Added as 1, 2, 3 and released in reverse, so each storage goes before the one added ahead of
    // it.
    EXPECT_EQ(released, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(support.GetOpenedStorages(), nullptr);
}

TEST(DocumentData, AStorageThatCannotBeKeptIsGivenBack) {
    std::vector<int> released;
    CountedStorage storage(1, released);
    OpenedStorages storages;
    mvhost::FailAllocationAt(1);
    // Add owns the reference even when it throws: it must release the storage, since the caller
    // will not.
    EXPECT_THROW(storages.Add(&storage), FailedAllocation);
    mvhost::FailAllocationAt(0);
    EXPECT_EQ(storages.Count(), 0u);
    EXPECT_EQ(released, (std::vector<int>{1}));
}

TEST(DocumentData, EntriesLastUntilReset) {
    SupportScope scope;
    TS65Support& support = scope.support();
    HyperContentEntry link{};
    link.bytes[4] = 7;
    support.AddHyperContentEntry(link);
    ASSERT_EQ(support.GetHyperContentEntries().size(), 1u);
    EXPECT_EQ(support.GetHyperContentEntries()[0].bytes[4], 7);

    ModuleVector<IndexMarkerEntry> markers(2);
    // The mark sits in the second entry, so finding it shows that more than the first was copied.
    markers[1].bytes[13] = 9;
    support.SetIndexMarkerEntries(markers);
    ASSERT_EQ(support.GetIndexMarkerEntries().size(), 2u);
    EXPECT_EQ(support.GetIndexMarkerEntries()[1].bytes[13], 9);

    // A copy that cannot be made leaves the earlier entries.
    ModuleVector<IndexMarkerEntry> more(markers);
    // Grown before the failure is set, so that the failing allocation is the one for the support's
    // copy and not this one.
    more.push_back({});
    mvhost::FailAllocationAt(1);
    EXPECT_THROW(support.SetIndexMarkerEntries(more), FailedAllocation);
    mvhost::FailAllocationAt(0);
    // Still the two earlier entries, not the three of the refused copy.
    EXPECT_EQ(support.GetIndexMarkerEntries().size(), 2u);

    support.Reset();
    EXPECT_TRUE(support.GetHyperContentEntries().empty());
    EXPECT_TRUE(support.GetIndexMarkerEntries().empty());
}

}  // namespace
