#pragma once

#include "canvas_adapters/WidgetAdapter.h"
#include "canvas_controls/UI_ScrollBar.h"
#include "canvas_controls/UI_Slider.h"

namespace zelui::ui {

// "zelui::controls::UI_SliderT": the shared base of sliders and scroll bars; it adds
// nothing and makes no widget.
class UI_SliderTAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_SliderTAdapter(UI_NodeAdapterBase* interactiveControlViewAdapter);
};

// "zelui::controls::UI_ScrollBar": range, page and line size and what a press on
// the track does. Makes a horizontal bar.
class UI_ScrollBarAdapter : public WidgetAdapter<UI_ScrollBar> {
public:
    explicit UI_ScrollBarAdapter(UI_NodeAdapterBase* sliderTAdapter);

protected:
    UI_ScrollBarAdapter(std::u16string className, UI_NodeAdapterBase* baseAdapter,
                        std::pair<float, float> defaultSize, Factory factory);
    void WriteWidget(UI_ScrollBar& bar, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_ScrollBar& bar, const zelcore::proplist::PropList& list) override;
};

class UI_ScrollBarVerticalAdapter : public UI_ScrollBarAdapter {
public:
    explicit UI_ScrollBarVerticalAdapter(UI_NodeAdapterBase* scrollBarAdapter);
};

class UI_ScrollBarHorizontalAdapter : public UI_ScrollBarAdapter {
public:
    explicit UI_ScrollBarHorizontalAdapter(UI_NodeAdapterBase* scrollBarAdapter);
};

// "zelui::controls::UI_Slider": value, range, steps, press behaviour and pointer
// direction.
class UI_SliderAdapter : public WidgetAdapter<UI_Slider> {
public:
    explicit UI_SliderAdapter(UI_NodeAdapterBase* sliderTAdapter);

protected:
    void WriteWidget(UI_Slider& slider, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(UI_Slider& slider, const zelcore::proplist::PropList& list) override;
};

}  // namespace zelui::ui
