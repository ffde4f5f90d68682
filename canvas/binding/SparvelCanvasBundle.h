#pragma once

#include "PlayerProxies.h"
#include "SentCallWatch.h"
#include "canvas_binding/DataModelT.h"
#include "canvas_binding/PlayerCanvas.h"
#include "canvas_keyboard/MessageHandlerT.h"

#include <memory>
#include <vector>

namespace tolvo::tamsel_canvas {

// The state of one player window bound to a data model.
struct SparvelCanvasBundle {
    data_model_t* model;  // the host keeps it alive while the window lives
    player_action_t action;
    void* action_data;
    HWND window;  // cleared when the window is being destroyed
    // In registration order: an index is the position plus one.
    std::vector<std::unique_ptr<ViewProxy>> views;
    std::vector<std::unique_ptr<ControllerProxy>> controllers;
    // Vouches for the movie's calls, which the player sends on the window's thread.
    std::unique_ptr<SentCallWatch> sends;
    // Subclasses the window; null until installed.
    std::unique_ptr<message_handler_t> handler;
};

}  // namespace tolvo::tamsel_canvas
