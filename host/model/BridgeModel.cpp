// The editorial bridge's model: operations over lists of stories, each
// applied to the stories it acts on (BridgeOperations), and the stories a
// document or the active selection names.
#include "BridgeModel.h"

#include "ActiveSelection.h"
#include "BridgeExport.h"
#include "BridgeModelIDs.h"
#include "BridgeOperations.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "WorkflowModel.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IWorkflow.h"

#include <algorithm>

namespace model {
namespace {

// Keeps the place of the first mention, so the result follows the order in which stories were met.
void appendOnce(std::vector<UID>& stories, UID story) {
    if (std::find(stories.begin(), stories.end(), story) == stories.end()) stories.push_back(story);
}

// A story's record can list frames that the state no longer has, so each one is looked up. A story
// without a record counts as having no frame.
bool hasLiveFrame(const ModelState& state, UID story) {
    const StoryRecord* record = state.story(story);
    return record && std::any_of(record->frames.begin(), record->frames.end(),
                                 [&](UID frame) { return state.item(frame) != nullptr; });
}

}  // namespace

// One story that takes the operation is enough, so a mixed list answers true and an empty one
// false.
bool16 ScrivletBridgeModel::CanApply(BridgeOperation operation, const BridgeStoryList& stories) {
    return std::any_of(stories.stories.begin(), stories.stories.end(), [&](UID story) {
        return bridgeCanApply(operation, {stories.database, story});
    });
}

ErrorCode ScrivletBridgeModel::Apply(BridgeOperation operation, const BridgeStoryList& stories) {
    // Each story's commands run whatever failed before the call.
    const GlobalErrorStatePreserver preserved;
    bool acted = false, failed = false;
    for (const UID story : stories.stories) {
        // Asked just before each story's turn, so a story listed twice is judged the second time
        // by the state the first turn left.
        if (!bridgeCanApply(operation, {stories.database, story})) continue;
        acted = true;
        // A failure does not stop the loop: later stories still get their turn, and those already
        // done are not taken back here.
        if (!bridgeApply(operation, {stories.database, story})) failed = true;
    }
    // Stories passed over do not spoil the result. Checking out 301, 300 and 302, where only 300
    // is available, succeeds; a list where nothing acted fails.
    return acted && !failed ? kSuccess : kFailure;
}

// Unmanaged stories are left out of the question, and one managed story behind its file makes the
// whole list out of date.
bool16 ScrivletBridgeModel::IsOutOfDate(const BridgeStoryList& stories) {
    DocumentStore* store = storeOf(stories.database);
    return store && std::any_of(stories.stories.begin(), stories.stories.end(), [&](UID story) {
               return managedRecord(store->state(), story) && !storyUpToDate(store->state(), story);
           });
}

ErrorCode ScrivletBridgeModel::Export(const BridgeStoryList& stories, const BVFile* file,
                                      std::int32_t compatibility) {
    return exportBridgeStories(stories, file, compatibility);
}

void ScrivletBridgeModel::GetDocumentStories(IDataBase* document, bool16 withFramesOnly,
                                             BridgeStoryList* stories) {
    // The list is reset before anything is looked up, so an early return leaves it empty but still
    // naming the document.
    if (!stories) return;
    *stories = {document, {}};
    const InterfacePtr<IDocumentWorkflowList> managed(
        document ? static_cast<IDocumentWorkflowList*>(document->Instantiate(kRootUID, kDocumentWorkflowListIID))
                 : nullptr);
    DocumentStore* store = storeOf(document);
    if (!managed || !store) return;
    for (std::int32_t i = 0; i < managed->Length(); ++i) {
        const UID story = managed->At(i);
        if (!withFramesOnly || hasLiveFrame(store->state(), story)) stories->stories.push_back(story);
    }
}

void ScrivletBridgeModel::GetSelectedStories(BridgeStoryList* stories) {
    if (!stories) return;
    *stories = {};
    const auto selection = activeSelection();
    IDataBase* document = selection ? selection->Document() : nullptr;
    DocumentStore* store = storeOf(document);
    if (!store) return;
    // Set only once the document is known to have a store; until then the list names no database.
    stories->database = document;
    const ModelState& state = store->state();
    // Items that are not text frames and frames of unmanaged stories are skipped. Two frames of
    // one story name it once.
    for (const UID uid : selection->LiveItems()) {
        const ItemRecord* item = state.item(uid);
        if (item && item->item.kind == hostdoc::ItemKind::TextFrame && managedRecord(state, item->story))
            appendOnce(stories->stories, item->story);
    }
    // Selected text comes after the frames, and its story is not added again if a frame already
    // named it.
    if (const auto text = selection->LiveText(); text && managedRecord(state, text->story))
        appendOnce(stories->stories, text->story);
}

void ScrivletBridgeModel::SetViewPoint(ITSUnknown* view, const TSPoint& point) {
    // Each call counts, including one with a null view or an invalid point; only the last view and
    // point are kept.
    ++viewPoints_.count;
    viewPoints_.view = view;
    viewPoints_.point = point;
}

ScrivletBridgeModel* bridgeModel() {
    ITSUnknown* model = UtilsBoss::QueryUtils(kScrivletBridgeModelIID);
    if (!model) return nullptr;
    // The query hands over a reference, which is given back at once, so callers get a borrowed
    // pointer and must not release it.
    model->Release();  // the utilities hold it
    return static_cast<ScrivletBridgeModel*>(static_cast<IScrivletBridgeModel*>(model));
}

bool registerBridgeModel() {
    // The implementation is registered before the utilities class is told to use it. This pairing
    // is also what makes the downcast in bridgeModel valid.
    return registerPart<ScrivletBridgeModel>(kScrivletBridgeModelImpl) &&
           defineClass(kUtilsBoss, {{kScrivletBridgeModelIID, kScrivletBridgeModelImpl}});
}

bool registerBridgeModelParts() {
    // Stops at the first part that fails, leaving those after it unregistered.
    return registerBridgeModel() && registerBridgeSuiteParts() && registerStoryExporter() &&
           registerStoryTextCommand();
}

}  // namespace model
