#pragma once

// The host's parts that make widgets a tree: a panel's children (0x607) and a
// widget's parent (0x60B).
#include "lintel/CTSUnknown.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetParent.h"

#include <vector>

namespace trellis {

class PanelControlData final : public CTSUnknown<IPanelControlData> {
public:
    using CTSUnknown::CTSUnknown;
    ~PanelControlData() override;

    std::int32_t Length() const override { return static_cast<std::int32_t>(children_.size()); }
    ITSUnknown* GetWidget(std::int32_t index) const override;
    std::int32_t GetIndex(ITSUnknown* widget) const override;
    bool16 AddWidget(ITSUnknown* widget) override;
    void RemoveWidget(std::int32_t index) override;
    ITSUnknown* FindWidget(WidgetID widget, std::int32_t depth) const override;

private:
    std::vector<ITSUnknown*> children_;  // counted bosses
};

class WidgetParent final : public CTSUnknown<IWidgetParent> {
public:
    using CTSUnknown::CTSUnknown;
    ITSUnknown* GetParent() const override { return parent_; }
    void SetParent(ITSUnknown* parent) override { parent_ = parent; }
    ITSUnknown* QueryParentFor(TSIID iid) const override;

private:
    ITSUnknown* parent_ = nullptr;
};

}  // namespace trellis
