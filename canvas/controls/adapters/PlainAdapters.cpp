/*
 * Describes widgets whose adapters add no properties of their own here. PlainWidgetAdapter keeps
 * the default size and the factory, and passes the class name, the base adapter and the choice
 * about children to the node adapter base. Widgets that need no constructor arguments share one
 * factory template, while the scroll view, tab stop and list box have factories that supply
 * arguments or further set-up. Of the widgets here only the scroll view accepts children through
 * its adapter.
 */
#include "canvas_adapters/PlainAdapters.h"

#include "canvas_controls/UI_Divider.h"
#include "canvas_controls/UI_ListBox.h"
#include "canvas_controls/UI_OwnerDrawButton.h"
#include "canvas_controls/UI_PathBar.h"
#include "canvas_controls/UI_ScrollView.h"
#include "canvas_controls/UI_TabContainer.h"
#include "canvas_controls/UI_TabStop.h"

namespace zelui::ui {

namespace {

constexpr std::pair<float, float> kStandardSize{80.0f, 19.0f};

// The widget must be constructible without arguments. Each instantiation can then be passed as a
// Factory.
template <typename Widget>
CountedRef<UI_Node> makePlain() {
    return CountedRef<UI_Node>(new Widget());
}

CountedRef<UI_Node> makeScrollView() { return CountedRef<UI_Node>(new UI_ScrollView(0, nullptr)); }

// Made by its adapter alone, the ruler has no model: it shows an empty scale.
CountedRef<UI_Node> makeTabStop() { return CountedRef<UI_Node>(new UI_TabStop(nullptr)); }

CountedRef<UI_Node> makeListBox() {
    CountedRef<UI_ListBox> list(new UI_ListBox(false, false, false));
    // A separate step after construction, so a list box made by other means needs this call too.
    // It needs the typed reference, as the factory's result is only a UI_Node.
    list->BuildInnerView();
    // The second reference is taken before the typed one is released, so the list box survives the
    // return.
    return CountedRef<UI_Node>(list.get());
}

}  // namespace

// The class name is taken by value so that it can be moved into the base.
PlainWidgetAdapter::PlainWidgetAdapter(std::u16string className, UI_NodeAdapterBase* baseAdapter,
                                       bool acceptsChildren, std::pair<float, float> defaultSize, Factory factory)
    : UI_NodeAdapterBase(std::move(className), baseAdapter, acceptsChildren),
      defaultSize_(defaultSize),
      factory_(factory) {}

UI_DividerAdapter::UI_DividerAdapter(UI_NodeAdapterBase* controlViewAdapter)
    : PlainWidgetAdapter(u"zelui::controls::UI_Divider", controlViewAdapter, false, {120.0f, 2.0f},
                         makePlain<UI_Divider>) {}

UI_PathBarAdapter::UI_PathBarAdapter(UI_NodeAdapterBase* subViewAdapter)
    : PlainWidgetAdapter(u"zelui::controls::UI_PathBar", subViewAdapter, false, kStandardSize, makePlain<UI_PathBar>) {}

UI_OwnerDrawButtonAdapter::UI_OwnerDrawButtonAdapter(UI_NodeAdapterBase* buttonAdapter)
    : PlainWidgetAdapter(u"zelui::controls::UI_OwnerDrawButton", buttonAdapter, false, kStandardSize,
                         makePlain<UI_OwnerDrawButton>) {}

UI_ScrollViewAdapter::UI_ScrollViewAdapter(UI_NodeAdapterBase* subViewAdapter)
    : PlainWidgetAdapter(u"zelui::controls::UI_ScrollView", subViewAdapter, true, kStandardSize, makeScrollView) {}

UI_TabStopAdapter::UI_TabStopAdapter(UI_NodeAdapterBase* controlViewAdapter)
    : PlainWidgetAdapter(u"zelui::controls::UI_TabStop", controlViewAdapter, false, kStandardSize, makeTabStop) {}

UI_ListBoxAdapter::UI_ListBoxAdapter(UI_NodeAdapterBase* subViewAdapter)
    : PlainWidgetAdapter(u"zelui::controls::UI_ListBox", subViewAdapter, false, {100.0f, 200.0f}, makeListBox) {}

UI_TabContainerAdapter::UI_TabContainerAdapter(UI_NodeAdapterBase* subViewAdapter)
    : PlainWidgetAdapter(u"zelui::controls::UI_TabContainer", subViewAdapter, false, {240.0f, 160.0f},
                         makePlain<UI_TabContainer>) {}

}  // namespace zelui::ui
