#pragma once

// The Show/Hide Buttons tree: one row per button name of the document, each
// with the state the action gives that button.
#include "lintel/IDataBase.h"
#include "lintel/InterfacePtr.h"
#include "lintel/TSString.h"
#include "trellis/ITreeView.h"

#include <cstdint>
#include <vector>

namespace knobwell {

// What the action does to a button: 0 hide, 1 show, 2 leave it as it is.
enum FieldState : std::int32_t { kHideField = 0, kShowField = 1, kIgnoreField = 2 };

struct FieldVisibility {
    UID button;
    std::int32_t state = kIgnoreField;

    bool operator==(const FieldVisibility&) const = default;
};

// The tree of the Show/Hide Buttons panel and its row widgets.
inline constexpr WidgetID kFieldsTree = 0x15951, kFieldRow = 0x15953, kFieldRowIcon = 0x15959,
                          kFieldRowName = 0x15954;

}  // namespace knobwell

// The tree's hierarchy (0x673 of the tree's class): a flat list of the held
// rows under a hidden root.
class IFieldsTreeViewAdapter : public ITreeViewHierarchyAdapter {
public:
    // Keeps both and makes the tree's rows again.
    virtual void SetFields(IDataBase* database, const std::vector<knobwell::FieldVisibility>& fields) = 0;
    virtual std::vector<knobwell::FieldVisibility> GetFields() const = 0;
    virtual IDataBase* GetFieldsDataBase() const = 0;
    // The name of the row's button; empty for a node that is no row.
    virtual TSString GetNodeName(const NodeID& node) const = 0;
    // A node that is no row is ignored, and answers the ignore state.
    virtual void SetNodeState(const NodeID& node, std::int32_t state) = 0;
    virtual std::int32_t GetNodeState(const NodeID& node) const = 0;

protected:
    ~IFieldsTreeViewAdapter() = default;
};

namespace knobwell {

// The Show/Hide Buttons tree's adapter in the panel of the widget; empty
// when the panel has none.
InterfacePtr<IFieldsTreeViewAdapter> QueryFieldsAdapter(ITSUnknown* fromWidget);

// Tells the panel that rows changed: the tree's subject broadcasts, on its
// selection protocol, a change whose ID is the class of the boss that changed
// them, so the panel writes the action.
void TellFieldsChanged(ITSUnknown* changedBy, void* changer);

}  // namespace knobwell
