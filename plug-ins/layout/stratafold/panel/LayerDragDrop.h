// What the Layers panel's drags share: the handler classes that carry each
// flavour's data, the host's cursors they show, the modifiers a drop reads,
// and finding the cell that shows a layer.
#pragma once

#include "ids.h"
#include "lintel/IDataBase.h"
#include "lintel/InterfacePtr.h"
#include "trellis/DragDrop.h"
#include "trellis/IControlView.h"
#include "trellis/ICursorProvider.h"
#include "trellis/IEventHandler.h"

#include <cstdint>

namespace stratafold {

inline constexpr ClassID kProxyHandlerClass{0x4812};
inline constexpr ClassID kZOrderHandlerClass{0x4814};
inline constexpr ClassID kEyeHandlerClass{0x4815};
inline constexpr ClassID kPencilHandlerClass{0x4816};

// Yes/no data: on the eye and pencil handlers the source layer's state when
// the drag started; on a row's proxy cell whether the square shows.
inline constexpr TSIID kYesNoDataIID{0x1003};

// Cursors of the host's art.
inline constexpr std::uint32_t kDragCursor = 423, kCopyDragCursor = 424, kMoveRowsCursor = 371;
inline constexpr std::uint32_t kPointingHandCursor = 0x1A7;
CursorSpec hostCursor(std::uint32_t id);

// What a target answers for a flavour it takes.
inline constexpr DragDrop::TargetResponse kAcceptLayerDrag{1};

// Makes the panel's four handler classes known to the drag controller.
bool registerLayerDragHandlers();

// The modifiers of an event, and those held now. Alt also counts when the
// host's Alt key query says it is held.
Modifiers modifiersOf(std::uint32_t eventModifiers);
Modifiers heldModifiers();

// The cell of the column in the shown list's row of the layer; empty when no
// row shows it.
InterfacePtr<ITSUnknown> cellOfLayer(UID layer, WidgetID column);

// A press on the widget starts a drag from its drag source when the source
// takes the press and the user is dragging; true when a drag ran.
bool startDragFrom(ITSUnknown* widget, const WidgetEvent& press);

// The context menus a right press on a row's cells opens: the row's, or the
// eye or pencil column's. The menu's actions find their layer through the cell.
inline constexpr const char* kRowContextMenu = "RtMenuLayerPanelItem";
inline constexpr const char* kEyeContextMenu = "RtMenuLayerPanelEye";
inline constexpr const char* kPencilContextMenu = "RtMenuLayerPanelLock";
void openContextMenu(ITSUnknown* cell, const char* menu, const WidgetEvent& press);

// The yes/no data of a widget's boss; false without one.
bool yesNo(ITSUnknown* widget);

// How a row's proxy cell shows a drag of selected items over it: as usual,
// hilited for a drop it would take, or with the refusal icon.
enum class ProxyDropLook { kNone, kAllowed, kRefused };
ProxyDropLook proxyDropLook(ITSUnknown* cell);
inline constexpr std::uint32_t kRefusedDropIcon = 1519;

}  // namespace stratafold
