/*
 * Reads the common view parameters into an adapter's members, borrows what the view holder offers,
 * and hands out picture handlers. A handler may outlive its adapter while capturing the adapter's
 * address, so the adapter remembers those it gave out and empties them when it is destroyed.
 */
#include "canvas_binding/eve/EveAdapterBase.h"

#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_core/Guid.h"
#include "canvas_core/TextConversion.h"

namespace zeladameve {

namespace {

// An absent parameter gives an empty string, which the constructor relies on for the identifier.
std::wstring wide_parameter(const tolvo::dictionary_t& parameters, const char* key) {
    std::string text;
    dictionary_get_std_string(parameters, tolvo::name_t(key), text);
    return zelcore::utf8_to_utf16(text);
}

}  // namespace

UI_EveNodeAdapterBase::UI_EveNodeAdapterBase(const FactoryToken& token, const tolvo::dictionary_t& parameters)
    : name(wide_parameter(parameters, "name")),
      alternate_text(wide_parameter(parameters, "alt")),
      identifier(wide_parameter(parameters, "identifier")),
      label_text(wide_parameter(parameters, "label")),
      resource_provider(token.resource_provider) {
    // An empty identifier counts as a missing one. Nodes are registered under this name, so each
    // view needs its own.
    if (identifier.empty()) identifier = zelcore::guid_to_string(zelcore::generate_guid());
    get_bool_parameter(parameters, tolvo::name_t("wants_focus"), wants_focus);
    get_bool_parameter(parameters, tolvo::name_t("setAsFocused"), set_as_focused);
    has_image = dictionary_get_value(parameters, tolvo::name_t("image"), image);
    if (UI_EveViewHolder* holder = token.view_holder) {
        supplier = holder->supplier;
        holder_name = holder->name;
        // Plain pointers do not keep the directory or the cache alive; they are good only while
        // the holder keeps them.
        resource_directory = holder->resource_directory.get();
        image_cache = holder->image_cache.get();
    }
}

// Assigning null empties the shared function itself, so whoever still holds the handler finds it
// empty instead of calling into a destroyed adapter. Handlers already dropped by their users fail
// to lock and are skipped.
UI_EveNodeAdapterBase::~UI_EveNodeAdapterBase() {
    for (const auto& handed : handed_out_.handlers)
        if (const auto handler = handed.lock()) *handler = nullptr;
}

std::shared_ptr<UI_EveNodeAdapterBase::PictureSupply> UI_EveNodeAdapterBase::picture_supply_handler() {
    return picture_supply_handler([this](zelui::ui::UI_PictureSupplyMessage& message) { supply_picture(message); });
}

std::shared_ptr<UI_EveNodeAdapterBase::PictureSupply> UI_EveNodeAdapterBase::picture_supply_handler(
    PictureSupply supply) {
    auto handler = std::make_shared<PictureSupply>(std::move(supply));
    // Remembered so that the destructor can reach it later.
    handed_out_.handlers.push_back(handler);
    return handler;
}

}  // namespace zeladameve
