#pragma once

#include "canvas_adapters/UI_NodeAdapterBase.h"

namespace zelui::ui {

// "zelui::ui::UI_GridView": the table's size and its row and column sizes; a child
// added or removed through the adapter lays the grid out again.
class UI_GridViewAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_GridViewAdapter(UI_NodeAdapterBase* subViewAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    bool Relayout(zelui::drawbot::SupplierInterface* supplier, UI_Node* node, UI_Node* second) override;
    void AddChild(UI_Node* parent, UI_Node* child) override;
    void RemoveChild(UI_Node* parent, UI_Node* child) override;
    UI_Container::ChildPosition ChildrenBegin(UI_Node* node) override;
    UI_Container::ChildPosition ChildrenEnd(UI_Node* node) override;
    std::pair<float, float> GetDefaultSize() override { return {278.0f, 72.0f}; }
    CountedRef<UI_Node> Create() override;
};

// "zelui::ui::UI_LayoutView": the layout fields, stored without laying out.
class UI_LayoutViewAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_LayoutViewAdapter(UI_NodeAdapterBase* subViewAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    bool Relayout(zelui::drawbot::SupplierInterface* supplier, UI_Node* node, UI_Node* second) override;
    std::pair<float, float> GetDefaultSize() override { return {240.0f, 50.0f}; }
    CountedRef<UI_Node> Create() override;
};

// "zelui::ui::UI_ArrangementView": the group kind, separators, spacings and
// alignments. A view made here arranges itself only once it has been read.
class UI_ArrangementViewAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_ArrangementViewAdapter(UI_NodeAdapterBase* subViewAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    void AddChild(UI_Node* parent, UI_Node* child) override;
    void RemoveChild(UI_Node* parent, UI_Node* child) override;
    void PostRead(UI_Node* node) override;
    void PostChildren(UI_Node* node, UI_Node* second) override;
    CountedRef<UI_Node> Create() override;
};

}  // namespace zelui::ui
