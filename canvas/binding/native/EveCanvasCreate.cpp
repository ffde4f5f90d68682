#include "canvas_binding_native/EveCanvas.h"

#include "NativeCanvasAdapter.h"
#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/ModelWindows.h"
#include "canvas_binding/NativeToolkit.h"
#include "canvas_binding/SessionT.h"
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding/eve/EveSession.h"
#include "canvas_core/TextConversion.h"
#include "canvas_keyboard/MessageHandlerT.h"

#include <memory>
#include <sstream>
#include <string>

namespace tolvo::tamsel_canvas {

const char eve_canvas_handler_property[] = "com.tolvo.tamselcanvas.eve-canvas";

namespace {

const name_t widget_set_key("widget-set-priv");
const name_t provider_key("resource-provider-callback");
const name_t provider_data_key("resource-provider-callback-data");
const name_t resource_directory_key("resource-directory");
const name_t parent_view_key("private-parent-view");

LRESULT CALLBACK canvas_session_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message_handler_window_proc(window, message, wParam, lParam, eve_canvas_handler_property);
}

// The canvas window becomes a child of the parent the caller named.
void adopt_into_parent(HWND window, const dictionary_t& options) {
    const auto found = options.find(parent_view_key);
    if (found == options.end() || !found->second.is_type<HWND*>()) return;
    HWND* parent = found->second.cast<HWND*>();
    if (!parent || !*parent) return;
    SetParent(window, *parent);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    const LONG child = (style & 0x3FFFFFFF) | WS_CHILD;
    if (child != style) SetWindowLongW(window, GWL_STYLE, child);
}

zeladameve::eve_action_function_t wrap_action(canvas_action_proc_t action, void* data) {
    if (!action) return {};
    return [action, data](name_t name, const any_regular_t& value) { action(name, value, data); };
}

zeladameve::eve_resource_provider_t wrap_provider(const canvas_provider_t& provider) {
    if (!provider.routine) return {};
    return [provider](name_t name) {
        const resource_bytes_t bytes = provider.routine(name, provider.data);
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    };
}

// The layout's canvas window, 0 when the layout could not be built.
HWND create_native_canvas(sheet_t& sheet, const char* layout, unsigned long length, const dictionary_t& options,
                          canvas_action_proc_t action, void* action_data, const canvas_provider_t& provider,
                          name_t* out_root_kind, dictionary_t* out_root_parameters) {
    ensure_native_toolkit();
    canvas_require(layout != nullptr || length == 0);
    std::istringstream in(layout ? std::string(layout, length) : std::string());

    name_t ignored_kind;
    dictionary_t ignored_parameters;
    const zeladameve::CanvasRootReport report{out_root_kind ? out_root_kind : &ignored_kind,
                                              out_root_parameters ? out_root_parameters : &ignored_parameters};
    // The canvas holds it for its views; a failed build lets it go here.
    const zelui::utility::SharedPImpl<zelui::drawbot::SupplierInterface> supplier(
        zelui::drawbot::CreateOSSupplier());
    zeladameve::UI_Eve eve(supplier.Get(), nullptr);
    eve.client_widget_factory = [name = eve.name, report](name_t kind, const dictionary_t& parameters,
                                                          const zeladameve::WidgetNode& parent,
                                                          const zeladameve::FactoryToken& token) {
        return zeladameve::make_canvas_adapter(name, report, kind, parameters, parent, token);
    };
    const auto directory = options.find(resource_directory_key);
    std::string directory_text;
    if (directory != options.end() && directory->second.cast(directory_text))
        eve.resource_directory = zelcore::utf8_to_utf16(directory_text);
    eve.action = wrap_action(action, action_data);
    eve.resource_provider = wrap_provider(provider);

    zeladameve::UI_ZELEveRoot* root = nullptr;
    try {
        root = eve.build(in, &sheet);
        auto* canvas_root = dynamic_cast<zeladameve::TamselZELEveRoot*>(root);
        if (!canvas_root) {
            // A root the canvas did not make (a subview inside the layout
            // takes the root over) cannot be shown in a host window; the
            // build handed it here, so it goes with the layout.
            const std::unique_ptr<zeladameve::UI_ZELEveRoot> unshown(
                zeladameve::root_belongs_to_caller(root) ? root : nullptr);
            zeladameve::remove_eve_view_holder(root);
            return nullptr;
        }
        canvas_root->canvas->SetSupplier(supplier.Get());
        HWND window = canvas_root->canvas->GetWindowHandle();
        adopt_into_parent(window, options);
        canvas_root->canvas->SetVisible(true);
        return window;
    } catch (...) {
        // What fails after the parse reaches the caller, with nothing left behind.
        if (zeladameve::UI_EveManager* manager = zeladameve::get_eve_manager()) manager->remove(eve.name);
        throw;
    }
}

}  // namespace

canvas_provider_t read_canvas_options(const dictionary_t& options) {
    canvas_provider_t provider;
    const auto widget_set = options.find(widget_set_key);
    // Every widget set gives the native canvas; only the value's type matters.
    if (widget_set != options.end()) widget_set->second.cast<name_t>();
    try {
        const auto routine = options.find(provider_key);
        if (routine == options.end() || !routine->second.is_type<resource_provider_t>()) return provider;
        provider.routine = routine->second.cast<resource_provider_t>();
        const auto data = options.find(provider_data_key);
        if (data != options.end() && data->second.is_type<void*>()) provider.data = data->second.cast<void*>();
    } catch (...) {
    }
    return provider;
}

void subclass_canvas_window(HWND window) {
    // The handler's one owner is its own slot, emptied once the window's last
    // message has been through the procedures before it.
    auto slot = std::make_shared<std::unique_ptr<message_handler_t>>();
    *slot = std::make_unique<message_handler_t>(
        [slot](HWND target, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC previous) -> LRESULT {
            const LRESULT result = CallWindowProcW(previous, target, message, wParam, lParam);
            if (message == WM_NCDESTROY) {
                session_remove_window(target);
                model_remove_window(target);
                slot->reset();
            }
            return result;
        });
    try {
        (*slot)->install(window, eve_canvas_handler_property, canvas_session_procedure);
    } catch (...) {
        slot->reset();
        throw;
    }
}

namespace version_0 {

void eve_canvas_create(HWND parent, const char* layout, unsigned long length, data_model_t& model,
                       const dictionary_t& options, canvas_action_proc_t action, void* action_data,
                       HWND& out_window, name_t* out_root_kind, dictionary_t* out_root_parameters) {
    out_window = nullptr;
    const canvas_provider_t provider = read_canvas_options(options);
    dictionary_t own_options = options;
    own_options[parent_view_key] = any_regular_t(&parent);
    // A canvas shows the model's sheet for as long as it lives: both the
    // session and the model's record must be there to see it go.
    canvas_require(session_t::get_session() != nullptr);
    sheet_t& sheet = model_sheet(model);
    HWND window = create_native_canvas(sheet, layout, length, own_options, action, action_data, provider,
                                       out_root_kind, out_root_parameters);
    if (!window) return;
    out_window = window;
    session_add_window(window);
    model_add_window(model, window);
    subclass_canvas_window(window);
}

}  // namespace version_0

}  // namespace tolvo::tamsel_canvas
