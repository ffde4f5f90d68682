#pragma once

#include "canvas_eve_client/MakeEveView.h"
#include "testing/TestWidgets.h"

#include <deque>
#include <memory>
#include <sstream>
#include <string>

namespace tolvo::testing {

// One player-hosted layout made from eve text with the test widgets, inside
// an enclosing layout's record; the widget objects outlive the holder.
struct BuiltLayout {
    eve_client_record_t parentActions{0};
    sheet_t sheet;
    std::deque<FixedPlaceable> objects;
    std::deque<poly<placeable>> placeables;
    std::deque<TestNode> nodes;  // every node the factory made, in order
    std::unique_ptr<eve_client_holder_t> holder;

    void build(const std::string& text, const TestFactory& factory = testWidgetFactory()) {
        std::istringstream in(text);
        std::function<TestNode(name_t, const dictionary_t&, const TestNode&, const TestToken&)> create =
            [this, &factory](name_t kind, const dictionary_t& parameters, const TestNode& parent,
                             const TestToken& token) {
                return nodes.emplace_back(factory.create(kind, parameters, parent, token));
            };
        std::function<TestToken(eve_client_holder_t&)> token = [this](eve_client_holder_t& h) {
            return TestToken{&h, &objects, &placeables};
        };
        holder = make_eve_view(in, line_position_t(name_t("eve expression")), TestNode{}, sheet,
                               parentActions, create, token);
    }

    const place_data_t& placed(std::size_t view) const { return nodes.at(view).eve_position->place; }
};

}  // namespace tolvo::testing
