/*
 * Stores the state of scroll bars and sliders in a PropList and restores it, and supplies the
 * factories and default sizes for newly made ones. The template helpers handle the entries both
 * widgets share, working on the common UI_SliderT base for either number type. Each concrete
 * adapter adds its own entries around those helpers. Reading sets missing numbers to 0, while a
 * missing or invalid direction leaves the slider as it was.
 */
#include "canvas_adapters/SliderAdapters.h"

#include "canvas_core/proplist/PropList.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

namespace {

// A press on the track pages by default only when the list says so; otherwise
// the thumb jumps to the press.
constexpr std::int32_t kClickPages = 0;
// Also the result when the entry is absent.
constexpr std::int32_t kClickJumps = 1;

// Only a yes or no is stored, so a behaviour other than kClickPages is written as false and comes
// back as kClickJumps.
template <typename T>
void writeClickBehavior(PropList& list, const UI_SliderT<T>& slider) {
    list.SetValue("clickBehavior_page", slider.clickBehavior == kClickPages);
}

template <typename T>
void readClickBehavior(const PropList& list, UI_SliderT<T>& slider) {
    bool pages = false;
    list.GetValue("clickBehavior_page", pages);
    slider.clickBehavior = pages ? kClickPages : kClickJumps;
}

template <typename T>
void writeSteps(PropList& list, const UI_SliderT<T>& slider) {
    list.SetValue("pageSize", slider.GetPageSize());
    list.SetValue("lineSize", slider.GetLineSize());
}

template <typename T>
void readRangeAndSteps(const PropList& list, UI_SliderT<T>& slider) {
    // These zeros are what a missing entry gives. A list with only a maxValue of 9 sets the range
    // 0 to 9 and both steps to 0, whatever the widget held before.
    T minimum = 0, maximum = 0, pageSize = 0, lineSize = 0;
    list.GetValue("minValue", minimum);
    list.GetValue("maxValue", maximum);
    list.GetValue("pageSize", pageSize);
    list.GetValue("lineSize", lineSize);
    slider.SetRange(minimum, maximum);
    slider.SetPageSize(pageSize);
    slider.SetLineSize(lineSize);
}

CountedRef<UI_Node> makeSlider() {
    CountedRef<UI_Slider> slider(new UI_Slider(X_POINTER_UP));
    slider->SetValue(50.0);
    slider->SetRange(0.0, 100.0);
    // The count lives in the node itself, so a second CountedRef made from the raw pointer shares
    // it. Once the local one is gone, the returned reference is the only holder.
    return CountedRef<UI_Node>(slider.get());
}

// The position in this table is the direction's number, written and read without mapping: index 5
// is Y_POINTER_LEFT_AND_RIGHT. Reordering would change the meaning of stored lists.
const std::vector<std::u16string> kDirectionItems{u"X_POINTER_UP",    u"X_POINTER_DOWN",
                                                  u"X_POINTER_UP_AND_DOWN", u"Y_POINTER_LEFT",
                                                  u"Y_POINTER_RIGHT", u"Y_POINTER_LEFT_AND_RIGHT"};

}  // namespace

// Passes neither size nor factory, as this adapter stands for the common base that the concrete
// ones chain to.
UI_SliderTAdapter::UI_SliderTAdapter(UI_NodeAdapterBase* interactiveControlViewAdapter)
    : UI_NodeAdapterBase(u"zelui::controls::UI_SliderT", interactiveControlViewAdapter, false) {}

UI_ScrollBarAdapter::UI_ScrollBarAdapter(UI_NodeAdapterBase* sliderTAdapter)
    : UI_ScrollBarAdapter(u"zelui::controls::UI_ScrollBar", sliderTAdapter, kStandardWidgetSize,
                          MakeWidget<UI_ScrollBar, ScrollBarHorizontal>) {}

// Shared by the three scroll bar adapters, which differ in name, size and starting flags. The keys
// here must match those WriteWidget sets.
UI_ScrollBarAdapter::UI_ScrollBarAdapter(std::u16string className, UI_NodeAdapterBase* baseAdapter,
                                         std::pair<float, float> defaultSize, Factory factory)
    : WidgetAdapter(std::move(className), baseAdapter, false, defaultSize, factory,
                    {"minValue", "maxValue", "pageSize", "lineSize", "clickBehavior_page"}) {}

// The unnamed flag concerns enumeration item names, and a scroll bar writes no enumeration.
void UI_ScrollBarAdapter::WriteWidget(UI_ScrollBar& bar, PropList& list, bool) {
    list.SetValue("minValue", bar.GetMinimum());
    list.SetValue("maxValue", bar.GetMaximum());
    writeSteps(list, bar);
    writeClickBehavior(list, bar);
}

void UI_ScrollBarAdapter::ReadWidget(UI_ScrollBar& bar, const PropList& list) {
    readClickBehavior(list, bar);
    readRangeAndSteps(list, bar);
}

UI_ScrollBarVerticalAdapter::UI_ScrollBarVerticalAdapter(UI_NodeAdapterBase* scrollBarAdapter)
    : UI_ScrollBarAdapter(u"zelui::controls::UI_ScrollBar_V", scrollBarAdapter, {13.0f, 100.0f},
                          MakeWidget<UI_ScrollBar, ScrollBarVertical>) {}

UI_ScrollBarHorizontalAdapter::UI_ScrollBarHorizontalAdapter(UI_NodeAdapterBase* scrollBarAdapter)
    : UI_ScrollBarAdapter(u"zelui::controls::UI_ScrollBar_H", scrollBarAdapter, {100.0f, 13.0f},
                          MakeWidget<UI_ScrollBar, ScrollBarHorizontal>) {}

UI_SliderAdapter::UI_SliderAdapter(UI_NodeAdapterBase* sliderTAdapter)
    : WidgetAdapter(u"zelui::controls::UI_Slider", sliderTAdapter, false,
                    {100.0f, UI_Slider::GetIdealThickness(X_POINTER_UP, false)}, makeSlider,
                    {"value", "minValue", "maxValue", "pageSize", "lineSize", "clickBehavior_page", "direction"}) {}

void UI_SliderAdapter::WriteWidget(UI_Slider& slider, PropList& list, bool includeItemNames) {
    list.SetValue("value", slider.GetLow());
    list.SetValue("minValue", slider.GetMinimum());
    list.SetValue("maxValue", slider.GetMaximum());
    writeSteps(list, slider);
    writeClickBehavior(list, slider);
    WriteAdapterEnumeration(list, "direction", slider.GetDirection(), kDirectionItems, includeItemNames);
}

void UI_SliderAdapter::ReadWidget(UI_Slider& slider, const PropList& list) {
    long direction = 0;
    // The table size is the limit, so 0 to 5 pass. The check is made on the long, before the cast
    // could cut a large number down to a valid one.
    if (ReadAdapterEnumerationInRange(list, "direction", long(kDirectionItems.size()), direction))
        slider.SetDirection(std::int32_t(direction));
    readClickBehavior(list, slider);
    double value = 0;
    list.GetValue("value", value);
    slider.SetValue(value);
    readRangeAndSteps(list, slider);
}

}  // namespace zelui::ui
