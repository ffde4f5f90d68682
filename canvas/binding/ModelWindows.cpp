/*
 * Records in a model's implementation which windows and players belong to it. Adding requires that
 * the model still has its implementation. Removing is given only a window, so it searches every
 * record of the current session, and does nothing when there is no session.
 */
#include "canvas_binding/ModelWindows.h"

#include "DataModelImplementation.h"
#include "SessionImplementation.h"
#include "canvas_binding/CanvasErrors.h"

#include <algorithm>
#include <utility>

namespace tolvo::tamsel_canvas {

sheet_t& model_sheet(data_model_t& model) {
    canvas_require(model.implementation() != nullptr);
    return model.implementation()->sheet;
}

void model_add_window(data_model_t& model, HWND window) {
    canvas_require(model.implementation() != nullptr);
    model.implementation()->windows.push_back(window);
}

void model_remove_window(HWND window) {
    session_t* session = session_t::get_session();
    if (!session) return;
    for (data_model_t::implementation_t* record : session->implementation().records)
        std::erase(record->windows, window);
}

void model_add_player(data_model_t& model, HWND window, std::function<void()> release) {
    canvas_require(model.implementation() != nullptr);
    model.implementation()->players.push_back({window, std::move(release)});
}

void model_remove_player(HWND window) {
    session_t* session = session_t::get_session();
    if (!session) return;
    // The release function is destroyed here without being called; release_bundle in
    // PlayerCanvas.cpp has already detached the proxies when it gets here.
    for (data_model_t::implementation_t* record : session->implementation().records)
        std::erase_if(record->players, [window](const auto& player) { return player.window == window; });
}

}  // namespace tolvo::tamsel_canvas
