// The least tree views: a tree keeps its selected nodes and tells only real
// changes; a press on a node widget selects the node it names.
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/ImplementationCallbacks.h"
#include "lintel/inspect/ModelControl.h"
#include "trellis/CDragDropSource.h"
#include "trellis/CTreeViewWidgetMgr.h"
#include "lintel/ISubject.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlView.h"
#include "trellis/IEventHandler.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/ITreeView.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr ClassID kTreeClass{0x6AD}, kNodeClass{0x6AC};

// A node of a tree of numbered rows.
class RowNode final : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = 0x7E57;
    explicit RowNode(std::int32_t row) : row_(row) {}
    NodeType GetNodeType() const override { return kNodeType; }
    // The cast is unchecked, so the comparison holds only between two RowNodes; whoever calls it
    // must have matched the node types first. Row 1 against row 3 gives -1.
    std::int32_t Compare(const NodeIDClass* other) const override {
        const std::int32_t them = static_cast<const RowNode*>(other)->row_;
        return row_ < them ? -1 : row_ > them ? 1 : 0;
    }
    // The clone is a new heap object that the caller has to own.
    NodeIDClass* Clone() const override { return new RowNode(row_); }
    void Read(ITSStream* stream) override { stream->XferInt32(row_); }
    void Write(ITSStream* stream) const override {
        // XferInt32 takes a variable it may change, which a const method cannot offer from its
        // member, so a local copy goes to the stream.
        std::int32_t row = row_;
        stream->XferInt32(row);
    }
    std::int32_t row() const { return row_; }

private:
    std::int32_t row_;
};

// Another kind whose nodes compare equal among themselves.
class OtherNode final : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = 0x7E58;
    NodeType GetNodeType() const override { return kNodeType; }
    // The argument is ignored, so a RowNode passed here would seem equal; only a check of the node
    // types can keep the two kinds apart.
    std::int32_t Compare(const NodeIDClass*) const override { return 0; }
    NodeIDClass* Clone() const override { return new OtherNode; }
    void Read(ITSStream*) override {}
    void Write(ITSStream*) const override {}
};

NodeID row(std::int32_t at) { return NodeID::Make<RowNode>(at); }

// Notes the number of each change told under the tree controller's protocol, in order of arrival.
// Counting references does nothing because the object is a plain member of the fixture, so it must
// be detached before the fixture goes away.
class Changes final : public IObserver {
public:
    ITSUnknown* QueryInterface(TSIID iid) override { return iid == kObserverIID ? this : nullptr; }
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject*, TSIID protocol, void*) override {
        if (protocol == kTreeViewControllerIID) heard.push_back(change.Get());
    }
    // Hands over the changes heard so far and leaves the list empty, so each check sees only what
    // came after the previous one.
    std::vector<std::uint32_t> take() { return std::exchange(heard, {}); }
    std::vector<std::uint32_t> heard;
};

// Runs the tests on one tree with an observer attached. Node widgets are added by hand rather than
// built from an adapter, so widget n in the vector names row n, and presses go straight to its
// event handler without a window.
class Tree : public ::testing::Test {
protected:
    void SetUp() override {
        tree = make(kTreeClass, 0x7E00);
        subject = InterfacePtr<ISubject>(tree, ISubject::kDefaultIID);
        controller = InterfacePtr<ITreeViewController>(tree, ITreeViewController::kDefaultIID);
        ASSERT_TRUE(subject && controller);
        subject->AttachObserver(&changes, kTreeViewControllerIID);
    }
    // The observer is detached while the subject is still held, and then every interface pointer
    // is dropped before the session stops, so that no object of the fixture outlives the host it
    // came from.
    void TearDown() override {
        subject->DetachObserver(&changes, kTreeViewControllerIID);
        widgets.clear();
        controller = {};
        subject = {};
        tree = {};
        EXPECT_EQ(session.Stop(), "");
    }
    static InterfacePtr<ITSUnknown> make(ClassID kind, WidgetID id) {
        InterfacePtr<ITSUnknown> made(CreateObject(kind, kBossIID));
        const InterfacePtr<IControlView> view(made, IControlView::kDefaultIID);
        // An object without a view is still answered, only without an ID and frame.
        if (view) view->Init(id, TSRect{0, 0, 100, 20}, 0);
        return made;
    }
    // Node widgets for rows 0 to count - 1, in row order.
    void addNodeWidgets(std::int32_t count) {
        const InterfacePtr<IPanelControlData> nodes(tree, IPanelControlData::kDefaultIID);
        ASSERT_TRUE(nodes);
        for (std::int32_t at = 0; at < count; ++at) {
            // The vector holds on to each widget and gives tests a way to reach it by row: row 2
            // is widgets[2], with the ID 0x7E12.
            widgets.push_back(make(kNodeClass, 0x7E10 + at));
            InterfacePtr<INodeIDData>(widgets.back(), INodeIDData::kDefaultIID)->Set(row(at));
            ASSERT_TRUE(nodes->AddWidget(widgets.back().get()));
        }
    }
    // Answers whether the handler took the event, which is not the same as whether the selection
    // changed.
    bool press(std::size_t at, WidgetEventKind kind = WidgetEventKind::ButtonDown, std::uint32_t modifiers = 0) {
        const InterfacePtr<IEventHandler> handler(widgets[at], IEventHandler::kDefaultIID);
        return handler->HandleEvent(WidgetEvent{kind, TSPoint{5, 5}, 0, modifiers}) != kFalse;
    }
    std::vector<std::int32_t> selectedRows() const {
        std::vector<std::int32_t> rows;
        for (std::int32_t n = 0; n < controller->CountSelectedItems(); ++n) {
            // The node is kept in a local because As() answers a pointer into it. A node that is
            // no RowNode shows up as -1, so it cannot pass for a numbered row from 0 up.
            const NodeID node = controller->GetNthSelectedItem(n);
            rows.push_back(node.As<RowNode>() ? node.As<RowNode>()->row() : -1);
        }
        return rows;
    }

    // Members are destroyed in reverse order, so the session, declared first, goes after all the
    // pointers below it.
    harness::HostSession session{{}};
    InterfacePtr<ITSUnknown> tree;
    InterfacePtr<ISubject> subject;
    InterfacePtr<ITreeViewController> controller;
    std::vector<InterfacePtr<ITSUnknown>> widgets;
    Changes changes;
};

TEST(NodeIDs, CopiesCompareEqualAndKindsNeverMeet) {
    const NodeID one = row(1);
    NodeID copy = one;
    EXPECT_TRUE(copy == one);
    EXPECT_NE(copy.Get(), one.Get()) << "a copy holds a node of its own";
    copy = row(2);
    EXPECT_FALSE(copy == one);
    // OtherNode's own comparison answers 0 for everything, so this fails if the node types are not
    // looked at first.
    EXPECT_FALSE(NodeID::Make<OtherNode>() == one);
    // Two empty IDs are equal, while an empty one differs from one that holds a node.
    EXPECT_TRUE(NodeID() == NodeID());
    EXPECT_FALSE(NodeID() == one);
    EXPECT_EQ(NodeID::Make<OtherNode>().As<RowNode>(), nullptr);
    EXPECT_EQ(TSString(L"Override NodeID::GetDescription() to provide useful information here"),
              one.Get()->GetDescription());
}

TEST_F(Tree, SelectingANodeReplacesTheSelectionAndOnlyChangesAreTold) {
    const std::uint32_t byCode = kListSelectionByCodeMessage.Get();
    controller->Select(row(1));
    // Selecting the only selected node again leaves the selection alone and must send no second
    // message.
    controller->Select(row(1));
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{1}));
    controller->Select(row(3));
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(controller->IsSelected(row(3)));
    EXPECT_FALSE(controller->IsSelected(row(1)));
    controller->Select(NodeID());
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{3})) << "no node is refused";
    // Row 1 is not selected at this point, so this is silent. Removing row 3 is told, and the
    // DeselectAll after it finds nothing left to clear and is silent too.
    controller->Deselect(row(1));
    controller->Deselect(row(3));
    controller->DeselectAll();
    EXPECT_TRUE(selectedRows().empty());
    // The three messages come from selecting row 1, selecting row 3 and deselecting row 3.
    EXPECT_EQ(changes.take(), (std::vector<std::uint32_t>{byCode, byCode, byCode}));
    // The flags are invalidate and then notify: the tree may be redrawn, but the observer hears
    // nothing.
    controller->Select(row(4), kTrue, kFalse);
    controller->DeselectAll(kTrue, kFalse);
    EXPECT_TRUE(changes.take().empty()) << "without notify";
    // With nothing selected, index 0 is already out of range and gives an empty NodeID, not an
    // error.
    EXPECT_FALSE(controller->GetNthSelectedItem(0).IsValid());
}

TEST_F(Tree, APressOnANodeWidgetSelectsItsNode) {
    addNodeWidgets(3);
    EXPECT_TRUE(press(2, WidgetEventKind::ButtonDown));
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(press(0, WidgetEventKind::ButtonDown));
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{0}));
    EXPECT_FALSE(press(1, WidgetEventKind::ButtonUp)) << "only the press selects";
    // One message for each of the two presses that were taken, on rows 2 and 0; the release on row
    // 1 adds none.
    EXPECT_EQ(changes.take(), (std::vector<std::uint32_t>{kListClickMessage.Get(), kListClickMessage.Get()}));
    // A node widget that names no node, or lies in no tree, takes no press.
    InterfacePtr<INodeIDData>(widgets[1], INodeIDData::kDefaultIID)->Set(NodeID());
    EXPECT_FALSE(press(1, WidgetEventKind::ButtonDown));
    // This widget names a valid row but is never added to a panel, so the search upwards for a
    // tree controller finds none.
    const auto loose = make(kNodeClass, 0x7E20);
    InterfacePtr<INodeIDData>(loose, INodeIDData::kDefaultIID)->Set(row(9));
    EXPECT_FALSE(InterfacePtr<IEventHandler>(loose, IEventHandler::kDefaultIID)
                     ->HandleEvent(WidgetEvent{WidgetEventKind::ButtonDown, TSPoint{5, 5}, 0, 0}));
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{0}));
}

TEST_F(Tree, ControlAndShiftPressesAddToTheSelectionOfATreeWithMultipleSelection) {
    addNodeWidgets(5);
    constexpr std::uint32_t kNone = 0, kCtrl = kControlModifier, kShift = kShiftModifier;
    // Without multiple selection the modifiers change nothing: one node.
    EXPECT_FALSE(controller->IsMultipleSelection());
    EXPECT_TRUE(press(1, WidgetEventKind::ButtonDown, kCtrl));
    EXPECT_TRUE(press(3, WidgetEventKind::ButtonDown, kShift));
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{3}));
    // Turning the mode on leaves row 3 selected and sends nothing; only turning it off can shorten
    // a selection.
    controller->SetMultipleSelection(kTrue);
    // The steps build on one another: each expected selection depends on the selection and anchor
    // left by the step before. The last one extends from anchor 2 to row 2 itself, so the span is
    // that single row.
    const struct {
        std::size_t at;
        std::uint32_t modifiers;
        std::vector<std::int32_t> selected;
    } steps[] = {
        {1, kNone, {1}},
        {3, kCtrl, {1, 3}},       // Control adds
        {1, kCtrl, {3}},          // and takes away, moving the anchor to 1
        {4, kShift, {1, 2, 3, 4}},  // Shift spans from the anchor, rows in order
        {0, kShift, {0, 1}},      // the anchor stays; the span replaces the last one
        {2, kNone, {2}},          // a plain press selects one node again
        {2, kShift, {2}},
    };
    for (const auto& step : steps) {
        // The press counts as taken even in the last step, where the selection stays as it was.
        EXPECT_TRUE(press(step.at, WidgetEventKind::ButtonDown, step.modifiers));
        EXPECT_EQ(selectedRows(), step.selected) << step.at << " " << step.modifiers;
    }
    // Throws away the click messages of all presses so far, so that the check at the end counts
    // only the two changes made by code.
    changes.take();
    // Selecting by code joins the selection; turning multiple selection off
    // keeps the first node alone and tells it.
    controller->Select(row(4));
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{2, 4}));
    controller->SetMultipleSelection(kFalse);
    // The first node in order of selection stays: {2, 4} becomes {2}.
    EXPECT_EQ(selectedRows(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(changes.take(), (std::vector<std::uint32_t>{kListSelectionByCodeMessage.Get(),
                                                          kListSelectionByCodeMessage.Get()}));
}

// A tree class that a plug-in would declare: its adapter holds rows 0 to
// count - 1 below the root (-1), row 1 with the children 10 and 11; each node
// widget is 20 high, row 2's 30, and row 3 has no widget.
std::int32_t gRowCount = 0;

class RowsAdapter final : public CTSUnknown<ITreeViewHierarchyAdapter> {
public:
    using CTSUnknown::CTSUnknown;
    NodeID GetRootNode() const override { return row(-1); }
    NodeID GetParentNode(const NodeID& node) const override {
        // A node of another kind counts as the root here and so has no parent. Rows 10 and 11
        // answer row 1, and rows 0 to 9 answer the root.
        const std::int32_t at = node.As<RowNode>() ? node.As<RowNode>()->row() : -1;
        return at >= 10 ? row(1) : at >= 0 ? row(-1) : NodeID();
    }
    std::int32_t GetNumChildren(const NodeID& node) const override {
        // The fallback is -2 and not -1, because -1 is the root and would give a foreign node all
        // the top rows as children.
        const std::int32_t at = node.As<RowNode>() ? node.As<RowNode>()->row() : -2;
        return at == -1 ? gRowCount : at == 1 ? 2 : 0;
    }
    NodeID GetNthChild(const NodeID& node, std::int32_t n) const override {
        const std::int32_t at = node.As<RowNode>() ? node.As<RowNode>()->row() : -2;
        // The index is not checked, so callers must keep n below GetNumChildren. For row 1, n = 1
        // gives row 11.
        return at == -1 ? row(n) : at == 1 ? row(10 + n) : NodeID();
    }
    std::int32_t GetChildIndex(const NodeID&, const NodeID& child) const override {
        // The last digit serves both levels: row 3 is child 3 of the root and row 11 is child 1 of
        // row 1. This holds only while the root has at most ten rows.
        return child.As<RowNode>() ? child.As<RowNode>()->row() % 10 : -1;
    }
    NodeID GetGenericNodeID() const override { return row(0); }
};

class RowsWidgetMgr final : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;
    IControlView* CreateWidgetForNode(const NodeID& node) const override {
        // A node of another kind is treated as row 3 and gets no widget.
        const std::int32_t at = node.As<RowNode>() ? node.As<RowNode>()->row() : 3;
        if (at == 3) return nullptr;
        auto* view = CreateObject<IControlView>(kNodeClass);
        // Only the height of this frame matters to the tree, 25 - 5 = 20, or 35 - 5 = 30 for row
        // 2. The offset of 5 and the width of 45 show that ResetTree puts in its own position and
        // width.
        if (view) view->Init(GetWidgetTypeForNode(node), TSRect{5, 5, 50, at == 2 ? 35.0 : 25.0}, 0);
        return view;
    }
    // Every row gets the same widget ID, so rows can be told apart only by the node they name.
    WidgetID GetWidgetTypeForNode(const NodeID&) const override { return 0x7E30; }
};

// Adds nothing to its base, so the drop test measures the base's own choice of target.
class RowsDropTarget final : public CTreeViewDragDropTarget {
public:
    using CTreeViewDragDropTarget::CTreeViewDragDropTarget;
};

constexpr std::uint32_t kRowsAdapterImpl = 0xFE7E01, kRowsWidgetMgrImpl = 0xFE7E02, kRowsDropTargetImpl = 0xFE7E03;
constexpr ClassID kRowsTreeClass{0xFE7E10};

template <class T>
bool registerTestPart(std::uint32_t id) {
    using Callbacks = ImplementationCallbacks<T>;
    return LintelRegisterModelImplementation(id, Callbacks::Construct, Callbacks::Destroy, Callbacks::Size,
                                             nullptr) != 0;
}

// Runs the tests on a tree whose class is defined at run time with the adapter, widget manager and
// drop target above. A test sets gRowCount and then calls ResetTree, since rows are made only
// there; the count is a global that outlives each test, so each test sets its own.
class TreeRows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registerTestPart<RowsAdapter>(kRowsAdapterImpl));
        ASSERT_TRUE(registerTestPart<RowsWidgetMgr>(kRowsWidgetMgrImpl));
        ASSERT_TRUE(registerTestPart<RowsDropTarget>(kRowsDropTargetImpl));
        // Interface and implementation IDs alternate, and the 3 passed below counts pairs, not
        // array elements.
        const std::uint32_t pairs[] = {0x673, kRowsAdapterImpl, 0x672, kRowsWidgetMgrImpl, 0x7503, kRowsDropTargetImpl};
        ASSERT_TRUE(LintelDefineModelClass(kRowsTreeClass.Get(), 0x6AD, pairs, 3));
        tree = InterfacePtr<ITSUnknown>(CreateObject(kRowsTreeClass, kBossIID));
        const InterfacePtr<IControlView> view(tree, IControlView::kDefaultIID);
        ASSERT_TRUE(view);
        // The width, 210 - 10 = 200, is what every row must take on. The height of 60 is less than
        // the rows need, and they are not cut to it.
        view->Init(0x7E00, TSRect{10, 40, 210, 100}, 0);
        manager = InterfacePtr<ITreeViewMgr>(tree, ITreeViewMgr::kDefaultIID);
        controller = InterfacePtr<ITreeViewController>(tree, ITreeViewController::kDefaultIID);
        ASSERT_TRUE(manager && controller);
        InterfacePtr<ISubject>(tree, ISubject::kDefaultIID)->AttachObserver(&changes, kTreeViewControllerIID);
    }
    void TearDown() override {
        // TearDown runs even when an assertion ended SetUp early, so the tree may never have been
        // made.
        if (tree) InterfacePtr<ISubject>(tree, ISubject::kDefaultIID)->DetachObserver(&changes, kTreeViewControllerIID);
        manager = {};
        controller = {};
        tree = {};
        EXPECT_EQ(session.Stop(), "");
    }
    // Each row's node and frame, in the tree's order.
    std::vector<std::pair<std::int32_t, TSRect>> rows() const {
        std::vector<std::pair<std::int32_t, TSRect>> found;
        const InterfacePtr<IPanelControlData> children(tree, IPanelControlData::kDefaultIID);
        for (std::int32_t n = 0; n < children->Length(); ++n) {
            const InterfacePtr<INodeIDData> data(children->GetWidget(n), INodeIDData::kDefaultIID);
            const InterfacePtr<IControlView> view(children->GetWidget(n), IControlView::kDefaultIID);
            // The copy keeps the node alive while the raw pointer below is in use.
            const NodeID named = data ? data->Get() : NodeID();
            const RowNode* node = named.As<RowNode>();
            // -99 marks a widget that names no RowNode, a value no row of the adapter has, not
            // even the root at -1.
            found.emplace_back(node ? node->row() : -99, view ? view->GetFrame() : TSRect{});
        }
        return found;
    }

    harness::HostSession session{{}};
    InterfacePtr<ITSUnknown> tree;
    InterfacePtr<ITreeViewMgr> manager;
    InterfacePtr<ITreeViewController> controller;
    Changes changes;
};

TEST_F(TreeRows, RowsAreMadeDepthFirstAndStackedAtTheirHeightsAcrossTheTree) {
    gRowCount = 5;
    manager->ResetTree(kFalse);
    // Tops add up the heights before them: row 1 is followed by its children 10 and 11, row 2
    // covers 80 to 110 because it is 30 high, and row 4 starts right at 110 since row 3 takes no
    // space.
    const std::vector<std::pair<std::int32_t, TSRect>> expected = {
        {0, {0, 0, 200, 20}},    {1, {0, 20, 200, 40}},   {10, {0, 40, 200, 60}},
        {11, {0, 60, 200, 80}},  {2, {0, 80, 200, 110}},  {4, {0, 110, 200, 130}},
    };
    EXPECT_EQ(rows(), expected) << "row 3 has no widget";
    EXPECT_NE(manager->QueryWidgetForNode(row(11)), nullptr);
    EXPECT_EQ(manager->QueryWidgetForNode(row(3)), nullptr);

    // Made again from the adapter, never added to what was there.
    gRowCount = 1;
    manager->ResetTree(kFalse);
    EXPECT_EQ(rows(), (std::vector<std::pair<std::int32_t, TSRect>>{{0, {0, 0, 200, 20}}}));
    gRowCount = 0;
    manager->ResetTree(kFalse);
    EXPECT_TRUE(rows().empty());
}

TEST_F(TreeRows, ASelectedNodeWithoutARowIsDeselectedAndTold) {
    gRowCount = 3;
    manager->ResetTree(kFalse);
    // Selected without notice, so anything the observer hears later comes from ResetTree.
    controller->Select(row(2), kFalse, kFalse);
    manager->ResetTree(kFalse);
    EXPECT_TRUE(controller->IsSelected(row(2)));
    EXPECT_TRUE(changes.take().empty()) << "a kept selection is no change";
    // Only rows 0 and 1, with children 10 and 11, are left, so the selected row 2 is gone at the
    // next reset.
    gRowCount = 2;
    manager->ResetTree(kFalse);
    EXPECT_EQ(controller->CountSelectedItems(), 0);
    EXPECT_EQ(changes.take(), (std::vector<std::uint32_t>{kListSelectionByCodeMessage.Get()}));
}

TEST_F(TreeRows, ScrollingRecordsTheNodeAndPlacementOfARowOnly) {
    gRowCount = 4;
    manager->ResetTree(kFalse);
    // Nothing was recorded before, so a refused scroll leaves the scrolled node empty.
    manager->ScrollToNode(row(3), 2);
    EXPECT_FALSE(manager->GetScrolledNode().IsValid()) << "row 3 has no widget";
    manager->ScrollToNode(row(10), 2);
    EXPECT_TRUE(manager->GetScrolledNode() == row(10));
    EXPECT_EQ(manager->GetScrollPlacement(), 2);
    // Keeping the scroll matters across a rebuild: row 10 gets a new widget, but the record is a
    // node and still fits. With kFalse it is cleared.
    manager->ResetTree(kTrue);
    EXPECT_TRUE(manager->GetScrolledNode() == row(10));
    manager->ResetTree(kFalse);
    EXPECT_FALSE(manager->GetScrolledNode().IsValid());
}

TEST_F(TreeRows, ADropLandsBeforeARowInItsUpperHalfAndAfterItInItsLower) {
    const InterfacePtr<IDragDropTarget> target(tree, IDragDropTarget::kDefaultIID);
    ASSERT_TRUE(target);
    // GetTarget is called on the base class, and the cast relies on SetUp having given this tree
    // RowsDropTarget as its drop target.
    const auto& trees = *static_cast<const CTreeViewDragDropTarget*>(target.get());
    // Starts at a value the call should not answer, so the 0 checked below must have been written
    // by it.
    std::int32_t code = 7;
    EXPECT_EQ(trees.GetTarget(TSPoint{50, 10}, &code), nullptr) << "no rows yet";
    EXPECT_EQ(code, 0);
    gRowCount = 3;  // rows 0, 1, 10, 11, 2 from 0 to 110
    manager->ResetTree(kFalse);
    // Code 1 means before the row and -1 after it, with the exact middle counting as the lower
    // half. Row 0 spans 0 to 20, so 9.9 gives 1 and 10 gives -1; row 2 spans 80 to 110, so the
    // change comes at 95. Points above the first row or below the last fall to that row.
    const struct {
        double y;
        std::int32_t row, code;
    } cases[] = {
        {-30, 0, 1}, {0, 0, 1},   {9.9, 0, 1},  {10, 0, -1},  {19.9, 0, -1}, {20, 1, 1},
        {45, 10, 1}, {94, 2, 1},  {95, 2, -1},  {109, 2, -1}, {500, 2, -1},
    };
    for (const auto& c : cases) {
        IControlView* row = trees.GetTarget(TSPoint{150, c.y}, &code);
        ASSERT_NE(row, nullptr) << c.y;
        // Spelled out because the local variable named row hides the helper function of that name.
        EXPECT_EQ(row, manager->QueryWidgetForNode(NodeID::Make<RowNode>(c.row))) << c.y;
        EXPECT_EQ(code, c.code) << c.y;
    }
}

}  // namespace
