#pragma once

#include "canvas_binding/eve/FactoryToken.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/UI_Node.h"
#include "canvas_values/AnyRegularT.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_nodes/RectT.h"
#include "canvas_values/DictionaryT.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelui::drawbot {
class SupplierInterface;
class DrawbotImageResourceCache;
class ImageInterface;
}  // namespace zelui::drawbot

namespace zelui::ui {
struct UI_PictureSupplyMessage;
}

namespace zeladameve {

// What every eve adapter reads of its view and takes from its layout.
class UI_EveNodeAdapterBase {
public:
    UI_EveNodeAdapterBase(const FactoryToken& token, const tolvo::dictionary_t& parameters);
    UI_EveNodeAdapterBase(const UI_EveNodeAdapterBase&) = default;
    UI_EveNodeAdapterBase& operator=(const UI_EveNodeAdapterBase&) = default;
    virtual ~UI_EveNodeAdapterBase();

    // Answers a picture control with the picture of the view's image set for
    // the theme and the hover state.
    void supply_picture(zelui::ui::UI_PictureSupplyMessage& message);

    using PictureSupply = std::function<void(zelui::ui::UI_PictureSupplyMessage&)>;
    // A picture handler for one of this adapter's controls: supply_picture, or
    // the given function. A control can outlive its adapter (its window still
    // paints while a layout is taken down), so the adapter empties every
    // handler it handed out when it goes, and the control then draws none.
    std::shared_ptr<PictureSupply> picture_supply_handler();
    std::shared_ptr<PictureSupply> picture_supply_handler(PictureSupply supply);

    std::wstring name;
    std::wstring alternate_text;
    std::wstring identifier;
    int default_width = 0;
    int default_height = 20;
    bool wants_focus = true;
    bool set_as_focused = false;
    zelui::drawbot::SupplierInterface* supplier = nullptr;
    std::wstring holder_name;
    std::wstring label_text;
    zelui::ui::CountedRef<zelui::ui::UI_Node> label_node;
    long label_width = 0;
    long label_height = 0;
    float label_font_size = 11.0f;
    bool has_label = false;
    long label_baseline = 0;
    tolvo::any_regular_t image;
    bool has_image = false;
    eve_resource_provider_t resource_provider;
    const std::wstring* resource_directory = nullptr;
    zelui::drawbot::DrawbotImageResourceCache* image_cache = nullptr;

private:
    // The handlers handed out; a copy of an adapter hands out its own.
    struct HandedOut {
        HandedOut() = default;
        HandedOut(const HandedOut&) {}
        HandedOut& operator=(const HandedOut&) { return *this; }
        std::vector<std::weak_ptr<PictureSupply>> handlers;
    } handed_out_;
};

class UI_EveViewHolder;
struct WidgetNode;

// The optional label left of a view: made when the text is not empty.
bool make_label(UI_EveNodeAdapterBase& adapter, UI_EveViewHolder& holder, const WidgetNode& position,
                const std::wstring& text);
// Adds the text baseline and, with a label, the label column to the view's
// extents; the label is measured at the given size, its control's text size.
void measure_with_label(UI_EveNodeAdapterBase& adapter, tolvo::extents_t& extents, float font_size);
// Places the label and answers the width of its column (0 without one).
long place_label(UI_EveNodeAdapterBase& adapter, const tolvo::place_data_t& place);
// The rectangle left for the widget beside its label.
zelui::ui::RectF place_with_label(UI_EveNodeAdapterBase& adapter, const tolvo::place_data_t& place);

// The picture of that name, from the layout's provider, from the library's
// resources or below the layout's resource folder; null when none loads.
zelui::drawbot::ImageInterface* load_adapter_image(UI_EveNodeAdapterBase& adapter, const std::string& name);

}  // namespace zeladameve
