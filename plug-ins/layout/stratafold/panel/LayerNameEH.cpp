// The name, colour and pen cells of a row: a double click opens the Layer
// Options dialog for the row's layer (the click before it made the row the
// selected one); other events go on to the row, which selects it.
#include "lintel/CTSUnknown.h"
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
        if (event.kind != WidgetEventKind::DoubleClick || !frontLayoutDocument() || rowLayer(Boss()) == kInvalidUID)
            return kFalse;
        openLayerOptionsDialog(LayerDialogMode::Options, 0);
        return kTrue;
    }
    bool16 WantsFocus() const override { return kFalse; }
    void FocusChanged(bool16) override {}
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerNameEH, 0x4804, false);
