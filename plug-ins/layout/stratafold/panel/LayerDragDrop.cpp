/*
 * Supplies the steps that the panel's event handlers and drop targets have in common. Some read
 * input, such as the modifiers and whether a press becomes a drag; others go from a layer to its
 * cell in the shown list or act on a cell's boss. Nothing is stored here between calls, so rows
 * and modifiers are looked up each time.
 */
#include "panel/LayerDragDrop.h"

#include "lintel/CommandData.h"
#include "panel/LayerRows.h"
#include "panel/LayersPanelAccess.h"
#include "trellis/ActionManager.h"
#include "trellis/DragDropControl.h"
#include "trellis/IDragDropController.h"
#include "trellis/IDragDropSource.h"
#include "trellis/IPanelControlData.h"

namespace stratafold {

CursorSpec hostCursor(std::uint32_t id) {
    CursorSpec cursor;
    cursor.plugin = PluginID(0x16401);
    cursor.cursorID = id;
    return cursor;
}

bool registerLayerDragHandlers() {
    bool registered = true;
    for (const ClassID handler : {kProxyHandlerClass, kZOrderHandlerClass, kEyeHandlerClass, kPencilHandlerClass})
        registered = RegisterDataExchangeClass(handler) && registered;
    return registered;
}

Modifiers modifiersOf(std::uint32_t eventModifiers) {
    Modifiers modifiers;
    modifiers.alt = (eventModifiers & kAltModifier) != 0 || IsOptionAltKeyPressed();
    modifiers.ctrl = (eventModifiers & kControlModifier) != 0;
    modifiers.shift = (eventModifiers & kShiftModifier) != 0;
    return modifiers;
}

Modifiers heldModifiers() { return modifiersOf(GetHeldModifiers()); }

InterfacePtr<ITSUnknown> cellOfLayer(UID layer, WidgetID column) {
    const auto list = shownLayersList();
    for (std::int32_t i = 0; list && i < rowCount(list.get()); ++i) {
        ITSUnknown* row = rowAt(list.get(), i);
        // The search ends at the first row of this layer, even if that row has no such column, and
        // the result is then empty.
        if (rowLayer(row) != layer) continue;
        const InterfacePtr<IPanelControlData> cells(row, IPanelControlData::kDefaultIID);
        ITSUnknown* cell = cells ? cells->FindWidget(column) : nullptr;
        // The returned pointer releases a reference when it goes, so one is added for it here.
        if (cell) cell->AddRef();
        return InterfacePtr<ITSUnknown>(cell);
    }
    return {};
}

bool startDragFrom(ITSUnknown* widget, const WidgetEvent& press) {
    const InterfacePtr<IDragDropSource> source(widget, IDragDropSource::kDefaultIID);
    // The order matters: the source may turn the press down before the user's movement is tested,
    // and StartDrag runs only after both agree.
    return source && source->WillDrag(press) && IsUserStartingDrag(press) &&
           GetDragDropController()->StartDrag(widget, press);
}

void openContextMenu(ITSUnknown* cell, const char* menu, const WidgetEvent& press) {
    const InterfacePtr<IControlView> view(cell, IControlView::kDefaultIID);
    ShowMenu(menu, press.where, view.get());
}

bool yesNo(ITSUnknown* widget) {
    const InterfacePtr<IBoolData> data(widget, kYesNoDataIID);
    return data && data->Get();
}

}  // namespace stratafold
