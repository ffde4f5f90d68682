/*
 * Supplies the widget kinds for tests that build a player-hosted layout from eve text without real
 * windows. Each create function appends one view below the parent's position and returns a node
 * with the new position and a longer path. Leaf and framed kinds keep their object and view in the
 * token's deques, while layout-only kinds leave theirs to the holder's deleters. The deques
 * therefore have to live as long as the layout uses the views.
 */
#pragma once

#include "canvas_eve/ApplyLayoutParameters.h"
#include "canvas_eve/ContainerAttributes.h"
#include "canvas_eve_client/NoncreatingPlaceableT.h"
#include "canvas_eve_client/WidgetFactoryT.h"
#include "testing/TestLayout.h"

#include <deque>
#include <string>

namespace tolvo::testing {

// The widget record the tests give the player-hosted pieces.
struct TestNode {
    // An empty position, as in a default node, makes the next view a top-level one.
    eve_t::iterator eve_position;
    std::string path;  // the kinds from the root down, as "dialog/column/button"
};

// The context of one layout being built: where its views and their objects go.
struct TestToken {
    eve_client_holder_t* holder = nullptr;
    std::deque<FixedPlaceable>* objects = nullptr;
    // Deques, because emplace_back leaves references to earlier elements valid and the layout
    // keeps the address of each view.
    std::deque<poly<placeable>>* placeables = nullptr;
};

using TestFactory = widget_factory_t<TestNode, TestToken>;

// Leaf kinds of fixed size and framed containers; row, column and overlay are
// layout-only views without a window.
inline TestFactory testWidgetFactory() {
    struct Kind {
        const char* name;
        long width, height;
        long_pair_t horizontalBorder, verticalBorder;
        bool container;
    };
    static const Kind kinds[] = {
        {"dialog", 0, 0, {0, 0}, {0, 0}, true},  {"group", 0, 0, {6, 6}, {18, 6}, true},
        {"edit_text", 160, 22, {}, {}, false},   {"checkbox", 100, 18, {}, {}, false},
        {"static_text", 150, 40, {}, {}, false}, {"button", 70, 22, {}, {}, false},
        {"popup", 180, 22, {}, {}, false},
    };
    TestFactory factory;
    for (const Kind& kind : kinds) {
        // The kind is copied into the function, which lives on in the returned factory.
        auto create = [kind](name_t name, const dictionary_t& parameters, const TestNode& parent,
                             const TestToken& token) {
            FixedPlaceable& object = token.objects->emplace_back();
            object.extents.horizontal().length = kind.width;
            object.extents.vertical().length = kind.height;
            object.extents.horizontal().border = kind.horizontalBorder;
            object.extents.vertical().border = kind.verticalBorder;
            layout_attributes_t attributes;
            apply_layout_parameters(attributes, parameters);
            poly<placeable>& view = token.placeables->emplace_back(&object);
            return TestNode{
                token.holder->layout.add_placeable(parent.eve_position, attributes, kind.container, &view),
                parent.path + "/" + name.c_str()};
        };
        factory.enroll(name_t(kind.name), {create, kind.container, {}});
    }
    const std::pair<const char*, layout_attributes_t> layoutOnly[] = {
        {"row", rowAttributes()}, {"column", columnAttributes()}, {"overlay", overlayAttributes()}};
    // Copied by an init capture, since a plain capture of a structured binding is not allowed
    // before C++20.
    for (const auto& [kind, defaults] : layoutOnly) {
        auto create = [defaults = defaults](name_t name, const dictionary_t& parameters,
                                            const TestNode& parent, const TestToken& token) {
            TestNode node = insert_noncreating_placeable(*token.holder, parameters, parent, true, defaults);
            // The node came back as a copy of the parent with only its position moved, so its path
            // still lacks this kind.
            node.path += std::string("/") + name.c_str();
            return node;
        };
        factory.enroll(name_t(kind), {create, true, defaults});
    }
    return factory;
}

}  // namespace tolvo::testing
