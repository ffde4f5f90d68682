// The actions list's hierarchy: a hidden root whose children are the chosen
// event's actions, or the single empty row.
#include "BehaviorsTreeViewAdapter.h"

#include "BehaviorNodeID.h"
#include "FormFieldUIUtils.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IButtons.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IWidgetUtilities.h"

#include <algorithm>

namespace {

using knobwell::BehaviorNodeID;

// The list widget's one-time request for a row: it holds the action to select after the next
// rebuild, and selectAfterRebuild clears it.
constexpr TSIID kListTargetIID{0x1004};
constexpr std::int32_t kScrollPlacement = 2;

// The position of an action in the vector is the index its row's node carries.
struct ListEntry {
    std::int32_t event = 0;
    TSString eventName;
    std::vector<UID> actions;
};

const BehaviorNodeID* behaviorNode(const NodeID& node) { return node.As<BehaviorNodeID>(); }

bool hasKind(const NodeID& node, std::int32_t kind) {
    const auto* own = behaviorNode(node);
    return own && own->GetKind() == kind;
}

// A node holds a kind and a position but no UID, so after a rebuild the same node can name another
// action.
NodeID nodeOf(std::int32_t kind, std::int32_t index) { return NodeID::Make<BehaviorNodeID>(kind, index); }

// The name the last provider of the event reports; empty when none does.
TSString eventName(std::int32_t event) {
    ISession* session = GetExecutionContextSession();
    const InterfacePtr<IServiceRegistry> registry(session, IServiceRegistry::kDefaultIID);
    TSString name;
    for (std::int32_t n = 0, count = registry ? registry->GetServiceProviderCount(kBehaviorEventService) : 0;
         n < count; ++n) {
        const InterfacePtr<ITSUnknown> provider(registry->QueryNthServiceProvider(kBehaviorEventService, n));
        const InterfacePtr<IEventInfo> info(provider, IEventInfo::kDefaultIID);
        if (info && info->GetEventNumber() == event) name = info->GetEventName();
    }
    return name;
}

// The tree asks this class for its rows, and the answers come from entries_, which
// RebuildActionList alone changes. It holds one entry or none, so 0 is the only entry index that
// can be valid.
class BehaviorsTreeViewAdapter final : public CTSUnknown<IBehaviorsTreeViewAdapter> {
public:
    using CTSUnknown::CTSUnknown;

    NodeID GetRootNode() const override { return nodeOf(BehaviorNodeID::kRoot, 0); }
    NodeID GetParentNode(const NodeID& node) const override {
        return hasKind(node, BehaviorNodeID::kAction) || hasKind(node, BehaviorNodeID::kEmpty) ? GetRootNode()
                                                                                               : NodeID();
    }
    std::int32_t GetNumChildren(const NodeID& node) const override {
        if (!hasKind(node, BehaviorNodeID::kRoot)) return 0;
        // Without actions the root still has one child, the empty row; an entry with three actions
        // gives 3. An entry without actions is not stored, so the root never reports 0.
        return entries_.empty() ? 1 : static_cast<std::int32_t>(entries_.front().actions.size());
    }
    // The position is not checked against the actions here; GetActionRef does that when the row's
    // action is asked for.
    NodeID GetNthChild(const NodeID& node, std::int32_t n) const override {
        if (!hasKind(node, BehaviorNodeID::kRoot)) return NodeID();
        return entries_.empty() ? nodeOf(BehaviorNodeID::kEmpty, 0) : nodeOf(BehaviorNodeID::kAction, n);
    }
    std::int32_t GetChildIndex(const NodeID&, const NodeID& child) const override {
        const auto* own = behaviorNode(child);
        if (!own) return -1;
        return own->GetKind() == BehaviorNodeID::kEmpty ? 0 : own->GetIndex();
    }
    NodeID GetGenericNodeID() const override { return nodeOf(BehaviorNodeID::kGeneric, 0); }

    void RebuildActionList(IDataBase* database, const knobwell::EventActionMap& actions) override;

    std::int32_t GetEntryEvent(std::int32_t entry) const override {
        return validEntry(entry) ? entries_[static_cast<std::size_t>(entry)].event : -1;
    }
    TSString GetEntryEventName(std::int32_t entry) const override {
        return validEntry(entry) ? entries_[static_cast<std::size_t>(entry)].eventName : TSString();
    }
    TSString GetActionName(std::int32_t entry, std::int32_t action) const override {
        const auto data = knobwell::QueryActionData(GetActionRef(entry, action));
        const TSString name = data ? data->GetName() : TSString();
        // One action's name speaks of fields; the list shows the wording for buttons instead. The
        // whole string key is compared, so any other name passes unchanged.
        return name == TSString(L"$$$/Forms Action/Show/Hide Fields")
                   ? TSString(L"$$$/Menu/Show/Hide Buttons")
                   : name;
    }
    // A stale index, from a row made before the list changed, names no action.
    UIDRef GetActionRef(std::int32_t entry, std::int32_t action) const override {
        // The invalid reference still carries the database, so a caller has to test the UID, not
        // the database, to learn whether there is an action.
        if (!validEntry(entry)) return UIDRef{database_, kInvalidUID};
        const auto& uids = entries_[static_cast<std::size_t>(entry)].actions;
        if (action < 0 || action >= static_cast<std::int32_t>(uids.size()))
            return UIDRef{database_, kInvalidUID};
        return UIDRef{database_, uids[static_cast<std::size_t>(action)]};
    }
    std::int32_t GetEntryCount() const override { return static_cast<std::int32_t>(entries_.size()); }
    std::vector<UID> GetEntryActions() const override {
        return entries_.empty() ? std::vector<UID>{} : entries_.front().actions;
    }

private:
    bool validEntry(std::int32_t entry) const {
        // The sign is tested before the callers cast the index to an unsigned size.
        return entry >= 0 && entry < static_cast<std::int32_t>(entries_.size());
    }
    NodeID nodeOfAction(UID action) const {
        for (const ListEntry& entry : entries_) {
            const auto found = std::find(entry.actions.begin(), entry.actions.end(), action);
            if (found != entry.actions.end())
                return nodeOf(BehaviorNodeID::kAction,
                              static_cast<std::int32_t>(found - entry.actions.begin()));
        }
        // An action outside the list gives the generic node, which is not among the root's
        // children.
        return GetGenericNodeID();
    }
    void selectAfterRebuild(UID fallback) const;

    // The UIDs in entries_ mean something only in this database, so the two are replaced together.
    // It may be null, and then QueryActionData finds no data for any row.
    IDataBase* database_ = nullptr;
    std::vector<ListEntry> entries_;
};

void BehaviorsTreeViewAdapter::RebuildActionList(IDataBase* database,
                                                 const knobwell::EventActionMap& actions) {
    database_ = database;
    entries_.clear();
    const std::int32_t event = knobwell::GetSelectedEventNumber(Boss());
    // The pairs of one event must stand side by side, since the loop below stops at the first
    // other event. For event 5, the pairs (2,a), (5,b), (5,c), (7,d) give b and c.
    auto item =
        std::find_if(actions.begin(), actions.end(), [&](const auto& each) { return each.first == event; });
    ListEntry entry{event, TSString(), {}};
    for (; item != actions.end() && item->first == event; ++item) entry.actions.push_back(item->second);
    // Taken before the entry is moved into entries_, after which its actions can no longer be
    // relied on.
    const UID last = entry.actions.empty() ? kInvalidUID : entry.actions.back();
    if (!entry.actions.empty()) {
        entry.eventName = eventName(event);
        entries_.push_back(std::move(entry));
    }
    // The entries are complete before the tree is reset, because the tree reads its rows from this
    // adapter.
    if (const InterfacePtr<ITreeViewMgr> rows(Boss(), ITreeViewMgr::kDefaultIID); rows)
        rows->ResetTree(kFalse);
    selectAfterRebuild(last);
}

// The action the list's target names (an added one), else the event's last.
void BehaviorsTreeViewAdapter::selectAfterRebuild(UID fallback) const {
    const InterfacePtr<IUIDData> target(Boss(), kListTargetIID);
    const InterfacePtr<ITreeViewController> tree(Boss(), ITreeViewController::kDefaultIID);
    const InterfacePtr<ITreeViewMgr> rows(Boss(), ITreeViewMgr::kDefaultIID);
    if (!tree) return;
    const UID named = target ? target->Get().uid : kInvalidUID;
    // A named action counts only while the event has actions. With an empty list the fallback is
    // invalid too, so the else branch clears the selection.
    const UID chosen = named != kInvalidUID && !entries_.empty() ? named : fallback;
    if (chosen != kInvalidUID) {
        const NodeID node = nodeOfAction(chosen);
        // The earlier selection goes first, so that the chosen row ends up as the only one
        // selected.
        tree->DeselectAll(kFalse, kFalse);
        tree->Select(node, kTrue, kTrue);
        if (rows) rows->ScrollToNode(node, kScrollPlacement);
    } else {
        tree->DeselectAll(kTrue, kTrue);
    }
    // Cleared whether or not it was used, so that it does not steer a later rebuild.
    if (target) target->Set(UIDRef{});
}

}  // namespace

namespace knobwell {

InterfacePtr<IBehaviorsTreeViewAdapter> QueryBehaviorsAdapter(ITSUnknown* fromWidget) {
    return QueryRelatedWidget<IBehaviorsTreeViewAdapter>(fromWidget, kActionsListWidget);
}

InterfacePtr<IBehaviorData> QueryActionData(const UIDRef& action) {
    // Callers pass references unchecked and rely on this test: no database or no UID gives an
    // empty pointer.
    if (!action.database || action.uid == kInvalidUID) return InterfacePtr<IBehaviorData>();
    return InterfacePtr<IBehaviorData>(
        static_cast<IBehaviorData*>(action.database->Instantiate(action.uid, IBehaviorData::kDefaultIID)));
}

UIDRef ActionOfNode(IBehaviorsTreeViewAdapter& adapter, const NodeID& node) {
    const auto* own = node.As<BehaviorNodeID>();
    if (!own || own->GetKind() != BehaviorNodeID::kAction) return UIDRef{};
    return adapter.GetActionRef(0, own->GetIndex());
}

}  // namespace knobwell

REGISTER_IMPLEMENTATION(BehaviorsTreeViewAdapter, 0x15902, false);
