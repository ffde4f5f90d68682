#pragma once

#include "canvas_adapters/UI_NodeAdapterBase.h"

namespace zelui::ui {

// "zelui::ui::UI_Node": id, bounds, visibility and tool tip of every widget.
class UI_NodeAdapter : public UI_NodeAdapterBase {
public:
    UI_NodeAdapter();
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    void RefreshText(UI_Node* node) override;
};

// "zelui::ui::UI_SubView": child layout and edge constraints.
class UI_SubViewAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_SubViewAdapter(UI_NodeAdapterBase* nodeAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    CountedRef<UI_Node> Create() override;
    // The form the module's own archive documents hold: "LayoutChildren" beside six
    // bools, one per edge-constraint bit, which `Read` accepts as well.
    static void WriteWithOlderConstraints(UI_Node* node, zelcore::proplist::PropList& list);
};

// "zelui::ui::UI_TransformSubView": nothing of its own; makes a plain sub view.
class UI_TransformSubViewAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_TransformSubViewAdapter(UI_NodeAdapterBase* subViewAdapter);
    std::pair<float, float> GetDefaultSize() override;
    CountedRef<UI_Node> Create() override;
};

// "zelui::controls::UI_ControlView": enabled, down state and focus behaviour.
class UI_ControlViewAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_ControlViewAdapter(UI_NodeAdapterBase* subViewAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    CountedRef<UI_Node> Create() override;
};

// "zelui::controls::UI_InteractiveControlView": nothing of its own.
class UI_InteractiveControlViewAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_InteractiveControlViewAdapter(UI_NodeAdapterBase* controlViewAdapter);
    CountedRef<UI_Node> Create() override;
};

}  // namespace zelui::ui
