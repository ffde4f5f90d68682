// The text-attributes target server on a boss of the test's class, with the
// test playing the text panels: they hear the news on the boss's subject and
// send requests to it.
#include "harness/HostSession.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/ISubject.h"
#include "lintel/ImplementationCallbacks.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/ModelControl.h"
#include "quirewell/TextAttributesTarget.h"
#include "quirewell/TextTargetMessages.h"
#include "quirewell_testing/MapTextAttributes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks the conversation between the text target server and its listeners. A request goes out as
// a change on the boss's subject; the server answers under the news protocol, handing over a
// target that holds the attribute values. On an apply it first lets the listeners edit that
// target, then writes the edits to the boss's attributes and publishes a new target. The recorded
// strings hold both the order of the messages and the values at each moment.
constexpr std::uint32_t kServerImpl = 0x1461F, kAttributesImpl = 0xFE7A01;
// The first boss carries text attributes and the second does not, which is the one difference
// between them.
constexpr std::uint32_t kTextBoss = 0xFE7A10, kPlainBoss = 0xFE7A11;

using TestTextAttributes = quirewell_testing::MapTextAttributes;

// A text panel: notes each message as "<change>:<values of the target>" and
// may act on the target while it is told.
class Panel final : public IObserver {
public:
    // The panel is a fixture member or a local of a test, so references are not counted and
    // nothing may delete it through one. It has to be detached before it goes out of scope.
    ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
    void AddRef() override {}
    void Release() override {}
    // The target arrives as a bare pointer and is null for a boss without attributes. The message
    // is noted before the callback runs, so the text shows the values as they arrived and not what
    // the callback made of them.
    void Update(MessageID change, ISubject*, TSIID protocol, void* changedBy) override {
        EXPECT_EQ(protocol, kTextTargetNewsProtocol);
        auto* target = static_cast<ITextTargetAttributes*>(changedBy);
        heard.push_back(describe(change, target));
        if (onMessage) onMessage(change, target);
    }
    // Asks for ids 1 to 3 in turn and skips those without a value, giving for example "available
    // 1=10 2=20". A null target is written as a dash, and an unexpected message as "other", so
    // that it fails the comparison.
    static std::string describe(MessageID change, const ITextTargetAttributes* target) {
        std::string text = change == kTargetAvailableMessage      ? "available"
                           : change == kTargetAboutToApplyMessage ? "apply"
                           : change == kRecreateTargetMessage     ? "recreate"
                                                                  : "other";
        if (!target) return text + " -";
        for (const std::int32_t id : {1, 2, 3}) {
            std::int32_t value = 0;
            if (target->GetValue(id, value)) text += " " + std::to_string(id) + "=" + std::to_string(value);
        }
        return text;
    }

    std::vector<std::string> heard;
    // Empty unless a test sets it. It runs inside the server's broadcast, so a request made from
    // it reaches the server while that is still busy.
    std::function<void(MessageID, ITextTargetAttributes*)> onMessage;
};

struct TextTargetServer : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Knobwell.dll")});
        using Callbacks = ImplementationCallbacks<TestTextAttributes>;
        // Registered before the class that names this id. The server's own implementation is not
        // registered here; it comes with the plug-in the session loads.
        ASSERT_EQ(LintelRegisterModelImplementation(kAttributesImpl, Callbacks::Construct, Callbacks::Destroy,
                                                    Callbacks::Size, nullptr),
                  1);
        const std::uint32_t withText[] = {0x21B,
                                          kAttributesImpl,
                                          kSubjectIID.Get(),
                                          kSubjectImpl.Get(),
                                          kTextTargetRequestProtocol.Get(),
                                          kServerImpl};
        // Without the attributes pair, asking this boss for its text attributes gives null.
        const std::uint32_t plain[] = {kSubjectIID.Get(), kSubjectImpl.Get(),
                                       kTextTargetRequestProtocol.Get(), kServerImpl};
        // The last argument counts pairs, not numbers: six values make 3, and the four below make
        // 2.
        ASSERT_EQ(LintelDefineModelClass(kTextBoss, 0, withText, 3), 1);
        ASSERT_EQ(LintelDefineModelClass(kPlainBoss, 0, plain, 2), 1);
    }
    // Runs even when SetUp or make() stopped half way, hence the null checks. The panel is
    // detached first, and the references are dropped before the host that made the objects stops.
    void TearDown() override {
        if (server) {
            if (subject) subject->DetachObserver(&panel, kTextTargetNewsProtocol);
            server->AutoDetach();
        }
        subject = {};
        attributes = {};
        server = {};
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    // Makes the boss with attributes 1=10 and 2=20 (when it carries them); the
    // panel listens before the server attaches.
    void make(std::uint32_t bossClass) {
        // The server sits in the class under the request protocol's id, so that id is also the
        // interface to ask the new boss for.
        server = InterfacePtr<IObserver>(
            static_cast<IObserver*>(CreateObject(ClassID(bossClass), kTextTargetRequestProtocol)));
        ASSERT_TRUE(server);
        subject = InterfacePtr<ISubject>(server, ISubject::kDefaultIID);
        attributes = InterfacePtr<ITextAttributes>(server, ITextAttributes::kDefaultIID);
        if (attributes) {
            attributes->SetAttribute(1, 10);
            attributes->SetAttribute(2, 20);
        }
        subject->AttachObserver(&panel, kTextTargetNewsProtocol);
        server->AutoAttach();
    }
    // What changedBy means depends on the message: null, an observer to answer alone, or the
    // address of a target slot. It passes as void*, so callers must cast to exactly the type the
    // server expects.
    void request(MessageID change, void* changedBy = nullptr) {
        subject->Change(change, kTextTargetRequestProtocol, changedBy);
    }
    // Needs a boss with attributes, and relies on them being the test's own class.
    std::int32_t settled() const { return static_cast<TestTextAttributes*>(attributes.get())->settled; }

    std::unique_ptr<harness::HostSession> session;
    InterfacePtr<IObserver> server;
    InterfacePtr<ISubject> subject;
    InterfacePtr<ITextAttributes> attributes;
    Panel panel;
};

using Heard = std::vector<std::string>;

TEST_F(TextTargetServer, PublishesOnAttachAndAppliesWhatThePanelsChangeThenPublishesAgain) {
    make(kTextBoss);
    EXPECT_EQ(panel.heard, (Heard{"available 1=10 2=20"}));
    EXPECT_EQ(settled(), 1);
    // A value the attributes do not hold yet is accepted too.
    panel.onMessage = [](MessageID change, ITextTargetAttributes* target) {
        // Without this check the callback would edit the published targets too, and the later
        // strings would no longer show what the server had applied.
        if (change != kTargetAboutToApplyMessage) return;
        target->SetValue(2, 25);
        target->SetValue(3, 30);
    };
    request(kApplyTargetMessage);
    EXPECT_EQ(panel.heard, (Heard{"available 1=10 2=20", "apply 1=10 2=20", "available 1=10 2=25 3=30"}));
    EXPECT_EQ(attributes->GetAttribute(2), 25);
    EXPECT_EQ(attributes->GetAttribute(3), 30);
}

// Requests the server gets while it handles one (its own broadcasts' echoes
// included) change nothing.
TEST_F(TextTargetServer, AnApplyOrResendWhileAnotherRequestIsHandledDoesNothing) {
    make(kTextBoss);
    panel.heard.clear();
    panel.onMessage = [this](MessageID change, ITextTargetAttributes* target) {
        if (change != kTargetAboutToApplyMessage) return;
        target->SetValue(1, 11);
        // Were this handled, the panel would be told to apply again, send another request, and so
        // on without end.
        request(kApplyTargetMessage);
        request(kResendTargetMessage);
    };
    request(kApplyTargetMessage);
    EXPECT_EQ(panel.heard, (Heard{"apply 1=10 2=20", "available 1=11 2=20"}));
    // make() sets two values and the single apply changes one more.
    EXPECT_EQ(attributes->GetChangeCount(), 3);
}

TEST_F(TextTargetServer, AnswersTheAskingObserverAloneWhenOneIsGiven) {
    make(kTextBoss);
    panel.heard.clear();
    // Not attached to the subject: it hears something just because its address goes along with the
    // request.
    Panel asking;
    request(kResendTargetMessage, static_cast<IObserver*>(&asking));
    EXPECT_EQ(asking.heard, (Heard{"available 1=10 2=20"}));
    EXPECT_TRUE(panel.heard.empty());
    request(kResendTargetMessage);
    EXPECT_EQ(panel.heard, (Heard{"available 1=10 2=20"}));
    request(kApplyTargetMessage, static_cast<IObserver*>(&asking));
    EXPECT_EQ(asking.heard, (Heard{"available 1=10 2=20", "apply 1=10 2=20"}));
    // The asker alone is told to apply, but the target published afterwards goes to the attached
    // panel, so the panel gains a second "available" and the asker none.
    EXPECT_EQ(panel.heard, (Heard{"available 1=10 2=20", "available 1=10 2=20"}));
}

TEST_F(TextTargetServer, FillsAnEmptyTargetSlotAndLeavesAFilledOneAsItIs) {
    make(kTextBoss);
    ITextTargetAttributes* slot = nullptr;
    request(kRequestTargetAttributesMessage, &slot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(Panel::describe(kTargetAvailableMessage, slot), "available 1=10 2=20");
    ITextTargetAttributes* const first = slot;
    attributes->SetAttribute(1, 99);
    request(kRequestTargetAttributesMessage, &slot);
    // The slot keeps its first target, and that target still says 10 after the attribute became
    // 99: it holds values of its own, not a view of the attributes.
    EXPECT_EQ(slot, first);
    EXPECT_EQ(Panel::describe(kTargetAvailableMessage, slot), "available 1=10 2=20");
    // The filled slot came with a reference that the receiver has to give back.
    slot->Release();
    request(kRequestTargetAttributesMessage, nullptr);  // no slot: nothing to fill
}

// Other protocols: the boss's attributes changed, or a target is to be made again.
TEST_F(TextTargetServer, PublishesWhenTheAttributesChangeAndRecreatesOnRequest) {
    make(kTextBoss);
    panel.heard.clear();
    attributes->SetAttribute(1, 12);
    // Called on the server directly, since setting the attribute does not tell it by itself. The
    // apply further down comes under this same protocol and is ignored, as requests count just
    // under the request protocol.
    server->Update(kTextAttributesChangedMessage, subject.get(), ITextAttributes::kDefaultIID, nullptr);
    server->Update(kRecreateTargetMessage, subject.get(), ITextAttributes::kDefaultIID, nullptr);
    server->Update(kApplyTargetMessage, subject.get(), ITextAttributes::kDefaultIID, nullptr);
    EXPECT_EQ(panel.heard, (Heard{"available 1=12 2=20", "recreate 1=12 2=20"}));
    // Attaching left the count at 1, and these three updates together raise it by one.
    EXPECT_EQ(settled(), 2);
}

TEST_F(TextTargetServer, ABossWithoutTextAttributesPublishesNoTarget) {
    make(kPlainBoss);
    EXPECT_FALSE(attributes);
    ITextTargetAttributes* slot = nullptr;
    request(kRequestTargetAttributesMessage, &slot);
    EXPECT_EQ(slot, nullptr);
    request(kApplyTargetMessage);
    // An apply still goes through both of its steps without attributes, with a null target in
    // each; the first entry is from attaching.
    EXPECT_EQ(panel.heard, (Heard{"available -", "apply -", "available -"}));
}

TEST_F(TextTargetServer, AttachesOnceAndHearsNoRequestsOnceDetached) {
    make(kTextBoss);
    server->AutoAttach();
    // A second attach must not publish again. The panel stays attached throughout, so the silence
    // after AutoDetach is the server's, and attaching anew publishes once more.
    EXPECT_EQ(panel.heard.size(), 1u);
    server->AutoDetach();
    EXPECT_FALSE(subject->IsAttached(server.get(), kTextTargetRequestProtocol));
    request(kResendTargetMessage);
    EXPECT_EQ(panel.heard.size(), 1u);
    server->AutoAttach();
    EXPECT_EQ(panel.heard.size(), 2u);
}

}  // namespace
