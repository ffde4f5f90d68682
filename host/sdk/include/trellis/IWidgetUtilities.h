#pragma once

// The host's widget and panel utilities, found with UtilsBoss::QueryUtils:
// widget utilities (0x680) search a widget's tree, panel utilities (0x682)
// reach the panels the panel manager shows.
#include "lintel/ITSUnknown.h"
#include "trellis/IControlView.h"
#include "trellis/IPanelControlData.h"

#include <cstdint>

class IWidgetUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x680};

    // The topmost widget above the widget (the widget itself for a root); not counted.
    virtual ITSUnknown* GetRootWidget(ITSUnknown* widget) = 0;
    // The widget with the ID at or below `from`, whole tree deep; not counted.
    virtual ITSUnknown* FindWidget(ITSUnknown* from, WidgetID widget) = 0;
    // The interface of the widget with the ID in the tree `from` belongs to
    // (searched from its root), counted; null when there is none.
    virtual ITSUnknown* QueryRelatedWidget(ITSUnknown* from, WidgetID widget, TSIID iid) = 0;
    // Gives the keyboard focus to a widget of a shown panel or open dialog;
    // kFalse when it is in neither or takes no focus.
    virtual bool16 SetKeyboardFocus(ITSUnknown* widget) = 0;

protected:
    ~IWidgetUtils() = default;
};

class IPanelUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x682};

    virtual bool16 IsPanelShown(std::uint32_t panelID) = 0;
    // kTrue when the panel is shown afterwards.
    virtual bool16 ShowPanel(std::uint32_t panelID) = 0;
    virtual void HidePanel(std::uint32_t panelID) = 0;
    // The interface of a shown panel's view, counted; null when not shown.
    virtual ITSUnknown* QueryPanelView(std::uint32_t panelID, TSIID iid) = 0;
    // The interface of a shown panel's widget with the ID, counted.
    virtual ITSUnknown* QueryPanelWidget(std::uint32_t panelID, WidgetID widget, TSIID iid) = 0;
    // The interface of the view of the shown panel whose view has the widget
    // ID, counted; null when no shown panel's view has it.
    virtual ITSUnknown* QueryPanelByWidgetID(WidgetID widget, TSIID iid) = 0;
    // The panel ID whose view is the widget's root, or 0.
    virtual std::uint32_t GetPanelOfWidget(ITSUnknown* widget) = 0;
    // How many children of the panel data are shown.
    virtual std::int32_t CountVisibleChildren(IPanelControlData* children) = 0;
    // The first shown child of the panel data, not counted; null for none. A
    // panel that shows one of several children (one per detail level) says
    // which.
    virtual ITSUnknown* GetVisibleChild(IPanelControlData* children) = 0;

protected:
    ~IPanelUtils() = default;
};
