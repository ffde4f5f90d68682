#pragma once

// The host's parts that make widgets a tree: a panel's children (0x607) and a
// widget's parent (0x60B).
#include "lintel/CTSUnknown.h"
#include "trellis/CPanelControlData.h"
#include "trellis/IWidgetParent.h"

namespace trellis {

class PanelControlData final : public CPanelControlData {
public:
    using CPanelControlData::CPanelControlData;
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
