// What the editorial bridge gives besides its model: its suite on the active
// selection, the check-out utilities and test on the utilities, a document's
// say on layout editing, and the host's control of the bridge for tests.
#include "BridgeModel.h"
#include "BridgeModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/IWorkflowUI.h"
#include "lintel/inspect/ScrivletBridgeControl.h"

namespace model {
namespace {

BridgeStoryList oneStory(const UIDRef& story) { return {story.database, {story.uid}}; }

class ScrivletCheckOutUtils final : public CTSUnknown<IScrivletCheckOutUtils> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t CheckOutStory(const UIDRef& story, std::int32_t, std::int32_t, std::int32_t,
                               std::int32_t) override {
        ScrivletBridgeModel* bridge = bridgeModel();
        return bridge && bridge->Apply(BridgeOperation::kCheckOut, oneStory(story)) == kSuccess ? 0 : 1;
    }
};

class CheckOutTest final : public CTSUnknown<ICheckOutTest> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 CanCheckOut(const UIDRef& story) override {
        ScrivletBridgeModel* bridge = bridgeModel();
        return bridge && bridge->CanApply(BridgeOperation::kCheckOut, oneStory(story)) ? kTrue : kFalse;
    }
};

// Not part of the document's content: only a test says yes.
class DocumentLayoutEditing final : public CTSUnknown<IDocumentLayoutEditing> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsLayoutEditable() const override { return editable_; }

    bool16 editable_ = kFalse;
};

class ScrivletBridgeControl final : public CTSUnknown<IScrivletBridgeControl> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t GetViewPointCount() const override { return record() ? record()->count : 0; }
    TSPoint GetLastViewPoint() const override { return record() ? record()->point : kInvalidPoint; }
    const ITSUnknown* GetLastView() const override { return record() ? record()->view : nullptr; }
    void ResetViewPoints() override {
        if (auto* points = record()) *points = {};
    }
    void SetLayoutEditable(IDataBase* document, bool16 editable) override {
        const InterfacePtr<IDocumentLayoutEditing> part(
            document && storeOf(document)
                ? static_cast<IDocumentLayoutEditing*>(document->Instantiate(kRootUID, kDocumentLayoutEditingIID))
                : nullptr);
        if (part) static_cast<DocumentLayoutEditing*>(part.get())->editable_ = editable;
    }

private:
    static ScrivletBridgeModel::ViewPoints* record() {
        ScrivletBridgeModel* bridge = bridgeModel();
        return bridge ? &bridge->viewPoints() : nullptr;
    }
};

}  // namespace

bool registerBridgeSuiteParts() {
    return registerPart<CSVBridgeSuite>(kBridgeSelectionSuiteImpl) &&
           registerPart<ScrivletCheckOutUtils>(kScrivletCheckOutUtilsImpl) &&
           registerPart<CheckOutTest>(kCheckOutTestImpl) &&
           registerPart<DocumentLayoutEditing>(kDocumentLayoutEditingImpl) &&
           registerPart<ScrivletBridgeControl>(kScrivletBridgeControlImpl) &&
           // The selection's suite: on the layout view for selected items, on
           // the text selection for selected text.
           defineClass(kLayoutViewBoss, {{kScrivletBridgeSuiteIID, kBridgeSelectionSuiteImpl}}) &&
           defineClass(kTextSelectionBoss, {{kScrivletBridgeSuiteIID, kBridgeSelectionSuiteImpl}}) &&
           defineClass(kDocumentBoss, {{kDocumentLayoutEditingIID, kDocumentLayoutEditingImpl}}) &&
           defineClass(kUtilsBoss, {{kScrivletCheckOutUtilsIID, kScrivletCheckOutUtilsImpl},
                                    {kCheckOutTestIID, kCheckOutTestImpl},
                                    {IScrivletBridgeControl::kDefaultIID, kScrivletBridgeControlImpl}});
}

}  // namespace model
