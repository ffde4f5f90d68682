/*
 * Exercises the list of method tables kept for an interface: Find takes a container, finds or
 * builds the node for its implementation and answers the filled table, or null. The fixture starts
 * the client and registers procedures that return distinct numbers, so calling a slot tells which
 * registration was reached. Other tests make the host fail and check which error comes out,
 * whether a node stays behind and when Find tries again. The list is shared by all the tests, and
 * the node counts rely on it being empty when each one begins.
 */
#include "ClientTesting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

using kiv_testing::ClientTest;
using kiv_testing::newContainer;
using kiv_testing::releaseContainer;
using kiv_testing::taggedProc;

// The slots index the bound table, so they must keep the order of kRows. The empty last row is not
// included in kRowCount.
struct TestPortRows {
    static constexpr const char* kName = "TestPortInterface";
    enum Slot : int { Draw, Erase };
    static constexpr KIV_T_MT::KIVProcRow kRows[] = {
        {"Draw", "TestPortDrawProc"}, {"Erase", "TestPortEraseProcV2"}, {}};
    static constexpr int kRowCount = 2;
};

KIV_T_MT::TDelVTabList<TestPortRows> portTables;

using DrawProc = int(KIV_CALL*)();

class MethodTableTest : public ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The client must be running before the offers below, which register through it.
        start();
        offer("TestPortInterface", {{"Draw", "TestPortDrawProc", &taggedProc<1>},
                                    {"Erase", "TestPortEraseProcV2", &taggedProc<2>}});
        // Offers Draw alone, under the same full name but with another number, so that an
        // overridden slot can be told from one that is not.
        offer("TestOverrideInterface", {{"Draw", "TestPortDrawProc", &taggedProc<3>}});
    }
    void TearDown() override {
        // The containers are released before the base fixture tears down what they depend on.
        for (KIVContainer container : containers_) releaseContainer(container);
        ClientTest::TearDown();
    }

    // A failed ASSERT_TRUE returns from this function only; the caller carries on with the failure
    // recorded.
    static void offer(const char* interfaceName, std::initializer_list<KIV_T_MT::KIVProcRegistration> rows) {
        ASSERT_TRUE(
            KIV_T_MT::RegisterKIVInterface(interfaceName, rows.begin(), static_cast<int>(rows.size())));
    }
    // The fixture owns the container and releases it in TearDown, so a test must not release it as
    // well.
    KIVContainer make(const char* signature, const char* primaryInterface = "TestPortInterface") {
        containers_.push_back(newContainer(signature, primaryInterface));
        return containers_.back();
    }
    static int draw(void* const* table) { return reinterpret_cast<DrawProc>(table[TestPortRows::Draw])(); }

    KIV_T_MT::KIVVTabListGeneric& list() { return portTables.list(); }

private:
    std::vector<KIVContainer> containers_;
};

TEST_F(MethodTableTest, ContainersOfOneImplementationShareANode) {
    KIVContainer first = make("TestPort");
    KIVContainer second = make("TestPort");
    void* const* table = portTables.Find(first);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(portTables.Find(second), table);
    EXPECT_EQ(list().count(), 1);
    // Two rows were asked for once, for the first container. The second was answered from the
    // shared node without asking again.
    EXPECT_EQ(KIVHost_Test_GetMethodCount(kiv_testing::methodTableKey(first)), 2);
    EXPECT_EQ(draw(table), 1);

    KIVContainer other = make("OtherPort");
    EXPECT_NE(portTables.Find(other), table);
    EXPECT_EQ(list().count(), 2);
}

TEST_F(MethodTableTest, ARegisteredInterfaceIsReachedFirst) {
    KIVContainer port = make("TestPort");
    EXPECT_EQ(draw(portTables.Find(port)), 1);
    kiv_testing::registerInterfaceOn(port, "TestOverrideInterface");
    void* const* table = portTables.Find(port);
    EXPECT_EQ(draw(table), 3);
    // The override has no Erase, so the search goes on to the primary interface, whose procedure
    // answers 2.
    EXPECT_EQ(reinterpret_cast<DrawProc>(table[TestPortRows::Erase])(), 2);
    // Registering an interface on the port leads Find to a new node; the one built before stays in
    // the list.
    EXPECT_EQ(list().count(), 2);
}

TEST_F(MethodTableTest, AContainerWithoutKeyHasNoSignature) {
    KIVContainer keyless = nullptr;
    const KIV_T_MT::KIVStringAtom signature("Keyless");
    auto newContainerProc =
        KIV_T_MT::CoreTables::containers.get()->proc<kivclient::KIVContainerRows::NewContainer>();
    // Calls the host's procedure directly instead of using make(). Although a signature atom is
    // passed, Find reports the same error as for a null container.
    ASSERT_EQ(newContainerProc(&keyless, nullptr, signature.atom(), nullptr), nullptr);
    for (KIVContainer container : {KIVContainer(nullptr), keyless}) {
        try {
            portTables.Find(container);
            ADD_FAILURE() << "no error raised";
        } catch (const KIV_T_MT::CKIVError& error) {
            EXPECT_STREQ(error.what(), "couldn't get signature");
        }
    }
    // The fixture does not know this container, so it is released by hand.
    releaseContainer(keyless);
}

TEST_F(MethodTableTest, AnUnfilledNodeStaysUntilTheCounterMoves) {
    KIVHost_Test_RemoveRow("TestPortInterface", "TestPortEraseProcV2");
    KIVContainer port = make("TestPort");
    // One row is missing, so there is no table to answer, but the node is kept.
    EXPECT_EQ(portTables.Find(port), nullptr);
    const char* key = kiv_testing::methodTableKey(port);
    const KIVInt32 asked = KIVHost_Test_GetMethodCount(key);
    KIVHost_Test_RestoreRow("TestPortInterface", "TestPortEraseProcV2");
    EXPECT_EQ(portTables.Find(port), nullptr);
    // The row is back, yet the counter has not moved, so Find answers null from the node without
    // asking the host.
    EXPECT_EQ(KIVHost_Test_GetMethodCount(key), asked);
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_NE(portTables.Find(port), nullptr);
    // The moved counter made Find fill the node it already had rather than add another.
    EXPECT_EQ(list().count(), 1);
}

TEST_F(MethodTableTest, TheVersionlessNameFindsAVersionedRow) {
    // The row asks for TestPortEraseProc while the host only has TestPortEraseProcV2; the binding
    // still finds it, as the returned 2 shows.
    const KIV_T_MT::KIVProcRow legacyRows[] = {{"Erase", "TestPortEraseProc"}};
    KIVContainer port = make("TestPort");
    void* table[1] = {};
    EXPECT_EQ(KIV_T_MT::BindKIVMethodTable(legacyRows, 1, port, 1, table), 1);
    EXPECT_EQ(reinterpret_cast<DrawProc>(table[0])(), 2);
}

TEST_F(MethodTableTest, OnlyRequiredRowsMustBeFound) {
    const KIV_T_MT::KIVProcRow rows[] = {{"Draw", "TestPortDrawProc"}, {"Gone", "TestGoneProc"}};
    KIVContainer port = make("TestPort");
    // The missing second row gives the result 1 when nothing is required and 0 when rows are. In
    // both cases the row that was found is stored and the other slot stays null.
    for (const int required : {0, 1}) {
        void* table[2] = {};
        EXPECT_EQ(KIV_T_MT::BindKIVMethodTable(rows, 2, port, required, table), required ? 0 : 1);
        EXPECT_NE(table[0], nullptr);
        EXPECT_EQ(table[1], nullptr);
    }
}

TEST_F(MethodTableTest, AnErrorOfGetMethodIsRaised) {
    // Not made with make(), because it is released here and TearDown would release it again.
    KIVContainer released = kiv_testing::newContainer("TestPort", "TestPortInterface");
    releaseContainer(released);
    void* table[2] = {};
    try {
        KIV_T_MT::BindKIVMethodTable(TestPortRows::kRows, 2, released, 1, table);
        ADD_FAILURE() << "no error raised";
    } catch (const KIV_T_MT::CKIVError& error) {
        EXPECT_STREQ(error.what(), "invalid container");
        EXPECT_STREQ(KIV_T_MT::GetKIVErrorComponent(error).c_str(), "KIVHost");
    }
    EXPECT_NE(kivhost_testing::takeProtocolLog().find("use of a released container"), std::string::npos);
    try {
        portTables.Find(released);
        ADD_FAILURE() << "no error raised";
    } catch (const KIV_T_MT::CKIVError& error) {
        EXPECT_STREQ(error.what(), "couldn't get signature") << "a released container reads as nulls";
    }
}

TEST_F(MethodTableTest, NodeAllocationFailureRaisesBadAlloc) {
    KIVContainer port = make("TestPort");
    // Fails the first allocation inside Find. The error must come out before a node is in the
    // list, so the count stays 0 and the next Find starts afresh.
    KIVHost_Test_FailNth(KIVHostFailAlloc, 1);
    EXPECT_THROW(portTables.Find(port), std::bad_alloc);
    EXPECT_EQ(list().count(), 0);
    EXPECT_NE(portTables.Find(port), nullptr);
}

TEST_F(MethodTableTest, AFailingAtomLeavesTheNodeUnfilled) {
    KIVContainer port = make("TestPort");
    KIVHost_Test_FailNth(KIVHostFailNewStringAtom, 1);
    EXPECT_THROW(portTables.Find(port), std::bad_alloc);
    // An unfilled node is not tried again while the counter stands still, so the bump is needed
    // before Find can succeed.
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_NE(portTables.Find(port), nullptr);
}

TEST_F(MethodTableTest, DestroyingTheFirstNodeMakesItsSuccessorTheHead) {
    portTables.Find(make("TestPort"));
    portTables.Find(make("OtherPort"));
    auto* firstNode = list().head();
    // Read before destroy(), after which the first node must not be touched.
    auto* successor = firstNode->next;
    list().destroy(firstNode);
    EXPECT_EQ(list().head(), successor);
    EXPECT_EQ(successor->previous, nullptr);
    list().destroy(successor);
    EXPECT_EQ(list().head(), nullptr);
    EXPECT_EQ(list().count(), 0);
}

TEST_F(MethodTableTest, ThreadsFindingAtOnceBuildOneNode) {
    KIVContainer port = make("TestPort");
    std::atomic<int> wrong{0};
    void* const* expected = nullptr;
    {
        std::vector<std::thread> threads;
        std::atomic<void* const*> seen{nullptr};
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 50; ++i) {
                    void* const* table = portTables.Find(port);
                    // The first thread to arrive stores its table in `seen`. For the others the
                    // exchange fails and puts the stored table into `previous`, which must equal
                    // their own. The strong form does not fail without cause, which would count as
                    // a mismatch.
                    void* const* previous = nullptr;
                    if (table == nullptr ||
                        (!seen.compare_exchange_strong(previous, table) && previous != table))
                        ++wrong;
                }
            });
        for (auto& thread : threads) thread.join();
        expected = seen;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(list().count(), 1);
    // Four threads made 200 calls to Find, yet each of the two rows was asked for once.
    EXPECT_EQ(KIVHost_Test_GetMethodCount(kiv_testing::methodTableKey(port)), 2);
    EXPECT_EQ(portTables.Find(port), expected);
}

TEST_F(MethodTableTest, ContainerReferencesCountExactly) {
    KIVContainer port = make("TestPort");
    {
        KIV_T_MT::KIVContainerRef reference(port);
        KIV_T_MT::KIVContainerRef copy(reference);
        // One count belongs to the container's maker and one to each of the two references.
        // Assigning an empty reference over the copy gives one back, and leaving the block gives
        // back the other.
        EXPECT_EQ(kiv_testing::referenceCount(port), 3);
        copy = KIV_T_MT::KIVContainerRef();
        EXPECT_EQ(kiv_testing::referenceCount(port), 2);
    }
    EXPECT_EQ(kiv_testing::referenceCount(port), 1);
    KIVHost_Test_FailAddRef(port);
    try {
        KIV_T_MT::KIVContainerRef refused(port);
        ADD_FAILURE() << "no error raised";
    } catch (const KIV_T_MT::CKIVError& error) {
        EXPECT_STREQ(error.what(), "invalid container");
    }
    // The refused reference took no count, so there is none to give back.
    EXPECT_EQ(kiv_testing::referenceCount(port), 1);
}

}  // namespace
