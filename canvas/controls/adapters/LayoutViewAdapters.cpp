#include "canvas_adapters/LayoutViewAdapters.h"

#include "LooseChildren.h"
#include "canvas_adapters/AdapterValues.h"
#include "canvas_binding/CanvasErrors.h"
#include "canvas_core/proplist/PropList.h"
#include "canvas_layout/UI_ArrangementView.h"
#include "canvas_layout/UI_GridView.h"
#include "canvas_layout/UI_LayoutView.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

namespace {

using Held = CountedRef<UI_Node>;

const std::vector<std::u16string> kLayoutModes{u"horizontal", u"vertical"};
const std::vector<std::u16string> kArrangementKinds{
    u"Row", u"Column", u"Flipping", u"HorizontalWrapping", u"VerticalWrapping", u"AutoLayout"};
const std::vector<std::u16string> kHorizontalAlignments{u"Left", u"Center", u"Right"};
const std::vector<std::u16string> kVerticalAlignments{u"Top", u"Center", u"Bottom"};

std::wstring wide(const std::u16string& text) { return {text.begin(), text.end()}; }
std::u16string narrowWide(const std::wstring& text) { return {text.begin(), text.end()}; }

// An enumeration present with "selected" missing selects the first item; any
// index outside the item table is ignored, as archives are outside input.
bool readArrangementEnumeration(const PropList& list, const std::string& key, long itemCount,
                                long& selected) {
    long stored = 0;
    if (!ReadAdapterEnumeration(list, key, stored)) return false;
    if (stored < 0 || stored >= itemCount) return false;
    selected = stored;
    return true;
}

void resizeArrangementChildren(UI_ArrangementView& view) {
    const RectF bounds = view.GetBounds(false);
    view.ResizeChildren(bounds.width, bounds.height, bounds.width, bounds.height);
}

}  // namespace

UI_GridViewAdapter::UI_GridViewAdapter(UI_NodeAdapterBase* subViewAdapter)
    : UI_NodeAdapterBase(u"zelui::ui::UI_GridView", subViewAdapter, true) {}

void UI_GridViewAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    Held held(node);
    AppendPropertyNames(names, {"NumberOfRows", "NumberOfColumns", "RowHeights", "ColumnWidths"});
}

void UI_GridViewAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool) {
    Held held(node);
    auto* view = dynamic_cast<UI_GridView*>(node);
    if (!view) return;
    list.SetValue("NumberOfRows", static_cast<long>(view->Grid().RowCount()));
    list.SetValue("NumberOfColumns", static_cast<long>(view->Grid().ColumnCount()));
    list.SetValue("RowHeights", wide(view->GetRowHeightsText()));
    list.SetValue("ColumnWidths", wide(view->GetColumnWidthsText()));
}

void UI_GridViewAdapter::Read(UI_Node* node, const PropList& list) {
    Held held(node);
    auto* view = dynamic_cast<UI_GridView*>(node);
    if (!view) return;
    // A count the list lacks keeps the table's own.
    long rows = view->Grid().RowCount();
    long columns = view->Grid().ColumnCount();
    const bool rowsFound = list.GetValue("NumberOfRows", rows);
    const bool columnsFound = list.GetValue("NumberOfColumns", columns);
    // Sized here, the table no longer follows the view's first resize.
    if (rowsFound || columnsFound) view->SetTableSize(static_cast<int>(rows), static_cast<int>(columns));
    std::wstring rowHeights, columnWidths;
    list.GetValue("RowHeights", rowHeights);
    list.GetValue("ColumnWidths", columnWidths);
    view->SetRowHeightsText(narrowWide(rowHeights));
    view->SetColumnWidthsText(narrowWide(columnWidths));
}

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
    if (auto* view = dynamic_cast<UI_GridView*>(parent)) view->Relayout(view->GetSupplier());
}

namespace {

const UI_Container::ChildList& gridChildren(UI_Node* node) {
    static const UI_Container::ChildList noChildren;
    auto* view = dynamic_cast<UI_GridView*>(node);
    return view ? view->Children() : noChildren;
}

}  // namespace

UI_Container::ChildPosition UI_GridViewAdapter::ChildrenBegin(UI_Node* node) {
    Held held(node);
    return gridChildren(node).begin();
}

UI_Container::ChildPosition UI_GridViewAdapter::ChildrenEnd(UI_Node* node) {
    Held held(node);
    return gridChildren(node).end();
}

CountedRef<UI_Node> UI_GridViewAdapter::Create() {
    return CountedRef<UI_Node>(new UI_GridView(278.0f, 72.0f));
}

UI_LayoutViewAdapter::UI_LayoutViewAdapter(UI_NodeAdapterBase* subViewAdapter)
    : UI_NodeAdapterBase(u"zelui::ui::UI_LayoutView", subViewAdapter, true) {}

void UI_LayoutViewAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    Held held(node);
    AppendPropertyNames(names, {"layoutMode", "scaleChildren", "layoutEnabled", "maintainMargins"});
}

void UI_LayoutViewAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool includeItemNames) {
    Held held(node);
    auto* view = dynamic_cast<UI_LayoutView*>(node);
    if (!view) return;
    WriteAdapterEnumeration(list, "layoutMode", view->layoutMode, kLayoutModes, includeItemNames);
    list.SetValue("scaleChildren", view->scaleChildren);
    list.SetValue("layoutEnabled", view->layoutEnabled);
    list.SetValue("maintainMargins", view->maintainMargins);
}

void UI_LayoutViewAdapter::Read(UI_Node* node, const PropList& list) {
    Held held(node);
    auto* view = dynamic_cast<UI_LayoutView*>(node);
    if (!view) return;
    long mode = view->layoutMode;
    if (ReadAdapterEnumerationInRange(list, "layoutMode", static_cast<long>(kLayoutModes.size()), mode))
        view->layoutMode = static_cast<int>(mode);
    bool scaleChildren = false;
    bool layoutEnabled = true;
    bool maintainMargins = true;
    list.GetValue("scaleChildren", scaleChildren);
    list.GetValue("layoutEnabled", layoutEnabled);
    list.GetValue("maintainMargins", maintainMargins);
    view->scaleChildren = scaleChildren;
    view->layoutEnabled = layoutEnabled;
    view->maintainMargins = maintainMargins;
}

bool UI_LayoutViewAdapter::Relayout(zelui::drawbot::SupplierInterface* supplier, UI_Node* node,
                                    UI_Node* second) {
    Held held(node);
    Held heldSecond(second);
    if (auto* view = dynamic_cast<UI_LayoutView*>(node)) view->Relayout(supplier);
    return true;
}

CountedRef<UI_Node> UI_LayoutViewAdapter::Create() { return CountedRef<UI_Node>(new UI_LayoutView()); }

UI_ArrangementViewAdapter::UI_ArrangementViewAdapter(UI_NodeAdapterBase* subViewAdapter)
    : UI_NodeAdapterBase(u"zelui::ui::UI_ArrangementView", subViewAdapter, true) {}

void UI_ArrangementViewAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    Held held(node);
    AppendPropertyNames(names, {"ArrangementType", "HasSeparators", "HorizontalSpacing", "VerticalSpacing",
                                "HorizontalAlignment", "VerticalAlignment"});
}

void UI_ArrangementViewAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool includeItemNames) {
    Held held(node);
    auto* view = dynamic_cast<UI_ArrangementView*>(node);
    if (!view) return;
    WriteAdapterEnumeration(list, "ArrangementType", view->kind(), kArrangementKinds, includeItemNames);
    list.SetValue("HasSeparators", view->HasSeparators());
    list.SetValue("HorizontalSpacing", view->HorizontalSpacing());
    list.SetValue("VerticalSpacing", view->VerticalSpacing());
    WriteAdapterEnumeration(list, "HorizontalAlignment", view->HorizontalAlignment(), kHorizontalAlignments,
                            includeItemNames);
    WriteAdapterEnumeration(list, "VerticalAlignment", view->VerticalAlignment(), kVerticalAlignments,
                            includeItemNames);
}

void UI_ArrangementViewAdapter::Read(UI_Node* node, const PropList& list) {
    Held held(node);
    auto* view = dynamic_cast<UI_ArrangementView*>(node);
    if (!view) return;
    long kind = 0;
    if (readArrangementEnumeration(list, "ArrangementType", static_cast<long>(kArrangementKinds.size()),
                                   kind))
        view->SetArrangementKind(static_cast<std::int32_t>(kind));
    bool hasSeparators = false;
    float horizontalSpacing = 0;
    float verticalSpacing = 0;
    list.GetValue("HasSeparators", hasSeparators);
    list.GetValue("HorizontalSpacing", horizontalSpacing);
    list.GetValue("VerticalSpacing", verticalSpacing);
    view->SetHasSeparators(hasSeparators);
    view->SetHorizontalSpacing(horizontalSpacing);
    view->SetVerticalSpacing(verticalSpacing);
    long alignment = 0;
    if (readArrangementEnumeration(list, "HorizontalAlignment",
                                   static_cast<long>(kHorizontalAlignments.size()), alignment))
        view->SetHorizontalAlignment(static_cast<int>(alignment));
    alignment = 0;
    if (readArrangementEnumeration(list, "VerticalAlignment", static_cast<long>(kVerticalAlignments.size()),
                                   alignment))
        view->SetVerticalAlignment(static_cast<int>(alignment));
    resizeArrangementChildren(*view);
}

void UI_ArrangementViewAdapter::AddChild(UI_Node* parent, UI_Node* child) { AddLooseChild(parent, child); }

void UI_ArrangementViewAdapter::RemoveChild(UI_Node* parent, UI_Node* child) {
    RemoveLooseChild(parent, child);
}

void UI_ArrangementViewAdapter::PostRead(UI_Node* node) {
    Held held(node);
    auto* view = dynamic_cast<UI_ArrangementView*>(node);
    if (view && view->group()) view->group()->SetRootAutoArrange(true);
}

void UI_ArrangementViewAdapter::PostChildren(UI_Node* node, UI_Node* second) {
    Held held(node);
    Held heldSecond(second);
    if (auto* view = dynamic_cast<UI_ArrangementView*>(node)) resizeArrangementChildren(*view);
}

CountedRef<UI_Node> UI_ArrangementViewAdapter::Create() {
    CountedRef<UI_ArrangementView> view(new UI_ArrangementView());
    // Its members come after it is made: it must not arrange each time one arrives.
    if (view->group()) view->group()->SetRootAutoArrange(false);
    return CountedRef<UI_Node>(view.get());
}

}  // namespace zelui::ui
