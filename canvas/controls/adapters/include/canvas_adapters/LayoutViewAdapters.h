#pragma once

#include "canvas_adapters/WidgetAdapter.h"
#include "canvas_layout/UI_ArrangementView.h"
#include "canvas_layout/UI_GridView.h"
#include "canvas_layout/UI_LayoutView.h"

namespace zelui::ui {

// "zelui::ui::UI_GridView": the table's size and its row and column sizes; a child
// added or removed through the adapter lays the grid out again.
class UI_GridViewAdapter : public WidgetAdapter<UI_GridView> {
public:
    explicit UI_GridViewAdapter(UI_NodeAdapterBase* subViewAdapter);
    bool Relayout(zelui::drawbot::SupplierInterface* supplier, UI_Node* node, UI_Node* second) override;
    void AddChild(UI_Node* parent, UI_Node* child) override;
    void RemoveChild(UI_Node* parent, UI_Node* child) override;
    UI_Container::ChildPosition ChildrenBegin(UI_Node* node) override;
    UI_Container::ChildPosition ChildrenEnd(UI_Node* node) override;

protected:
    void WriteWidget(UI_GridView& view, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_GridView& view, const zelcore::proplist::PropList& list) override;
};

// "zelui::ui::UI_LayoutView": the layout fields, stored without laying out.
class UI_LayoutViewAdapter : public WidgetAdapter<UI_LayoutView> {
public:
    explicit UI_LayoutViewAdapter(UI_NodeAdapterBase* subViewAdapter);
    bool Relayout(zelui::drawbot::SupplierInterface* supplier, UI_Node* node, UI_Node* second) override;

protected:
    void WriteWidget(UI_LayoutView& view, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_LayoutView& view, const zelcore::proplist::PropList& list) override;
};

// "zelui::ui::UI_ArrangementView": the group kind, separators, spacings and
// alignments. A view made here arranges itself only once it has been read.
class UI_ArrangementViewAdapter : public WidgetAdapter<UI_ArrangementView> {
public:
    explicit UI_ArrangementViewAdapter(UI_NodeAdapterBase* subViewAdapter);
    void AddChild(UI_Node* parent, UI_Node* child) override;
    void RemoveChild(UI_Node* parent, UI_Node* child) override;
    void PostRead(UI_Node* node) override;
    void PostChildren(UI_Node* node, UI_Node* second) override;

protected:
    void WriteWidget(UI_ArrangementView& view, zelcore::proplist::PropList& list,
                     bool includeItemNames) override;
    void ReadWidget(UI_ArrangementView& view, const zelcore::proplist::PropList& list) override;
};

}  // namespace zelui::ui
