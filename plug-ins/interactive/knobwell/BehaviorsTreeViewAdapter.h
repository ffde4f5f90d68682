#pragma once

// What the actions list shows: the chosen event's actions of the selected
// button, one row each, or the single empty row when it has none.
#include "lintel/IButtons.h"
#include "lintel/IDataBase.h"
#include "lintel/InterfacePtr.h"
#include "lintel/TSString.h"
#include "trellis/ITreeView.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace knobwell {

// Actions by event, in the order of each event's list.
using EventActionMap = std::vector<std::pair<std::int32_t, UID>>;

// The actions list's widget, found from any widget of its panel.
inline constexpr WidgetID kActionsListWidget = 0x15905;

}  // namespace knobwell

// The actions list's hierarchy (0x673 of the list's class): entry 0 is the
// chosen event's, and exists only while that event has actions. Entry and
// action indexes are those of existing rows; they are not checked.
class IBehaviorsTreeViewAdapter : public ITreeViewHierarchyAdapter {
public:
    // Keeps the database, takes the chosen event's actions out of the map,
    // makes the rows again and selects the action the list's target names,
    // else the event's last one.
    virtual void RebuildActionList(IDataBase* database, const knobwell::EventActionMap& actions) = 0;
    virtual std::int32_t GetEntryEvent(std::int32_t entry) const = 0;
    virtual TSString GetEntryEventName(std::int32_t entry) const = 0;
    virtual TSString GetActionName(std::int32_t entry, std::int32_t action) const = 0;
    virtual UIDRef GetActionRef(std::int32_t entry, std::int32_t action) const = 0;
    virtual std::int32_t GetEntryCount() const = 0;
    // The actions of entry 0 (none without an entry).
    virtual std::vector<UID> GetEntryActions() const = 0;

protected:
    ~IBehaviorsTreeViewAdapter() = default;
};

namespace knobwell {

// The actions list's adapter in the panel of the widget, counted through the
// pointer; empty when the panel has no actions list.
InterfacePtr<IBehaviorsTreeViewAdapter> QueryBehaviorsAdapter(ITSUnknown* fromWidget);

// The behaviour data of an action; empty for an invalid reference.
InterfacePtr<IBehaviorData> QueryActionData(const UIDRef& action);

// The action an action-row node of the actions list stands for; an invalid
// reference for any other node or a row beyond the list.
UIDRef ActionOfNode(IBehaviorsTreeViewAdapter& adapter, const NodeID& node);

}  // namespace knobwell
