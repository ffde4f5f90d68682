/*
 * Carries the settings of number edits, static text, crawling text and hot text between the
 * widgets and a PropList, and translates their shown text on request. Reading gathers the entries
 * into locals that already hold the defaults, then pushes them through the widget's setters, so a
 * missing entry usually resets the property. Enumerations are the exception: a missing or invalid
 * index leaves the widget's setting alone. The two number widgets share one set of entries and the
 * format flags, and the three text widgets share refreshText.
 */
#include "canvas_adapters/TextControlAdapters.h"

#include "canvas_core/proplist/PropList.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

namespace {

// The widget's alignment number is used as the index into this table, so the order has to follow
// those numbers; the same holds for the truncations below.
const std::vector<std::u16string> kStaticTextAlignments{u"LeftTop", u"Center", u"RightBottom"};
const std::vector<std::u16string> kTruncations{u"none", u"end", u"end ellipsis", u"path ellipsis"};

// The text of a number is printed with this many decimals: an archive asking for
// millions would make every shown value millions of characters long.
constexpr long kMostDecimalPlaces = 20;

// The entries the two number widgets have in common. The zeros are the values used when a key is
// missing.
struct NumberEntries {
    double value = 0;
    double minValue = 0;
    double maxValue = 0;
    long decimalPlaces = 0;
};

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
    // A count outside 0 to 20 becomes 0 and is not moved to the nearest limit: 20 stays 20, but 21
    // and -3 both give 0.
    if (entries.decimalPlaces < 0 || entries.decimalPlaces > kMostDecimalPlaces) entries.decimalPlaces = 0;
    return entries;
}

// Each format flag is a property of its own, so their names come from the shared flag table and
// not from the adapters' key lists.
void appendFormatFlagNames(std::list<std::u16string>& names) {
    const std::vector<std::u16string>& flags = NumberFormatFlagNames();
    names.insert(names.end(), flags.begin(), flags.end());
}

// A text control's text re-localized through its own setter.
template <typename Widget, typename Getter, typename Setter>
void refreshText(UI_Node* node, Getter get, Setter set) {
    // Holds a reference so the node stays alive while its text is fetched, translated and set.
    CountedRef<UI_Node> held(node);
    auto* widget = dynamic_cast<Widget*>(node);
    // Covers a null node as well as a widget of another class, because dynamic_cast gives null for
    // both.
    if (!widget) return;
    std::u16string text = (widget->*get)();
    // LocalizeText works on the local copy, and the setter runs only when it returns true, so
    // other text is not set again.
    if (LocalizeText(text)) set(*widget, text);
}

}  // namespace

UI_NumberEditAdapter::UI_NumberEditAdapter(UI_NodeAdapterBase* textEditAdapter)
    : WidgetAdapter(u"zelui::controls::UI_NumberEdit", textEditAdapter, false, kStandardWidgetSize,
                    MakeWidget<UI_NumberEdit>, {"value", "minValue", "maxValue", "decimalPlaces"}) {}

// The constructor's key list has only the four number entries, so the flag names are added here to
// complete the list of what WriteWidget writes.
void UI_NumberEditAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    WidgetAdapter::GetPropertyNames(node, names);
    appendFormatFlagNames(names);
}

void UI_NumberEditAdapter::WriteWidget(UI_NumberEdit& edit, PropList& list, bool) {
    writeNumberEntries(list, edit.Data());
    WriteNumberFormatFlags(list, edit.Data().FormatFlags());
}

void UI_NumberEditAdapter::ReadWidget(UI_NumberEdit& edit, const PropList& list) {
    const NumberEntries entries = readNumberEntries(list);
    // The value is set ahead of its limits, the same order the hot text number uses.
    edit.SetValue(entries.value);
    edit.SetMinValue(entries.minValue);
    edit.SetMaxValue(entries.maxValue);
    // The cast cannot lose anything, since readNumberEntries has already limited the count to 0 to
    // 20.
    edit.SetDecimalPlaces(static_cast<int>(entries.decimalPlaces));
    edit.SetFormatFlags(ReadNumberFormatFlags(list));
}

UI_StaticTextAdapter::UI_StaticTextAdapter(UI_NodeAdapterBase* controlViewAdapter)
    : WidgetAdapter(u"zelui::controls::UI_StaticText", controlViewAdapter, false, kStandardWidgetSize,
                    MakeWidget<UI_StaticText>,
                    {"text", "fontSize", "multiLine", "alignment", "textTruncation"}) {}

// Only the alignment and truncation depend on includeItemNames, which decides whether the item
// names go in next to the selected index.
void UI_StaticTextAdapter::WriteWidget(UI_StaticText& text, PropList& list, bool includeItemNames) {
    WriteAdapterText(list, "text", text.GetText());
    list.SetValue("fontSize", text.GetFontSize());
    list.SetValue("multiLine", text.GetMultiLine());
    WriteAdapterEnumeration(list, "alignment", text.GetTextAlignment(), kStaticTextAlignments,
                            includeItemNames);
    WriteAdapterEnumeration(list, "textTruncation", text.GetTextTruncation(), kTruncations, includeItemNames);
}

void UI_StaticTextAdapter::ReadWidget(UI_StaticText& text, const PropList& list) {
    // An empty list therefore clears the text, sets the size to 11 and turns multi-line off.
    std::u16string shown;
    float fontSize = 11;
    bool multiLine = false;
    ReadAdapterText(list, "text", shown);
    list.GetValue("fontSize", fontSize);
    list.GetValue("multiLine", multiLine);
    text.SetTextW(shown.c_str());
    text.SetFontSize(fontSize);
    text.SetMultiLine(multiLine);
    long index = 0;
    // Three items, so indexes 0 to 2 are accepted. Otherwise the setter is skipped and the current
    // alignment stays.
    if (ReadAdapterEnumerationInRange(list, "alignment", static_cast<long>(kStaticTextAlignments.size()),
                                      index))
        text.SetAlignment(static_cast<int>(index));
    // The index variable is reused, which works because it is looked at only after a successful
    // read. Here 0 to 3 are accepted.
    if (ReadAdapterEnumerationInRange(list, "textTruncation", static_cast<long>(kTruncations.size()), index))
        text.SetTextTruncation(static_cast<int>(index));
}

// The lambda is needed because SetTextW takes a character pointer while refreshText hands over a
// string.
void UI_StaticTextAdapter::RefreshText(UI_Node* node) {
    refreshText<UI_StaticText>(
        node, &UI_StaticText::GetText,
        [](UI_StaticText& text, const std::u16string& shown) { text.SetTextW(shown.c_str()); });
}

UI_TextCrawlAdapter::UI_TextCrawlAdapter(UI_NodeAdapterBase* controlViewAdapter)
    : WidgetAdapter(u"zelui::controls::UI_TextCrawl", controlViewAdapter, false, kStandardWidgetSize,
                    MakeWidget<UI_TextCrawl>,
                    {"text", "fontSize", "lineSpacing", "crawlRatePPS", "initialOffset", "fadeInOutDist",
                     "pauseBeforeStart", "pauseBeforeRestart", "textColor"}) {}

void UI_TextCrawlAdapter::WriteWidget(UI_TextCrawl& crawl, PropList& list, bool) {
    WriteAdapterText(list, "text", crawl.GetText());
    list.SetValue("fontSize", crawl.GetFontSize());
    list.SetValue("lineSpacing", crawl.GetLineSpacing());
    list.SetValue("crawlRatePPS", crawl.GetCrawlRate());
    list.SetValue("initialOffset", crawl.GetInitialOffset());
    list.SetValue("fadeInOutDist", crawl.GetFadeInOutDistance());
    list.SetValue("pauseBeforeStart", crawl.GetPauseBeforeStart());
    list.SetValue("pauseBeforeRestart", crawl.GetPauseBeforeRestart());
    WriteAdapterColour(list, "textColor", crawl.GetTextColor());
}

void UI_TextCrawlAdapter::ReadWidget(UI_TextCrawl& crawl, const PropList& list) {
    std::u16string text;
    // The defaults are not all 0: without entries a crawl gets size 11, line spacing 13 and rate
    // 15.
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
        // Starts again from zero so that the opaque alpha of the default does not leak into an
        // incomplete entry. An entry with only a red of 0.5 gives 0.5, 0, 0, 0, which is fully
        // transparent.
        colour = {0, 0, 0, 0};
        ReadAdapterColour(list, "textColor", colour);
    }
    crawl.SetText(text.c_str());
    crawl.SetFontSize(fontSize);
    crawl.SetLineSpacing(lineSpacing);
    crawl.SetCrawlRate(crawlRate);
    crawl.SetInitialOffset(initialOffset);
    crawl.SetFadeInOutDistance(fadeDistance);
    crawl.SetPauseBeforeStart(pauseBeforeStart);
    crawl.SetPauseBeforeRestart(pauseBeforeRestart);
    crawl.SetTextColor(colour);
    // Comes last, so that the crawl starts with the offset, rate and pauses just read and not with
    // earlier ones.
    crawl.Start();
}

// Replaces the text only; unlike ReadWidget it does not call Start.
void UI_TextCrawlAdapter::RefreshText(UI_Node* node) {
    refreshText<UI_TextCrawl>(
        node, &UI_TextCrawl::GetText,
        [](UI_TextCrawl& crawl, const std::u16string& text) { crawl.SetText(text.c_str()); });
}

// The shown text is stored under "textLabel", not the "text" key used by static and crawling text.
UI_HotTextAdapter::UI_HotTextAdapter(UI_NodeAdapterBase* interactiveControlViewAdapter)
    : WidgetAdapter(u"zelui::controls::UI_HotText", interactiveControlViewAdapter, false, kStandardWidgetSize,
                    MakeWidget<UI_HotText>, {"textLabel", "fontSize"}) {}

void UI_HotTextAdapter::WriteWidget(UI_HotText& hot, PropList& list, bool) {
    WriteAdapterText(list, "textLabel", hot.GetTextLabel());
    list.SetValue("fontSize", hot.GetFontSize());
}

void UI_HotTextAdapter::ReadWidget(UI_HotText& hot, const PropList& list) {
    std::u16string label;
    // Used when the list has no font size, the same 11 as for the other text widgets here.
    float fontSize = 11;
    ReadAdapterText(list, "textLabel", label);
    list.GetValue("fontSize", fontSize);
    hot.SetTextLabel(label);
    hot.SetFontSize(fontSize);
}

void UI_HotTextAdapter::RefreshText(UI_Node* node) {
    refreshText<UI_HotText>(node, &UI_HotText::GetTextLabel,
                            [](UI_HotText& hot, const std::u16string& label) { hot.SetTextLabel(label); });
}

// Its base is the hot text adapter, so the label and font size are left to that one and only the
// number entries are listed here.
UI_HotTextNumberAdapter::UI_HotTextNumberAdapter(UI_NodeAdapterBase* hotTextAdapter)
    : WidgetAdapter(u"zelui::controls::UI_HotTextNumber", hotTextAdapter, false, kStandardWidgetSize,
                    MakeWidget<UI_HotTextNumber>,
                    {"value", "minValue", "maxValue", "decimalPlaces", "increment"}) {}

// Adds the format flag names after the listed keys, as the number edit does.
void UI_HotTextNumberAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    WidgetAdapter::GetPropertyNames(node, names);
    appendFormatFlagNames(names);
}

void UI_HotTextNumberAdapter::WriteWidget(UI_HotTextNumber& hot, PropList& list, bool) {
    writeNumberEntries(list, hot.Data());
    // Written apart from the shared entries because the number edit has no increment entry.
    list.SetValue("increment", hot.Data().Increment());
    WriteNumberFormatFlags(list, hot.Data().FormatFlags());
}

void UI_HotTextNumberAdapter::ReadWidget(UI_HotTextNumber& hot, const PropList& list) {
    const NumberEntries entries = readNumberEntries(list);
    // A list without the key sets the increment to 0 instead of keeping the widget's own.
    double increment = 0;
    list.GetValue("increment", increment);
    hot.SetValue(entries.value);
    hot.SetMinValue(entries.minValue);
    hot.SetMaxValue(entries.maxValue);
    hot.SetDecimalPlaces(static_cast<int>(entries.decimalPlaces));
    hot.SetIncrement(increment);
    hot.SetFormatFlags(ReadNumberFormatFlags(list));
}

}  // namespace zelui::ui
