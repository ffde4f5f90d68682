#pragma once

#include "canvas_adapters/WidgetAdapter.h"
#include "canvas_controls/UI_MultiColumnTree.h"
#include "canvas_controls/UI_SplitterView.h"
#include "canvas_controls/UI_TabContainer.h"

namespace zelui::ui {

// "zelui::controls::UI_TabWell": the strip of tabs; nothing of its own.
class UI_TabWellAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_TabWellAdapter(UI_NodeAdapterBase* subViewAdapter);
    CountedRef<UI_Node> Create() override;
};

// "zelui::controls::UI_SplitterView": the orientation; its two children are its panes.
class UI_SplitterViewAdapter : public WidgetAdapter<UI_SplitterView> {
public:
    explicit UI_SplitterViewAdapter(UI_NodeAdapterBase* subViewAdapter);
    // The first pane while there is none, else the second.
    void AddChild(UI_Node* parent, UI_Node* child) override;
    // A pane is emptied; any other child simply leaves.
    void RemoveChild(UI_Node* parent, UI_Node* child) override;

protected:
    void WriteWidget(UI_SplitterView& splitter, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_SplitterView& splitter, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_TabView": the page's tab title.
class UI_TabViewAdapter : public WidgetAdapter<UI_TabView> {
public:
    explicit UI_TabViewAdapter(UI_NodeAdapterBase* subViewAdapter);

protected:
    void WriteWidget(UI_TabView& page, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_TabView& page, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_MultiColumnTree": whether the tree takes the focus.
class UI_MultiColumnTreeAdapter : public WidgetAdapter<UI_MultiColumnTree> {
public:
    explicit UI_MultiColumnTreeAdapter(UI_NodeAdapterBase* subViewAdapter);

protected:
    void WriteWidget(UI_MultiColumnTree& tree, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_MultiColumnTree& tree, const zelcore::proplist::PropList& list) override;
};

}  // namespace zelui::ui
