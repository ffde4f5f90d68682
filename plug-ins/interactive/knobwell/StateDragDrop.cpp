// Dragging states of the Buttons panel's state list: a row dropped on the
// delete-state button deletes the chosen states, one dropped on a duplicate
// target adds as many new ones, and an eye dragged across other eyes gives
// every state passed the new flag of the first.
#include "FormFieldUIUtils.h"
#include "StateList.h"
#include "StateListRows.h"
#include "lintel/CommandData.h"
#include "lintel/IFormFields.h"
#include "lintel/ISelection.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDragDropSource.h"
#include "trellis/DragDropControl.h"
#include "trellis/IControlData.h"
#include "trellis/IDataExchangeHandler.h"
#include "trellis/IDragDropController.h"
#include "trellis/IListControllers.h"
#include "trellis/IWidgetParent.h"
#include "trellis/WTriStateControlEventHandler.h"
#include "trellis/WidgetRedraw.h"

namespace {

using namespace knobwell;

constexpr ClassID kStateProxyHandlerClass{0x14630};
constexpr ClassID kStateEyeHandlerClass{0x14633};
// The eye handler's flag as the drag began sits in its boolean data.
constexpr TSIID kEyeFlagIID{0x1003};
constexpr PluginID kHostArtPlugIn{0x16401};
constexpr std::uint32_t kEyeDragCursor = 423;
constexpr DragDrop::TargetResponse kAcceptOnButton{1, 1, 0, 0};
constexpr DragDrop::TargetResponse kAcceptOnEye{1, 0, 0, 0};
constexpr ErrorCode kNotDone = kFailure;

bool hasFrontView() {
    const InterfacePtr<ILayoutUtils> layout(
        static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
    return layout && InterfacePtr<ITSUnknown>(layout->QueryFrontView());
}

// The drag's handler of the flavour, handed to the controller as the
// source's once `fill` has stored what is dragged.
template <class Fill>
bool16 offerStateDrag(IDragDropController* controller, ClassID handlerClass, DragDrop::Flavor flavor, Fill fill) {
    if (!controller || !RegisterDataExchangeClass(handlerClass)) return kFalse;
    const InterfacePtr<IDataExchangeHandler> handler(controller->QueryHandler(flavor));
    if (!handler) return kFalse;
    fill(handler.get());
    controller->SetSourceHandler(handler.get());
    controller->NewDragItem();
    controller->AddDragItemFlavor(flavor);
    return kTrue;
}

void storeState(ITSUnknown* handler, std::int32_t state) {
    if (const InterfacePtr<IStateData> data(handler, IStateData::kDefaultIID); data) data->SetState(state);
}

// The state of the row the widget sits in.
std::int32_t stateOfWidget(ITSUnknown* widget) {
    const InterfacePtr<IWidgetParent> parent(widget, IWidgetParent::kDefaultIID);
    const InterfacePtr<IStateData> row(
        parent ? static_cast<IStateData*>(parent->QueryParentFor(IStateData::kDefaultIID)) : nullptr);
    return row ? row->GetState() : kNoRowState;
}

class ProxyViewDragDropSource final : public WListBoxDragDropSource {
public:
    using WListBoxDragDropSource::WListBoxDragDropSource;

    bool16 AddDragContent(IDragDropController* controller) override {
        return offerStateDrag(controller, kStateProxyHandlerClass, kStateProxyFlavor, [&](ITSUnknown* handler) {
            const InterfacePtr<IListBoxController> list(Boss(), IListBoxController::kDefaultIID);
            if (list) storeState(handler, StateOfRow(Boss(), list->GetSelectedIndex()));
        });
    }
};

// A panel button taking dropped state rows: it accepts them while `canTake`
// holds for the panel's chosen states, and hands them to `take` at the drop.
template <bool (*canTake)(ITSUnknown*), ErrorCode (*take)(ITSUnknown*)>
class StateRowsDropButton final : public CButtonDragDropTarget {
public:
    using CButtonDragDropTarget::CButtonDragDropTarget;

    DragDrop::TargetResponse CouldAcceptTypes(const DataObjectIterator& flavors, ITSUnknown*,
                                              IDragDropController*) const override {
        if (!flavors.HasFlavor(kStateProxyFlavor)) return DragDrop::kWontAcceptTargetResponse;
        return canTake(QueryButtonsPanelView().get()) ? kAcceptOnButton : DragDrop::kWontAcceptTargetResponse;
    }
    ErrorCode ProcessDragDropCommand(IDragDropController*, DragDrop::Command) override {
        if (!hasFrontView()) return kNotDone;
        return take(QueryButtonsPanelView().get());
    }
};

ErrorCode addStatesWithSuite(ITSUnknown* panel) {
    return QueryButtonSuite() ? AddStatesForSelection(panel) : kNotDone;
}

// Deleting by a drop asks nothing: dropping on the bin is the user's answer.
using StateDeleteDragDropTarget = StateRowsDropButton<CanDeleteSelectedStates, DeleteSelectedStates>;
using StateDuplicateDragDropTarget = StateRowsDropButton<CanAddNewState, addStatesWithSuite>;

class StateEyeDragDropSource final : public CDragDropSource {
public:
    using CDragDropSource::CDragDropSource;

    CursorSpec GetDragCursor() const override {
        CursorSpec cursor;
        cursor.plugin = kHostArtPlugIn;
        cursor.cursorID = kEyeDragCursor;
        return cursor;
    }
    TSRect DoMakeDragOutlineRegion() const override { return TSRect(); }
    bool16 AddDragContent(IDragDropController* controller) override {
        return offerStateDrag(controller, kStateEyeHandlerClass, kStateEyeFlavor, [&](ITSUnknown* handler) {
            const std::int32_t state = stateOfWidget(Boss());
            storeState(handler, state);
            const InterfacePtr<IBoolData> flag(handler, kEyeFlagIID);
            const auto states = QueryButtonSuite();
            bool16 enabled = kFalse;
            if (flag && states && states->GetStateEnabled(state, &enabled)) flag->Set(enabled);
        });
    }
};

class StateEyeDragDropTarget final : public CDragDropTarget {
public:
    using CDragDropTarget::CDragDropTarget;

    TSRect DoMakeDropHiliteRegion() const override { return TSRect(); }
    DragDrop::TargetResponse CouldAcceptTypes(const DataObjectIterator& flavors, ITSUnknown*,
                                              IDragDropController*) const override {
        return flavors.HasFlavor(kStateEyeFlavor) ? kAcceptOnEye : DragDrop::kWontAcceptTargetResponse;
    }
    // Every eye the pointer enters is set while the drag goes on, not at the drop.
    void DoDragEnter(IDragDropController*) override {
        ProcessDragDropCommand(GetDragDropController(), DragDrop::Command::kDrop);
    }
    void DoDragWithin(IDragDropController*) override {}
    void DoDragLeave(IDragDropController*) override {}

    // The whole range from the start row is visited on every entry; a state
    // already set no longer has the start flag, so none flips twice.
    ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::Command) override {
        if (!controller || controller->InternalizeDragContent(kStateEyeFlavor, kStateEyeFlavor) != kSuccess)
            return kNotDone;
        const InterfacePtr<IDataExchangeHandler> handler(controller->QueryTargetHandler());
        const InterfacePtr<IStateData> start(handler.get(), IStateData::kDefaultIID);
        const InterfacePtr<IBoolData> startFlag(handler.get(), kEyeFlagIID);
        if (!start || !startFlag) return kNotDone;
        const std::int32_t from = start->GetState(), to = stateOfWidget(Boss());
        if (from == kNoRowState || to == kNoRowState) return kNotDone;
        const bool16 flag = startFlag->Get() ? kTrue : kFalse;
        const std::int32_t step = from < to ? 1 : -1;
        for (std::int32_t state = from;; state += step) {
            toggleIfStill(state, flag);
            if (state == to) break;
        }
        return kSuccess;
    }

    virtual InterfacePtr<IControlView> FindEyeOfState(std::int32_t state) const {
        return knobwell::FindEyeOfState(Boss(), state);
    }

private:
    void toggleIfStill(std::int32_t state, bool16 flag) const {
        const auto states = QueryButtonSuite();
        bool16 enabled = kFalse;
        if (!states || !states->GetStateEnabled(state, &enabled) || (enabled ? kTrue : kFalse) != flag) return;
        const bool16 inverted = flag ? kFalse : kTrue;
        states->SetStateEnabled(state, state, &inverted);
        // The eye shows the new flag as the rules show it (a required state's
        // eye stays open whatever its flag), at once: the drag is still held,
        // so the window's next paint would come too late to follow it.
        const auto eye = FindEyeOfState(state);
        const InterfacePtr<IWidgetParent> parent(eye.get(), IWidgetParent::kDefaultIID);
        const InterfacePtr<IStateData> row(
            parent ? static_cast<IStateData*>(parent->QueryParentFor(IStateData::kDefaultIID)) : nullptr);
        if (!row) return;
        UpdateStateEye(state, row.get());
        RedrawWidgetNow(eye.get());
    }
};

// A press on an eye either starts a drag across the eyes or, held still,
// turns the eye over at once; the eye's observer applies the change.
class StateEyeDragDropSourceEH final : public WTriStateControlEventHandler {
public:
    using WTriStateControlEventHandler::WTriStateControlEventHandler;

    bool16 HandleEvent(const WidgetEvent& event) override {
        if (event.kind != WidgetEventKind::ButtonDown) return WTriStateControlEventHandler::HandleEvent(event);
        const InterfacePtr<IDragDropSource> source(Boss(), IDragDropSource::kDefaultIID);
        if (!source || !source->WillDrag(event)) return WTriStateControlEventHandler::HandleEvent(event);
        if (IsUserStartingDrag(event)) {
            if (IDragDropController* drags = GetDragDropController()) drags->StartDrag(Boss(), event);
            return kTrue;
        }
        if (!(ClickGoesThroughMixed() && ClickOnlyTurnsOn()) && QueryEnclosingStateList(Boss())) {
            const InterfacePtr<ITriStateControlData> eye(Boss(), ITriStateControlData::kDefaultIID);
            if (eye) {
                eye->SetState(eye->IsSelected() ? ITriStateControlData::kDeselected : ITriStateControlData::kSelected,
                              kTrue, kTrue);
                return kTrue;
            }
        }
        return WTriStateControlEventHandler::HandleEvent(event);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(ProxyViewDragDropSource, 0x14637, false);
REGISTER_IMPLEMENTATION(StateDeleteDragDropTarget, 0x1463E, false);
REGISTER_IMPLEMENTATION(StateDuplicateDragDropTarget, 0x14636, false);
REGISTER_IMPLEMENTATION(StateEyeDragDropSource, 0x1463F, false);
REGISTER_IMPLEMENTATION(StateEyeDragDropTarget, 0x14640, false);
REGISTER_IMPLEMENTATION(StateEyeDragDropSourceEH, 0x14642, false);
