#pragma once

// A host with ScrivletLink and a document whose stories are managed in every
// way the workflow knows, in front, with the workgroup utilities at hand.
#include "harness/Clock.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/WorkflowActs.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/HostSignals.h"
#include "lintel/IAdornments.h"
#include "lintel/IItemRelation.h"
#include "lintel/IWorkflow.h"
#include "lintel/inspect/SignalControl.h"
#include "lintel/ISVWorkgroupUIUtils.h"
#include "lintel/InterfacePtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace scrivlet_testing {

inline std::string utf8(const TSString& text) {
    return ToUTF8(text);
}

// Stories 300 to 306, each managed in another way; 307 is not managed. Frames
// show 300, 301 and 307; 103 is a graphic frame.
inline constexpr const char* kManaged = R"({"hostdoc": 1, "name": "Issue 7.bvnd",
  "pages": [{"uid": 10, "items": [
    {"uid": 100, "frame": [0, 0, 200, 100], "story": 300},
    {"uid": 101, "frame": [0, 120, 200, 220], "story": 301},
    {"uid": 102, "frame": [0, 240, 200, 290], "story": 307},
    {"uid": 103, "image": "", "box": [240, 0, 380, 80]}]}],
  "stories": [{"uid": 300, "paragraphs": ["Lead story"]}, {"uid": 301, "paragraphs": ["Here"]},
              {"uid": 302, "paragraphs": ["Other"]}, {"uid": 303, "paragraphs": ["Elsewhere"]},
              {"uid": 304, "paragraphs": ["Odd"]}, {"uid": 305, "paragraphs": ["Late"]},
              {"uid": 306, "paragraphs": ["Gone"]}, {"uid": 307, "paragraphs": ["Plain"]}],
  "workflow": {"stories": [
    {"story": 300, "file": "Lead.txt"},
    {"story": 301, "file": "Here.txt", "lock": {}},
    {"story": 302, "file": "Other ^2.txt", "lock": {"user": "Robin", "application": "Scrivlet", "document": "Desk.bvnd"}},
    {"story": 303, "file": "Elsewhere.txt", "lock": {"document": "Other.bvnd"}},
    {"story": 304, "file": "Odd.txt", "state": 7},
    {"story": 305, "file": "Late.txt", "outOfDate": true},
    {"story": 306, "file": "Gone.txt", "missing": true}]}})";

class ScrivletFixture : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"ScrivletLink.dll")}, locale());
        const auto plugin = session_->Plugin("ScrivletLink.dll");
        ASSERT_EQ(plugin.state, kLintelPluginStarted) << plugin.error;
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(description(), "managed.json", built_, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(built_, {selected()}));
        utils_ = InterfacePtr<ISVWorkgroupUIUtils>(
            static_cast<ISVWorkgroupUIUtils*>(UtilsBoss::QueryUtils(kSVWorkgroupUIUtilsIID)));
        ASSERT_TRUE(utils_);
    }
    void TearDown() override {
        utils_.reset();
        harness::DocumentBuilder::Close(built_);
        EXPECT_EQ(session_->Stop(), "");
    }

    // The document in front, and the item selected on it; a suite may describe its own.
    virtual const char* description() const { return kManaged; }
    virtual std::uint32_t selected() const { return 100; }
    // The product the host runs as: the page-layout host, unless a suite says otherwise.
    virtual harness::Locale locale() const { return harness::kEnglish; }

    UIDRef ref(std::uint32_t story) const { return {built_.database, built_.uid(story)}; }
    std::uint32_t icon(std::uint32_t story) const { return utils_->GetIconForStory(ref(story)); }
    UID uid(std::uint32_t described) const { return built_.uid(described); }
    template <class I>
    InterfacePtr<I> part(std::uint32_t described, TSIID iid = I::kDefaultIID) const {
        return InterfacePtr<I>(static_cast<I*>(built_.database->Instantiate(uid(described), iid)));
    }
    bool act(std::uint32_t story, harness::WorkflowAct what) {
        return harness::ActOnStory(built_.database, built_.uid(story), what);
    }
    // The tip, with the story file's folder left out.
    std::string tip(std::uint32_t story) const {
        TSString text;
        const bool answered = utils_->GetStoryTipText(ref(story), &text);
        return answered ? withoutStoryFolder(text) : "(none)";
    }
    // A text with the folder of the document's story files left out.
    std::string withoutStoryFolder(const TSString& text) const {
        std::string result = utf8(text);
        const std::wstring path = harness::StoryFilePath(built_.database, built_.uid(300));
        const std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
        const std::string folderText = utf8(TSString(folder.c_str()));
        for (auto at = result.find(folderText); !folderText.empty() && at != std::string::npos;
             at = result.find(folderText))
            result.erase(at, folderText.size());
        return result;
    }

    // How many lock adornments the item carries.
    std::int32_t lockAdornments(UID item) const {
        InterfacePtr<IAdornmentList> list(static_cast<IAdornmentList*>(
            item == kInvalidUID ? nullptr : built_.database->Instantiate(item, IAdornmentList::kDefaultIID)));
        std::int32_t count = 0;
        for (std::int32_t i = 0; list && i < list->CountAdornments(); ++i)
            count += list->GetAdornmentClass(i) == ClassID(0x18F03);
        return count;
    }
    bool adorned(std::uint32_t item) const { return lockAdornments(uid(item)) > 0; }

    // Milliseconds until the currency task's next run; -1 when it is not waiting.
    static std::int64_t untilNextRun() {
        for (const auto& task : harness::Clock::Tasks())
            if (task.name == "SVStoriesCurrentIdleTask")
                return task.nextRun == UINT64_MAX ? -1 : static_cast<std::int64_t>(task.nextRun - harness::Clock::Now());
        return -2;
    }
    // Runs the task until it starts its pause after a complete pass.
    static void completePass() {
        for (int run = 0; run < 50 && untilNextRun() != 3000; ++run)
            harness::Clock::Advance(static_cast<std::uint64_t>(std::max<std::int64_t>(untilNextRun(), 0)));
        ASSERT_EQ(untilNextRun(), 3000);
    }
    // Runs the task's next run, and on to the end of the pass it is in or starts.
    static void nextPass() {
        harness::Clock::Advance(static_cast<std::uint64_t>(std::max<std::int64_t>(untilNextRun(), 0)));
        completePass();
    }

    // Whether the item is a text frame, in the document, of a story the workflow manages.
    bool showsManagedStory(UID item) const {
        InterfacePtr<IFrameList> frame(static_cast<IFrameList*>(
            item == kInvalidUID ? nullptr : built_.database->Instantiate(item, kFrameListIID)));
        const UID story = frame ? frame->GetStoryUID() : kInvalidUID;
        const InterfacePtr<IWorkflowUtils> workflow(
            static_cast<IWorkflowUtils*>(UtilsBoss::QueryUtils(IWorkflowUtils::kDefaultIID)));
        return story != kInvalidUID && workflow && workflow->IsManaged({built_.database, story});
    }
    // Deletes a described layer with the items on it; false when the host refused.
    bool deleteLayer(std::uint32_t layer) {
        InterfacePtr<ICommand> remove(CmdUtils::CreateCommand(kDeleteLayerCmdBoss));
        const UID live = uid(layer);
        if (!remove) return false;
        remove->SetTarget(built_.database);
        remove->SetItemList(&live, 1);
        const bool done = CmdUtils::ProcessCommand(remove.get()) == kSuccess;
        TSSetGlobalErrorCode(kSuccess);
        return done;
    }
    // The workflow's reset, which has every open document's managed stories adorned.
    void resetWorkflow() {
        LintelRaiseHostSignal(kWorkflowResetSignal.Get(), nullptr, built_.database, nullptr, 0);
    }

    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument built_;
    InterfacePtr<ISVWorkgroupUIUtils> utils_;
};

}  // namespace scrivlet_testing
