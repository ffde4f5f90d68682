#pragma once

#include "canvas_eve/ApplyLayoutParameters.h"
#include "canvas_eve_client/EveClientHolderT.h"
#include "canvas_values/PolyPlaceable.h"

#include <memory>

namespace tolvo {
inline namespace version_1 {

// The view of a layout-only container (row, column, overlay): it has no
// window, so its extents stay as its attributes give them.
struct noncreating_placeable_t {
    void measure(extents_t&) {}
    void place(const place_data_t&) {}
};

// Adds a layout-only view under parent's view and returns parent with its
// eve position moved to the new view. Node is the binding's widget record;
// the eve layer reads and replaces only its eve_position.
template <typename Node>
Node insert_noncreating_placeable(eve_client_holder_t& holder, const dictionary_t& parameters,
                                  const Node& parent, bool is_container,
                                  const layout_attributes_t& defaults) {
    auto owned = std::make_unique<poly<placeable>>(noncreating_placeable_t{});
    layout_attributes_t attributes = defaults;
    apply_layout_parameters(attributes, parameters);
    // The deleter is queued before the engine learns of the view, so the view
    // can never outlive its placeable unfreed.
    poly<placeable>* view = owned.get();
    holder.deleters.add([view] { delete view; });
    owned.release();
    Node result = parent;
    result.eve_position = holder.layout.add_placeable(parent.eve_position, attributes, is_container, view);
    return result;
}

}  // namespace version_1
}  // namespace tolvo
