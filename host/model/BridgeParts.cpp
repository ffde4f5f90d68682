// The editorial bridge's utilities and mark, which the plug-ins of the
// workflow name on their classes. The bridge keeps, per managed story, how
// often it was told that the story changed; the count is part of the
// document's content, so it goes back with the step that told it.
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "WorkflowModel.h"
#include "lintel/IScrivletBridge.h"
#include "lintel/IWorkflow.h"

namespace model {
namespace {

class ScrivletBridgeUtils final : public CTSUnknown<IScrivletBridgeUtils> {
public:
    using CTSUnknown::CTSUnknown;
    void StoryChanged(const UIDRef& story) override {
        DocumentStore* store = storeOf(story.database);
        if (!store || !managedRecord(store->state(), story.uid)) return;
        ++store->edit().workflow[story.uid].bridgeNotices;
    }
    std::int32_t GetStoryChangeCount(const UIDRef& story) const override {
        DocumentStore* store = storeOf(story.database);
        const WorkflowRecord* record = store ? managedRecord(store->state(), story.uid) : nullptr;
        return record ? record->bridgeNotices : 0;
    }
};

class ScrivletBridgeMark final : public CTSUnknown<IScrivletBridgeMark> {
public:
    using CTSUnknown::CTSUnknown;
    PluginID GetBridgePlugin() const override { return kScrivletBridgePlugin; }
};

}  // namespace

bool registerBridgeParts() {
    return registerPart<ScrivletBridgeUtils>(kScrivletBridgeUtilsImpl) &&
           registerPart<ScrivletBridgeMark>(kScrivletBridgeMarkImpl) &&
           defineClass(kUtilsBoss, {{kScrivletBridgeUtilsIID, kScrivletBridgeUtilsImpl}});
}

}  // namespace model
