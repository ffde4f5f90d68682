#pragma once

#include "canvas_adapters/WidgetAdapter.h"
#include "canvas_controls/UI_Checkbox.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_controls/UI_RadioButton.h"
#include "canvas_controls/UI_TextButton.h"

namespace zelui::ui {

// "zelui::controls::UI_Button": the look and behaviour every button shares. Only
// what the list holds is applied, a pair only when both halves are there. Makes no
// widget itself.
class UI_ButtonAdapter : public WidgetAdapter<UI_Button> {
public:
    explicit UI_ButtonAdapter(UI_NodeAdapterBase* interactiveControlViewAdapter);

protected:
    void WriteWidget(UI_Button& button, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_Button& button, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_RadioButton": the label and its font size.
class UI_RadioButtonAdapter : public WidgetAdapter<UI_RadioButton> {
public:
    explicit UI_RadioButtonAdapter(UI_NodeAdapterBase* buttonAdapter);
    void RefreshText(UI_Node* node) override;

protected:
    void WriteWidget(UI_RadioButton& radio, zelcore::proplist::PropList& list,
                     bool includeItemNames) override;
    void ReadWidget(UI_RadioButton& radio, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_TextButton": the text, its indent and alignment.
class UI_TextButtonAdapter : public WidgetAdapter<UI_TextButton> {
public:
    explicit UI_TextButtonAdapter(UI_NodeAdapterBase* buttonAdapter);
    void RefreshText(UI_Node* node) override;

protected:
    void WriteWidget(UI_TextButton& button, zelcore::proplist::PropList& list,
                     bool includeItemNames) override;
    void ReadWidget(UI_TextButton& button, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_Checkbox": the check, the box's size and the label.
class UI_CheckboxAdapter : public WidgetAdapter<UI_Checkbox> {
public:
    explicit UI_CheckboxAdapter(UI_NodeAdapterBase* buttonAdapter);
    void RefreshText(UI_Node* node) override;

protected:
    void WriteWidget(UI_Checkbox& box, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_Checkbox& box, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_PictureButton": the border rule and the image's name.
class UI_PictureButtonAdapter : public WidgetAdapter<UI_PictureButton> {
public:
    explicit UI_PictureButtonAdapter(UI_NodeAdapterBase* buttonAdapter);

protected:
    void WriteWidget(UI_PictureButton& button, zelcore::proplist::PropList& list,
                     bool includeItemNames) override;
    void ReadWidget(UI_PictureButton& button, const zelcore::proplist::PropList& list) override;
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
