/*
 * Presses on a slider that was created and filled from a PropList through its adapter chain, to
 * check that the list's choice between jumping and paging reaches the widget's behaviour. The test
 * fills a list, has the slider read and added to the window, pumps, and only then sends the press
 * and release.
 */
#include "AdapterChainTesting.h"

#include "canvas_controls/UI_Slider.h"
#include "testing/ControlTesting.h"

namespace {

using namespace controls_testing;
using namespace adapters_testing;
using zelcore::proplist::PropList;

class AdaptedWidgets : public ControlWindowTest {
protected:
    // A slider made and read through its adapter chain, placed in the test window.
    CountedRef<UI_Slider> ReadSlider(const PropList& list) {
        const std::u16string name = u"zelui::controls::UI_Slider";
        CountedRef<UI_Node> made = registered(name).Create();
        readChain(name, made.get(), list);
        window->AddChild(made.get());
        return CountedRef<UI_Slider>(dynamic_cast<UI_Slider*>(made.get()));
    }

    // Leaves "clickBehavior_page" out, so a caller that wants paging adds it.
    static void FillSliderList(PropList& list) {
        auto* bounds = list.GetOrAddPropList("bounds");
        bounds->SetValue("left", 10.0f);
        bounds->SetValue("top", 10.0f);
        bounds->SetValue("width", 200.0f);
        bounds->SetValue("height", 18.0f);
        list.SetValue("visible", true);
        list.SetValue("enabled", true);
        list.SetValue("minValue", 0.0);
        list.SetValue("maxValue", 100.0);
        list.SetValue("value", 10.0);
        list.SetValue("pageSize", 5.0);
    }
};

TEST_F(AdaptedWidgets, ASliderReadWithoutPagingJumpsToAPressOnItsTrack) {
    PropList jumps;
    FillSliderList(jumps);
    CountedRef<UI_Slider> jumping = ReadSlider(jumps);
    Pump();
    const POINT press = ClientPoint(jumping.get(), {160, 9});
    Press(press);
    Release(press);
    // The press is at 160 of a width of 200, roughly 80 on the 0 to 100 scale. The bound of 60
    // leaves room for the thumb and margins.
    EXPECT_GT(jumping->GetLow(), 60.0);

    // The same press on a slider whose list asks for paging moves it one page.
    window->RemoveChild(jumping.get());
    PropList paged;
    FillSliderList(paged);
    paged.SetValue("clickBehavior_page", true);
    CountedRef<UI_Slider> paging = ReadSlider(paged);
    Pump();
    Press(press);
    Release(press);
    // One page of 5 up from the starting value of 10.
    EXPECT_EQ(paging->GetLow(), 15.0);
}

}  // namespace
