#pragma once

#include "canvas_nodes/UI_Node.h"

#include <list>
#include <map>
#include <string>
#include <utility>

namespace zelcore::proplist {
class PropList;
}
namespace zelui::drawbot {
class SupplierInterface;
}

namespace zelui::ui {


// Describes one widget class to a property list: the properties the class itself
// adds, how they are written and read, its texts, how a new widget is made and how
// children are held. The complete record of a widget is the union over the chain
// of base adapters. The virtual operations keep their order: slot numbers are part
// of the interface the registration table builds on.
class UI_NodeAdapterBase {
public:
    // Registers the adapter under `className`, replacing whatever was stored there.
    UI_NodeAdapterBase(std::u16string className, UI_NodeAdapterBase* baseAdapter, bool acceptsChildren);
    UI_NodeAdapterBase(const UI_NodeAdapterBase&) = delete;
    UI_NodeAdapterBase& operator=(const UI_NodeAdapterBase&) = delete;
    virtual ~UI_NodeAdapterBase();

    virtual void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names);
    virtual void Write(UI_Node* node, zelcore::proplist::PropList& list);
    virtual void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames);
    virtual void Read(UI_Node* node, const zelcore::proplist::PropList& list);
    virtual void RefreshText(UI_Node* node);
    virtual bool Relayout(zelui::drawbot::SupplierInterface* supplier, UI_Node* node, UI_Node* second);
    virtual bool AcceptsChildren();
    virtual void AddChild(UI_Node* parent, UI_Node* child);
    virtual void RemoveChild(UI_Node* parent, UI_Node* child);
    virtual UI_Container::ChildPosition ChildrenBegin(UI_Node* node);
    virtual UI_Container::ChildPosition ChildrenEnd(UI_Node* node);
    virtual std::pair<float, float> GetDefaultSize();
    virtual void PostRead(UI_Node* node);
    virtual void PostChildren(UI_Node* node, UI_Node* second);
    // A new widget held by the caller's reference, or null.
    virtual CountedRef<UI_Node> Create();

    const std::u16string& GetAdapterClassName() const { return className_; }
    UI_NodeAdapterBase* GetBaseAdapter() const { return baseAdapter_; }
    // The first flag of the adapter's row in the registration table, kept for
    // whoever reads the registry; no operation of the adapters depends on it.
    bool GetRegistrationFlag() const { return registrationFlag_; }
    void SetRegistrationFlag(bool flag) { registrationFlag_ = flag; }

private:
    std::u16string className_;
    UI_NodeAdapterBase* baseAdapter_;
    bool acceptsChildren_;
    bool registrationFlag_ = false;
};

// The process-wide registry, ordered by the UTF-16 names' code units. It does not
// own the adapters.
using NodeAdapterRegistry = std::map<std::u16string, UI_NodeAdapterBase*>;
const NodeAdapterRegistry& GetNodeAdapterRegistry();
// Null when no adapter is registered under the name.
UI_NodeAdapterBase* FindNodeAdapter(const std::u16string& className);

}  // namespace zelui::ui
