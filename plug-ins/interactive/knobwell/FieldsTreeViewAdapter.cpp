// The Show/Hide Buttons tree's rows: the held vector, one row per entry.
#include "FieldsTreeViewAdapter.h"

#include "FormFieldUIUtils.h"
#include "IntNodeID.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ISubject.h"
#include "shell/RegisterImplementation.h"

namespace {

using knobwell::IntNodeID;

// A row's node is nothing but its index in fields_, so a node kept across SetFields may name
// another entry or none. The methods that take a row's node go through row(), which checks the
// index against the present vector.
class FieldsTreeViewAdapter final : public CTSUnknown<IFieldsTreeViewAdapter> {
public:
    using CTSUnknown::CTSUnknown;

    NodeID GetRootNode() const override { return IntNodeID::Make(IntNodeID::kRoot); }
    NodeID GetParentNode(const NodeID& node) const override {
        // Each row hangs directly under the root; the root itself and stale nodes have no parent.
        return row(node) >= 0 ? GetRootNode() : NodeID();
    }
    std::int32_t GetNumChildren(const NodeID& node) const override {
        // Only the root has children, which keeps the tree flat.
        return IntNodeID::IndexOf(node) == IntNodeID::kRoot ? static_cast<std::int32_t>(fields_.size()) : 0;
    }
    NodeID GetNthChild(const NodeID& node, std::int32_t n) const override {
        if (IntNodeID::IndexOf(node) != IntNodeID::kRoot || n < 0 || n >= GetNumChildren(node)) return NodeID();
        return IntNodeID::Make(n);
    }
    // The parent can be ignored, as a row's index among the root's children is its index in the
    // vector.
    std::int32_t GetChildIndex(const NodeID&, const NodeID& child) const override { return row(child); }
    NodeID GetGenericNodeID() const override { return IntNodeID::Make(IntNodeID::kGeneric); }

    void SetFields(IDataBase* database, const std::vector<knobwell::FieldVisibility>& fields) override {
        database_ = database;
        fields_ = fields;
        // The new rows are stored first, so that the tree is rebuilt from them and not from the
        // old ones.
        if (const InterfacePtr<ITreeViewMgr> rows(Boss(), ITreeViewMgr::kDefaultIID); rows) rows->ResetTree(kFalse);
    }
    // A copy: changing it does not change the rows, for which SetNodeState or SetFields is needed.
    std::vector<knobwell::FieldVisibility> GetFields() const override { return fields_; }
    IDataBase* GetFieldsDataBase() const override { return database_; }
    TSString GetNodeName(const NodeID& node) const override {
        const std::int32_t n = row(node);
        return n >= 0 ? knobwell::GetFormFieldName(database_, fields_[static_cast<std::size_t>(n)].button)
                      : TSString();
    }
    void SetNodeState(const NodeID& node, std::int32_t state) override {
        // Stores without telling anyone; the caller follows with TellFieldsChanged.
        if (const std::int32_t n = row(node); n >= 0) fields_[static_cast<std::size_t>(n)].state = state;
    }
    std::int32_t GetNodeState(const NodeID& node) const override {
        const std::int32_t n = row(node);
        return n >= 0 ? fields_[static_cast<std::size_t>(n)].state : knobwell::kIgnoreField;
    }

private:
    // The row of a node, or -1 for a node that names none (a stale row too).
    std::int32_t row(const NodeID& node) const {
        const std::int32_t n = IntNodeID::IndexOf(node);
        // With three entheld entries, 0 to 2 are answered as they are, while 3 or a negative index
        // gives -1.
        return n >= 0 && n < static_cast<std::int32_t>(fields_.size()) ? n : -1;
    }

    // Needed to look up the names of the buttons, which the entries hold only as UIDs.
    IDataBase* database_ = nullptr;
    std::vector<knobwell::FieldVisibility> fields_;
};

}  // namespace

namespace knobwell {

InterfacePtr<IFieldsTreeViewAdapter> QueryFieldsAdapter(ITSUnknown* fromWidget) {
    return QueryRelatedWidget<IFieldsTreeViewAdapter>(fromWidget, kFieldsTree);
}

void TellFieldsChanged(ITSUnknown* changedBy, void* changer) {
    const InterfacePtr<IBoss> boss(changedBy, IBoss::kDefaultIID);
    const auto tree = QueryRelatedWidget<ISubject>(changedBy, kFieldsTree);
    // The changing boss's class serves as the message ID, and the changer is passed along. Nothing
    // is sent when that boss or the tree cannot be found.
    if (boss && tree) tree->Change(MessageID(boss->GetClass().Get()), ITreeViewController::kDefaultIID, changer);
}

}  // namespace knobwell

REGISTER_IMPLEMENTATION(FieldsTreeViewAdapter, 0x15934, false);
