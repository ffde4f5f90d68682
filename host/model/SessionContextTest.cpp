// The session's active context: its subject tells when another document or
// another view comes to the front, once per change, and the layout utilities
// answer the view it holds.
#include "harness/DocumentBuilder.h"
#include "harness/Selection.h"
#include "lintel/ISelection.h"
#include "lintel/ISession.h"
#include "lintel/ISessionContext.h"
#include "testing/ModelFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace model_testing {
namespace {

// Both documents of the tests are built from this text, so the second differs from the first only
// in its database, which is what tells one front document from another.
constexpr const char* kDocument = R"({"hostdoc": 1, "layers": [{"uid": 1, "name": "Art"}],
  "pages": [{"uid": 10, "items": [{"uid": 100, "rect": [0, 0, 10, 10], "layer": 1}]}]})";

// Counting references does nothing here, because the observer is a member of the fixture. It has
// to be detached before the fixture goes.
class Heard final : public IObserver {
public:
    ITSUnknown* QueryInterface(TSIID iid) override { return iid == kObserverIID ? this : nullptr; }
    void AddRef() override {}
    void Release() override {}
    // The context passes its subject only a message and its own interface id, so changedBy is
    // expected to be null.
    void Update(MessageID change, ISubject*, TSIID protocol, void* changedBy) override {
        EXPECT_EQ(protocol, kSessionContextIID);
        EXPECT_EQ(changedBy, nullptr);
        changes.push_back(change.Get());
    }
    std::vector<std::uint32_t> changes;
};

class SessionContext : public BuiltDocumentTest {
protected:
    // The observer is attached last, so heard_ starts empty and holds only what is told after the
    // build.
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "front.json", document_, error)) << error;
        context_ = InterfacePtr<ISessionContext>(GetExecutionContextSession(), kSessionContextIID);
        ASSERT_TRUE(context_);
        subject_.reset(context_->QueryContextSubject());
        ASSERT_TRUE(subject_);
        subject_->AttachObserver(&heard_, kSessionContextIID);
    }
    // TearDown also runs when an assertion in SetUp has failed, so subject_ may still be null. The
    // observer is detached, and both pointers released, before the base class tears down the rest.
    void TearDown() override {
        if (subject_) subject_->DetachObserver(&heard_, kSessionContextIID);
        subject_.reset();
        context_.reset();
        BuiltDocumentTest::TearDown();
    }
    static InterfacePtr<ITSUnknown> frontView() {
        return InterfacePtr<ITSUnknown>(harness::QueryUtility<ILayoutUtils>()->QueryFrontView());
    }

    InterfacePtr<ISessionContext> context_;
    InterfacePtr<ISubject> subject_;
    Heard heard_;
};

// The expected messages are written out as numbers, so a change of their ids fails these tests.
constexpr std::uint32_t kView = 0x601, kDoc = 0xE02;

TEST_F(SessionContext, AnotherDocumentInFrontIsToldOnce) {
    EXPECT_EQ(context_->GetContextDocument(), nullptr);
    // An empty selection is enough to bring its document to the front.
    ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {}));
    EXPECT_EQ(heard_.changes, std::vector<std::uint32_t>{kDoc});
    EXPECT_EQ(context_->GetContextDocument(), database());
    ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {100}));  // the same document
    EXPECT_EQ(heard_.changes, std::vector<std::uint32_t>{kDoc});

    harness::BuiltDocument second;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "second.json", second, error)) << error;
    ASSERT_TRUE(harness::DocumentBuilder::Select(second, {}));
    // One more message for the second document shows that building it told nothing; selecting in
    // it did.
    EXPECT_EQ(heard_.changes, (std::vector<std::uint32_t>{kDoc, kDoc}));
    EXPECT_EQ(context_->GetContextDocument(), second.database);
    harness::DocumentBuilder::Close(second);
    EXPECT_EQ(context_->GetContextDocument(), nullptr);

    harness::QueryUtility<ISelectionUtils>()->Select(nullptr, nullptr, 0);  // nothing was in front
    EXPECT_EQ(heard_.changes, (std::vector<std::uint32_t>{kDoc, kDoc}));
    // The first document is told again, since none was in front just before.
    ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {}));
    EXPECT_EQ(heard_.changes, (std::vector<std::uint32_t>{kDoc, kDoc, kDoc}));
}

TEST_F(SessionContext, AnotherViewInFrontIsToldOnceAndTheLayoutUtilitiesAnswerIt) {
    const InterfacePtr<ITSUnknown> layoutView(context_->QueryContextView());
    ASSERT_TRUE(layoutView);
    EXPECT_EQ(frontView().get(), layoutView.get());
    // The same view tells nothing, but from here the context answers the view set on it and no
    // longer asks the selection.
    context_->SetContextView(layoutView.get());  // already in front
    EXPECT_EQ(heard_.changes, std::vector<std::uint32_t>{});
    // Null is a choice too: the context then answers no view instead of falling back to the
    // selection's.
    context_->SetContextView(nullptr);
    EXPECT_EQ(heard_.changes, std::vector<std::uint32_t>{kView});
    EXPECT_FALSE(frontView());
    context_->SetContextView(nullptr);
    EXPECT_EQ(heard_.changes, std::vector<std::uint32_t>{kView});
    // layoutView has held its reference throughout, so the same pointer can come back and be
    // compared.
    context_->SetContextView(layoutView.get());
    EXPECT_EQ(heard_.changes, (std::vector<std::uint32_t>{kView, kView}));
    EXPECT_EQ(frontView().get(), layoutView.get());
}

}  // namespace
}  // namespace model_testing
