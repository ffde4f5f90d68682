#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_eve_controls/UI_PopupWindow.h"
#include "canvas_nodes/CountedRef.h"

#include <istream>
#include <memory>

namespace zeladameve {

struct WidgetNode;

// A picture button that opens a window holding a nested eve layout; the
// layout's own cells carry what the user changes inside it.
class UI_EvePopupWindowAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EvePopupWindowAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                             const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    // A dictionary is the picture set; anything else names its normal picture.
    void display(const tolvo::any_regular_t& value);

    zelui::ui::CountedRef<controls::UI_PopupWindow> control;

private:
    // The nested layout's root node, or null when its source cannot be read.
    zelui::ui::UI_Node* build_content(const FactoryToken& token, const std::string& source);
    std::unique_ptr<std::istream> open_source(const std::string& source);

    zelui::ui::PictureSupplyHandler picture_handler;
};

}  // namespace zeladameve
