// The Layers list's controller: the host's list box controller, whose rows
// are named by their layers, so typing in the list finds a layer by its name.
// It keeps the host controller's view data (row height and multiple
// selection), which is how the normal and small lists get their 19 and 12.
#include "lintel/IDataBase.h"
#include "lintel/ILayers.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelAccess.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CListControllers.h"
#include "trellis/IPanelControlData.h"

namespace {

using namespace stratafold;

class LayerListBoxController final : public CListBoxController {
public:
    using CListBoxController::CListBoxController;

    TSString GetRowName(std::int32_t row) const override {
        const InterfacePtr<IPanelControlData> rows(Boss(), IPanelControlData::kDefaultIID);
        IDataBase* database = frontLayoutDocument();
        if (!rows || !database || row < 0 || row >= rows->Length()) return {};
        const UID uid = rowLayer(rows->GetWidget(row));
        if (uid == kInvalidUID) return {};
        const InterfacePtr<IDocumentLayer> layer(
            static_cast<IDocumentLayer*>(database->Instantiate(uid, kDocumentLayerIID)));
        return layer ? layer->GetName() : TSString{};
    }

    void ReadWrite(ITSStream* stream, ImplementationID id) { CListBoxController::ReadWrite(stream, id); }
};

}  // namespace

REGISTER_IMPLEMENTATION(LayerListBoxController, 0x4803, true);
