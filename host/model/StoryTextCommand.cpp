/*
 * Replaces a story's whole text through a host command. setStoryTextFromFile creates the command,
 * fills the data interface on the same boss and processes it. Do then reads that data, edits the
 * document store, and records the target database and the story's frames, which DoNotify uses to
 * tell the document's subject. The data must be set before the command is processed, because Do
 * fails when it names no story the document holds.
 */
#include "StoryTextCommand.h"

#include "BridgeModelIDs.h"
#include "BridgeStoryFiles.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "WorkflowModel.h"
#include "lintel/CmdUtils.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ICommand.h"
#include "lintel/IItemRelation.h"
#include "lintel/ISubject.h"

namespace model {
namespace {

// What the document's subject tells, under the frame-content protocol, when
// the contents of text frames changed: the change of an item's content, the
// command naming the frames.
constexpr MessageID kFrameContentChangedMessage{0x22D};

class IStoryTextCmdData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kStoryTextCmdDataIID;
    virtual void Set(const UIDRef& story, const std::u16string& text, std::uint64_t fileTime) = 0;

protected:
    // Protected and not virtual, so nobody can delete the data through this interface; it goes
    // away by reference count.
    ~IStoryTextCmdData() = default;
};

class StoryTextCmdData final : public CTSUnknown<IStoryTextCmdData> {
public:
    using CTSUnknown::CTSUnknown;
    void Set(const UIDRef& story, const std::u16string& text, std::uint64_t fileTime) override {
        story_ = story;
        text_ = text;
        fileTime_ = fileTime;
    }

    UIDRef story_;
    std::u16string text_;
    std::uint64_t fileTime_ = 0;
};

class StoryTextCommand final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        const InterfacePtr<IStoryTextCmdData> given(Boss(), IStoryTextCmdData::kDefaultIID);
        // The cast holds only while the command's boss gets this interface from StoryTextCmdData,
        // as registerStoryTextCommand arranges.
        const auto* data = static_cast<const StoryTextCmdData*>(given.get());
        DocumentStore* store = data ? storeOf(data->story_.database) : nullptr;
        const UID story = data ? data->story_.uid : kInvalidUID;
        // Checked before edit() and before the story is indexed below, so an unknown story sets
        // the error and leaves the state as it was.
        if (!store || !store->state().story(story)) return TSSetGlobalErrorCode(kFailure);
        ModelState& state = store->edit();
        StoryRecord& record = state.stories[story];
        record.text = data->text_;
        // Must follow the new text: the paragraph lookups search these starts and expect them to
        // fit it.
        record.paragraphStarts = paragraphStartsOf(record.text);
        // The file carries no attributes: the whole text takes the first run's.
        if (!record.runs.empty()) {
            // The one run left is stretched over the whole text, so runs of 6 and 17 become a
            // single run of 10 for a text of 10 units.
            record.runs.resize(1);
            record.runs.front().length = static_cast<std::int32_t>(record.text.size());
        }
        // The file time is kept only for a story that has a managed record; for others it is
        // dropped.
        if (managedRecord(state, story)) state.workflow[story].fileTime = data->fileTime_;
        std::vector<UID> frames;
        // Frames the state does not hold are left out, so the item list names only items that
        // observers can look up.
        for (const UID frame : record.frames)
            if (state.item(frame)) frames.push_back(frame);
        SetTarget(data->story_.database);
        SetItemList(frames.data(), static_cast<std::int32_t>(frames.size()));
    }

    void DoNotify() override {
        IDataBase* database = GetTarget();
        // A story without frames leaves the list empty, and then there is no frame content to
        // report.
        if (!database || GetItemCount() == 0) return;
        // The subject sits on the document's root object. Passing the command lets observers read
        // the frames from its item list.
        const InterfacePtr<ISubject> subject(static_cast<ISubject*>(database->Instantiate(kRootUID, kSubjectIID)));
        if (subject) subject->ModelChange(kFrameContentChangedMessage, kFrameContentProtocol, this);
    }

    TSString CreateName() override { return TSString(L"Update Story from File"); }
};

}  // namespace

ErrorCode setStoryTextFromFile(const UIDRef& story, const std::u16string& text, std::uint64_t fileTime) {
    const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kStoryTextCmdBoss));
    // Another interface of the command's own boss, so what is set here is what Do finds through
    // Boss().
    const InterfacePtr<IStoryTextCmdData> data(command.get(), IStoryTextCmdData::kDefaultIID);
    if (!command || !data) return kFailure;
    data->Set(story, text, fileTime);
    return CmdUtils::ProcessCommand(command.get());
}

bool registerStoryTextCommand() {
    // The parts are registered before the class that names them, and the first failure stops the
    // rest.
    return registerPart<StoryTextCmdData>(kStoryTextCmdDataImpl) &&
           registerPart<StoryTextCommand>(kStoryTextCommandImpl) &&
           defineClass(kStoryTextCmdBoss,
                       {{kCommandIID, kStoryTextCommandImpl}, {kStoryTextCmdDataIID, kStoryTextCmdDataImpl}});
}

}  // namespace model
