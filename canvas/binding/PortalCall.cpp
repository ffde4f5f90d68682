#include "PortalCall.h"

#include "DataModelImplementation.h"
#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/ExternalInterface.h"
#include "canvas_values/Localization.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace tolvo::tamsel_canvas {
namespace {

using sparvel_external_interface::read_request;
using sparvel_external_interface::request_t;
using sparvel_external_interface::write_response;

const char kUndefined[] = "<undefined/>";

// A call with fewer arguments than its portal reads is refused, rather than
// read past the end of its list.
const any_regular_t& argument(const request_t& request, std::size_t position) {
    canvas_require(position < request.arguments.size());
    return request.arguments[position];
}

const string_t& text_argument(const request_t& request, std::size_t position) {
    return argument(request, position).cast<string_t>();
}

// The movie names a controller by a number, truncated toward zero; its low 32
// bits are the index, so -1 names no controller. A number no 64-bit integer
// holds names none either.
unsigned controller_index(const request_t& request) {
    const double number = argument(request, 0).cast<double>();
    if (!(std::fabs(number) < 9223372036854775808.0)) return 0;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(number));
}

ControllerProxy* controller_named(SparvelCanvasBundle& bundle, unsigned index) {
    if (index < 1 || index > bundle.controllers.size()) return nullptr;
    return bundle.controllers[index - 1].get();
}

sheet_t& model_sheet(SparvelCanvasBundle& bundle) {
    canvas_require(bundle.model != nullptr && bundle.model->implementation() != nullptr);
    return bundle.model->implementation()->sheet;
}

std::string localized_string(const request_t& request) {
    std::string text = text_argument(request, 0).str();
    if (localization_installed()) text = localize(text);
    return write_response(string_t(text)).str();
}

std::string register_view(const request_t& request, SparvelCanvasBundle& bundle) {
    const name_t cell(text_argument(request, 0).str().c_str());
    sheet_t& sheet = model_sheet(bundle);
    const auto index = static_cast<unsigned>(bundle.views.size() + 1);
    bundle.views.push_back(std::make_unique<ViewProxy>(bundle.window, index, cell));
    // Shows the cell's value at once: the movie hears of it before the answer.
    // The sheet keeps a view only once it was shown, so a refused one is simply
    // dropped and its index is free again.
    try {
        sheet.monitor_value(cell, bundle.views.back()->view_m);
    } catch (...) {
        bundle.views.pop_back();
        throw;
    }
    return write_response(static_cast<double>(index)).str();
}

std::string register_controller(const request_t& request, SparvelCanvasBundle& bundle) {
    const name_t cell(text_argument(request, 0).str().c_str());
    sheet_t& sheet = model_sheet(bundle);
    const auto index = static_cast<unsigned>(bundle.controllers.size() + 1);
    bundle.controllers.push_back(std::make_unique<ControllerProxy>(bundle.window, index, cell));
    ControllerProxy& proxy = *bundle.controllers.back();
    proxy.setter = [&sheet, cell](const any_regular_t& value) {
        sheet.set(cell, value);
        sheet.update();
    };
    // Each step the sheet refuses leaves nothing of itself behind; what the
    // steps before it attached is taken back, and the index is free again.
    int attached = 0;
    try {
        sheet.attach_controller(cell, proxy.controller_m);
        ++attached;
        sheet.monitor_value(cell, proxy.view_m);
        ++attached;
        proxy.contributing_connection = sheet.monitor_contributing(
            cell, dictionary_t(), [&proxy](const dictionary_t& contributing) { proxy.contributing = contributing; });
    } catch (...) {
        if (attached > 1) sheet.remove_monitor_value(cell, proxy.view_m);
        if (attached > 0) sheet.detach_controller(cell, proxy.controller_m);
        bundle.controllers.pop_back();
        throw;
    }
    return write_response(static_cast<double>(index)).str();
}

void change_controller_value(const request_t& request, SparvelCanvasBundle& bundle) {
    const unsigned index = controller_index(request);
    const any_regular_t value = argument(request, 1);
    if (ControllerProxy* proxy = controller_named(bundle, index)) proxy->setter(value);
}

void trigger_action(const request_t& request, SparvelCanvasBundle& bundle) {
    const unsigned index = controller_index(request);
    const name_t action(text_argument(request, 1).str().c_str());
    ControllerProxy* proxy = controller_named(bundle, index);
    if (!proxy || !bundle.action) return;
    dictionary_t parameters;
    parameters.insert(name_t("value"), proxy->value);
    parameters.insert(name_t("contributing"), any_regular_t(proxy->contributing));
    bundle.action(action, any_regular_t(parameters), bundle.action_data);
}

}  // namespace

std::string dispatch_portal_call(std::string_view text, SparvelCanvasBundle& bundle) {
    const request_t request = read_request(text.data(), static_cast<unsigned long>(text.size()));
    const char* name = request.name.c_str();
    if (std::strcmp(name, "TamselCanvasPortal_getLocalizedString") == 0) return localized_string(request);
    if (std::strcmp(name, "TamselCanvasPortal_registerView") == 0) return register_view(request, bundle);
    if (std::strcmp(name, "TamselCanvasPortal_registerController") == 0)
        return register_controller(request, bundle);
    if (std::strcmp(name, "TamselCanvasPortal_changeControllerValue") == 0) {
        change_controller_value(request, bundle);
        return kUndefined;
    }
    if (std::strcmp(name, "TamselCanvasPortal_triggerAction") == 0) {
        trigger_action(request, bundle);
        return kUndefined;
    }
    return std::string();
}

}  // namespace tolvo::tamsel_canvas
