// The session's drag controller: the drag's handlers and flavours, and the
// capture loop that runs a drag in the source's window.
#include "DragDropManagerState.h"
#include "GuardedCall.h"
#include "PanelManager.h"
#include "WidgetEvents.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/DragDropControl.h"
#include "trellis/IDataExchangeHandler.h"
#include "trellis/IDragDropSource.h"
#include "trellis/IDragDropTarget.h"
#include "trellis/IWidgetParent.h"

#include <windowsx.h>

#include <map>
#include <vector>

namespace {

// Adds the reference that the smart pointer will release, so a borrowed pointer can be kept.
template <class I>
InterfacePtr<I> countedPtr(I* object) {
    if (object) object->AddRef();
    return InterfacePtr<I>(object);
}

// Runs one drag at a time. StartDrag has the source fill the items and the source handler, then
// runLoop takes messages while track keeps over_ on the accepting target under the mouse. On a
// drop, a target can have the content put into its own flavour by InternalizeDragContent and fetch
// it with QueryTargetHandler. reset ends a drag's state but leaves the registered classes and the
// last target point.
class DragDropController final : public IDragDropController {
public:
    // The controller lives as long as the process: counting does nothing.
    ITSUnknown* QueryInterface(TSIID iid) override {
        return iid == IDragDropController::kDefaultIID ? this : nullptr;
    }
    void AddRef() override {}
    void Release() override {}

    bool16 RegisterClass(ClassID handlerClass) {
        // This handler is made just to ask for its flavour. A class registered later for the same
        // flavour replaces the earlier one.
        const InterfacePtr<IDataExchangeHandler> handler(CreateObject<IDataExchangeHandler>(handlerClass));
        if (!handler) return kFalse;
        classes_[handler->GetFlavor()] = handlerClass;
        return kTrue;
    }

    // Makes a new handler on each call, which the caller owns; null for a flavour no class is
    // registered for.
    IDataExchangeHandler* QueryHandler(DragDrop::Flavor flavor) override {
        const auto found = classes_.find(flavor);
        return found == classes_.end() ? nullptr : CreateObject<IDataExchangeHandler>(found->second);
    }
    void SetSourceHandler(IDataExchangeHandler* handler) override { source_ = countedPtr(handler); }
    // forget passes the added reference on to the caller, who releases it; the controller keeps
    // its own.
    IDataExchangeHandler* QuerySourceHandler() const override { return countedPtr(source_.get()).forget(); }
    void NewDragItem() override { items_.emplace_back(); }
    void AddDragItemFlavor(DragDrop::Flavor flavor) override {
        // A flavour added before any item starts the first one, so back() has an item to work on.
        if (items_.empty()) NewDragItem();
        items_.back().push_back(flavor);
    }
    // Fails when no item offers the source flavour or the source handler holds another one. Equal
    // flavours share the source's own handler; otherwise a new handler of the target's flavour
    // converts the dragged content.
    ErrorCode InternalizeDragContent(DragDrop::Flavor sourceFlavor, DragDrop::Flavor targetFlavor) override {
        // Cleared first, so that after a failure QueryTargetHandler gives null and not the result
        // of an earlier call.
        target_.reset();
        if (!offered(sourceFlavor) || !source_ || source_->GetFlavor() != sourceFlavor) return kFailure;
        if (sourceFlavor == targetFlavor) {
            target_ = countedPtr(source_.get());
            return kSuccess;
        }
        InterfacePtr<IDataExchangeHandler> converted(QueryHandler(targetFlavor));
        const InterfacePtr<ITSUnknown> dragged(source_.get(), kBossIID);
        if (!converted || converted->Internalize(dragged.get(), sourceFlavor) != kSuccess) return kFailure;
        target_ = std::move(converted);
        return kSuccess;
    }
    IDataExchangeHandler* QueryTargetHandler() const override { return countedPtr(target_.get()).forget(); }
    void ClearDragContent() override { reset(); }

    bool16 StartDrag(ITSUnknown* sourceWidget, const WidgetEvent& press) override;
    bool16 IsDragInProgress() const override { return dragging_ ? kTrue : kFalse; }
    TSPoint GetTargetPoint() const override { return targetPoint_; }

private:
    bool offered(DragDrop::Flavor flavor) const {
        for (const auto& item : items_)
            for (const DragDrop::Flavor offeredFlavor : item)
                if (offeredFlavor == flavor) return true;
        return false;
    }
    std::vector<DragDrop::Flavor> allFlavors() const {
        std::vector<DragDrop::Flavor> flavors;
        for (const auto& item : items_) flavors.insert(flavors.end(), item.begin(), item.end());
        return flavors;
    }
    void reset() {
        items_.clear();
        source_.reset();
        target_.reset();
        over_.reset();
        dragging_ = false;
    }
    // The accepting target under the point, from the deepest widget up.
    InterfacePtr<IDragDropTarget> acceptingTargetAt(HWND window, const TSPoint& inWindow, ITSUnknown* source);
    void track(HWND window, const TSPoint& inWindow, ITSUnknown* source);
    bool runLoop(HWND window, ITSUnknown* source);

    std::map<DragDrop::Flavor, ClassID> classes_;
    InterfacePtr<IDataExchangeHandler> source_;
    InterfacePtr<IDataExchangeHandler> target_;
    // One list of flavours for each dragged item.
    std::vector<std::vector<DragDrop::Flavor>> items_;
    // The target that accepted at the last tracked point. The reference keeps it alive until it
    // has been told of the leave or the drop.
    InterfacePtr<IDragDropTarget> over_;
    TSPoint targetPoint_;
    bool dragging_ = false;
};

DragDropController& controller() {
    static DragDropController one;
    return one;
}

ITSUnknown* parentOf(ITSUnknown* widget) {
    const InterfacePtr<IWidgetParent> place(widget, IWidgetParent::kDefaultIID);
    return place ? place->GetParent() : nullptr;
}

InterfacePtr<IDragDropTarget> DragDropController::acceptingTargetAt(HWND window, const TSPoint& inWindow,
                                                                    ITSUnknown* source) {
    const InterfacePtr<ITSUnknown> root(trellis::panelViewOfWindow(window));
    const InterfacePtr<ITSUnknown> deepest(trellis::widgetAt(root.get(), inWindow.x, inWindow.y));
    const std::vector<DragDrop::Flavor> flavors = allFlavors();
    const DataObjectIterator iterator(flavors.data(), static_cast<std::int32_t>(flavors.size()));
    // A widget that has no target or refuses passes the question to its parent, so a panel can
    // take a drag over a child that does not want it. The climb ends at the widget without a
    // parent.
    for (ITSUnknown* at = deepest.get(); at; at = parentOf(at)) {
        InterfacePtr<IDragDropTarget> target(at, IDragDropTarget::kDefaultIID);
        if (!target) continue;
        const DragDrop::TargetResponse response = trellis::guardedCall(
            "a drop target's acceptance", DragDrop::kWontAcceptTargetResponse,
            [&] { return target->CouldAcceptTypes(iterator, source, this); });
        if (response.Accepts()) return target;
    }
    return {};
}

void DragDropController::track(HWND window, const TSPoint& inWindow, ITSUnknown* source) {
    InterfacePtr<IDragDropTarget> under = acceptingTargetAt(window, inWindow, source);
    if (under) {
        // The target gets the point relative to itself: 120, 50 in the window over a target that
        // starts at 100, 40 becomes 20, 10. It is set before the calls below so that they can ask
        // for it. With no target under the mouse the old point stays.
        const TSPoint origin = trellis::originInWindow(under.get());
        targetPoint_ = {inWindow.x - origin.x, inWindow.y - origin.y};
    }
    // The same target as before is told of movement only. When both are null there is nobody to
    // tell.
    if (under.get() == over_.get()) {
        if (over_) over_->DoDragWithin(this);
        return;
    }
    // The old target hears its leave before the new one its enter, so no two targets are entered
    // at once.
    if (over_) over_->DoDragLeave(this);
    over_ = std::move(under);
    if (over_) over_->DoDragEnter(this);
}

// Answers whether the drag ended in a drop on an accepting target.
bool DragDropController::runLoop(HWND window, ITSUnknown* source) {
    // With the capture, the window goes on getting mouse messages when the pointer leaves it, so a
    // release outside still ends the drag.
    SetCapture(window);
    MSG message{};
    bool dropped = false;
    // A message dispatched below may destroy the window, which ends the drag without a drop.
    while (IsWindow(window)) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // GetMessageW has taken the quit message off the queue; posting it again lets the
            // outer message loop end too. A negative result is an error and just ends the drag.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // These macros keep the sign, which matters because captured points can lie left of or
        // above the window. For other kinds of message the value goes unused.
        const TSPoint at{static_cast<double>(GET_X_LPARAM(message.lParam)),
                         static_cast<double>(GET_Y_LPARAM(message.lParam))};
        // A move that says the button is up stands for a release that never came.
        const bool released = message.message == WM_LBUTTONUP ||
                              (message.message == WM_MOUSEMOVE && (message.wParam & MK_LBUTTON) == 0);
        if (message.hwnd == window && message.message == WM_MOUSEMOVE && !released) {
            track(window, at, source);
            continue;
        }
        if (message.hwnd == window && released) {
            // Tracked once more, so that the drop goes to the target under the release and not to
            // that of the last move. If nothing accepts there, over_ is empty and the drag counts
            // as cancelled.
            track(window, at, source);
            dropped = static_cast<bool>(over_);
            break;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) break;
        if (message.message == WM_CANCELMODE) break;
        // Other presses and keys belong to the drag while it runs.
        if (message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONDBLCLK ||
            message.message == WM_KEYDOWN || message.message == WM_CHAR)
            continue;
        // Other messages, such as paints and timers, still reach their windows, so these keep
        // working during the drag.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Another window may have taken the capture meanwhile, and it keeps it.
    if (GetCapture() == window) ReleaseCapture();
    return dropped;
}

// True means that a drag ran, even one that was cancelled; false means that none started.
bool16 DragDropController::StartDrag(ITSUnknown* sourceWidget, const WidgetEvent& press) {
    const InterfacePtr<IDragDropSource> source(sourceWidget, IDragDropSource::kDefaultIID);
    HWND window = trellis::eventWindow();
    // dragging_ turns away a second drag begun by a handler while the loop runs. WillDrag comes
    // last, so the source is not asked when no drag could start anyway.
    if (!source || !window || dragging_ || !source->WillDrag(press)) return kFalse;
    reset();
    // Set after reset, which clears it, and before the source adds its content, so that a drag
    // already shows as in progress by then.
    dragging_ = true;
    if (!source->AddDragContent(this)) {
        reset();
        return kFalse;
    }
    // Holds the source for the whole loop, whose dispatched messages could otherwise release its
    // last reference.
    const InterfacePtr<ITSUnknown> sourceBoss(sourceWidget, kBossIID);
    const bool dropped = runLoop(window, sourceBoss.get());
    // After a cancelled drag the target last entered is still owed its leave; after a drop it gets
    // the drop command instead.
    if (over_ && !dropped) over_->DoDragLeave(this);
    if (dropped) {
        // The session stays busy until the drop's sequence has ended and told
        // its changes; the drop's handlers themselves run inside it.
        const trellis::DropDelivery delivery;
        // The drop's commands, the target's and the source's, undo as one step.
        CmdSequenceScope sequence;
        // The target acts before the source, so a source that removes what was moved does so after
        // the target has had its turn. Locals go in reverse order, so the sequence ends before the
        // delivery; swapping the two declarations would undo that.
        trellis::guardedCall("a drop target's drop", kFailure,
                             [&] { return over_->ProcessDragDropCommand(this, DragDrop::Command::kDrop); });
        trellis::guardedCall("a drag source's drop", kFailure,
                             [&] { return source->ProcessDragDropCommand(this, DragDrop::Command::kDrop); });
    } else {
        trellis::guardedCall("a drag source's cancel", kFailure, [&] {
            return source->ProcessDragDropCommand(this, DragDrop::Command::kDragCancelled);
        });
    }
    // Comes after the commands, because they still read the handlers, the flavours and the target
    // point from the controller.
    reset();
    return kTrue;
}

// In pixels along either axis, and it has to be exceeded: from a press at 10, 10 a move to 13, 10
// is no drag yet, one to 14, 10 is.
constexpr double kDragThreshold = 3;

}  // namespace

IDragDropController* GetDragDropController() { return &controller(); }

bool16 RegisterDataExchangeClass(ClassID handlerClass) { return controller().RegisterClass(handlerClass); }

std::uint32_t GetHeldModifiers() { return trellis::heldModifiersNow(); }

// The mouse messages taken to look ahead go back in their order.
bool16 IsUserStartingDrag(const WidgetEvent&) {
    // The window and the press come from the event being handled, not from the argument, so this
    // has to be called during that event; with no window the answer is no.
    HWND window = trellis::eventWindow();
    if (!window) return kFalse;
    const TSPoint press = trellis::eventPointInWindow();
    std::vector<MSG> taken;
    bool starting = false;
    MSG message{};
    // Looks only at messages already queued and does not wait, so a button held still gives false.
    while (PeekMessageW(&message, window, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
        taken.push_back(message);
        // Moves after the release belong to no drag of this press. The release is recorded before
        // this test, so it is put back as well.
        if (message.message == WM_LBUTTONUP) break;
        if (message.message != WM_MOUSEMOVE) continue;
        const double dx = GET_X_LPARAM(message.lParam) - press.x;
        const double dy = GET_Y_LPARAM(message.lParam) - press.y;
        if (dx > kDragThreshold || dx < -kDragThreshold || dy > kDragThreshold || dy < -kDragThreshold) {
            starting = true;
            break;
        }
    }
    // Puts back the message that ended the search too, so a drag loop started next still sees
    // these moves and the release.
    for (const MSG& back : taken) PostMessageW(back.hwnd, back.message, back.wParam, back.lParam);
    return starting ? kTrue : kFalse;
}
