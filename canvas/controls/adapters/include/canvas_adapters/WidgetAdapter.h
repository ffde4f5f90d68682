#pragma once

#include "canvas_adapters/AdapterValues.h"
#include "canvas_adapters/UI_NodeAdapterBase.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace zelui::ui {

// An adapter whose properties belong to one widget class: it holds the widget for
// each call, passes on only widgets of that class, and lists its keys in the order
// they are written. Subclasses write and read a widget they know is theirs.
template <typename Widget>
class WidgetAdapter : public UI_NodeAdapterBase {
public:
    using Factory = CountedRef<UI_Node> (*)();

    WidgetAdapter(std::u16string className, UI_NodeAdapterBase* baseAdapter, bool acceptsChildren,
                  std::pair<float, float> defaultSize, Factory factory, std::initializer_list<const char*> keys)
        : UI_NodeAdapterBase(std::move(className), baseAdapter, acceptsChildren),
          defaultSize_(defaultSize),
          factory_(factory),
          keys_(keys) {}

    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override {
        CountedRef<UI_Node> held(node);
        for (const char* key : keys_) names.emplace_back(key, key + std::char_traits<char>::length(key));
    }
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override {
        CountedRef<UI_Node> held(node);
        if (auto* widget = dynamic_cast<Widget*>(node)) WriteWidget(*widget, list, includeItemNames);
    }
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override {
        CountedRef<UI_Node> held(node);
        if (auto* widget = dynamic_cast<Widget*>(node)) ReadWidget(*widget, list);
    }
    std::pair<float, float> GetDefaultSize() override { return defaultSize_; }
    CountedRef<UI_Node> Create() override { return factory_ ? factory_() : CountedRef<UI_Node>(); }

protected:
    virtual void WriteWidget(Widget& widget, zelcore::proplist::PropList& list, bool includeItemNames) = 0;
    virtual void ReadWidget(Widget& widget, const zelcore::proplist::PropList& list) = 0;

private:
    std::pair<float, float> defaultSize_;
    Factory factory_;
    std::vector<const char*> keys_;
};

// The size of a newly placed widget where its class names none.
inline constexpr std::pair<float, float> kStandardWidgetSize{80.0f, 19.0f};

// A widget of that class made with the constructor's arguments, for the caller.
template <typename Widget, auto... Arguments>
CountedRef<UI_Node> MakeWidget() {
    return CountedRef<UI_Node>(new Widget(Arguments...));
}

}  // namespace zelui::ui
