// The Open File action's panel: the path of the file it opens, typed or
// chosen with the browse button. A reload with no action given reads the
// Buttons panel's selected action, as every other kind does, so the shown
// path is never blanked while an action that has one stays selected.
#include "BehaviorsTreeViewAdapter.h"
#include "CBehaviorPanelObserver.h"
#include "FormFieldUIUtils.h"
#include "shell/RegisterImplementation.h"

namespace {

constexpr WidgetID kPathField = 0x15966;

class OpenFileBhvrPanelObserver final : public CBehaviorKindPanelObserver {
public:
    using CBehaviorKindPanelObserver::CBehaviorKindPanelObserver;

protected:
    InputWidgets GetInputWidgets() const override { return {{kPathField, ITextControlData::kDefaultIID}}; }
    void LoadFromBehavior(IBehaviorData* action) override {
        if (action) return SetTextControlData(kPathField, action->GetDocumentPath(), nullptr, kTrue, kFalse);
        const auto selected = knobwell::QueryActionData(knobwell::GetCurrentAction(Boss()));
        SetTextControlData(kPathField, selected ? selected->GetDocumentPath() : TSString(), nullptr, kTrue, kFalse);
    }
    bool16 ApplyToBehavior(IBehaviorData* action) override {
        if (!action) return kFalse;
        const TSString path = GetTextControlData(kPathField);
        if (path == action->GetDocumentPath()) return kFalse;
        action->SetDocumentPath(path);
        return kTrue;
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(OpenFileBhvrPanelObserver, 0x159F1, false);
