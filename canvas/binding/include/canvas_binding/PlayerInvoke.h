#pragma once

#include "canvas_binding/ExternalInterface.h"

#include <windows.h>

namespace tolvo::tamsel_canvas::sparvel_external_interface {
inline namespace version_0 {

// Calls a function of the movie in the player window and reads its answer.
// Fails with PreconditionFailed for a null window or a missing player library,
// with the player's own code when the call fails, and as read_response fails.
any_regular_t sparvel_player_invoke_request(HWND window, const request_t& request);

}  // namespace version_0
}  // namespace tolvo::tamsel_canvas::sparvel_external_interface
