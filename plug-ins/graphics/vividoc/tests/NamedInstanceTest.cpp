// Named instances through the one-entry cache: the same container and name
// answer from the cache, another container under the same name answers its
// own data, nothing absent is remembered, and a destroyed instance is never
// answered for a container that took its container's address.
#include "vividoc/NamedInstance.h"

#include "PlugInClientTesting.h"
#include "kiv/inspect/kivhost.h"
#include "vividoc_capture/PortInstances.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace vividoc;

// Makes small host containers with known data behind them and checks which data pointer the cached
// lookup answers. The cache is shared by the whole process, so the fixture empties it before and
// after each test. To tell a cached answer from one of the host, the tests take away the host's
// lookup function or make the host hand out a released address again.
class NamedInstances : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        ForgetNamedInstanceCache();
        start();
    }
    void TearDown() override {
        // Emptied while the client is still up, before the base class takes it down.
        ForgetNamedInstanceCache();
        PlugInClientTest::TearDown();
    }
    // The returned handle owns the container and releases it when it goes. The container knows the
    // data by address only, so the tests declare the data before the handle.
    KIV_NT_NMT::KIVContainerRef holder(void* data) {
        return KIV_NT_NMT::KIVContainerRef(
            KIVHost_NewFloatingContainer(kName, "VividocTestHolderInterface", data, nullptr));
    }
    static constexpr const char* kName = "VividocTestHolder";
};

TEST_F(NamedInstances, ASecondContainerUnderTheSameNameGetsItsOwnData) {
    int first = 1, second = 2;
    const auto a = holder(&first);
    const auto b = holder(&second);
    // With one entry, the answer for b displaces the one for a, so the third lookup must find the
    // first container's data again and not the entry left by b.
    EXPECT_EQ(KIVGetNamedInstanceCached(a.get(), kName), &first);
    EXPECT_EQ(KIVGetNamedInstanceCached(b.get(), kName), &second);
    EXPECT_EQ(KIVGetNamedInstanceCached(a.get(), kName), &first);
}

TEST_F(NamedInstances, TheSameContainerAndNameAnswerFromTheCache) {
    int data = 0;
    const auto a = holder(&data);
    EXPECT_EQ(KIVGetNamedInstanceCached(a.get(), kName), &data);
    // Without the host's row only the cache can answer.
    const char* row = kivclient::KIVContainerRows::kRows[kivclient::KIVContainerRows::NGetInstance].fullName;
    KIVHost_Test_RemoveRow(kivclient::KIVContainerRows::kName, row);
    KIVHost_Test_BumpUnregisterCount();
    // The uncached lookup fails first, which proves that the host's function is gone and the next
    // answer can come from nowhere but the cache.
    EXPECT_EQ(KIVGetNamedInstance(kName, a.get()), nullptr);
    EXPECT_EQ(KIVGetNamedInstanceCached(a.get(), kName), &data);
    KIVHost_Test_RestoreRow(kivclient::KIVContainerRows::kName, row);
    KIVHost_Test_BumpUnregisterCount();
    const std::string sameText(kName);
    EXPECT_EQ(KIVGetNamedInstanceCached(a.get(), sameText.c_str()), &data)
        << "an equal text that is another string object asks the host again";
}

TEST_F(NamedInstances, AnAbsentInstanceIsNotRemembered) {
    int data = 0;
    const auto a = holder(&data);
    // The null answer must not stick to this container: the next lookup, under the name that
    // exists, still has to find the data.
    EXPECT_EQ(KIVGetNamedInstanceCached(a.get(), "VividocOtherName"), nullptr);
    EXPECT_EQ(KIVGetNamedInstanceCached(a.get(), kName), &data);
    EXPECT_THROW(KIVGetNamedInstanceCached(nullptr, kName), KIV_NT_NMT::CKIVError)
        << "no container is never answered from the cache; the host refuses it";
}

TEST_F(NamedInstances, AContainerAtAReleasedContainersAddressGetsItsOwnInstanceNotTheDestroyedOne) {
    static constexpr const char* kPortName = "VividocTestStackedPort";
    KIVHost_Test_ReuseReleasedContainers(1);
    int first = 1;
    auto released = holder(&first);
    // The container takes over the int and destroys it along with itself. From then on the pointer
    // read below dangles, so its value is checked before the release.
    AdoptPortInstance(released.get(), kPortName, std::make_unique<int>(1));
    void* destroyed = KIVGetNamedInstanceCached(released.get(), kPortName);
    ASSERT_NE(destroyed, nullptr);
    EXPECT_EQ(*static_cast<int*>(destroyed), 1);

    // Made before the first goes, so it cannot take the first one's memory.
    auto next = std::make_unique<int>(2);
    int* const nextData = next.get();
    // A plain copy of the address, without a reference, so it does not keep the container alive
    // when the handle is reset.
    const KIVContainer address = released.get();
    released = {};
    int second = 2;
    const auto reused = holder(&second);
    // If the address were a new one, the lookup below could not be fooled by the old entry and
    // would prove nothing.
    ASSERT_EQ(reused.get(), address) << "the host was to hand the released address out again";
    AdoptPortInstance(reused.get(), kPortName, std::move(next));
    // Container address and name are both the same as in the earlier lookup, yet the answer must
    // be the new int.
    EXPECT_EQ(KIVGetNamedInstanceCached(reused.get(), kPortName), nextData);
    KIVHost_Test_ReuseReleasedContainers(0);
}

}  // namespace
