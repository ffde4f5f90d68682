/*
 * Keeps the process's one manager and, inside it, the view holders in the order they were made.
 * The manager is created when first asked for and takes its widget factory from a separate slot.
 * Holders are owned here and looked up by name, and a root leads to its holder's name when it is
 * to be removed.
 */
#include "canvas_binding/eve/EveManager.h"

#include "canvas_binding/eve/EveRoots.h"
#include "canvas_binding/eve/EveViewHolder.h"

#include <algorithm>
#include <utility>

namespace zeladameve {

namespace {

std::unique_ptr<UI_EveManager>& manager_slot() {
    static std::unique_ptr<UI_EveManager> manager;
    return manager;
}

// Kept apart from the manager, so a manager made after a deletion starts with the same factory.
eve_widget_factory_t& standard_factory_slot() {
    static eve_widget_factory_t factory;
    return factory;
}

}  // namespace

UI_EveManager::~UI_EveManager() {
    // Holders go in creation order; each removes itself from nothing here.
    std::vector<std::unique_ptr<UI_EveViewHolder>> holders = std::move(view_holders);
    // Resetting one by one fixes the order, which a vector's own destruction does not promise. The
    // member list is already empty by now, so a lookup during a clean-up finds nothing.
    for (auto& holder : holders) holder.reset();
}

UI_EveViewHolder* UI_EveManager::find(const std::wstring& name) const {
    for (const auto& holder : view_holders)
        if (holder->name == name) return holder.get();
    return nullptr;
}

void UI_EveManager::remove(const std::wstring& name) {
    auto found = std::find_if(view_holders.begin(), view_holders.end(),
                              [&name](const auto& holder) { return holder->name == name; });
    if (found == view_holders.end()) return;
    // Out of the array before it goes: its clean-ups may ask the manager.
    std::unique_ptr<UI_EveViewHolder> holder = std::move(*found);
    // The holder itself is destroyed when the function returns, after the list is whole again.
    view_holders.erase(found);
}

void UI_EveManager::append(std::unique_ptr<UI_EveViewHolder> holder) {
    view_holders.push_back(std::move(holder));
}

UI_EveManager* get_eve_manager() {
    std::unique_ptr<UI_EveManager>& manager = manager_slot();
    if (!manager) {
        manager = std::make_unique<UI_EveManager>();
        manager->default_widget_factory = standard_factory_slot();
    }
    return manager.get();
}

// Does not create a manager. One that already exists gets the new factory at once; otherwise it
// waits in the slot.
void set_standard_widget_factory(eve_widget_factory_t factory) {
    standard_factory_slot() = std::move(factory);
    if (std::unique_ptr<UI_EveManager>& manager = manager_slot())
        manager->default_widget_factory = standard_factory_slot();
}

void delete_eve_manager() { manager_slot().reset(); }

bool has_eve_manager() { return manager_slot() != nullptr; }

void remove_eve_view_holder(UI_ZELEveRoot* root) {
    // Asks the slot directly, because get_eve_manager would create a manager just to remove
    // nothing from it.
    if (!root || !root->view_holder || !manager_slot()) return;
    // Must be a copy: the name belongs to the holder that remove destroys.
    const std::wstring name = root->view_holder->name;
    manager_slot()->remove(name);
}

}  // namespace zeladameve
