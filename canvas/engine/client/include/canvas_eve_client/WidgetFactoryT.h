#pragma once

#include "canvas_eve/LayoutRecords.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/EngineErrors.h"
#include "canvas_values/NameT.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace tolvo {
inline namespace version_1 {

// Widget kinds, in name order, with what makes a view of that kind. Node is
// the widget record the binding returns for each view, Token its context,
// handed unchanged to every create call.
template <typename Node, typename Token>
class widget_factory_t {
public:
    using create_function_t = std::function<Node(name_t kind, const dictionary_t& parameters,
                                                 const Node& parent, const Token& token)>;

    struct entry_t {
        create_function_t create;
        bool is_container = false;
        layout_attributes_t layout_attributes;
    };

    // Adds the kind, or replaces what it had.
    void enroll(name_t kind, entry_t entry) { entries_.insert_or_assign(kind, std::move(entry)); }

    const entry_t& find(name_t kind) const {
        auto found = entries_.find(kind);
        if (found == entries_.end()) {
            throw std::runtime_error(std::string(error_text::widget_factory_prefix) + kind.c_str() +
                                     error_text::widget_factory_suffix);
        }
        return found->second;
    }
    bool is_container(name_t kind) const { return find(kind).is_container; }
    const layout_attributes_t& layout_attributes(name_t kind) const { return find(kind).layout_attributes; }

    Node create(name_t kind, const dictionary_t& parameters, const Node& parent, const Token& token) const {
        return find(kind).create(kind, parameters, parent, token);
    }

private:
    std::map<name_t, entry_t> entries_;
};

// The one factory of the player-hosted layouts, empty until the binding
// enrolls its kinds.
template <typename Node, typename Token>
widget_factory_t<Node, Token>& view_registry() {
    static widget_factory_t<Node, Token> registry;
    return registry;
}

}  // namespace version_1
}  // namespace tolvo
