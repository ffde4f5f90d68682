#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_nodes/CountedRef.h"

namespace zeladameve {

struct WidgetNode;

// A fixed text, on one line or wrapped at a width of so many letters.
class UI_EveStaticTextAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveStaticTextAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                            const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);

    zelui::ui::CountedRef<zelui::ui::UI_StaticText> control;
    bool display_disabled = false;
    int wrap_width = 0;
};

}  // namespace zeladameve
