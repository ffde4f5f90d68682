// The eye and pencil of a row: when a click turns the cell on or off, the
// row's layer is shown or hidden, locked or unlocked, one undo step each. The
// list's observer redraws the row when the model tells the change. (A click
// with Alt acts on the other layers; the cells' event handlers do that.)
#include "LayerCommandRunner.h"
#include "ids.h"
#include "lintel/ILayers.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayerRows.h"
#include "panel/LayersPanelAccess.h"
#include "shell/RegisterImplementation.h"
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
        const bool on = change == kTurnedOnMessage;
        if (on == isOn(layer.get())) return;
        // The cell's icon follows the click at once, before the command runs.
        showSwitch(Boss(), on);
        runLayerCommand(database, command_, uid, on);
    }

protected:
    virtual bool isOn(IDocumentLayer* layer) const = 0;

private:
    std::uint32_t command_;
};

// On: the layer shows.
class LayerPanelEyeballObserver final : public LayerColumnObserver {
public:
    explicit LayerPanelEyeballObserver(ITSUnknown* boss) : LayerColumnObserver(boss, stratafold::kShowLayerCmdBoss) {}

private:
    bool isOn(IDocumentLayer* layer) const override { return layer->IsVisible() != kFalse; }
};

// On: the layer is locked (the padlock shows).
class LayerPanelPencilObserver final : public LayerColumnObserver {
public:
    explicit LayerPanelPencilObserver(ITSUnknown* boss) : LayerColumnObserver(boss, stratafold::kLockLayerCmdBoss) {}

private:
    bool isOn(IDocumentLayer* layer) const override { return layer->IsLocked() != kFalse; }
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerPanelEyeballObserver, 0x4813, false);
REGISTER_IMPLEMENTATION(LayerPanelPencilObserver, 0x4814, false);
