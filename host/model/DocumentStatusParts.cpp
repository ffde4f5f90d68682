// A document's three status texts, kept with its content so undo and
// rollback restore them, and the utilities that hand them out and tell
// whether a document is under the editorial workflow.
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "WorkflowFrameIDs.h"
#include "lintel/CreateObject.h"
#include "lintel/IDocumentStatus.h"
#include "lintel/IWorkflow.h"

namespace model {
namespace {

// On the document's root.
class DocumentStatus final : public ModelPart<IDocumentStatus> {
public:
    using ModelPart::ModelPart;
    // An index outside 0 to kDocumentStatusTextCount - 1 gives an empty text, as does a document
    // without content.
    TSString GetText(std::int32_t index) const override {
        const ModelState* state = content();
        return state && index >= 0 && index < kDocumentStatusTextCount ? hostText(state->statusTexts[index])
                                                                       : TSString();
    }
    // The texts are set together, so the pointer must lead to kDocumentStatusTextCount strings.
    // False means there was no store or no array; unchanged texts count as success.
    bool16 SetTexts(const TSString* texts) override {
        DocumentStore* found = store();
        if (!found || !texts) return kFalse;
        bool same = true;
        // Compared before edit() is called, because edit() marks the store dirty and may add a
        // version even if nothing is then changed.
        for (std::int32_t i = 0; i < kDocumentStatusTextCount; ++i)
            same = same && found->state().statusTexts[i] == utf16Of(texts[i]);
        if (same) return kTrue;
        // Fetched once for the whole loop, so the new texts land in the same version and are
        // undone together.
        ModelState& state = found->edit();
        for (std::int32_t i = 0; i < kDocumentStatusTextCount; ++i) state.statusTexts[i] = utf16Of(texts[i]);
        return kTrue;
    }
};

class DocumentStatusUtils final : public CTSUnknown<IDocumentStatusUtils> {
public:
    using CTSUnknown::CTSUnknown;
    // The storeOf check comes first because it accepts a null database, which the Instantiate call
    // could not. The caller owns the returned reference.
    IDocumentStatus* QueryDocumentStatus(const UIDRef& document) const override {
        return storeOf(document.database) ? static_cast<IDocumentStatus*>(document.database->Instantiate(
                                                kRootUID, kDocumentStatusIID))
                                          : nullptr;
    }
};

// A document is under the workflow while it holds a managed story.
class WorkflowDocumentUtils final : public CTSUnknown<IWorkflowDocumentUtils> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 AcceptsDocument(const UIDRef& document) const override {
        if (!storeOf(document.database)) return kFalse;
        const InterfacePtr<IWorkflowUtils> workflow(
            static_cast<IWorkflowUtils*>(UtilsBoss::QueryUtils(kWorkflowUtilsIID)));
        // A null array with capacity 0 asks for the number of managed stories alone. With the
        // utility absent the answer is kFalse.
        return workflow && workflow->GetManagedStories(document.database, nullptr, 0) > 0 ? kTrue : kFalse;
    }
};

}  // namespace

// Adds to classes that other registration functions extend too: the status goes on the document's
// root, the two helpers on the utilities.
bool registerDocumentStatusParts() {
    return registerPart<DocumentStatus>(kDocumentStatusImpl) &&
           registerPart<DocumentStatusUtils>(kDocumentStatusUtilsImpl) &&
           registerPart<WorkflowDocumentUtils>(kWorkflowDocumentUtilsImpl) &&
           defineClass(kDocumentBoss, {{kDocumentStatusIID, kDocumentStatusImpl}}) &&
           defineClass(kUtilsBoss, {{kDocumentStatusUtilsIID, kDocumentStatusUtilsImpl},
                                    {kWorkflowDocumentUtilsIID, kWorkflowDocumentUtilsImpl}});
}

}  // namespace model
