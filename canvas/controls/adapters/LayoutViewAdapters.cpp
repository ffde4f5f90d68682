/*
 * Saves and restores the settings of grid, layout and arrangement views, and forwards the child
 * and layout calls these containers need. The grid adapter lays its view out again after each
 * child is added or removed. Arrangement views work in phases: the factory switches automatic
 * arranging off, PostRead switches it on, and PostChildren fits the children to the view's bounds.
 * Enumerated settings are stored as positions in the name tables at the top, so the order of those
 * tables is part of the archive format.
 */
#include "canvas_adapters/LayoutViewAdapters.h"

#include "LooseChildren.h"
#include "canvas_core/proplist/PropList.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

namespace {

using Held = CountedRef<UI_Node>;

// The widget's own number is used directly as a position in these tables. Reordering or inserting
// items would change what existing archives select: in kArrangementKinds, for instance, 2 means
// "Flipping".
const std::vector<std::u16string> kLayoutModes{u"horizontal", u"vertical"};
const std::vector<std::u16string> kArrangementKinds{
    u"Row", u"Column", u"Flipping", u"HorizontalWrapping", u"VerticalWrapping", u"AutoLayout"};
const std::vector<std::u16string> kHorizontalAlignments{u"Left", u"Center", u"Right"};
const std::vector<std::u16string> kVerticalAlignments{u"Top", u"Center", u"Bottom"};

// An enumeration present with "selected" missing selects the first item; any
// index outside the item table is ignored, as archives are outside input.
bool readArrangementEnumeration(const PropList& list, const std::string& key,
                                const std::vector<std::u16string>& items, long& selected) {
    long stored = 0;
    if (!ReadAdapterEnumeration(list, key, stored)) return false;
    // With the three horizontal alignments, 0 to 2 pass, while -1 and 3 return false. The caller's
    // selected is written only on success, so it survives each false return.
    if (stored < 0 || stored >= static_cast<long>(items.size())) return false;
    selected = stored;
    return true;
}

void resizeArrangementChildren(UI_ArrangementView& view) {
    // Called after settings or children change and not after a resize, so the view's current size
    // serves for both pairs of arguments.
    const RectF bounds = view.GetBounds(false);
    view.ResizeChildren(bounds.width, bounds.height, bounds.width, bounds.height);
}

const UI_Container::ChildList& gridChildren(UI_Node* node) {
    // Static because a reference to it is returned, and because ChildrenBegin and ChildrenEnd
    // fetch their positions in separate calls. For a node that is no grid, both must come from the
    // same empty list, so that a loop over them ends at once.
    static const UI_Container::ChildList noChildren;
    auto* view = dynamic_cast<UI_GridView*>(node);
    return view ? view->Children() : noChildren;
}

CountedRef<UI_Node> makeArrangementView() {
    CountedRef<UI_ArrangementView> view(new UI_ArrangementView());
    // Its members come after it is made: it must not arrange each time one arrives.
    if (view->group()) view->group()->SetRootAutoArrange(false);
    // The returned reference is taken before the local one is released, so the new view is held
    // throughout.
    return CountedRef<UI_Node>(view.get());
}

}  // namespace

UI_GridViewAdapter::UI_GridViewAdapter(UI_NodeAdapterBase* subViewAdapter)
    : WidgetAdapter(u"zelui::ui::UI_GridView", subViewAdapter, true, {278.0f, 72.0f},
                    MakeWidget<UI_GridView, 278.0f, 72.0f>,
                    {"NumberOfRows", "NumberOfColumns", "RowHeights", "ColumnWidths"}) {}

void UI_GridViewAdapter::WriteWidget(UI_GridView& view, PropList& list, bool) {
    list.SetValue("NumberOfRows", static_cast<long>(view.Grid().RowCount()));
    list.SetValue("NumberOfColumns", static_cast<long>(view.Grid().ColumnCount()));
    WriteAdapterText(list, "RowHeights", view.GetRowHeightsText());
    WriteAdapterText(list, "ColumnWidths", view.GetColumnWidthsText());
}

void UI_GridViewAdapter::ReadWidget(UI_GridView& view, const PropList& list) {
    // A count the list lacks keeps the table's own.
    long rows = view.Grid().RowCount();
    long columns = view.Grid().ColumnCount();
    // Both lookups run before the test below; inside a single || expression, a found row count
    // would skip the column lookup. A list holding only NumberOfRows = 3, read into a table with 2
    // columns, ends in SetTableSize(3, 2).
    const bool rowsFound = list.GetValue("NumberOfRows", rows);
    const bool columnsFound = list.GetValue("NumberOfColumns", columns);
    // Sized here, the table no longer follows the view's first resize.
    if (rowsFound || columnsFound) view.SetTableSize(static_cast<int>(rows), static_cast<int>(columns));
    std::u16string rowHeights, columnWidths;
    ReadAdapterText(list, "RowHeights", rowHeights);
    ReadAdapterText(list, "ColumnWidths", columnWidths);
    // The texts are applied after the table is sized, so they meet its final row and column
    // counts. Unlike a missing count, a text the list lacks is passed on as an empty string.
    view.SetRowHeightsText(rowHeights);
    view.SetColumnWidthsText(columnWidths);
}

// Uses the supplier it is given, while AddChild and RemoveChild use the view's own. The second
// node is held for the call but takes no part in the layout, and the answer is true even when the
// first is no grid.
bool UI_GridViewAdapter::Relayout(zelui::drawbot::SupplierInterface* supplier, UI_Node* node,
                                  UI_Node* second) {
    Held held(node);
    Held heldSecond(second);
    if (auto* view = dynamic_cast<UI_GridView*>(node)) view->Relayout(supplier);
    return true;
}

void UI_GridViewAdapter::AddChild(UI_Node* parent, UI_Node* child) {
    Held heldParent(parent);
    Held heldChild(child);
    // The child goes in through the base before any layout, so Relayout below finds it among the
    // view's children. A parent that is no grid gets this step alone.
    UI_NodeAdapterBase::AddChild(parent, child);
    auto* view = dynamic_cast<UI_GridView*>(parent);
    if (!view) return;
    // The cells are placed first, so the child is collected by the cell it lies in.
    view->Reformat(view->GetSupplier());
    view->Relayout(view->GetSupplier());
}

void UI_GridViewAdapter::RemoveChild(UI_Node* parent, UI_Node* child) {
    Held heldParent(parent);
    Held heldChild(child);
    UI_NodeAdapterBase::RemoveChild(parent, child);
    // Only Relayout follows a removal. The Reformat in AddChild is there to place the cells before
    // a new child is sorted into one.
    if (auto* view = dynamic_cast<UI_GridView*>(parent)) view->Relayout(view->GetSupplier());
}

// The reference held here ends with the call, so the caller must keep the node alive for as long
// as it uses the position.
UI_Container::ChildPosition UI_GridViewAdapter::ChildrenBegin(UI_Node* node) {
    Held held(node);
    return gridChildren(node).begin();
}

UI_Container::ChildPosition UI_GridViewAdapter::ChildrenEnd(UI_Node* node) {
    Held held(node);
    return gridChildren(node).end();
}

UI_LayoutViewAdapter::UI_LayoutViewAdapter(UI_NodeAdapterBase* subViewAdapter)
    : WidgetAdapter(u"zelui::ui::UI_LayoutView", subViewAdapter, true, {240.0f, 50.0f},
                    MakeWidget<UI_LayoutView>,
                    {"layoutMode", "scaleChildren", "layoutEnabled", "maintainMargins"}) {}

void UI_LayoutViewAdapter::WriteWidget(UI_LayoutView& view, PropList& list, bool includeItemNames) {
    WriteAdapterEnumeration(list, "layoutMode", view.layoutMode, kLayoutModes, includeItemNames);
    list.SetValue("scaleChildren", view.scaleChildren);
    list.SetValue("layoutEnabled", view.layoutEnabled);
    list.SetValue("maintainMargins", view.maintainMargins);
}

void UI_LayoutViewAdapter::ReadWidget(UI_LayoutView& view, const PropList& list) {
    // The mode is changed only when the helper reports success, so a failed lookup keeps the
    // view's current one. The three flags behave differently: a missing key sets them to the fixed
    // defaults below.
    long mode = view.layoutMode;
    if (ReadAdapterEnumerationInRange(list, "layoutMode", static_cast<long>(kLayoutModes.size()), mode))
        view.layoutMode = static_cast<int>(mode);
    bool scaleChildren = false;
    bool layoutEnabled = true;
    bool maintainMargins = true;
    list.GetValue("scaleChildren", scaleChildren);
    list.GetValue("layoutEnabled", layoutEnabled);
    list.GetValue("maintainMargins", maintainMargins);
    // These are plain stores that start no layout; arranging the children is left to Relayout.
    view.scaleChildren = scaleChildren;
    view.layoutEnabled = layoutEnabled;
    view.maintainMargins = maintainMargins;
}

bool UI_LayoutViewAdapter::Relayout(zelui::drawbot::SupplierInterface* supplier, UI_Node* node,
                                    UI_Node* second) {
    Held held(node);
    Held heldSecond(second);
    if (auto* view = dynamic_cast<UI_LayoutView*>(node)) view->Relayout(supplier);
    return true;
}

UI_ArrangementViewAdapter::UI_ArrangementViewAdapter(UI_NodeAdapterBase* subViewAdapter)
    : WidgetAdapter(u"zelui::ui::UI_ArrangementView", subViewAdapter, true, kStandardWidgetSize,
                    makeArrangementView,
                    {"ArrangementType", "HasSeparators", "HorizontalSpacing", "VerticalSpacing",
                     "HorizontalAlignment", "VerticalAlignment"}) {}

void UI_ArrangementViewAdapter::WriteWidget(UI_ArrangementView& view, PropList& list, bool includeItemNames) {
    WriteAdapterEnumeration(list, "ArrangementType", view.kind(), kArrangementKinds, includeItemNames);
    list.SetValue("HasSeparators", view.HasSeparators());
    list.SetValue("HorizontalSpacing", view.HorizontalSpacing());
    list.SetValue("VerticalSpacing", view.VerticalSpacing());
    WriteAdapterEnumeration(list, "HorizontalAlignment", view.HorizontalAlignment(), kHorizontalAlignments,
                            includeItemNames);
    WriteAdapterEnumeration(list, "VerticalAlignment", view.VerticalAlignment(), kVerticalAlignments,
                            includeItemNames);
}

void UI_ArrangementViewAdapter::ReadWidget(UI_ArrangementView& view, const PropList& list) {
    // Three lookups share this variable, but no value leaks from one setting to another: each
    // setter runs only after its own lookup has returned true, which is when the variable is
    // rewritten.
    long selected = 0;
    if (readArrangementEnumeration(list, "ArrangementType", kArrangementKinds, selected))
        view.SetArrangementKind(static_cast<std::int32_t>(selected));
    // Keys missing here mean no separators and zero spacing, whereas a missing or out-of-range
    // enumeration keeps what the view has.
    bool hasSeparators = false;
    float horizontalSpacing = 0;
    float verticalSpacing = 0;
    list.GetValue("HasSeparators", hasSeparators);
    list.GetValue("HorizontalSpacing", horizontalSpacing);
    list.GetValue("VerticalSpacing", verticalSpacing);
    view.SetHasSeparators(hasSeparators);
    view.SetHorizontalSpacing(horizontalSpacing);
    view.SetVerticalSpacing(verticalSpacing);
    if (readArrangementEnumeration(list, "HorizontalAlignment", kHorizontalAlignments, selected))
        view.SetHorizontalAlignment(static_cast<int>(selected));
    if (readArrangementEnumeration(list, "VerticalAlignment", kVerticalAlignments, selected))
        view.SetVerticalAlignment(static_cast<int>(selected));
    // Comes last, so the children are fitted with the final kind, spacing and alignments.
    resizeArrangementChildren(view);
}

// Goes straight to the parent's own AddChild and runs no layout step, unlike the grid adapter.
// PostChildren does the fitting afterwards.
void UI_ArrangementViewAdapter::AddChild(UI_Node* parent, UI_Node* child) { AddLooseChild(parent, child); }

void UI_ArrangementViewAdapter::RemoveChild(UI_Node* parent, UI_Node* child) {
    RemoveLooseChild(parent, child);
}

// Ends the quiet phase begun in makeArrangementView; a view from that factory has root arranging
// off until this runs. The group can be null, so it is tested here as it is there.
void UI_ArrangementViewAdapter::PostRead(UI_Node* node) {
    Held held(node);
    auto* view = dynamic_cast<UI_ArrangementView*>(node);
    if (view && view->group()) view->group()->SetRootAutoArrange(true);
}

// Fits the children to the view's current bounds. The same step in ReadWidget reaches only the
// children present at that moment, so later arrivals depend on this call.
void UI_ArrangementViewAdapter::PostChildren(UI_Node* node, UI_Node* second) {
    Held held(node);
    Held heldSecond(second);
    if (auto* view = dynamic_cast<UI_ArrangementView*>(node)) resizeArrangementChildren(*view);
}

}  // namespace zelui::ui
