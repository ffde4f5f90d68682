/*
 * Answers questions about widgets and panels by climbing to a root, searching down from it, or
 * going through the shown panels. Methods named Query return a counted interface that the caller
 * must release, while the Find, Get and root functions that return a widget add no count. Panel
 * views arrive counted from the panel functions, so each is put in an InterfacePtr that releases
 * it, directly or through queryAndRelease.
 */
#include "WidgetUtilities.h"

#include "Dialog.h"
#include "PanelManager.h"
#include "PanelWidgets.h"
#include "WidgetEvents.h"
#include "lintel/IAssignmentStories.h"
#include "lintel/ILinksPanel.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/LinksPanelControl.h"
#include "trellis/IEventHandler.h"
#include "trellis/IWidgetParent.h"
#include "trellis/inspect/PanelWindows.h"

namespace trellis {
namespace {

// The interface asked of a counted widget, counted; the widget is let go.
ITSUnknown* queryAndRelease(ITSUnknown* widget, TSIID iid) {
    // The one-argument InterfacePtr takes over the caller's count without adding one. The query
    // runs before it is released, so the answer has its own count by the time the widget is let
    // go.
    const InterfacePtr<ITSUnknown> held(widget);
    return held ? held->QueryInterface(iid) : nullptr;
}

// Pointers to different interfaces of one object may differ, so both sides are reduced to their
// boss first. Two nulls don't count as the same.
bool sameBoss(ITSUnknown* one, ITSUnknown* other) {
    const InterfacePtr<ITSUnknown> first(one, kBossIID), second(other, kBossIID);
    return first && first.get() == second.get();
}

// The host's own panels are shown by no plug-in view; the session knows
// whether they are open.
bool hostPanelOpen(std::uint32_t panelID) {
    ITSUnknown* session = GetExecutionContextSession();
    if (panelID == kLinksPanelClient) {
        const InterfacePtr<ILinksPanelControl> links(session, ILinksPanelControl::kDefaultIID);
        return links && links->IsOpen();
    }
    if (panelID == kAssignmentPanelClient) {
        const InterfacePtr<IAssignmentPanel> assignments(session, kAssignmentPanelIID);
        return assignments && assignments->IsOpen();
    }
    return false;
}

}  // namespace

ITSUnknown* WidgetUtils::GetRootWidget(ITSUnknown* widget) { return rootWidgetOf(widget); }

// Null gives null; a widget without a parent, or without IWidgetParent, is its own root.
ITSUnknown* rootWidgetOf(ITSUnknown* widget) {
    if (!widget) return nullptr;
    ITSUnknown* at = widget;
    for (;;) {
        const InterfacePtr<IWidgetParent> place(at, IWidgetParent::kDefaultIID);
        if (!place || !place->GetParent()) return at;
        at = place->GetParent();
    }
}

ITSUnknown* WidgetUtils::FindWidget(ITSUnknown* from, WidgetID widget) {
    if (!from || widget == kInvalidWidgetID) return nullptr;
    const InterfacePtr<IControlView> view(from, IControlView::kDefaultIID);
    // `from` is tested here because the panel's search covers only what lies below it.
    if (view && view->GetWidgetID() == widget) return from;
    const InterfacePtr<IPanelControlData> children(from, IPanelControlData::kDefaultIID);
    return children ? children->FindWidget(widget) : nullptr;
}

// Searches the whole tree that `from` belongs to, so siblings and widgets above it are found as
// well as those below.
ITSUnknown* WidgetUtils::QueryRelatedWidget(ITSUnknown* from, WidgetID widget, TSIID iid) {
    ITSUnknown* found = FindWidget(GetRootWidget(from), widget);
    return found ? found->QueryInterface(iid) : nullptr;
}

bool16 WidgetUtils::SetKeyboardFocus(ITSUnknown* widget) {
    const InterfacePtr<IEventHandler> handler(widget, IEventHandler::kDefaultIID);
    // A widget that doesn't want the focus leaves it where it is, as does one whose root has no
    // window.
    if (!handler || !handler->WantsFocus()) return kFalse;
    HWND window = windowOfView(GetRootWidget(widget));
    if (!window) return kFalse;
    setFocusedWidget(window, widget);
    return kTrue;
}

bool16 PanelUtils::IsPanelShown(std::uint32_t panelID) {
    // The host's panels are asked about only when no visible view answers for the ID.
    return panelVisible(panelID) || hostPanelOpen(panelID) ? kTrue : kFalse;
}

bool16 PanelUtils::ShowPanel(std::uint32_t panelID) { return TrellisShowPanel(panelID) ? kTrue : kFalse; }

void PanelUtils::HidePanel(std::uint32_t panelID) { hidePanel(panelID); }

ITSUnknown* PanelUtils::QueryPanelView(std::uint32_t panelID, TSIID iid) {
    return queryAndRelease(panelView(panelID), iid);
}

ITSUnknown* PanelUtils::QueryPanelWidget(std::uint32_t panelID, WidgetID widget, TSIID iid) {
    return queryAndRelease(findPanelWidget(panelID, widget), iid);
}

ITSUnknown* PanelUtils::QueryPanelByWidgetID(WidgetID widget, TSIID iid) {
    for (const std::uint32_t panelID : shownPanelIDs()) {
        const InterfacePtr<IControlView> view(
            static_cast<IControlView*>(queryAndRelease(panelView(panelID), IControlView::kDefaultIID)));
        // Queries afresh even when `iid` is IControlView: the caller needs a count of its own, as
        // `view` releases its count on return.
        if (view && view->GetWidgetID() == widget) return view->QueryInterface(iid);
    }
    return nullptr;
}

// Compares the widget's root with each shown panel's view, so a widget at any depth finds its
// panel. 0 means that no shown panel holds it.
std::uint32_t PanelUtils::GetPanelOfWidget(ITSUnknown* widget) {
    const InterfacePtr<IWidgetUtils> widgets(Boss(), IWidgetUtils::kDefaultIID);
    ITSUnknown* root = widgets ? widgets->GetRootWidget(widget) : widget;
    for (const std::uint32_t panelID : shownPanelIDs()) {
        const InterfacePtr<ITSUnknown> view(panelView(panelID));
        if (sameBoss(view.get(), root)) return panelID;
    }
    return 0;
}

// Counts direct children by their own visibility flag, whether or not the panel itself is shown;
// null `children` gives 0.
std::int32_t PanelUtils::CountVisibleChildren(IPanelControlData* children) {
    std::int32_t count = 0;
    for (std::int32_t i = 0; children && i < children->Length(); ++i) {
        const InterfacePtr<IControlView> view(children->GetWidget(i), IControlView::kDefaultIID);
        if (view && view->IsVisible()) ++count;
    }
    return count;
}

ITSUnknown* PanelUtils::GetVisibleChild(IPanelControlData* children) {
    for (std::int32_t i = 0; children && i < children->Length(); ++i) {
        const InterfacePtr<IControlView> view(children->GetWidget(i), IControlView::kDefaultIID);
        // The first visible child in list order wins. It is passed on as GetWidget gave it, with
        // no count added, so the caller must not release it.
        if (view && view->IsVisible()) return children->GetWidget(i);
    }
    return nullptr;
}

}  // namespace trellis
