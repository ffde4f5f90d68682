#pragma once

#include "canvas_adapters/UI_NodeAdapterBase.h"

namespace zelui::ui {

// "zelui::controls::UI_NumberEdit": the number, its bounds and its format.
class UI_NumberEditAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_NumberEditAdapter(UI_NodeAdapterBase* textEditAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    CountedRef<UI_Node> Create() override;
};

// "zelui::controls::UI_StaticText": text, font size, line mode, alignment and
// truncation.
class UI_StaticTextAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_StaticTextAdapter(UI_NodeAdapterBase* controlViewAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    void RefreshText(UI_Node* node) override;
    CountedRef<UI_Node> Create() override;
};

// "zelui::controls::UI_TextCrawl": the text, its look and its timing; the crawl
// starts again once read.
class UI_TextCrawlAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_TextCrawlAdapter(UI_NodeAdapterBase* controlViewAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    void RefreshText(UI_Node* node) override;
    CountedRef<UI_Node> Create() override;
};

// "zelui::controls::UI_HotText": the label and its font size.
class UI_HotTextAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_HotTextAdapter(UI_NodeAdapterBase* interactiveControlViewAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    void RefreshText(UI_Node* node) override;
    CountedRef<UI_Node> Create() override;
};

// "zelui::controls::UI_HotTextNumber": the number, its bounds, step and format.
class UI_HotTextNumberAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_HotTextNumberAdapter(UI_NodeAdapterBase* hotTextAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    CountedRef<UI_Node> Create() override;
};

}  // namespace zelui::ui
