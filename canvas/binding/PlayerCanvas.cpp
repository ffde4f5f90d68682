#include "canvas_binding/PlayerCanvas.h"

#include "DataModelImplementation.h"
#include "PlayerLibrary.h"
#include "PlayerTextConversion.h"
#include "PortalCall.h"
#include "SparvelCanvasBundle.h"
#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/ModelWindows.h"

#include <memory>
#include <string>

namespace tolvo::tamsel_canvas {
namespace version_0 {
namespace {

using tolvotamsel::AppFunctionRecord;

UINT app_function_message() {
    static const UINT message = RegisterWindowMessageW(tolvotamsel::kAppFunctionMessage);
    return message;
}

LRESULT CALLBACK player_window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return message_handler_window_proc(window, message, wParam, lParam, tolvotamsel::kPlayerCanvasPropertyName);
}

enum class CallSource { Posted, Elsewhere, Player };

// The record's pointers are believed only when the player itself sent the
// message on the window's own thread. A message sent from another thread or
// process passes on to the player unread; a posted one could come from
// anyone on the desktop and point anywhere, so nobody reads it.
CallSource call_source(const SparvelCanvasBundle& bundle, HWND window, LPARAM lParam) {
    if (InSendMessageEx(nullptr) != ISMEX_NOSEND) return CallSource::Elsewhere;
    if (!bundle.sends || !bundle.sends->take_sent(window, lParam)) return CallSource::Posted;
    return CallSource::Player;
}

bool holds_request(LPARAM lParam) {
    const auto* record = reinterpret_cast<const AppFunctionRecord*>(lParam);
    return record != nullptr && record->request != nullptr;
}

LRESULT answer_call(SparvelCanvasBundle& bundle, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                    WNDPROC previous) {
    auto* record = reinterpret_cast<AppFunctionRecord*>(lParam);
    const std::string request =
        sparvel_external_interface::utf8_from_utf16(reinterpret_cast<const char16_t*>(record->request));
    const std::string answer = dispatch_portal_call(request, bundle);
    if (answer.empty()) return CallWindowProcW(previous, window, message, wParam, lParam);
    const std::u16string text = sparvel_external_interface::utf16_from_utf8(answer);
    record->answer = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    return 0;
}

// The movie's views and controllers leave the model's sheet and go: nothing
// of the window refers to the sheet afterwards.
void detach_proxies(SparvelCanvasBundle& bundle) {
    data_model_t::implementation_t* record = bundle.model ? bundle.model->implementation() : nullptr;
    if (record) {
        for (auto& view : bundle.views) view->detach(record->sheet);
        for (auto& controller : bundle.controllers) controller->detach(record->sheet);
    }
    bundle.views.clear();
    bundle.controllers.clear();
}

// The model's record is going, with the model or with the session, while the
// window stays: the window keeps its bundle, bound to no model, so the movie's
// later calls reach nothing.
void release_model(SparvelCanvasBundle& bundle) {
    detach_proxies(bundle);
    bundle.model = nullptr;
}

// The window is ending: the model forgets the movie's views and controllers
// before they go, and the bundle goes with them.
void release_bundle(SparvelCanvasBundle* bundle, HWND window) {
    bundle->window = nullptr;
    if (bundle->model) {
        detach_proxies(*bundle);
        model_remove_player(window);
    }
    delete bundle;
}

LRESULT bundle_window_proc(SparvelCanvasBundle* bundle, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                           WNDPROC previous) {
    canvas_require(bundle != nullptr);
    if (message == app_function_message()) {
        const CallSource source = call_source(*bundle, window, lParam);
        if (source == CallSource::Posted) return 0;
        if (source == CallSource::Player && holds_request(lParam))
            return answer_call(*bundle, window, message, wParam, lParam, previous);
    }
    if (message == WM_NCDESTROY) {
        release_bundle(bundle, window);
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    return CallWindowProcW(previous, window, message, wParam, lParam);
}

}  // namespace

void sparvel_canvas_bind(HWND window, data_model_t& model, const dictionary_t&, player_action_t action,
                         void* action_data) {
    canvas_require(window != nullptr);
    canvas_require(model.implementation() != nullptr);
    auto bundle = std::make_unique<SparvelCanvasBundle>();
    bundle->model = &model;
    bundle->action = action;
    bundle->action_data = action_data;
    bundle->window = window;
    bundle->sends = std::make_unique<SentCallWatch>(app_function_message());
    SparvelCanvasBundle* owned = bundle.get();
    bundle->handler = std::make_unique<message_handler_t>(
        [owned](HWND w, UINT m, WPARAM wp, LPARAM lp, WNDPROC previous) {
            return bundle_window_proc(owned, w, m, wp, lp, previous);
        });
    canvas_require(bundle->handler->install(window, tolvotamsel::kPlayerCanvasPropertyName, &player_window_proc));
    // From here the window owns the bundle, and the model's record unbinds it
    // should the record go first.
    bundle.release();
    model_add_player(model, window, [owned] { release_model(*owned); });
    const auto changeAttributes = sparvel_external_interface::player_change_attributes();
    canvas_require(changeAttributes != nullptr);
    if (const int result = changeAttributes(window, 2, 0); result != 0) throw_canvas_error(result);
}

}  // namespace version_0
}  // namespace tolvo::tamsel_canvas
