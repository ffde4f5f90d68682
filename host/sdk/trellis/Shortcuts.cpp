/*
 * Keeps one map from a context string, key and modifiers to an action number, which lookups read
 * and binding calls change. Zero means no action throughout: an unbound combination answers 0, and
 * binding 0 erases the entry.
 */
#include "trellis/Shortcuts.h"

#include "trellis/inspect/ShortcutBindings.h"

#include <map>
#include <string>
#include <tuple>

namespace trellis {
namespace {

using Binding = std::tuple<std::string, std::uint32_t, std::uint32_t>;

std::map<Binding, std::uint32_t>& bindings() {
    static std::map<Binding, std::uint32_t> bound;
    return bound;
}

}  // namespace
}  // namespace trellis

std::uint32_t ShortcutAction(const char* context, std::uint32_t key, std::uint32_t modifiers) {
    // Null must stop here, because the std::string in the map's key cannot be built from it.
    if (!context) return 0;
    const auto& bound = trellis::bindings();
    const auto found = bound.find({context, key, modifiers});
    return found == bound.end() ? 0 : found->second;
}

void TrellisBindShortcut(const char* context, std::uint32_t key, std::uint32_t modifiers, std::uint32_t action) {
    if (!context) return;
    auto& bound = trellis::bindings();
    if (action == 0) {
        bound.erase({context, key, modifiers});
        return;
    }
    bound[{context, key, modifiers}] = action;
}

void TrellisClearShortcuts() { trellis::bindings().clear(); }
