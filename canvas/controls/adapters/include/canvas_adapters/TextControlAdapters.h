#pragma once

#include "canvas_adapters/WidgetAdapter.h"
#include "canvas_controls/UI_HotText.h"
#include "canvas_controls/UI_HotTextNumber.h"
#include "canvas_controls/UI_NumberEdit.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_controls/UI_TextCrawl.h"

namespace zelui::ui {

// "zelui::controls::UI_NumberEdit": the number, its bounds and its format.
class UI_NumberEditAdapter : public WidgetAdapter<UI_NumberEdit> {
public:
    explicit UI_NumberEditAdapter(UI_NodeAdapterBase* textEditAdapter);
    // The number's keys, then the format flags.
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;

protected:
    void WriteWidget(UI_NumberEdit& edit, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_NumberEdit& edit, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_StaticText": text, font size, line mode, alignment and
// truncation.
class UI_StaticTextAdapter : public WidgetAdapter<UI_StaticText> {
public:
    explicit UI_StaticTextAdapter(UI_NodeAdapterBase* controlViewAdapter);
    void RefreshText(UI_Node* node) override;

protected:
    void WriteWidget(UI_StaticText& text, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_StaticText& text, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_TextCrawl": the text, its look and its timing; the crawl
// starts again once read.
class UI_TextCrawlAdapter : public WidgetAdapter<UI_TextCrawl> {
public:
    explicit UI_TextCrawlAdapter(UI_NodeAdapterBase* controlViewAdapter);
    void RefreshText(UI_Node* node) override;

protected:
    void WriteWidget(UI_TextCrawl& crawl, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_TextCrawl& crawl, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_HotText": the label and its font size.
class UI_HotTextAdapter : public WidgetAdapter<UI_HotText> {
public:
    explicit UI_HotTextAdapter(UI_NodeAdapterBase* interactiveControlViewAdapter);
    void RefreshText(UI_Node* node) override;

protected:
    void WriteWidget(UI_HotText& hot, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_HotText& hot, const zelcore::proplist::PropList& list) override;
};

// "zelui::controls::UI_HotTextNumber": the number, its bounds, step and format.
class UI_HotTextNumberAdapter : public WidgetAdapter<UI_HotTextNumber> {
public:
    explicit UI_HotTextNumberAdapter(UI_NodeAdapterBase* hotTextAdapter);
    // The number's keys, then the format flags.
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;

protected:
    void WriteWidget(UI_HotTextNumber& hot, zelcore::proplist::PropList& list,
                     bool includeItemNames) override;
    void ReadWidget(UI_HotTextNumber& hot, const zelcore::proplist::PropList& list) override;
};

}  // namespace zelui::ui
