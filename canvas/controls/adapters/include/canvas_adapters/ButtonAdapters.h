#pragma once

#include "canvas_adapters/UI_NodeAdapterBase.h"

namespace zelui::ui {

// "zelui::controls::UI_Button": the look and behaviour every button shares. Only
// what the list holds is applied, a pair only when both halves are there. Makes no
// widget itself.
class UI_ButtonAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_ButtonAdapter(UI_NodeAdapterBase* interactiveControlViewAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_RadioButton": the label and its font size.
class UI_RadioButtonAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_RadioButtonAdapter(UI_NodeAdapterBase* buttonAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    void RefreshText(UI_Node* node) override;
    std::pair<float, float> GetDefaultSize() override { return {100.0f, 14.0f}; }
    CountedRef<UI_Node> Create() override;
};

// "zelui::controls::UI_TextButton": the text, its indent and alignment.
class UI_TextButtonAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_TextButtonAdapter(UI_NodeAdapterBase* buttonAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    void RefreshText(UI_Node* node) override;
    CountedRef<UI_Node> Create() override;
};

// "zelui::controls::UI_Checkbox": the check, the box's size and the label.
class UI_CheckboxAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_CheckboxAdapter(UI_NodeAdapterBase* buttonAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    void RefreshText(UI_Node* node) override;
    std::pair<float, float> GetDefaultSize() override { return {80.0f, 14.0f}; }
    CountedRef<UI_Node> Create() override;
};

// "zelui::controls::UI_PictureButton": the border rule and the image's name.
class UI_PictureButtonAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_PictureButtonAdapter(UI_NodeAdapterBase* buttonAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    CountedRef<UI_Node> Create() override;
};

// "zelui::controls::UI_RadioGroup": nothing of its own; takes any child.
class UI_RadioGroupAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_RadioGroupAdapter(UI_NodeAdapterBase* controlViewAdapter);
    void AddChild(UI_Node* parent, UI_Node* child) override;
    void RemoveChild(UI_Node* parent, UI_Node* child) override;
    std::pair<float, float> GetDefaultSize() override { return {150.0f, 150.0f}; }
    CountedRef<UI_Node> Create() override;
};

}  // namespace zelui::ui
