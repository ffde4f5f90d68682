#pragma once

#include "canvas_adapters/UI_NodeAdapterBase.h"
#include "canvas_core/proplist/PropList.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace adapters_testing {

using zelui::ui::UI_Node;
using zelui::ui::UI_NodeAdapterBase;

inline UI_NodeAdapterBase& registered(const std::u16string& name) {
    UI_NodeAdapterBase* found = zelui::ui::FindNodeAdapter(name);
    if (!found) throw std::logic_error("adapter not registered: " + std::string(name.begin(), name.end()));
    return *found;
}

// Every adapter of the widget's chain, its own class first.
inline std::vector<UI_NodeAdapterBase*> chainFrom(const std::u16string& name) {
    std::vector<UI_NodeAdapterBase*> chain;
    for (UI_NodeAdapterBase* a = &registered(name); a; a = a->GetBaseAdapter()) chain.push_back(a);
    return chain;
}

// One list for the whole chain, as a widget's record without sections.
inline void writeChain(const std::u16string& name, UI_Node* node, zelcore::proplist::PropList& list) {
    for (UI_NodeAdapterBase* a : chainFrom(name)) a->WriteWithOptions(node, list, true);
}

inline void readChain(const std::u16string& name, UI_Node* node, const zelcore::proplist::PropList& list) {
    for (UI_NodeAdapterBase* a : chainFrom(name)) a->Read(node, list);
}

inline std::set<std::string> keysOf(const zelcore::proplist::PropList& list) {
    std::list<std::string> keys;
    list.GetKeys(keys);
    return {keys.begin(), keys.end()};
}

// The keys one adapter lists, in 8-bit form.
inline std::set<std::string> listedKeys(UI_NodeAdapterBase& adapter, UI_Node* node) {
    std::list<std::u16string> names;
    adapter.GetPropertyNames(node, names);
    std::set<std::string> keys;
    for (const std::u16string& n : names) keys.insert(std::string(n.begin(), n.end()));
    return keys;
}

// Each adapter of the chain writes exactly the keys it lists (a gtest check per
// adapter, named in the failure).
inline void expectEachAdapterWritesItsListedKeys(const std::u16string& name, UI_Node* node) {
    for (UI_NodeAdapterBase* a : chainFrom(name)) {
        zelcore::proplist::PropList written;
        a->WriteWithOptions(node, written, true);
        const std::u16string adapterName = a->GetAdapterClassName();
        EXPECT_EQ(keysOf(written), listedKeys(*a, node)) << std::string(adapterName.begin(), adapterName.end());
    }
}

// The adapter's default size, and the widget its `Create` makes (none when `made`
// is null), handed over with the caller's one reference.
inline void expectDefaultSizeAndMade(UI_NodeAdapterBase& adapter, float width, float height,
                                     const std::type_info* made) {
    EXPECT_EQ(adapter.GetDefaultSize(), std::make_pair(width, height));
    zelui::ui::CountedRef<UI_Node> widget = adapter.Create();
    if (!made) {
        EXPECT_FALSE(widget);
        return;
    }
    ASSERT_TRUE(widget);
    EXPECT_EQ(typeid(*widget), *made);
    EXPECT_EQ(widget->refCount(), 1);
}

}  // namespace adapters_testing
