#include "canvas_adapters/TextControlAdapters.h"

#include "canvas_adapters/AdapterValues.h"
#include "canvas_controls/UI_HotText.h"
#include "canvas_controls/UI_HotTextNumber.h"
#include "canvas_controls/UI_NumberEdit.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_controls/UI_TextCrawl.h"
#include "canvas_core/proplist/PropList.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

namespace {

using Held = CountedRef<UI_Node>;

const std::vector<std::u16string> kStaticTextAlignments{u"LeftTop", u"Center", u"RightBottom"};
const std::vector<std::u16string> kTruncations{u"none", u"end", u"end ellipsis", u"path ellipsis"};

// The text of a number is printed with this many decimals: an archive asking for
// millions would make every shown value millions of characters long.
constexpr long kMostDecimalPlaces = 20;

struct NumberEntries {
    double value = 0;
    double minValue = 0;
    double maxValue = 0;
    long decimalPlaces = 0;
};

void appendNumberNames(std::list<std::u16string>& names) {
    AppendPropertyNames(names, {"value", "minValue", "maxValue", "decimalPlaces"});
}

void writeNumberEntries(PropList& list, const UI_NumberData& data) {
    list.SetValue("value", data.Value());
    list.SetValue("minValue", data.MinValue());
    list.SetValue("maxValue", data.MaxValue());
    list.SetValue("decimalPlaces", static_cast<long>(data.DecimalPlaces()));
}

NumberEntries readNumberEntries(const PropList& list) {
    NumberEntries entries;
    list.GetValue("value", entries.value);
    list.GetValue("minValue", entries.minValue);
    list.GetValue("maxValue", entries.maxValue);
    list.GetValue("decimalPlaces", entries.decimalPlaces);
    if (entries.decimalPlaces < 0 || entries.decimalPlaces > kMostDecimalPlaces) entries.decimalPlaces = 0;
    return entries;
}

void appendFormatFlagNames(std::list<std::u16string>& names) {
    const std::vector<std::u16string>& flags = NumberFormatFlagNames();
    names.insert(names.end(), flags.begin(), flags.end());
}

// A text control's text re-localized through its own setter.
template <typename Widget, typename Getter, typename Setter>
void refreshText(UI_Node* node, Getter get, Setter set) {
    Held held(node);
    auto* widget = dynamic_cast<Widget*>(node);
    if (!widget) return;
    std::u16string text = (widget->*get)();
    if (LocalizeText(text)) set(*widget, text);
}

}  // namespace

UI_NumberEditAdapter::UI_NumberEditAdapter(UI_NodeAdapterBase* textEditAdapter)
    : UI_NodeAdapterBase(u"zelui::controls::UI_NumberEdit", textEditAdapter, false) {}

void UI_NumberEditAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    Held held(node);
    appendNumberNames(names);
    appendFormatFlagNames(names);
}

void UI_NumberEditAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool) {
    Held held(node);
    auto* edit = dynamic_cast<UI_NumberEdit*>(node);
    if (!edit) return;
    writeNumberEntries(list, edit->Data());
    WriteNumberFormatFlags(list, edit->Data().FormatFlags());
}

void UI_NumberEditAdapter::Read(UI_Node* node, const PropList& list) {
    Held held(node);
    auto* edit = dynamic_cast<UI_NumberEdit*>(node);
    if (!edit) return;
    const NumberEntries entries = readNumberEntries(list);
    edit->SetValue(entries.value);
    edit->SetMinValue(entries.minValue);
    edit->SetMaxValue(entries.maxValue);
    edit->SetDecimalPlaces(static_cast<int>(entries.decimalPlaces));
    edit->SetFormatFlags(ReadNumberFormatFlags(list));
}

CountedRef<UI_Node> UI_NumberEditAdapter::Create() { return CountedRef<UI_Node>(new UI_NumberEdit()); }

UI_StaticTextAdapter::UI_StaticTextAdapter(UI_NodeAdapterBase* controlViewAdapter)
    : UI_NodeAdapterBase(u"zelui::controls::UI_StaticText", controlViewAdapter, false) {}

void UI_StaticTextAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    Held held(node);
    AppendPropertyNames(names, {"text", "fontSize", "multiLine", "alignment", "textTruncation"});
}

void UI_StaticTextAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool includeItemNames) {
    Held held(node);
    auto* text = dynamic_cast<UI_StaticText*>(node);
    if (!text) return;
    WriteAdapterText(list, "text", text->GetText());
    list.SetValue("fontSize", text->GetFontSize());
    list.SetValue("multiLine", text->GetMultiLine());
    WriteAdapterEnumeration(list, "alignment", text->GetTextAlignment(), kStaticTextAlignments,
                            includeItemNames);
    WriteAdapterEnumeration(list, "textTruncation", text->GetTextTruncation(), kTruncations,
                            includeItemNames);
}

void UI_StaticTextAdapter::Read(UI_Node* node, const PropList& list) {
    Held held(node);
    auto* text = dynamic_cast<UI_StaticText*>(node);
    if (!text) return;
    std::u16string shown;
    float fontSize = 11;
    bool multiLine = false;
    ReadAdapterText(list, "text", shown);
    list.GetValue("fontSize", fontSize);
    list.GetValue("multiLine", multiLine);
    text->SetTextW(shown.c_str());
    text->SetFontSize(fontSize);
    text->SetMultiLine(multiLine);
    long index = 0;
    if (ReadAdapterEnumerationInRange(list, "alignment", static_cast<long>(kStaticTextAlignments.size()),
                                      index))
        text->SetAlignment(static_cast<int>(index));
    if (ReadAdapterEnumerationInRange(list, "textTruncation", static_cast<long>(kTruncations.size()), index))
        text->SetTextTruncation(static_cast<int>(index));
}

void UI_StaticTextAdapter::RefreshText(UI_Node* node) {
    refreshText<UI_StaticText>(
        node, &UI_StaticText::GetText,
        [](UI_StaticText& text, const std::u16string& shown) { text.SetTextW(shown.c_str()); });
}

CountedRef<UI_Node> UI_StaticTextAdapter::Create() { return CountedRef<UI_Node>(new UI_StaticText()); }

UI_TextCrawlAdapter::UI_TextCrawlAdapter(UI_NodeAdapterBase* controlViewAdapter)
    : UI_NodeAdapterBase(u"zelui::controls::UI_TextCrawl", controlViewAdapter, false) {}

void UI_TextCrawlAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    Held held(node);
    AppendPropertyNames(names, {"text", "fontSize", "lineSpacing", "crawlRatePPS", "initialOffset",
                                "fadeInOutDist", "pauseBeforeStart", "pauseBeforeRestart", "textColor"});
}

void UI_TextCrawlAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool) {
    Held held(node);
    auto* crawl = dynamic_cast<UI_TextCrawl*>(node);
    if (!crawl) return;
    WriteAdapterText(list, "text", crawl->GetText());
    list.SetValue("fontSize", crawl->GetFontSize());
    list.SetValue("lineSpacing", crawl->GetLineSpacing());
    list.SetValue("crawlRatePPS", crawl->GetCrawlRate());
    list.SetValue("initialOffset", crawl->GetInitialOffset());
    list.SetValue("fadeInOutDist", crawl->GetFadeInOutDistance());
    list.SetValue("pauseBeforeStart", crawl->GetPauseBeforeStart());
    list.SetValue("pauseBeforeRestart", crawl->GetPauseBeforeRestart());
    WriteAdapterColour(list, "textColor", crawl->GetTextColor());
}

void UI_TextCrawlAdapter::Read(UI_Node* node, const PropList& list) {
    Held held(node);
    auto* crawl = dynamic_cast<UI_TextCrawl*>(node);
    if (!crawl) return;
    std::u16string text;
    float fontSize = 11, lineSpacing = 13, crawlRate = 15, initialOffset = 0, fadeDistance = 0;
    float pauseBeforeStart = 0, pauseBeforeRestart = 0;
    ReadAdapterText(list, "text", text);
    list.GetValue("fontSize", fontSize);
    list.GetValue("lineSpacing", lineSpacing);
    list.GetValue("crawlRatePPS", crawlRate);
    list.GetValue("initialOffset", initialOffset);
    list.GetValue("fadeInOutDist", fadeDistance);
    list.GetValue("pauseBeforeStart", pauseBeforeStart);
    list.GetValue("pauseBeforeRestart", pauseBeforeRestart);
    // Opaque black without the entry; a component the entry lacks is 0.
    zelui::drawbot::ColorRGBA colour{0, 0, 0, 1};
    if (list.GetPropList("textColor")) {
        colour = {0, 0, 0, 0};
        ReadAdapterColour(list, "textColor", colour);
    }
    crawl->SetText(text.c_str());
    crawl->SetFontSize(fontSize);
    crawl->SetLineSpacing(lineSpacing);
    crawl->SetCrawlRate(crawlRate);
    crawl->SetInitialOffset(initialOffset);
    crawl->SetFadeInOutDistance(fadeDistance);
    crawl->SetPauseBeforeStart(pauseBeforeStart);
    crawl->SetPauseBeforeRestart(pauseBeforeRestart);
    crawl->SetTextColor(colour);
    crawl->Start();
}

void UI_TextCrawlAdapter::RefreshText(UI_Node* node) {
    refreshText<UI_TextCrawl>(
        node, &UI_TextCrawl::GetText,
        [](UI_TextCrawl& crawl, const std::u16string& text) { crawl.SetText(text.c_str()); });
}

CountedRef<UI_Node> UI_TextCrawlAdapter::Create() { return CountedRef<UI_Node>(new UI_TextCrawl()); }

UI_HotTextAdapter::UI_HotTextAdapter(UI_NodeAdapterBase* interactiveControlViewAdapter)
    : UI_NodeAdapterBase(u"zelui::controls::UI_HotText", interactiveControlViewAdapter, false) {}

void UI_HotTextAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    Held held(node);
    AppendPropertyNames(names, {"textLabel", "fontSize"});
}

void UI_HotTextAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool) {
    Held held(node);
    auto* hot = dynamic_cast<UI_HotText*>(node);
    if (!hot) return;
    WriteAdapterText(list, "textLabel", hot->GetTextLabel());
    list.SetValue("fontSize", hot->GetFontSize());
}

void UI_HotTextAdapter::Read(UI_Node* node, const PropList& list) {
    Held held(node);
    auto* hot = dynamic_cast<UI_HotText*>(node);
    if (!hot) return;
    std::u16string label;
    float fontSize = 11;
    ReadAdapterText(list, "textLabel", label);
    list.GetValue("fontSize", fontSize);
    hot->SetTextLabel(label);
    hot->SetFontSize(fontSize);
}

void UI_HotTextAdapter::RefreshText(UI_Node* node) {
    refreshText<UI_HotText>(node, &UI_HotText::GetTextLabel,
                            [](UI_HotText& hot, const std::u16string& label) { hot.SetTextLabel(label); });
}

CountedRef<UI_Node> UI_HotTextAdapter::Create() { return CountedRef<UI_Node>(new UI_HotText()); }

UI_HotTextNumberAdapter::UI_HotTextNumberAdapter(UI_NodeAdapterBase* hotTextAdapter)
    : UI_NodeAdapterBase(u"zelui::controls::UI_HotTextNumber", hotTextAdapter, false) {}

void UI_HotTextNumberAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    Held held(node);
    appendNumberNames(names);
    AppendPropertyNames(names, {"increment"});
    appendFormatFlagNames(names);
}

void UI_HotTextNumberAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool) {
    Held held(node);
    auto* hot = dynamic_cast<UI_HotTextNumber*>(node);
    if (!hot) return;
    writeNumberEntries(list, hot->Data());
    list.SetValue("increment", hot->Data().Increment());
    WriteNumberFormatFlags(list, hot->Data().FormatFlags());
}

void UI_HotTextNumberAdapter::Read(UI_Node* node, const PropList& list) {
    Held held(node);
    auto* hot = dynamic_cast<UI_HotTextNumber*>(node);
    if (!hot) return;
    const NumberEntries entries = readNumberEntries(list);
    double increment = 0;
    list.GetValue("increment", increment);
    hot->SetValue(entries.value);
    hot->SetMinValue(entries.minValue);
    hot->SetMaxValue(entries.maxValue);
    hot->SetDecimalPlaces(static_cast<int>(entries.decimalPlaces));
    hot->SetIncrement(increment);
    hot->SetFormatFlags(ReadNumberFormatFlags(list));
}

CountedRef<UI_Node> UI_HotTextNumberAdapter::Create() { return CountedRef<UI_Node>(new UI_HotTextNumber()); }

}  // namespace zelui::ui
