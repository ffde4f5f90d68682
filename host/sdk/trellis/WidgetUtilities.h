#pragma once

// The widget (0x680) and panel (0x682) utilities of the utilities boss.
#include "lintel/CTSUnknown.h"
#include "trellis/IWidgetUtilities.h"

namespace trellis {

// The topmost widget above the widget (the widget itself for a root); not counted.
ITSUnknown* rootWidgetOf(ITSUnknown* widget);

class WidgetUtils final : public CTSUnknown<IWidgetUtils> {
public:
    using CTSUnknown::CTSUnknown;
    ITSUnknown* GetRootWidget(ITSUnknown* widget) override;
    ITSUnknown* FindWidget(ITSUnknown* from, WidgetID widget) override;
    ITSUnknown* QueryRelatedWidget(ITSUnknown* from, WidgetID widget, TSIID iid) override;
    bool16 SetKeyboardFocus(ITSUnknown* widget) override;
};

class PanelUtils final : public CTSUnknown<IPanelUtils> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsPanelShown(std::uint32_t panelID) override;
    bool16 ShowPanel(std::uint32_t panelID) override;
    void HidePanel(std::uint32_t panelID) override;
    ITSUnknown* QueryPanelView(std::uint32_t panelID, TSIID iid) override;
    ITSUnknown* QueryPanelWidget(std::uint32_t panelID, WidgetID widget, TSIID iid) override;
    ITSUnknown* QueryPanelByWidgetID(WidgetID widget, TSIID iid) override;
    std::uint32_t GetPanelOfWidget(ITSUnknown* widget) override;
    std::int32_t CountVisibleChildren(IPanelControlData* children) override;
    ITSUnknown* GetVisibleChild(IPanelControlData* children) override;
};

}  // namespace trellis
