#pragma once

#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/UI_Node.h"

#include <string>

namespace zeladameve {

class UI_EveViewHolder;

// How a built layout is shown: its root node and what running it means.
class UI_ZELEveRoot {
public:
    UI_ZELEveRoot(std::string name, UI_EveViewHolder* holder, zelui::ui::UI_Node* node)
        : name(std::move(name)), view_holder(holder), node(node) {}
    UI_ZELEveRoot(const UI_ZELEveRoot&) = delete;
    UI_ZELEveRoot& operator=(const UI_ZELEveRoot&) = delete;

    virtual void run() = 0;
    virtual zelui::ui::CountedRef<zelui::ui::UI_Node> root_node() = 0;
    virtual ~UI_ZELEveRoot() = default;

    std::string name;
    UI_EveViewHolder* view_holder;
    zelui::ui::CountedRef<zelui::ui::UI_Node> node;
};

// A root that shows itself where it was put: the subview, the native canvas.
class PassiveZELEveRoot : public UI_ZELEveRoot {
public:
    using UI_ZELEveRoot::UI_ZELEveRoot;
    void run() override {}
    zelui::ui::CountedRef<zelui::ui::UI_Node> root_node() override { return node; }
};

class SubViewZELEveRoot : public PassiveZELEveRoot {
public:
    using PassiveZELEveRoot::PassiveZELEveRoot;
};

}  // namespace zeladameve
