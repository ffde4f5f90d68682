// The name, colour and pen cells of a row: Alt-clicking one selects the
// layer's items (Shift adds them to the selection); a double click opens the
// Layer Options dialog for the row's layer (the click before it made the row
// the selected one); a right press opens the row's context menu. Other events
// go on to the row, which selects it.
#include "panel/SelectItemsOnLayer.h"
#include "lintel/CTSUnknown.h"
#include "panel/LayerDragDrop.h"
#include "panel/LayerOptionsDialog.h"
#include "panel/LayersPanelAccess.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IEventHandler.h"

namespace {

using namespace stratafold;

class LayerNameEH final : public CTSUnknown<IEventHandler> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 HandleEvent(const WidgetEvent& event) override {
        if (event.kind == WidgetEventKind::RightButtonDown) {
            openContextMenu(Boss(), kRowContextMenu, event);
            return kTrue;
        }
        IDataBase* database = frontLayoutDocument();
        const UID layer = rowLayer(Boss());
        if (!database || layer == kInvalidUID) return kFalse;
        if (event.kind == WidgetEventKind::DoubleClick) {
            openLayerOptionsDialog(LayerDialogMode::Options, 0);
            return kTrue;
        }
        const Modifiers modifiers = modifiersOf(event.modifiers);
        if (event.kind != WidgetEventKind::ButtonDown || !modifiers.alt || modifiers.ctrl) return kFalse;
        selectItemsOnLayer(layer, modifiers.shift);
        return kTrue;
    }
    bool16 WantsFocus() const override { return kFalse; }
    void FocusChanged(bool16) override {}
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerNameEH, 0x4804, false);
