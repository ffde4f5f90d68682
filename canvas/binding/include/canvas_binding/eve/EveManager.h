#pragma once

#include "canvas_binding/eve/FactoryToken.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zeladameve {

class UI_EveViewHolder;
class UI_ZELEveRoot;

// The hooks of the build under way, read by views that load nested layouts.
struct EveBuildHooks {
    std::function<void()> first;
    std::function<std::unique_ptr<std::string>(const std::wstring&)> load_named_text;
    std::function<void()> third;
};

// One view holder per built layout, found by the holder's unique name.
class UI_EveManager {
public:
    UI_EveManager() = default;
    UI_EveManager(const UI_EveManager&) = delete;
    UI_EveManager& operator=(const UI_EveManager&) = delete;
    ~UI_EveManager();

    UI_EveViewHolder* find(const std::wstring& name) const;
    void remove(const std::wstring& name);
    void append(std::unique_ptr<UI_EveViewHolder> holder);

    std::vector<std::unique_ptr<UI_EveViewHolder>> view_holders;
    const EveBuildHooks* current_build_hooks = nullptr;
    // The standard widget kinds; the widget factory installs itself here.
    eve_widget_factory_t default_widget_factory;
};

// The process's manager, made on first use.
UI_EveManager* get_eve_manager();
// The factory of the standard kinds, given to the manager there is and to
// every manager made later (the toolkit's tear-down deletes the manager).
void set_standard_widget_factory(eve_widget_factory_t factory);
// The toolkit's tear-down: deletes the manager with every holder it keeps.
void delete_eve_manager();
// Whether a manager was made since the last tear-down; makes none.
bool has_eve_manager();

// Forgets the holder of a layout whose window went.
void remove_eve_view_holder(UI_ZELEveRoot* root);

}  // namespace zeladameve
