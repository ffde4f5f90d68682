#include "NativeCanvasAdapter.h"

#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding_factory/eve/EveKeyHandlers.h"
#include "canvas_binding_factory/eve/EveViewRegistration.h"
#include "canvas_binding_factory/eve/EveWidgetFactory.h"
#include "canvas_core/TextConversion.h"
#include "canvas_nodes/OS_Event.h"

#include <windows.h>

namespace zeladameve {

const char kCanvasHandlerProperty[] = "com.tolvo.tamselcanvas.canvas";

namespace {

LRESULT CALLBACK canvas_window_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return tolvo::message_handler_window_proc(window, message, wParam, lParam, kCanvasHandlerProperty);
}

void lay_out_at_client_size(TamselZELEveRoot& root, LPARAM lParam) {
    const float width = static_cast<float>(static_cast<short>(LOWORD(lParam)));
    const float height = static_cast<float>(static_cast<short>(HIWORD(lParam)));
    if (width == root.laid_out_width && height == root.laid_out_height) return;
    root.laid_out_width = width;
    root.laid_out_height = height;
    root.view_holder->layout.evaluate(tolvo::eve_t::evaluate_relative, static_cast<long>(width),
                                      static_cast<long>(height));
}

// A click the canvas's views leave alone goes on to the parent window, at the
// same place in the parent's client coordinates.
void forward_click_to_parent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND parent = GetParent(window);
    if (!parent) return;
    POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (!ClientToScreen(window, &point) || !ScreenToClient(parent, &point))
        tolvo::tamsel_canvas::throw_canvas_win32_error(GetLastError());
    SendMessageW(parent, message, wParam, MAKELPARAM(point.x, point.y));
}

// The canvas window's subclass, owned by the adapter. The holder, and with it
// the adapter and this handler, goes only once the toolkit's own WM_NCDESTROY
// handling has returned.
void subclass_canvas(ZELCanvasEveAdapter& adapter) {
    TamselZELEveRoot* root = adapter.root.get();
    adapter.subclass = std::make_unique<tolvo::message_handler_t>(
        [root](HWND window, UINT message, WPARAM wParam, LPARAM lParam, WNDPROC previous) -> LRESULT {
            if (message == WM_SIZE) {
                lay_out_at_client_size(*root, lParam);
            } else if (message == WM_NCDESTROY) {
                const LRESULT result = CallWindowProcW(previous, window, message, wParam, lParam);
                // Deletes the holder with its adapters, the root and this handler.
                remove_eve_view_holder(root);
                return result;
            } else if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) {
                zelui::ui::OS_Event event(window, message, wParam, lParam);
                if (!root->canvas->ProcessOSEvent(event)) return 0;
                forward_click_to_parent(window, message, wParam, lParam);
            }
            return CallWindowProcW(previous, window, message, wParam, lParam);
        });
    adapter.subclass->install(adapter.canvas->GetWindowHandle(), kCanvasHandlerProperty,
                              canvas_window_procedure);
}

}  // namespace

TamselZELEveRoot::TamselZELEveRoot(UI_EveViewHolder* holder, ZELCanvas* canvas)
    : PassiveZELEveRoot("zelcanvas", holder, canvas), canvas(canvas) {}

ZELCanvasEveAdapter::ZELCanvasEveAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters)
    : UI_EveNodeAdapterBase(token, parameters) {
    UI_EveViewHolder& holder = *token.view_holder;
    canvas = zelui::ui::CountedRef<ZELCanvas>(new ZELCanvas());
    canvas->SetTitle(std::u16string(name.begin(), name.end()));
    canvas->SetName(zelcore::utf16_to_utf8(identifier));
    canvas->accepts_focus = wants_focus;
    root = std::make_unique<TamselZELEveRoot>(&holder, canvas.get());
    holder.root = root.get();
    holder.register_node(identifier, canvas.get());
}

ZELCanvasEveAdapter::~ZELCanvasEveAdapter() {
    subclass.reset();
    if (root && root->view_holder && root->view_holder->root == root.get()) root->view_holder->root = nullptr;
    root.reset();
    canvas = {};
}

void ZELCanvasEveAdapter::place(const tolvo::place_data_t& place) {
    // The layout places its root at its own origin; in the host's window the
    // canvas stays where the host put it and only takes the size.
    const zelui::ui::RectL where = canvas->GetIntBounds(true);
    canvas->SetIntBounds({where.x, where.y, place.horizontal().length, place.vertical().length});
}

std::optional<WidgetNode> make_canvas_adapter(const std::wstring& holder_name, const CanvasRootReport& report,
                                              tolvo::name_t kind, const tolvo::dictionary_t& parameters,
                                              const WidgetNode& parent, const FactoryToken& token) {
    UI_EveViewHolder& holder = *token.view_holder;
    // Nested layouts of the build have holders of their own and no canvas.
    if (holder.root || holder.name != holder_name) return std::nullopt;
    *report.kind = kind;
    *report.parameters = parameters;
    auto* adapter = new ZELCanvasEveAdapter(token, parameters);
    holder.add_adapter(adapter);
    // The root is the canvas, not a view of its kind: it lays its views out as
    // every client widget does, whatever kind the layout gave it.
    const tolvo::eve_t::iterator position =
        wrap_placeable(token, holder.layout, parent.eve_position, client_widget_layout_attributes(),
                       parameters, adapter, true);
    subclass_canvas(*adapter);
    // The canvas offers its keys as itself: the views' handlers hang under its
    // own, so the registry finds them for a key the canvas received.
    const tolvo::keyboard_t::iterator keys = register_key_handler(
        holder, parent.keyboard_position, adapter, static_cast<zelui::ui::UI_Node*>(adapter->canvas.get()));
    return WidgetNode{position, adapter->identifier, keys};
}

}  // namespace zeladameve
