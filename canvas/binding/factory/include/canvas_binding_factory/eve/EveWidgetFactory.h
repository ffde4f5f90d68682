#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/FactoryToken.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_values/DictionaryT.h"
#include "canvas_values/NameT.h"

namespace zeladameve {

// A view that only arranges its children: it makes no control and asks for no room.
class UI_EveGroupingAdapter : public UI_EveNodeAdapterBase {
public:
    using UI_EveNodeAdapterBase::UI_EveNodeAdapterBase;
    void measure(tolvo::extents_t&) {}
    void place(const tolvo::place_data_t&) {}
};

class UI_EveRowAdapter : public UI_EveGroupingAdapter {
    using UI_EveGroupingAdapter::UI_EveGroupingAdapter;
};
class UI_EveColumnAdapter : public UI_EveGroupingAdapter {
    using UI_EveGroupingAdapter::UI_EveGroupingAdapter;
};
class UI_EveOverlayAdapter : public UI_EveGroupingAdapter {
    using UI_EveGroupingAdapter::UI_EveGroupingAdapter;
};

// The plain attributes every view starts from.
tolvo::layout_attributes_t default_layout_attributes();
// The attributes a view of that kind starts from before its own parameters.
tolvo::layout_attributes_t kind_layout_attributes(tolvo::name_t kind, const tolvo::dictionary_t& parameters);
// The attributes of a view a client widget factory took over, whatever its
// kind: a column just inside the client's widget.
tolvo::layout_attributes_t client_widget_layout_attributes();

// Makes the view of one eve statement: its adapter, its place in the layout
// and its cell bindings. A kind it does not know answers the parent's place
// unchanged, so the children go where the view would have put them.
WidgetNode create_eve_widget(tolvo::name_t kind, const tolvo::dictionary_t& parameters,
                             const WidgetNode& parent, const FactoryToken& token);

// Makes create_eve_widget the default factory of every eve manager.
void install_eve_widget_factory();

}  // namespace zeladameve
