/*
 * Declares the adapters that carry text edits to and from a property list. The base adapter leaves
 * Create and GetDefaultSize as inherited, while a kind adapter answers both from the size and
 * factory its constructor was given. A kind shares RefreshText with the base through C++
 * inheritance, but reaches the text's property section through the chain of adapters.
 */
#pragma once

#include "canvas_adapters/UI_NodeAdapterBase.h"

namespace zelui::ui {

// "zelui::controls::UI_TextEdit": the edit's text. Makes no widget itself.
class UI_TextEditAdapter : public UI_NodeAdapterBase {
public:
    explicit UI_TextEditAdapter(UI_NodeAdapterBase* interactiveControlViewAdapter);
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    void RefreshText(UI_Node* node) override;

protected:
    // Lets a subclass supply a class name of its own, for which the public constructor has no
    // parameter.
    UI_TextEditAdapter(std::u16string className, UI_NodeAdapterBase* textEditAdapter);
};

// The kinds of edit that can be made: each refreshes the text as the edit's adapter
// does, and leaves the text itself to that adapter's section.
class UI_TextEditKindAdapter : public UI_TextEditAdapter {
public:
    using Factory = CountedRef<UI_Node> (*)();

    UI_TextEditKindAdapter(std::u16string className, UI_NodeAdapterBase* textEditAdapter,
                           std::pair<float, float> defaultSize, Factory factory);
    // This override and the two after it replace inherited ones that handle the text; without
    // them, a walk over a kind and then its base would handle the text twice.
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    std::pair<float, float> GetDefaultSize() override { return defaultSize_; }
    // The factory is called without a null test, so a kind must be constructed with a real
    // function.
    CountedRef<UI_Node> Create() override { return factory_(); }

private:
    std::pair<float, float> defaultSize_;
    Factory factory_;
};

class UI_TextEditSingleAdapter : public UI_TextEditKindAdapter {
public:
    explicit UI_TextEditSingleAdapter(UI_NodeAdapterBase* textEditAdapter);
};

class UI_TextEditMultiAdapter : public UI_TextEditKindAdapter {
public:
    explicit UI_TextEditMultiAdapter(UI_NodeAdapterBase* textEditAdapter);
};

class UI_TextEditMultiWithScrollAdapter : public UI_TextEditKindAdapter {
public:
    explicit UI_TextEditMultiWithScrollAdapter(UI_NodeAdapterBase* textEditAdapter);
};

class UI_ClearButtonTextEditAdapter : public UI_TextEditKindAdapter {
public:
    explicit UI_ClearButtonTextEditAdapter(UI_NodeAdapterBase* textEditAdapter);
};

}  // namespace zelui::ui
