// Dragging a list box's selected rows to reorder them.
#include "ListBoxDragDrop.h"
#include "ParentPanel.h"
#include "lintel/IIntData.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDragDropSource.h"
#include "trellis/DragDropControl.h"
#include "trellis/IControlData.h"
#include "trellis/IDataExchangeHandler.h"
#include "trellis/IDragDropController.h"
#include "trellis/IListControllers.h"

namespace {

using namespace knobwell;

constexpr PluginID kCursorPlugIn{0x16401};
constexpr std::uint32_t kMoveRowsCursor = 371;

// Starts the drag that ListBoxListZOrderDDTarget ends. The drag carries a flavour and a handler
// holding one row index, not the rows, and the target then moves whatever rows its own list has
// selected.
class ListBoxListZOrderDDSource final : public WListBoxDragDropSource {
public:
    using WListBoxDragDropSource::WListBoxDragDropSource;

    CursorSpec GetDragCursor() const override {
        CursorSpec cursor;
        cursor.plugin = kCursorPlugIn;
        cursor.cursorID = kMoveRowsCursor;
        return cursor;
    }

    bool16 AddDragContent(IDragDropController* controller) override {
        if (!controller || sortedList()) return kFalse;
        // The controller learns of the rows' handler when a list first drags.
        if (!RegisterDataExchangeClass(kListBoxDEHandlerClass)) return kFalse;
        // This has to follow the registration above, which is what lets the controller find a
        // handler for the flavour.
        const InterfacePtr<IDataExchangeHandler> handler(controller->QueryHandler(kListBoxRowsFlavor));
        if (!handler) return kFalse;
        const InterfacePtr<IListBoxController> list(Boss(), IListBoxController::kDefaultIID);
        // A missing list or integer interface only leaves the index unset; the drag still starts.
        if (const InterfacePtr<IIntData> first(handler, kFirstDraggedRowIID); first && list)
            first->Set(list->GetSelectedIndex());
        controller->SetSourceHandler(handler.get());
        controller->NewDragItem();
        // The target tests for this same flavour in CouldAcceptTypes and asks for it again at the
        // drop, so both sides must keep using the one constant.
        controller->AddDragItemFlavor(kListBoxRowsFlavor);
        return kTrue;
    }

private:
    // The panel holding the list has its sort check box on (or mixed).
    bool sortedList() const {
        const auto panel = QueryParentPanel(Boss());
        const InterfacePtr<ITriStateControlData> sort(panel ? panel->FindWidget(kSortCheckBox) : nullptr,
                                                      ITriStateControlData::kDefaultIID);
        // A list with no parent panel, or no such check box in it, counts as unsorted and can be
        // dragged. Testing for "not deselected" rather than "selected" is what makes the mixed
        // state block the drag too.
        return sort && !sort->IsDeselected();
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(ListBoxListZOrderDDSource, 0x1465A, false);
