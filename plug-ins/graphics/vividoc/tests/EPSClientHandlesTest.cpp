// The EPS client as the host holds it and the PostScript resource information
// the host hands over: the client is deleted when it cannot be registered,
// and every resource operation calls its own row with the container first.
#include "vividoc/EPSClientHandles.h"

#include "PlugInClientTesting.h"
#include "kiv/inspect/kivhost.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc;
using vividoc_testing::referenceCount;
using EPSClientHandles = vividoc_testing::PlugInClientTest;

// Adds to the caller's counter when destroyed, so a test can see a deletion done inside the
// plug-in. The counter is held by reference and must outlive the client.
class CountedClient : public EPSClient {
public:
    explicit CountedClient(int& deleted) : EPSClient(1), deleted_(deleted) {}
    ~CountedClient() override { ++deleted_; }
    bool PlayArtwork(const CROVPort&) override { return true; }
    KIVInt32 GetInjectionType() override { return 0; }
    KIVContainerRef GetEPSResourceServer() override { return {}; }
    KIVContainerRef GetOPI() override { return {}; }
    KIVContainerRef GetFontPSStream(KIVContainer) override { return {}; }
    void InjectEPSContent(const CKIVSimpleStream&, KIVInt32) override {}
    bool PlayEPS(const CROVGStatePort&) override { return true; }

private:
    int& deleted_;
};

TEST_F(EPSClientHandles, AClientTheHostCannotTakeIsDeletedAtOnce) {
    start();
    // The name to remove comes from the plug-in's own row table, so the row removed is the one the
    // client would be registered through.
    const KIVProcRow& row = ROVNewEPSClientRows::kRows[ROVNewEPSClientRows::NewEPSClient];
    KIVHost_Test_RemoveRow(ROVNewEPSClientRows::kName, row.fullName);
    KIVHost_Test_BumpUnregisterCount();
    int deleted = 0;
    const CROVEPSClient client(new CountedClient(deleted));
    EXPECT_TRUE(client.empty());
    EXPECT_EQ(deleted, 1);
    // The second way of handing over a client follows the same ownership rule: it answers null,
    // and the count rises from 1 to 2 because this client is deleted too.
    EXPECT_EQ(MakeROVEPSClientContainer(new CountedClient(deleted)), nullptr);
    EXPECT_EQ(deleted, 2);
}

// A resource table of test rows: each records the container and the argument
// it was called with and answers its own index.
struct ResourceCalls {
    KIVContainer container = nullptr;
    KIVInt32 argument = -1;
};
// The rows are plain functions with nowhere to keep state of their own, so they record into this
// global. Each call overwrites both fields, and a test must check them before the next call.
ResourceCalls resourceCalls;

// Each index makes a separate function with its own address. The answer of 100 plus the index
// tells which slot was reached, so slot 4 answers 104.
template <int Index>
KIVInt32 KIV_CALL resourceRow(KIVContainer container, KIVInt32 argument) {
    resourceCalls = {container, argument};
    return 100 + Index;
}
// This row takes four outs in place of one argument, so it needs its own signature. The 7 is there
// to check that a flag is converted to a bool and not compared with 1.
KIVInt32 KIV_CALL flagsRow(KIVContainer container, KIVInt32* a, KIVInt32* b, KIVInt32* c, KIVInt32* d) {
    resourceCalls = {container, -1};
    *a = 1;
    *b = 0;
    *c = 7;
    *d = 0;
    return 109;
}

TEST_F(EPSClientHandles, EachResourceOperationCallsItsRowWithTheContainerFirst) {
    start();
    // The position in this array is the operation number, so the order matters: slots 0 to 8 take
    // one argument and slot 9 is the flags row.
    void* const table[] = {
        reinterpret_cast<void*>(&resourceRow<0>), reinterpret_cast<void*>(&resourceRow<1>),
        reinterpret_cast<void*>(&resourceRow<2>), reinterpret_cast<void*>(&resourceRow<3>),
        reinterpret_cast<void*>(&resourceRow<4>), reinterpret_cast<void*>(&resourceRow<5>),
        reinterpret_cast<void*>(&resourceRow<6>), reinterpret_cast<void*>(&resourceRow<7>),
        reinterpret_cast<void*>(&resourceRow<8>), reinterpret_cast<void*>(&flagsRow),
    };
    KIVContainer container =
        vividoc_testing::newContainer("VividocTestResources", "VividocTestResourcesInterface");
    {
        const CROVPrintPSResInfoClient info(container, table);
        // The test holds one reference and info adds its own. When the block ends the count must
        // be back at 1.
        EXPECT_EQ(referenceCount(container), 2);
        for (int operation = 0; operation < 9; ++operation) {
            // The argument changes with the operation, so a value left over from the previous call
            // is noticed. Operation 4 sends 12 and must get 104.
            EXPECT_EQ(info.Call(operation, KIVInt32(operation * 3)), 100 + operation);
            EXPECT_EQ(resourceCalls.container, container);
            EXPECT_EQ(resourceCalls.argument, operation * 3);
        }
        // Each flag starts as the opposite of what is expected, so one that GetFlags leaves
        // untouched fails its check.
        bool a = false, b = true, c = false, d = true;
        EXPECT_EQ(info.GetFlags(a, b, c, d), 109);
        EXPECT_TRUE(a);
        EXPECT_FALSE(b);
        EXPECT_TRUE(c) << "any nonzero flag is true";
        EXPECT_FALSE(d);
        EXPECT_EQ(info.Call(9, KIVInt32(0)), CROVPrintPSResInfoClient::kNoTable)
            << "the flags row is not called with other arguments";
    }
    EXPECT_EQ(referenceCount(container), 1);
    vividoc_testing::releaseContainer(container);
}

// Covers a client made with no arguments and one made from nulls. Neither has rows to call, so the
// operations answer 8 without reaching any function.
TEST_F(EPSClientHandles, ResourceOperationsWithoutATableAnswer8) {
    start();
    const CROVPrintPSResInfoClient none;
    EXPECT_EQ(none.Call(0, KIVInt32(1)), 8);
    bool a = true, b = true, c = true, d = true;
    EXPECT_EQ(none.GetFlags(a, b, c, d), 8);
    EXPECT_TRUE(CROVPrintPSResInfoClient(nullptr, nullptr).empty());
}

}  // namespace
