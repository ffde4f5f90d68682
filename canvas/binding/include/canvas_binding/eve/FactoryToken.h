#pragma once

#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_sheet/SheetT.h"
#include "canvas_values/AnyRegularT.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/NameT.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zeladameve {

struct FactoryToken;

using eve_action_function_t = std::function<void(tolvo::name_t, const tolvo::any_regular_t&)>;
using eve_resource_provider_t = std::function<std::vector<std::uint8_t>(tolvo::name_t)>;
// Makes the widget of one view and answers where its children go.
using eve_widget_factory_t = std::function<WidgetNode(tolvo::name_t kind, const tolvo::dictionary_t& parameters,
                                                      const WidgetNode& parent, const FactoryToken& token)>;
// Asked before the standard kinds; no answer lets them make the view.
using eve_client_widget_factory_t = std::function<std::optional<WidgetNode>(
    tolvo::name_t kind, const tolvo::dictionary_t& parameters, const WidgetNode& parent, const FactoryToken& token)>;

// The context of one layout build, handed unchanged to every widget made.
struct FactoryToken {
    tolvo::sheet_t* sheet = nullptr;
    UI_EveViewHolder* view_holder = nullptr;
    eve_action_function_t action;
    eve_resource_provider_t resource_provider;
    eve_widget_factory_t default_widget_factory;
    eve_client_widget_factory_t client_widget_factory;
};

}  // namespace zeladameve
