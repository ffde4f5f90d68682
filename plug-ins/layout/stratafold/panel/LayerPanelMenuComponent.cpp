// The Layers panel's menus: the state of each entry and what it does. The
// flyout's entries act on the selected rows' layers, the row menus' on the
// row they were opened on; New Layer and Layer Options open the Layer
// Options dialog, in its Duplicate mode for Duplicate. Paste Remembers
// Layers and Small Palette Rows answer whether a document is open or not.
#include "DeleteLayers.h"
#include "LayerCommandRunner.h"
#include "LayerDeletion.h"
#include "LayerMenuState.h"
#include "PlaceCursorLayers.h"
#include "panel/SelectItemsOnLayer.h"
#include "ids.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/SessionPreferences.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StringUtils.h"
#include "panel/LayerOptionsDialog.h"
#include "panel/LayersPanelAccess.h"
#include "panel/LayersPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActionManager.h"
#include "trellis/IActionComponent.h"
#include "trellis/IDragDropManagerState.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetUtilities.h"

namespace {

using namespace stratafold;

// Only the list shown keeps its rows in step with the document.
void swapObservedList(IControlView* shown, IControlView* hidden) {
    if (const InterfacePtr<IObserver> observer(hidden, IObserver::kDefaultIID); observer) observer->AutoDetach();
    hidden->Hide();
    shown->Show();
    if (const InterfacePtr<IObserver> observer(shown, IObserver::kDefaultIID); observer) observer->AutoAttach();
}

// The entry's text: its key translated, "^1" the target layer's name.
TSString entryText(const ActionState& state) {
    TSString text = Translated(state.textKey.c_str());
    if (!state.parameter.empty())
        StringUtils::ReplaceStringParameters(&text, TSString::FromUTF8(state.parameter.c_str()));
    text.SetTranslatable(kFalse);
    return text;
}

// The document the entries act on, with the layers they target: the selected
// rows' layers, or the layer of the row the menu was opened on.
struct MenuTarget {
    LayerDocument document;
    std::vector<UID> targets;
    UID target;  // t: the row's layer, else the active one
};

MenuTarget menuTarget(IActiveContext* context, IControlView* widget) {
    MenuTarget target{readLayerDocument(context ? context->GetContextDocument() : nullptr), {}, kInvalidUID};
    if (!target.document.database) return target;
    target.targets = targetLayers(target.document.active, widget);
    const UID row = widget ? rowLayer(widget) : kInvalidUID;
    target.target = row != kInvalidUID ? row : target.document.active;
    return target;
}

bool pasteRemembersLayers() {
    const InterfacePtr<ILayerPreferences> preferences(QuerySessionPreferences<ILayerPreferences>());
    return preferences && preferences->GetPasteRemembersLayers() != kFalse;
}

// The row menus act on the row they were opened on; the flyout's entries on
// the selected rows. Show All and Unlock All are also the eye and pencil
// columns' context menus: opened on a row, they keep that row's layer when
// hiding or locking the others.
bool rowEntry(LayerAction action) {
    switch (action) {
    case LayerAction::ShowAllLayers:
    case LayerAction::UnlockAllLayers:
    case LayerAction::RowDeleteLayer:
    case LayerAction::RowMergeLayers:
    case LayerAction::RowNewLayer:
    case LayerAction::RowDuplicateLayer:
    case LayerAction::RowLayerOptions:
    case LayerAction::SelectItemsOnLayer:
        return true;
    default:
        return false;
    }
}

class LayerPanelMenuComponent final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;

    void UpdateActionStates(IActiveContext* context, IActionStateList* list, const TSPoint&,
                            IControlView* widget) override {
        const auto panel = shownLayersPanel();
        if (!panel || !list) return;
        MenuFacts facts;
        facts.smallRows = smallRowsShown(panel.get());
        facts.pasteRemembersLayers = pasteRemembersLayers();
        const MenuTarget flyout = menuTarget(context, nullptr), row = menuTarget(context, widget);
        const LayerDocument& document = row.document;
        if ((facts.hasDocument = document.database != nullptr)) {
            facts.userLayers = document.userLayers();
            facts.hidden = document.hidden;
            facts.locked = document.locked;
            facts.modifiers.alt = IsOptionAltKeyPressed() != kFalse;
            facts.canDuplicate = !IsDragDropManagerBusy();
            facts.canDeleteFromPanel = canDeleteTargetLayers(document, flyout.targets);
            facts.canDeleteFromRow = canDeleteTargetLayers(document, row.targets);
            if (const auto index = document.indexOf(row.target)) {
                facts.targetName = document.facts[*index].name;
                facts.targetVisible = document.facts[*index].visible;
                facts.targetLocked = document.facts[*index].locked;
            }
        }
        for (std::int32_t n = list->Length() - 1; n >= 0; --n) {
            const auto action = static_cast<LayerAction>(list->GetNthAction(n));
            if (!decidedHere(action, facts.hasDocument)) continue;
            facts.targets = static_cast<int>((rowEntry(action) ? row : flyout).targets.size());
            const ActionState state = actionState(action, facts);
            if (!state.touched) continue;
            list->SetNthActionState(
                n, static_cast<std::int16_t>((state.enabled ? kActionEnabled : kActionDisabled) |
                                             (state.checked ? kActionChecked : 0)));
            if (!state.textKey.empty()) list->SetNthActionName(n, entryText(state));
        }
    }

    void PerformAction(IActiveContext* context, std::uint32_t action, const TSPoint&, IControlView* widget) override {
        if (static_cast<LayerAction>(action) == LayerAction::PasteRemembersLayers) {
            runPasteRemembersLayers(!pasteRemembersLayers());
            return;
        }
        if (static_cast<LayerAction>(action) != LayerAction::SmallPaletteRows)
            return changeLayers(menuTarget(context, rowEntry(LayerAction(action)) ? widget : nullptr),
                                static_cast<LayerAction>(action));
        const auto panel = shownLayersPanel();
        if (!panel) return;
        // One list of each row size; the other one hides.
        const bool small = !smallRowsShown(panel.get());
        const auto shown = listOf(panel.get(), small ? kSmallRowsListWidget : kListWidget);
        const auto hidden = listOf(panel.get(), small ? kListWidget : kSmallRowsListWidget);
        if (!shown || !hidden) return;
        swapObservedList(shown.get(), hidden.get());
    }

private:
    static bool decidedHere(LayerAction action, bool hasDocument) {
        switch (action) {
        case LayerAction::PasteRemembersLayers:
        case LayerAction::SmallPaletteRows:
            return true;
        case LayerAction::ShowAllLayers:
        case LayerAction::UnlockAllLayers:
        case LayerAction::DeleteUnusedLayers:
        case LayerAction::DeleteLayer:
        case LayerAction::RowDeleteLayer:
        case LayerAction::MergeLayers:
        case LayerAction::RowMergeLayers:
        case LayerAction::NewLayer:
        case LayerAction::RowNewLayer:
        case LayerAction::LayerOptions:
        case LayerAction::RowLayerOptions:
        case LayerAction::DuplicateLayer:
        case LayerAction::RowDuplicateLayer:
        case LayerAction::SelectItemsOnLayer:
            return hasDocument;
        default:
            return false;
        }
    }

    static void changeLayers(const MenuTarget& on, LayerAction action) {
        const LayerDocument& document = on.document;
        if (!document.database) return;
        const int users = document.userLayers(), targets = static_cast<int>(on.targets.size());
        switch (action) {
        case LayerAction::ShowAllLayers:
            runShowHideLock(document, on.target, showKind(document.hidden, users, targets));
            break;
        case LayerAction::UnlockAllLayers: {
            const ShowHideLockKind kind = lockKind(document.locked, users, targets);
            if (!refuseLockingPlaceCursorLayers(document.database, layersToLock(document, on.target, kind)))
                runShowHideLock(document, on.target, kind);
            break;
        }
        case LayerAction::DeleteUnusedLayers:
            runDeleteLayers(document, planDeleteUnused(document.facts, document.deletableUserLayers()),
                            "Delete Unused Layers");
            break;
        case LayerAction::DeleteLayer:
        case LayerAction::RowDeleteLayer:
            if (canDeleteLayers(document, on.targets)) deleteLayers(document, on.targets, !IsOptionAltKeyPressed());
            break;
        case LayerAction::MergeLayers:
        case LayerAction::RowMergeLayers:
            runMergeLayers(document, on.targets);
            break;
        case LayerAction::NewLayer:
        case LayerAction::RowNewLayer:
            openLayerOptionsDialog(LayerDialogMode::New, 0);
            break;
        case LayerAction::LayerOptions:
        case LayerAction::RowLayerOptions:
            openLayerOptionsDialog(LayerDialogMode::Options, 0);
            break;
        case LayerAction::DuplicateLayer:
        case LayerAction::RowDuplicateLayer:
            openLayerOptionsDialog(LayerDialogMode::Duplicate, 0);
            break;
        case LayerAction::SelectItemsOnLayer:
            if (const auto index = document.indexOf(on.target);
                index && document.facts[*index].visible && !document.facts[*index].locked)
                selectItemsOnLayer(on.target, false);  // the host tells no Shift
            break;
        default:
            break;
        }
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerPanelMenuComponent, 0x4807, false);
