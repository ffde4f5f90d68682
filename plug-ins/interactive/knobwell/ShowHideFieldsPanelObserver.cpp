// The Show/Hide Buttons panel: one row per button name of the document, each
// showing what the action does to the buttons of that name. Every change of a
// row or of the tree's selection writes the whole list into the action, so a
// stored name no longer in the document goes with the next write.
#include "CBehaviorPanelObserver.h"
#include "BehaviorsTreeViewAdapter.h"
#include "FieldsTreeViewAdapter.h"
#include "FormFieldUIUtils.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/ISelection.h"
#include "shell/RegisterImplementation.h"

#include <algorithm>
#include <set>

namespace {

using knobwell::FieldVisibility;
using knobwell::kFieldsTree;

constexpr TSIID kStateButtonsIID{0x14610};
constexpr TSIID kTreeProtocol = ITreeViewController::kDefaultIID;

class ShowHideFieldsPanelObserver final : public CBehaviorKindPanelObserver {
public:
    using CBehaviorKindPanelObserver::CBehaviorKindPanelObserver;

    void AutoAttach() override {
        const bool wasAttached = treeAttached();
        CBehaviorKindPanelObserver::AutoAttach();
        if (!wasAttached && treeAttached())
            if (const InterfacePtr<IObserver> buttons(Boss(), kStateButtonsIID); buttons) buttons->AutoAttach();
    }
    void AutoDetach() override {
        const bool wasAttached = treeAttached();
        CBehaviorKindPanelObserver::AutoDetach();
        if (wasAttached)
            if (const InterfacePtr<IObserver> buttons(Boss(), kStateButtonsIID); buttons) buttons->AutoDetach();
    }

protected:
    InputWidgets GetInputWidgets() const override { return {{kFieldsTree, kTreeProtocol}}; }
    void HandleSelectionUpdate(MessageID change, ISubject* subject, TSIID protocol, void* data) override {
        // Rows made again while loading are no edit of the user's.
        if (loading_) return;
        CBehaviorKindPanelObserver::HandleSelectionUpdate(change, subject, protocol, data);
    }
    void LoadFromBehavior(IBehaviorData* action) override {
        if (action) return load(*action);
        if (const auto current = knobwell::QueryActionData(knobwell::GetCurrentAction(Boss()))) load(*current.get());
    }
    bool16 ApplyToBehavior(IBehaviorData* action) override;

private:
    bool treeAttached() const {
        ISubject* tree = subjectOf(kFieldsTree);
        return tree && tree->IsAttached(const_cast<ShowHideFieldsPanelObserver*>(this), kTreeProtocol);
    }
    void load(const IBehaviorData& action);

    bool loading_ = false;
};

// The document's buttons, the first of each name only: the action names the
// buttons it shows and hides, so one row stands for every button of a name.
std::vector<FieldVisibility> documentButtons(IDataBase* database) {
    std::vector<FieldVisibility> rows;
    const InterfacePtr<IButtonList> buttons(
        database ? static_cast<IButtonList*>(database->Instantiate(kRootUID, IButtonList::kDefaultIID)) : nullptr);
    if (!buttons) return rows;
    std::set<TSString> seen;
    for (const UID button : buttons->GetButtons())
        if (seen.insert(knobwell::GetFormFieldName(database, button)).second)
            rows.push_back(FieldVisibility{button, knobwell::kIgnoreField});
    return rows;
}

void ShowHideFieldsPanelObserver::load(const IBehaviorData& action) {
    const auto adapter = knobwell::QueryFieldsAdapter(Boss());
    if (!adapter) return;
    const auto target = knobwell::QueryActiveTarget();
    IDataBase* database = target ? target->GetDataBase() : nullptr;
    std::vector<FieldVisibility> rows = documentButtons(database);
    for (std::int32_t n = 0; n < action.GetFieldCount(); ++n) {
        TSString name;
        std::int32_t state = knobwell::kIgnoreField;
        if (!action.GetField(n, &name, &state)) continue;
        for (FieldVisibility& row : rows)
            if (knobwell::GetFormFieldName(database, row.button) == name) row.state = state;
    }
    loading_ = true;
    adapter->SetFields(database, rows);
    loading_ = false;
}

bool16 ShowHideFieldsPanelObserver::ApplyToBehavior(IBehaviorData* action) {
    const auto adapter = knobwell::QueryFieldsAdapter(Boss());
    BehaviorSettings settings;
    if (!action || !adapter || !action->GetSettings(&settings)) return kFalse;
    settings.fields.clear();
    for (const FieldVisibility& row : adapter->GetFields())
        settings.fields.emplace_back(knobwell::GetFormFieldName(adapter->GetFieldsDataBase(), row.button), row.state);
    action->SetSettings(settings);
    return kTrue;
}

}  // namespace

REGISTER_IMPLEMENTATION(ShowHideFieldsPanelObserver, 0x15938, false);
