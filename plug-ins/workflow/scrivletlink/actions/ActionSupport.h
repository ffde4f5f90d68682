#pragma once

// What the menu actions share: which product the host runs as, the two
// suites an action works through, the mouse point in the view's coordinates,
// the question asked before an operation that cannot be undone, and the story
// exporter of a document.
#include "lintel/IDataBase.h"
#include "lintel/IExportProvider.h"
#include "lintel/IScrivletBridgeSuite.h"
#include "lintel/InterfacePtr.h"
#include "lintel/TSGeometry.h"

#include <cstdint>

namespace scrivletlink {

// The companion editorial product rather than the page-layout host: told by
// the high byte of the locale's feature set.
bool isCompanionProduct();

// The links-panel suite on the action component's own class, or null.
InterfacePtr<IScrivletBridgeSelectionSuite> componentSuite(ITSUnknown* component);
// The bridge's suite of the active selection, or null.
InterfacePtr<IScrivletBridgeSelectionSuite> selectionSuite();

// The point the action came with, converted through the view's window port
// into the view's coordinates; kInvalidPoint without a port or for the point
// a menu-bar choice carries.
struct MousePoint {
    TSPoint point = kInvalidPoint;
    bool valid = false;
};
MousePoint mousePoint(ITSUnknown* view, const TSPoint& given);

// "Continue without undo?": false when the user cancelled.
bool confirmWithoutUndo();

// The first story exporter that can export the document's current selection
// in one of the editorial formats; null for none.
InterfacePtr<IExportProvider> storyExporter(IDataBase* document);

}  // namespace scrivletlink
