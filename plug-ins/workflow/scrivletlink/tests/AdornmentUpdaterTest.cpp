// When the adornment updater leaves the document alone: while its class's
// switch is off, and while the workflow itself is changing the document.
#include "ScrivletFixture.h"
#include "lintel/CommandData.h"
#include "lintel/ISignalMgr.h"

#include <string>

namespace {

using namespace scrivlet_testing;

constexpr std::uint32_t kUpdaterClass = 0x18F05, kStoryLockResponderClass = 0x18F13;

InterfacePtr<IBoolData> updaterSwitch(std::uint32_t responderClass) {
    return InterfacePtr<IBoolData>(static_cast<IBoolData*>(CreateObject(ClassID(responderClass), kYesNoFlagIID)));
}

using AdornmentUpdater = ScrivletFixture;

TEST_F(AdornmentUpdater, StaysQuietWhileItsSwitchIsOff) {
    const auto off = updaterSwitch(kUpdaterClass);
    ASSERT_TRUE(off);
    EXPECT_NE(off->Get(), kFalse);  // on from the start
    off->Set(kFalse);
    // The classes that answer the signals share the switch of the class they come from.
    EXPECT_EQ(updaterSwitch(kStoryLockResponderClass)->Get(), kFalse);
    // A new frame of a managed story, then the workflow's reset and a check-out here.
    const UID frame = harness::DocumentBuilder::BuildAnother(built_, kNewTextFrameCmdBoss, 100, 10);
    ASSERT_NE(frame, kInvalidUID);
    resetWorkflow();
    ASSERT_TRUE(act(300, harness::WorkflowAct::CheckOutHere));
    EXPECT_EQ(lockAdornments(frame), 0);
    off->Set(kTrue);
    resetWorkflow();
    EXPECT_EQ(lockAdornments(frame), 1);
}

// The same stories, but the workflow is busy with the document.
struct BusyDocument : ScrivletFixture {
    const char* description() const override { return busy_.c_str(); }
    static std::string busyDescription() {
        std::string text = kManaged;
        const std::string open = R"("workflow": {)";
        return text.replace(text.find(open), open.size(), open + R"("busy": true, )");
    }
    const std::string busy_ = busyDescription();
};

TEST_F(BusyDocument, IsLeftUnadorned) {
    resetWorkflow();
    ASSERT_TRUE(act(300, harness::WorkflowAct::CheckOutByOther));
    nextPass();  // records the lock and raises the story-lock signal
    EXPECT_EQ(icon(300), 1006u);
    EXPECT_FALSE(adorned(100));
    EXPECT_FALSE(adorned(101));
}

}  // namespace
