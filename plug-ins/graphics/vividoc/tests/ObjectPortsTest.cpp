// The port a host object draws into: its drawing options' port first, then
// its port holder's, each handed out with a reference of the handle's own.
#include "vividoc/ObjectPorts.h"

#include "PlugInClientTesting.h"
#include "lintel/IPortHolder.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc;

// A view with the parts the test gives it; a part left out is not answered.
class View final : public IDrawingOptions, public IPortHolder {
public:
    View(bool hasOptions, bool hasHolder) : hasOptions_(hasOptions), hasHolder_(hasHolder) {}
    // Both interfaces lead to ITSUnknown, so the cast chooses which of the two subobjects is
    // answered. No reference is added, in keeping with the empty AddRef below.
    ITSUnknown* QueryInterface(TSIID iid) override {
        if (iid == kDrawingOptionsIID && hasOptions_) return static_cast<IDrawingOptions*>(this);
        if (iid == kPortHolderIID && hasHolder_) return static_cast<IPortHolder*>(this);
        return nullptr;
    }
    // The view lives on the test's stack, so its scope ends it and counting references would have
    // no effect.
    void AddRef() override {}
    void Release() override {}
    // Keeps the bare pointer without a reference of its own. The fixture owns the ports, so a
    // reference count that changes later comes from the code under test.
    void SetROVPort(KIVContainer port) override { optionsPort_ = port; }
    KIVContainer GetROVPort() const override { return optionsPort_; }
    void SetDestination(KIVContainer) override {}
    void SetTarget(ITSUnknown*) override {}
    void SetContainingItem(ITSUnknown*) override {}
    void SetDrawMode(std::int32_t) override {}
    void SetDrawingSettings(ITSUnknown*) override {}
    void SetImageSettings(const DrawingImageSettings&) override {}
    void AddPipelineSegment(KIVContainer, bool16) override {}
    std::int32_t GetItemState() const override { return 0; }
    void SetPort(KIVContainer port) override { heldPort_ = port; }
    KIVContainer GetPort() const override { return heldPort_; }

private:
    bool hasOptions_;
    bool hasHolder_;
    KIVContainer optionsPort_ = nullptr;
    KIVContainer heldPort_ = nullptr;
};

// Makes two separate containers once the client is started, so a test can tell by address alone
// which port was answered.
class ObjectPorts : public vividoc_testing::PlugInClientTest {
protected:
    void SetUp() override {
        PlugInClientTest::SetUp();
        start();
        optionsPort = vividoc_testing::newContainer("VividocOptionsPort", kivclient::ROVPortRows::kName);
        heldPort = vividoc_testing::newContainer("VividocHeldPort", kivclient::ROVPortRows::kName);
    }
    // The ports are released while the client is still running, before the base class takes it
    // down.
    void TearDown() override {
        vividoc_testing::releaseContainer(optionsPort);
        vividoc_testing::releaseContainer(heldPort);
        PlugInClientTest::TearDown();
    }
    KIVContainer optionsPort = nullptr;
    KIVContainer heldPort = nullptr;
};

TEST_F(ObjectPorts, TheDrawingOptionsPortComesFirstThenTheHeldPort) {
    struct Case {
        bool hasOptions, setOptions, hasHolder, setHolder;
        int expected;  // 0 none, 1 the options' port, 2 the held port
    };
    // Having an interface is not enough. In the second case the options are there but hold no
    // port, so the held port answers; in the fifth both parts are there and empty, so the result
    // is none.
    const Case cases[] = {
        {true, true, true, true, 1},   {true, false, true, true, 2},  {false, false, true, true, 2},
        {true, true, false, false, 1}, {true, false, true, false, 0}, {false, false, false, false, 0},
    };
    for (const Case& c : cases) {
        View view(c.hasOptions, c.hasHolder);
        if (c.setOptions) view.SetROVPort(optionsPort);
        if (c.setHolder) view.SetPort(heldPort);
        // The view has two ITSUnknown bases, so one must be named. It serves only as the way in:
        // even when the options are left out, the parts are found through QueryInterface.
        const CROVPort port = GetObjectROVPort(static_cast<IDrawingOptions*>(&view));
        const KIVContainer expected = c.expected == 1 ? optionsPort : c.expected == 2 ? heldPort : nullptr;
        EXPECT_EQ(port.get(), expected) << "case answering " << c.expected;
    }
    // A null object is accepted and gives an empty handle.
    EXPECT_TRUE(GetObjectROVPort(nullptr).empty());
}

TEST_F(ObjectPorts, TheHandleHoldsAReferenceOfItsOwn) {
    View view(false, true);
    view.SetPort(heldPort);
    // Compared as a difference, so the test does not depend on how many references the fixture's
    // container starts with.
    const KIVInt32 before = vividoc_testing::referenceCount(heldPort);
    {
        const CROVPort port = GetObjectROVPort(static_cast<IPortHolder*>(&view));
        // GetPort adds no reference in this view, so the one extra belongs to the handle.
        EXPECT_EQ(vividoc_testing::referenceCount(heldPort), before + 1);
    }
    // Back to the start: a higher count would be a leak, a lower one would take away the reference
    // that the fixture releases in TearDown.
    EXPECT_EQ(vividoc_testing::referenceCount(heldPort), before);
}

}  // namespace
