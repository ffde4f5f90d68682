// Reaching the Layers panel and what its rows stand for from anywhere in the
// plug-in: the shown panel and list, the front layout document, a row's layer.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"
#include "trellis/IPanelControlData.h"

#include <vector>

namespace stratafold {

// The rows' reference to their layer: the host's UID data under this ID.
inline constexpr TSIID kLayerReferenceIID{0x1004};

// The panel's root widget while the panel shows; empty otherwise.
InterfacePtr<IPanelControlData> shownLayersPanel();
InterfacePtr<IControlView> listOf(IPanelControlData* panel, WidgetID id);
// Whether the panel shows the small rows' list (Small Palette Rows).
bool smallRowsShown(IPanelControlData* panel);
// The list box the panel shows now: normal or small rows; empty when hidden.
InterfacePtr<IControlView> shownLayersList();

// The database of the document the front layout view shows; null for none.
IDataBase* frontLayoutDocument();

// The layer of the row the widget is or lies in; kInvalidUID outside rows.
UID rowLayer(ITSUnknown* widget);

// The layers of the shown list's selected rows, top row first; empty when the
// panel is hidden or nothing is selected.
std::vector<UID> selectedRowLayers();

// What the panel's operations act on: the selected rows' layers; the layer
// of the widget's row alone when it is not among them; else the active layer.
std::vector<UID> targetLayers(UID active, ITSUnknown* widget = nullptr);

}  // namespace stratafold
