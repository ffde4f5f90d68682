// The editorial bridge's utilities, mark and export-file data, which the
// plug-ins of the workflow name on their classes. The bridge keeps, per
// managed story, how often it was told that the story changed; the count is
// part of the document's content, so it goes back with the step that told it.
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "WorkflowModel.h"
#include "lintel/IScrivletBridge.h"
#include "lintel/IScrivletBridgeSuite.h"
#include "lintel/IWorkflow.h"
#include "lintel/inspect/WorkflowRecords.h"

namespace model {
namespace {

constexpr ImplementationID kScrivletBridgeRecordImpl{0xFF0392};

class ScrivletBridgeUtils final : public CTSUnknown<IScrivletBridgeUtils> {
public:
    using CTSUnknown::CTSUnknown;
    void StoryChanged(const UIDRef& story) override {
        DocumentStore* store = storeOf(story.database);
        if (!store || !managedRecord(store->state(), story.uid)) return;
        ++store->edit().workflow[story.uid].bridgeNotices;
    }
};

class ScrivletBridgeRecord final : public CTSUnknown<IScrivletBridgeRecord> {
public:
    using CTSUnknown::CTSUnknown;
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

// The file an export goes to, which the export dialog command fills in.
class ScrivletExportFileData final : public CTSUnknown<IScrivletExportFileData> {
public:
    using CTSUnknown::CTSUnknown;
    void SetFile(const BVFile& file) override { file_ = file; }
    BVFile GetFile() const override { return file_; }
    TSString GetName() const override {
        const auto path = file_.GetPathText();
        const std::wstring text = path.Data() ? path.Data() : L"";
        return TSString(text.substr(text.find_last_of(L"\\/") + 1).c_str());
    }

private:
    BVFile file_;
};

}  // namespace

bool registerBridgeParts() {
    return registerPart<ScrivletBridgeUtils>(kScrivletBridgeUtilsImpl) &&
           registerPart<ScrivletBridgeRecord>(kScrivletBridgeRecordImpl) &&
           registerPart<ScrivletBridgeMark>(kScrivletBridgeMarkImpl) &&
           registerPart<ScrivletExportFileData>(kScrivletExportFileDataImpl) &&
           defineClass(kUtilsBoss, {{kScrivletBridgeUtilsIID, kScrivletBridgeUtilsImpl},
                                    {IScrivletBridgeRecord::kDefaultIID, kScrivletBridgeRecordImpl}});
}

}  // namespace model
