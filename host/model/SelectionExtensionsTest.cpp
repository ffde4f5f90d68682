// The layout selection's extensions as the front view's selection keeps them:
// started once when the selection is made, told of each change of what is
// selected before the selection's observers hear it, asked about the
// document's changes under the protocols they want, and shut down when the
// host stops, while their plug-in is still loaded.
#include "SelectionSampleContract.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "lintel/ISelection.h"
#include "lintel/ISubject.h"
#include "testing/LayerCommandRun.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace model_testing {
namespace {

using namespace selection_sample;

constexpr const char* kDocument = R"({"hostdoc": 1,
  "layers": [{"uid": 1, "name": "Art"}, {"uid": 2, "name": "Text"}],
  "pages": [{"uid": 10, "items": [{"uid": 100, "rect": [0, 0, 10, 10], "layer": 1},
                                  {"uid": 101, "rect": [0, 0, 10, 10], "layer": 2}]}]})";

// Notes, for each change of the selection its observers hear, what the
// extensions had been told by then.
class LogAtEachChange final : public IObserver {
public:
    explicit LogAtEachChange(SelectionLogProc told) : told_(told) {}
    ITSUnknown* QueryInterface(TSIID iid) override { return iid == kObserverIID ? this : nullptr; }
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject*, TSIID, void*) override {
        if (change == kSelectionChangedMessage) seen.emplace_back(told_());
    }
    std::vector<std::string> seen;

private:
    SelectionLogProc told_;
};

TEST(SelectionExtensionCalls, ComeAtTheSelectionsStartChangesAndEnd) {
    // Held here too, so the log outlives the host's unloading of the plug-in.
    HMODULE module = LoadLibraryW(harness::HostSession::plugin(L"SelectionSample.dll").c_str());
    ASSERT_NE(module, nullptr);
    const auto told = reinterpret_cast<SelectionLogProc>(GetProcAddress(module, kExtensionLogExport));
    ASSERT_TRUE(told);
    const std::size_t before = std::string(told()).size();
    const auto since = [&](std::size_t at) { return std::string(told()).substr(at); };
    {
        harness::HostSession session({harness::HostSession::plugin(L"SelectionSample.dll")});
        harness::BuiltDocument document;
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "extended.json", document, error)) << error;
        LogAtEachChange observer(told);
        {
            const InterfacePtr<ISubject> subject(harness::QueryUtility<ISelectionUtils>()->QuerySelectionSubject());
            ASSERT_TRUE(subject);
            subject->AttachObserver(&observer, kActiveSelectionIID);
        }
        EXPECT_EQ(since(before), "L:startup D:startup ");

        ASSERT_TRUE(harness::DocumentBuilder::Select(document, {100}));
        ASSERT_TRUE(harness::DocumentBuilder::Select(document, {}));
        EXPECT_EQ(since(before), "L:startup D:startup L:selection D:selection L:selection D:selection ");
        // Each time the observers hear of it, the extensions have been told.
        ASSERT_EQ(observer.seen.size(), 2u);
        EXPECT_EQ(observer.seen[0].substr(before), "L:startup D:startup L:selection D:selection ");
        EXPECT_EQ(observer.seen[1].substr(before), since(before));

        // A change of the layer list reaches the one that wants it; the undo
        // that takes it back is a change of the selection too, since selected
        // items may have gone with it.
        std::size_t at = std::string(told()).size();
        ASSERT_EQ(runLayerCommand(document.database, kShowLayerCmdBoss, {document.uid(1)}, 0), kSuccess);
        EXPECT_EQ(since(at), "L:change 0x301 0x308 ");
        at = std::string(told()).size();
        ASSERT_TRUE(session.Undo());
        EXPECT_EQ(since(at), "L:selection D:selection ");

        {
            const InterfacePtr<ISubject> subject(harness::QueryUtility<ISelectionUtils>()->QuerySelectionSubject());
            subject->DetachObserver(&observer, kActiveSelectionIID);
        }
        harness::DocumentBuilder::Close(document);
        at = std::string(told()).size();
        EXPECT_EQ(session.Stop(), "");
        EXPECT_EQ(since(at), "L:shutdown D:shutdown ");
    }
    FreeLibrary(module);
}

}  // namespace
}  // namespace model_testing
