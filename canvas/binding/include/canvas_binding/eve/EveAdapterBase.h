#pragma once

#include "canvas_binding/eve/FactoryToken.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/UI_Node.h"
#include "canvas_values/AnyRegularT.h"
#include "canvas_values/DictionaryT.h"

#include <string>

namespace zelui::drawbot {
class SupplierInterface;
class DrawbotImageResourceCache;
}  // namespace zelui::drawbot

namespace zeladameve {

// What every eve adapter reads of its view and takes from its layout.
class UI_EveNodeAdapterBase {
public:
    UI_EveNodeAdapterBase(const FactoryToken& token, const tolvo::dictionary_t& parameters);
    UI_EveNodeAdapterBase(const UI_EveNodeAdapterBase&) = default;
    UI_EveNodeAdapterBase& operator=(const UI_EveNodeAdapterBase&) = default;
    virtual ~UI_EveNodeAdapterBase();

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
    int label_width = 0;
    int label_height = 0;
    float label_font_size = 11.0f;
    bool has_label = false;
    tolvo::any_regular_t image;
    bool has_image = false;
    eve_resource_provider_t resource_provider;
    const std::wstring* resource_directory = nullptr;
    zelui::drawbot::DrawbotImageResourceCache* image_cache = nullptr;
};

}  // namespace zeladameve
