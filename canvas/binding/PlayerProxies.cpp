/*
 * Connects the views and controllers a movie registered to the sheet's cells. What the sheet
 * reports to a proxy goes out as a call to the movie, carrying the proxy's index so the movie
 * knows which one is meant. A proxy must be detached from the sheet before it is destroyed.
 */
#include "PlayerProxies.h"

#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/PlayerInvoke.h"

namespace tolvo::tamsel_canvas {
namespace {

using sparvel_external_interface::request_t;

// Tells the movie something about one of its views or controllers; its answer
// carries nothing the canvas needs.
void notify_movie(HWND window, const char* name, unsigned index, const any_regular_t& value) {
    request_t request;
    request.name = name_t(name);
    request.arguments.push_back(any_regular_t(static_cast<double>(index)));
    request.arguments.push_back(value);
    sparvel_external_interface::sparvel_player_invoke_request(window, request);
}

// Runs while the index member is initialized, so a zero throws before the poly members are built.
unsigned required_index(unsigned index) {
    canvas_require(index != 0);
    return index;
}

}  // namespace

// view_m is built from this proxy's address, so the proxy has to stay where it was created.
ViewProxy::ViewProxy(HWND window, unsigned index, name_t cell)
    : window(window), index(required_index(index)), cell(cell), view_m(this) {}

// A failed call to the movie throws out of here to whoever showed the value.
void ViewProxy::display(const any_regular_t& value) {
    notify_movie(window, "TamselCanvasPortal_changeViewValue", index, value);
}

void ViewProxy::detach(sheet_t& sheet) { sheet.remove_monitor_value(cell, view_m); }

ControllerProxy::ControllerProxy(HWND window, unsigned index, name_t cell)
    : window(window), index(required_index(index)), cell(cell), controller_m(this), view_m(this) {}

void ControllerProxy::enable(bool enabled) {
    notify_movie(window, "TamselCanvasPortal_enableController", index, any_regular_t(enabled));
}

// Takes back the three registrations made by register_controller, last one first. The contributing
// callback holds a reference to this proxy, so the connection must not outlive it.
void ControllerProxy::detach(sheet_t& sheet) {
    contributing_connection.disconnect();
    sheet.remove_monitor_value(cell, view_m);
    sheet.detach_controller(cell, controller_m);
}

}  // namespace tolvo::tamsel_canvas
