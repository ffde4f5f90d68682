// The view sample's implementations: each reads its part of a view's block.
#include "ViewSampleContract.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActionManager.h"
#include "trellis/CControlView.h"
#include "trellis/CDataExchangeHandlerFor.h"
#include "trellis/CDragDropSource.h"
#include "trellis/IDragDropController.h"
#include "trellis/IDragDropManagerState.h"
#include "trellis/ICursorProvider.h"
#include "trellis/IEventHandler.h"
#include "trellis/ITip.h"
#include "trellis/SetsPanelDetailController.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Until a view block has been read, it holds widget 0 and an empty text.
class SampleLabel final : public CTSUnknown<view_sample::ILabel> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t WidgetID() const override { return widget_; }
    TSString Text() const override { return text_; }
    // The order of the two transfers is the layout of the label's part of the block: the 32-bit
    // widget ID, then the string. Swapping them would make the sample's view data read wrongly.
    void ReadWrite(ITSStream* stream, ImplementationID) {
        stream->XferInt32(widget_);
        stream->XferString(text_);
    }

private:
    std::int32_t widget_ = 0;
    TSString text_;
};

class SampleExtent final : public CTSUnknown<view_sample::IExtent> {
public:
    using CTSUnknown::CTSUnknown;
    double Width() const override { return width_; }
    double Height() const override { return height_; }
    // Two 64-bit reals, width first. Swapping the calls would compile and run but exchange width
    // and height unnoticed, as both have the same type.
    void ReadWrite(ITSStream* stream, ImplementationID) {
        stream->XferReal64(width_);
        stream->XferReal64(height_);
    }

private:
    double width_ = 0, height_ = 0;
};

// It defines no ReadWrite, and its registration below passes false, where SampleLabel and
// SampleExtent, which define one, pass true.
class SampleNoData final : public CTSUnknown<ITSUnknown> {
public:
    using CTSUnknown::CTSUnknown;
};

// The sample's panel keeps its size between 100 x 80 and 300 x 200.
class SamplePanel final : public WErasablePanelView {
public:
    using WErasablePanelView::WErasablePanelView;
    // Each axis is clamped on its own, so a proposed 500 x 50 becomes 300 x 80, and a size already
    // within both ranges comes back unchanged.
    TSPoint ConstrainDimensions(const TSPoint& proposed) const override {
        return {std::clamp(proposed.x, 100.0, 300.0), std::clamp(proposed.y, 80.0, 200.0)};
    }
};

// A tip that tells where the mouse is, and none on the left edge.
class SampleTip final : public CTSUnknown<ITip> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetTipText(const TSPoint& mouse) override {
        if (mouse.x <= 0) return TSString();
        TSString text(L"Sample tip at ");
        // The cast drops the fraction: at x = 12.9 the tip ends in 12, and at x = 0.5, which
        // passes the edge test above, it ends in 0.
        text.AppendNumber(static_cast<std::int32_t>(mouse.x));
        return text;
    }
};

// A button that hides itself when pressed, in place of the host's handler, and
// throws when pressed with Shift; a right press opens its context menu.
class SampleHidingHandler final : public CTSUnknown<IEventHandler> {
public:
    using CTSUnknown::CTSUnknown;
    // The order of the tests matters. A right press is dealt with first, so Shift makes no
    // difference to it, and the modifier is looked at only once the event is known to be a plain
    // press.
    bool16 HandleEvent(const WidgetEvent& event) override {
        if (event.kind == WidgetEventKind::RightButtonDown) {
            const InterfacePtr<IControlView> view(Boss(), IControlView::kDefaultIID);
            ShowMenu(view_sample::kHidingButtonMenu, event.where, view.get());
            return kTrue;
        }
        if (event.kind != WidgetEventKind::ButtonDown) return kFalse;
        // Thrown before the view is fetched, so a Shift press leaves the button visible.
        if (event.modifiers & kShiftModifier)
            throw std::runtime_error("the sample's button was Shift-clicked");
        const InterfacePtr<IControlView> view(Boss(), IControlView::kDefaultIID);
        if (view) view->Hide();
        return kTrue;
    }
    bool16 WantsFocus() const override { return kFalse; }
    void FocusChanged(bool16) override {}
};

// Cursor 283 of the sample in the panel's left half, the host's cursor 371 with
// Alt held; nothing in the right half.
class SampleCursors final : public CTSUnknown<ICursorProvider> {
public:
    using CTSUnknown::CTSUnknown;
    // The boundary is a fixed x: 149.9 gets a cursor, 150 does not, and then *cursor is left
    // untouched. Alt is tested as a bit, so Alt together with other modifiers still picks cursor
    // 371.
    bool16 GetCursor(const TSPoint& where, std::uint32_t modifiers, CursorSpec* cursor) override {
        if (where.x >= 150) return kFalse;
        if (modifiers & kAltModifier)
            *cursor = {PluginID(0x16401), 371, {}};
        else
            *cursor = {view_sample::kPlugin, 283, {}};
        return kTrue;
    }
};

// The host's detail sets as they stand.
class SampleDetailSets final : public SetsPanelDetailController {
public:
    using SetsPanelDetailController::SetsPanelDetailController;
};

// The record that SampleRowsDragSource and SampleRowsDropTarget write to through logOf. Get hands
// out a copy, which later drags do not change, while Edit hands out the live counts. Nothing here
// sets them back to zero, so they add up over drags until a caller does so through Edit.
class SampleDropLog final : public CTSUnknown<view_sample::IDropLog> {
public:
    using CTSUnknown::CTSUnknown;
    Counts Get() const override { return counts_; }
    Counts& Edit() override { return counts_; }

private:
    Counts counts_;
};

// The boss must carry an IDropLog, as the pointer is not tested. The reference stays good after
// the local pointer is released because it names a member of the implementation the boss holds; it
// must not be kept longer than the boss.
view_sample::IDropLog::Counts& logOf(ITSUnknown* boss) {
    const InterfacePtr<view_sample::IDropLog> log(boss, view_sample::IDropLog::kDefaultIID);
    return log->Edit();  // the boss holds it
}

class SampleRowsDragSource final : public WListBoxDragDropSource {
public:
    using WListBoxDragDropSource::WListBoxDragDropSource;
    // The handler is looked up first, so without one the answer is kFalse before any drag item is
    // made. The flavour is added after NewDragItem because it describes that item.
    bool16 AddDragContent(IDragDropController* controller) override {
        const InterfacePtr<IDataExchangeHandler> handler(controller->QueryHandler(view_sample::kRowsFlavor));
        if (!handler) return kFalse;
        controller->SetSourceHandler(handler.get());
        controller->NewDragItem();
        controller->AddDragItemFlavor(view_sample::kRowsFlavor);
        return kTrue;
    }
    ErrorCode ProcessDragDropCommand(IDragDropController*, DragDrop::Command command) override {
        // Only a cancelled drag leaves a trace; any other command is answered with success and not
        // counted.
        if (command == DragDrop::Command::kDragCancelled) ++logOf(Boss()).cancels;
        return kSuccess;
    }
};

class SampleRowsDropTarget final : public CListBoxDragDropTarget {
public:
    using CListBoxDragDropTarget::CListBoxDragDropTarget;
    // The flavour alone decides. The source and the controller are ignored, so rows dragged from
    // another list box in the same flavour get the same answer as the list's own.
    DragDrop::TargetResponse CouldAcceptTypes(const DataObjectIterator& flavors, ITSUnknown*,
                                              IDragDropController*) const override {
        return flavors.HasFlavor(view_sample::kRowsFlavor) ? DragDrop::TargetResponse{2}
                                                           : DragDrop::kWontAcceptTargetResponse;
    }
    void DoDragEnter(IDragDropController*) override { ++logOf(Boss()).enters; }
    void DoDragLeave(IDragDropController*) override { ++logOf(Boss()).leaves; }
    // The command is not looked at: every call counts as a drop. The return is kSuccess even if
    // taking the data fails, so a failure shows only as taken == false in the log.
    ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::Command) override {
        auto& log = logOf(Boss());
        ++log.drops;
        log.dropRow = GetDropBeforeItemNumber(controller);
        log.taken = controller->InternalizeDragContent(view_sample::kRowsFlavor, view_sample::kRowsFlavor) == kSuccess;
        // Asked while the drop is still being handled and after the data was taken, so it tells
        // the state inside the drop, not after it.
        log.busyAtDrop = IsDragDropManagerBusy();
        return kSuccess;
    }
};

// Its flavour must stay the one that AddDragContent looks up and adds, and that the drop target
// tests for and takes in; a change to just one of them would break the drag.
class SampleRowsHandler final : public CDataExchangeHandlerFor {
public:
    using CDataExchangeHandlerFor::CDataExchangeHandlerFor;
    DragDrop::Flavor GetFlavor() const override { return view_sample::kRowsFlavor; }
};

}  // namespace

// The IDs 0xFE0302 to 0xFE030D are each used once in this list, so a further implementation needs
// a number outside that range.
REGISTER_IMPLEMENTATION(SampleRowsHandler, 0xFE030C, false);
REGISTER_IMPLEMENTATION(SampleRowsDropTarget, 0xFE030B, false);
REGISTER_IMPLEMENTATION(SampleRowsDragSource, 0xFE030A, false);
REGISTER_IMPLEMENTATION(SampleDropLog, 0xFE030D, false);
REGISTER_IMPLEMENTATION(SampleDetailSets, 0xFE0309, true);
REGISTER_IMPLEMENTATION(SampleCursors, 0xFE0308, false);
REGISTER_IMPLEMENTATION(SampleHidingHandler, 0xFE0307, false);
REGISTER_IMPLEMENTATION(SampleTip, 0xFE0306, false);
REGISTER_IMPLEMENTATION(SamplePanel, 0xFE0305, true);
// Implementation IDs are numbered apart from interface IDs: 0xFE0302 is SampleLabel here but
// kExtentIID in the contract, so one cannot stand in for the other.
REGISTER_IMPLEMENTATION(SampleLabel, 0xFE0302, true);
REGISTER_IMPLEMENTATION(SampleExtent, 0xFE0303, true);
REGISTER_IMPLEMENTATION(SampleNoData, 0xFE0304, false);
