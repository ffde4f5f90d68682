#pragma once

#include "canvas_adapters/UI_NodeAdapterBase.h"

namespace zelui::ui {

// An adapter of a class that adds no property of its own: only its base, whether
// it takes children, its default size and how a new one is made.
class PlainWidgetAdapter : public UI_NodeAdapterBase {
public:
    using Factory = CountedRef<UI_Node> (*)();

    PlainWidgetAdapter(std::u16string className, UI_NodeAdapterBase* baseAdapter, bool acceptsChildren,
                       std::pair<float, float> defaultSize, Factory factory);
    std::pair<float, float> GetDefaultSize() override { return defaultSize_; }
    CountedRef<UI_Node> Create() override { return factory_(); }

private:
    std::pair<float, float> defaultSize_;
    Factory factory_;
};

class UI_DividerAdapter : public PlainWidgetAdapter {
public:
    explicit UI_DividerAdapter(UI_NodeAdapterBase* controlViewAdapter);
};

class UI_PathBarAdapter : public PlainWidgetAdapter {
public:
    explicit UI_PathBarAdapter(UI_NodeAdapterBase* subViewAdapter);
};

class UI_OwnerDrawButtonAdapter : public PlainWidgetAdapter {
public:
    explicit UI_OwnerDrawButtonAdapter(UI_NodeAdapterBase* buttonAdapter);
};

class UI_ScrollViewAdapter : public PlainWidgetAdapter {
public:
    explicit UI_ScrollViewAdapter(UI_NodeAdapterBase* subViewAdapter);
};

class UI_TabStopAdapter : public PlainWidgetAdapter {
public:
    explicit UI_TabStopAdapter(UI_NodeAdapterBase* controlViewAdapter);
};

class UI_ListBoxAdapter : public PlainWidgetAdapter {
public:
    explicit UI_ListBoxAdapter(UI_NodeAdapterBase* subViewAdapter);
};

class UI_TabContainerAdapter : public PlainWidgetAdapter {
public:
    explicit UI_TabContainerAdapter(UI_NodeAdapterBase* subViewAdapter);
};

}  // namespace zelui::ui
