// The eye and pencil of a row: a click shows or hides, locks or unlocks the
// row's layer, one undo step each. The cell shows the new state at once; the
// list's observer redraws the row when the model tells the change. With Alt
// the click acts on the other layers instead: Hide Others or Show All, Lock
// Others or Unlock All, the row's layer the target.
#include "DragDropRules.h"
#include "LayerCommandRunner.h"
#include "ids.h"
#include "lintel/ILayers.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelAccess.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActionManager.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"

namespace {

using namespace stratafold;

class LayerColumnObserver : public CObserver {
public:
    LayerColumnObserver(ITSUnknown* boss, std::uint32_t command) : CObserver(boss), command_(command) {}

    void AutoAttach() override { AttachToWidget(kInvalidWidgetID, ITriStateControlData::kDefaultIID); }
    void AutoDetach() override { DetachFromWidget(kInvalidWidgetID, ITriStateControlData::kDefaultIID); }

    void Update(MessageID change, ISubject*, TSIID protocol, void*) override {
        if (protocol != ITriStateControlData::kDefaultIID || (change != kTurnedOnMessage && change != kTurnedOffMessage))
            return;
        IDataBase* database = frontLayoutDocument();
        const UID uid = rowLayer(Boss());
        const InterfacePtr<IDocumentLayer> layer(
            database && uid != kInvalidUID ? static_cast<IDocumentLayer*>(database->Instantiate(uid, kDocumentLayerIID))
                                           : nullptr);
        const InterfacePtr<ITriStateControlData> cell(Boss(), ITriStateControlData::kDefaultIID);
        if (!layer || !cell) return;
        const LayerDocument document = readLayerDocument(database, false);
        Modifiers modifiers;
        modifiers.alt = IsOptionAltKeyPressed() != kFalse;
        const bool others = cellClick(modifiers, document.userLayers()) == CellClick::OthersByKind;
        const bool on = others ? isOn(layer.get()) : !isOn(layer.get());
        cell->SetState(on ? ITriStateControlData::kSelected : ITriStateControlData::kDeselected, kTrue, kFalse);
        if (others)
            runShowHideLock(document, uid, othersKind(document, isOn(layer.get())));
        else
            runLayerCommand(database, command_, uid, on);
    }

protected:
    virtual bool isOn(IDocumentLayer* layer) const = 0;
    virtual ShowHideLockKind othersKind(const LayerDocument& document, bool rowOn) const = 0;

    static int countUserLayers(const LayerDocument& document, bool LayerFacts::*state) {
        int count = 0;
        for (const LayerFacts& layer : document.facts) count += layer.userLayer && layer.*state ? 1 : 0;
        return count;
    }

private:
    std::uint32_t command_;
};

// On: the layer shows.
class LayerPanelEyeballObserver final : public LayerColumnObserver {
public:
    explicit LayerPanelEyeballObserver(ITSUnknown* boss) : LayerColumnObserver(boss, stratafold::kShowLayerCmdBoss) {}

private:
    bool isOn(IDocumentLayer* layer) const override { return layer->IsVisible() != kFalse; }
    ShowHideLockKind othersKind(const LayerDocument& document, bool rowOn) const override {
        return eyeClickKind(countUserLayers(document, &LayerFacts::visible), rowOn);
    }
};

// On: the layer is locked (the padlock shows).
class LayerPanelPencilObserver final : public LayerColumnObserver {
public:
    explicit LayerPanelPencilObserver(ITSUnknown* boss) : LayerColumnObserver(boss, stratafold::kLockLayerCmdBoss) {}

private:
    bool isOn(IDocumentLayer* layer) const override { return layer->IsLocked() != kFalse; }
    ShowHideLockKind othersKind(const LayerDocument& document, bool) const override {
        return pencilClickKind(countUserLayers(document, &LayerFacts::locked), document.userLayers());
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerPanelEyeballObserver, 0x4813, false);
REGISTER_IMPLEMENTATION(LayerPanelPencilObserver, 0x4814, false);
