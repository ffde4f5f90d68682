#pragma once

#include "canvas_binding/eve/AdapterValueTypes.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_eve_controls/UI_ClickView.h"
#include "canvas_nodes/CountedRef.h"

namespace zeladameve {

class UI_EveViewHolder;
struct WidgetNode;

// A click view: a click runs its action with its value and contributing cells.
class UI_EveClickViewAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveClickViewAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                           const WidgetNode& parent);

    // Leaves the extents as the layout gave them.
    virtual void measure(tolvo::extents_t&) {}
    void place(const tolvo::place_data_t& place);
    void set_contributing(const tolvo::dictionary_t& cells) { contributing = cells; }

    std::function<void(const tolvo::any_regular_t&, const tolvo::dictionary_t&)> setter;
    zelui::ui::CountedRef<zelui::controls::UI_ClickView> control;
    tolvo::any_regular_t value;
    tolvo::dictionary_t contributing;
    ButtonChangedHandler changed_handler;

private:
    void changed(zelui::ui::UI_ButtonChangedMessage& message);
};

}  // namespace zeladameve
